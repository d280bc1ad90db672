#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in its first line, in the
# comment of its language:
#   .cpp .h .js .mjs              // SPDX-License-Identifier: GPL-3.0-or-later
#   CMakeLists.txt *.cmake *.sh   # SPDX-License-Identifier: GPL-3.0-or-later
#   and scripts run by sh or bash (after the #! line)
#   .html                         <!-- SPDX-License-Identifier: GPL-3.0-or-later -->
#                                 (after the <!DOCTYPE> line)
#   .css                          /* SPDX-License-Identifier: GPL-3.0-or-later */
# Data carries no such line: JSON (it has no comments), npm's lock file, the
# fuzz corpus, pictures, and whatever else is not of the kinds above.
#
#   tools/spdx.sh --check   lists each source file without its line, exit 1 if any
#   tools/spdx.sh --fix     writes the line into each such file
#
# The files are those git knows or would add (tracked, and new ones not
# ignored); outside a git checkout, every file of the tree but the build
# folders and node_modules.
set -euo pipefail

readonly licence=GPL-3.0-or-later
mode=${1:-}
if [[ $mode != --check && $mode != --fix ]] || (($# != 1)); then
    echo "usage: $0 --check | --fix" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        # Deleted but not yet committed files are listed by git and gone here.
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [[ -f $file ]] && printf '%s\0' "$file"; done
    else
        find . \( -name .git -o -name 'build' -o -name 'build-*' -o -name node_modules \) -prune -o \
            -type f -printf '%P\0'
    fi
}

# The line a file should carry, by its kind; nothing for a file of no kind.
spdx_line() {  # file
    local file=$1 name=${1##*/}
    case $file in
    tests/fuzz/corpus/* | */node_modules/* | node_modules/*) return ;;
    esac
    case $name in
    *.cpp | *.h | *.js | *.mjs) echo "// SPDX-License-Identifier: $licence" ;;
    CMakeLists.txt | *.cmake | *.sh) echo "# SPDX-License-Identifier: $licence" ;;
    *.html) echo "<!-- SPDX-License-Identifier: $licence -->" ;;
    *.css) echo "/* SPDX-License-Identifier: $licence */" ;;
    *.*) ;;
    *)
        # A script without an extension, run by a shell.
        if head -n 1 -- "$file" | grep -Eq '^#!.*/(env )?(ba)?sh( |$)'; then
            echo "# SPDX-License-Identifier: $licence"
        fi
        ;;
    esac
}

# The line number the SPDX line belongs at: 1, or 2 below a #! line or an
# HTML document type, which must stay first.
spdx_place() {  # file
    local first
    first=$(head -n 1 -- "$1")
    if [[ $first == '#!'* ]] || [[ ${first,,} == '<!doctype'* ]]; then
        echo 2
    else
        echo 1
    fi
}

missing=0
while IFS= read -r -d '' file; do
    want=$(spdx_line "$file")
    [[ -n $want ]] || continue
    place=$(spdx_place "$file")
    [[ $(sed -n "${place}p" -- "$file") == "$want" ]] && continue

    if [[ $mode == --check ]]; then
        echo "$file: line $place is not '$want'"
        missing=$((missing + 1))
    elif grep -q 'SPDX-License-Identifier:' -- "$file"; then
        # Another licence, or the line somewhere else: a person decides.
        echo "$file: has an SPDX line other than '$want' on line $place; left for a person to settle" >&2
        missing=$((missing + 1))
    else
        # Written through the same file, so its mode (a script's x bit) stays.
        written=$(mktemp)
        awk -v place="$place" -v line="$want" 'NR == place { print line } { print } END { if (NR < place) print line }' \
            "$file" >"$written"
        cat "$written" >"$file"
        rm -f "$written"
        echo "$file: added '$want' on line $place"
    fi
done < <(source_files)

if ((missing > 0)); then
    [[ $mode == --check ]] && echo "$missing source file(s) without their SPDX line; tools/spdx.sh --fix adds it" >&2
    exit 1
fi
