#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx.sh on a small tree of its own: --check names every source file
# without its SPDX line and passes the data beside them, --fix puts the line
# where its language wants it and leaves what a person must settle, and the
# tree then passes. Once in a git checkout (new files count, ignored ones do
# not) and once in a plain folder, as in a source tarball.
set -euo pipefail

tool=${1:?usage: $0 path/to/tools/spdx.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL ($layout): $*" >&2
    failures=$((failures + 1))
}

cpp='// SPDX-License-Identifier: GPL-3.0-or-later'
hash='# SPDX-License-Identifier: GPL-3.0-or-later'
html='<!-- SPDX-License-Identifier: GPL-3.0-or-later -->'
css='/* SPDX-License-Identifier: GPL-3.0-or-later */'

# file | its text (printf format) | its first lines after --fix, "" for a file
# that --check passes and --fix leaves as it is
rows=(
    "model/Field.h|#pragma once\n|$cpp\n#pragma once"
    "model/Field.cpp|#include \"Field.h\"\n|$cpp\n#include \"Field.h\""
    "page/face.js|mergeInto(LibraryManager.library, {});\n|$cpp\nmergeInto"
    "page/site.mjs|#!/usr/bin/env node\nimport fs from 'node:fs';\n|#!/usr/bin/env node\n$cpp\nimport"
    "CMakeLists.txt|project(Tree)\n|$hash\nproject(Tree)"
    "page/Page.cmake|set(SITE site)\n|$hash\nset(SITE site)"
    "run.sh|#!/usr/bin/env bash\nset -eu\n|#!/usr/bin/env bash\n$hash\nset -eu"
    "ci/run|#!/bin/sh\nexec ./run.sh\n|#!/bin/sh\n$hash\nexec"
    "page/index.html|<!DOCTYPE html>\n<html lang=\"en\">\n|<!DOCTYPE html>\n$html\n<html"
    "page/style.css|body { margin: 0; }\n|$css\nbody"
    "empty.h||$cpp"
    "carries.cpp|$cpp\nint x;\n|"
    "package.json|{\"private\": true}\n|"
    "package-lock.json|{\"lockfileVersion\": 3}\n|"
    "tests/fuzz/corpus/Text/leading-blank|#!/bin/sh not a script\n|"
    "notes|plain words\n|"
    "icon.svg|<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n|"
)
# Lines a person must settle: --check names them and --fix leaves them.
foreign="vendor/mit.h|// SPDX-License-Identifier: MIT\n#pragma once\n"
misplaced="late.cpp|int y;\n$cpp\n"

make_tree() {  # folder
    local tree=$1 row file text
    mkdir -p "$tree/tools"
    cp "$tool" "$tree/tools/spdx.sh"
    for row in "${rows[@]}" "$foreign" "$misplaced"; do
        IFS='|' read -r file text _ <<<"$row"
        mkdir -p "$tree/$(dirname "$file")"
        printf "$text" >"$tree/$file"
    done
    chmod +x "$tree/run.sh" "$tree/ci/run"
    # Built files and installed packages are not the project's.
    mkdir -p "$tree/build-web/site" "$tree/page/node_modules/dep"
    printf 'int built;\n' >"$tree/build-web/site/gen.cpp"
    printf 'module.exports = 1;\n' >"$tree/page/node_modules/dep/index.js"
}

for layout in git plain; do
    tree=$work/$layout
    make_tree "$tree"
    if [[ $layout == git ]]; then
        printf 'build-*/\nnode_modules/\n' >"$tree/.gitignore"
        git -C "$tree" init -q
        # Half the files committed, the rest new: both are the project's.
        git -C "$tree" add model page/face.js CMakeLists.txt .gitignore
        git -C "$tree" -c user.name=t -c user.email=t@t commit -q -m tree
    fi

    status=0
    report=$(bash "$tree/tools/spdx.sh" --check 2>&1) || status=$?
    ((status == 1)) || fail "--check exit status $status on a tree without SPDX lines"
    for row in "${rows[@]}" "$foreign" "$misplaced"; do
        IFS='|' read -r file _ after <<<"$row"
        if [[ -n $after || $row == "$foreign" || $row == "$misplaced" ]]; then
            grep -q "^$file: " <<<"$report" || fail "--check does not name $file"
        else
            grep -q "^$file: " <<<"$report" && fail "--check names $file, which needs no SPDX line"
        fi
    done
    for built in build-web/site/gen.cpp page/node_modules/dep/index.js; do
        grep -q "$built" <<<"$report" && fail "--check names $built"
    done

    status=0
    bash "$tree/tools/spdx.sh" --fix >/dev/null 2>&1 || status=$?
    ((status == 1)) || fail "--fix exit status $status with two files left for a person"
    for row in "${rows[@]}"; do
        IFS='|' read -r file text after <<<"$row"
        want=$(printf "${after:-$text}")
        lines=$(printf '%s\n' "$want" | wc -l)
        got=$(head -n "$lines" "$tree/$file")
        # Each wanted line is a prefix of the file's line.
        while IFS= read -r line && IFS= read -r have <&3; do
            [[ $have == "$line"* ]] || { fail "$file after --fix: '$have', not '$line...'"; break; }
        done <<<"$want" 3<<<"$got"
    done
    for row in "$foreign" "$misplaced"; do
        IFS='|' read -r file text <<<"$row"
        [[ $(<"$tree/$file") == "$(printf "$text")" ]] || fail "--fix changed $file, which a person must settle"
    done
    [[ -x $tree/run.sh && -x $tree/ci/run ]] || fail "--fix lost a script's x bit"
    [[ $(<"$tree/build-web/site/gen.cpp") == 'int built;' ]] || fail "--fix wrote into the build folder"

    # Settled by hand, the tree passes, and a second --fix changes nothing.
    rm "$tree/vendor/mit.h"
    printf '%s\nint y;\n' "$cpp" >"$tree/late.cpp"
    before=$(cd "$tree" && find . -path ./.git -prune -o -type f -print0 | sort -z | xargs -0 md5sum)
    report=$(bash "$tree/tools/spdx.sh" --fix 2>&1) || fail "--fix on a settled tree: $report"
    after=$(cd "$tree" && find . -path ./.git -prune -o -type f -print0 | sort -z | xargs -0 md5sum)
    [[ $before == "$after" ]] || fail "a second --fix changed files"
    report=$(bash "$tree/tools/spdx.sh" --check 2>&1) || fail "--check after --fix: $report"
done

status=0
bash "$tool" --frobnicate >/dev/null 2>&1 || status=$?
layout=usage
((status == 2)) || fail "an unknown mode: exit status $status, not 2"
((failures == 0))
