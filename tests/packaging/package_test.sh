#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it. One step per CTest test (see
# CMakeLists.txt beside this script); `make` runs first and the others read
# what it left in the work folder:
#
#   make                    builds the package with CPack and installs it with
#                           dpkg into a throw-away root, WORK/root
#   files                   the package's file list and control fields
#   lintian                 lintian finds no error and no warning
#   copyright               the copyright file is in Debian's machine-readable
#                           form: the program under GPL-3.0+, every licence
#                           named has its paragraph pointing at Debian's text
#   desktop_entry           desktop-file-validate; the entry's command and icon
#                           are in the package; its texts in every language of
#                           the catalogues, the program's name in none
#   metainfo                appstreamcli validates the metadata and the tree;
#                           its id and release match the package; each of its
#                           texts in every language of the catalogues
#   installed_command_line  the installed orvane answers --help, --version (with
#                           its licence) and a wrong option with no display to
#                           open a window on; the manual page names every option
#                           --help lists and the licence
#   apt                     apt would install the package file as it stands
#
# Environment: ORVANE_CPACK_CONFIG, ORVANE_PACKAGE_WORK, ORVANE_APP_ID,
# ORVANE_VERSION, ORVANE_LANGUAGES (the codes of po/LINGUAS, space-separated).
set -euo pipefail

step=${1:?usage: $0 make|files|lintian|copyright|desktop_entry|metainfo|installed_command_line|apt}
work=${ORVANE_PACKAGE_WORK:?}
id=${ORVANE_APP_ID:?}
version=${ORVANE_VERSION:?}
read -r -a languages <<<"${ORVANE_LANGUAGES:?}"
deb=$work/orvane_${version}_$(dpkg --print-architecture).deb
root=$work/root

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs a command, shows what it printed, and fails the step if it fails.
expect_success() {  # description command...
    local what=$1 output status=0
    shift
    output=$("$@" 2>&1) || status=$?
    [[ -n $output ]] && printf '%s\n' "$output"
    ((status == 0)) || fail "$what (exit status $status)"
}

make_package() {
    rm -rf "$work"
    mkdir -p "$work"
    local log=$work/cpack.log
    cpack --config "${ORVANE_CPACK_CONFIG:?}" -B "$work" >"$log" 2>&1 || { cat "$log"; fail "cpack"; return; }
    [[ -f $deb ]] || { cat "$log"; fail "no package named $(basename "$deb")"; return; }

    # An empty dpkg database of its own: dpkg installs as it would on a machine,
    # registering the files, but none of the host's packages are there to
    # satisfy the dependencies, which the apt step checks instead.
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    expect_success "dpkg --install into $root" \
        dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --install "$deb"
    [[ $(dpkg-query --root="$root" -W -f='${Status}' orvane 2>/dev/null) == "install ok installed" ]] ||
        fail "dpkg does not list orvane as installed in $root"
}

check_files() {
    local expected actual
    expected=$(
        sort <<LIST
./usr/bin/orvane
./usr/share/applications/$id.desktop
./usr/share/doc/orvane/changelog.gz
./usr/share/doc/orvane/copyright
./usr/share/icons/hicolor/16x16/apps/orvane.png
./usr/share/icons/hicolor/22x22/apps/orvane.png
./usr/share/icons/hicolor/24x24/apps/orvane.png
./usr/share/icons/hicolor/32x32/apps/orvane.png
./usr/share/icons/hicolor/48x48/apps/orvane.png
./usr/share/icons/hicolor/64x64/apps/orvane.png
./usr/share/icons/hicolor/128x128/apps/orvane.png
./usr/share/icons/hicolor/256x256/apps/orvane.png
./usr/share/icons/hicolor/scalable/apps/orvane.svg
./usr/share/man/man1/orvane.1.gz
./usr/share/metainfo/$id.metainfo.xml
LIST
    )
    # Everything but the folders.
    actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
    if [[ $actual != "$expected" ]]; then
        fail "the package's files differ from the list (< expected, > in the package):"
        diff <(echo "$expected") <(echo "$actual") >&2 || true
    fi

    field() { dpkg-deb --field "$deb" "$1"; }
    [[ $(field Package) == orvane ]] || fail "Package is '$(field Package)'"
    [[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', the project's is $version"
    # dpkg-shlibdeps found the libraries the program links.
    local depends
    depends=$(field Depends)
    echo "Depends: $depends"
    for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
        [[ ", $depends" == *", $library (>= "* ]] || fail "Depends has no versioned $library"
    done
}

check_lintian() {
    expect_success "lintian" lintian --fail-on error,warning "$deb"
}

check_copyright() {
    local copyright=$root/usr/share/doc/orvane/copyright
    [[ $(head -n 1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
        fail "the copyright file does not begin with the machine-readable format's URI"
    grep -q '^Upstream-Name: Orvane$' "$copyright" || fail "the copyright file has no Upstream-Name: Orvane"
    # One line per paragraph: its kind (files or licence), and the licence.
    local paragraphs
    paragraphs=$(awk 'BEGIN { RS = "" } {
        kind = ""; licence = ""
        for (i = 1; i <= NF; ++i) {
            if ($i == "Files:") kind = "files"
            if ($i == "License:") { licence = $(i + 1); if (kind == "") kind = "licence"; break }
        }
        if (kind != "") print kind, licence
    }' "$copyright")
    grep -qx 'files GPL-3.0+' <<<"$(head -n 1 <<<"$paragraphs")" ||
        fail "the first Files paragraph is not under GPL-3.0+: $(head -n 1 <<<"$paragraphs")"
    local licence text
    for licence in $(awk '$1 == "files" { print $2 }' <<<"$paragraphs" | sort -u); do
        grep -qx "licence $licence" <<<"$paragraphs" || { fail "no License paragraph for $licence"; continue; }
        # The paragraph's text names the full licence that Debian installs.
        text=$(awk -v name="$licence" 'BEGIN { RS = "" } $1 == "License:" && $2 == name' "$copyright")
        local full
        full=$(grep -o '/usr/share/common-licenses/[A-Za-z0-9.-]*' <<<"$text" | head -n 1)
        [[ -n $full && -f $full ]] || fail "the $licence paragraph points at no text in /usr/share/common-licenses"
    done
}

check_desktop_entry() {
    local entry=$root/usr/share/applications/$id.desktop
    expect_success "desktop-file-validate" desktop-file-validate "$entry"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [[ -x $root/usr/bin/$exec ]] || fail "the entry's command '$exec' is not the installed program"
    [[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "the entry's icon '$icon' is not installed"

    # Every language's menu shows its own texts, not a copy of the English
    # ones, and its search words keep the list's form.
    value() { sed -n "s/^$1=//p" "$entry"; }  # key, with [code] escaped
    local code key text
    for code in "${languages[@]}"; do
        for key in GenericName Comment Keywords; do
            text=$(value "$key\\[$code\\]")
            if [[ -z $text ]]; then
                fail "the entry has no ${key}[$code]"
            elif [[ $text == "$(value "$key")" ]]; then
                fail "${key}[$code] is the English text: '$text'"
            fi
        done
        [[ $(value "Keywords\\[$code\\]") =~ ^([^;]+;)+$ ]] ||
            fail "Keywords[$code] is not a list of words each ending in ';': '$(value "Keywords\\[$code\\]")'"
    done
    # The program's name is the same in every language.
    grep -q '^Name\[' "$entry" && fail "the entry translates the program's name: $(grep '^Name\[' "$entry")"
    return 0
}

check_metainfo() {
    local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    expect_success "appstreamcli validate" appstreamcli validate --no-net --pedantic "$metainfo"
    expect_success "appstreamcli validate-tree" appstreamcli validate-tree --no-net "$root"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metadata does not launch $id.desktop"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "the metadata does not give the program's licence, GPL-3.0-or-later"
    # The newest release comes first.
    local newest
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
    [[ $newest == "$version" ]] || fail "the newest release in the metadata is '$newest', the package is $version"

    # Each language has its own copy of every text there is in English: the
    # summary, each paragraph and list item of the descriptions, the search
    # words and the screenshots' captions. The name stays the program's.
    count() { grep -o "$1" "$metainfo" | wc -l; }
    local code element english
    for element in summary developer_name p li keyword caption; do
        english=$(count "<$element>")
        ((english > 0)) || fail "the metadata has no <$element> in English"
        for code in "${languages[@]}"; do
            (($(count "<$element xml:lang=\"$code\">") == english)) ||
                fail "the metadata has $(count "<$element xml:lang=\"$code\">") <$element xml:lang=\"$code\">, for $english in English"
        done
    done
    grep -q '<name xml:lang=' "$metainfo" && fail "the metadata translates the program's name"
    return 0
}

check_installed_command_line() {
    local program=$root/usr/bin/orvane
    # No display at all: had the program tried to open a window, Qt would
    # have stopped it with an error instead of the answer.
    run() {  # arguments...; sets status, out, err
        status=0
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" \
            >"$work/out" 2>"$work/err" || status=$?
        out=$(<"$work/out")
        err=$(<"$work/err")
    }
    local status out err
    run --version
    [[ $status == 0 && $(head -n 1 <<<"$out") == "orvane $version" && -z $err ]] ||
        fail "--version: status $status, output '$out', error '$err'"
    [[ $out == *"License GPL-3.0-or-later"* ]] || fail "--version does not name the licence: '$out'"
    run --help
    [[ $status == 0 && $out == *"Usage: orvane [options]"* && -z $err ]] ||
        fail "--help: status $status, output '$out', error '$err'"
    local help=$out
    local wrong
    for wrong in --no-such-option surplus-argument; do
        run "$wrong"
        [[ $status == 2 && -z $out && $(wc -l <"$work/err") == 1 && $err == *"${wrong#--}"* ]] ||
            fail "$wrong: status $status, output '$out', error '$err'"
    done

    local manual option
    manual=$(zcat "$root/usr/share/man/man1/orvane.1.gz" | sed 's/\\-/-/g')
    for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
        grep -q -- "$option" <<<"$manual" || fail "the manual page does not mention $option"
    done
    grep -q '^\.SH COPYRIGHT' <<<"$manual" && grep -q 'GPL-3.0-or-later' <<<"$manual" ||
        fail "the manual page has no COPYRIGHT section naming GPL-3.0-or-later"
}

check_apt() {
    # A simulation: the package file is taken as it is, its dependencies are
    # resolved against the machine's, and nothing is changed.
    local output status=0
    output=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1) || status=$?
    printf '%s\n' "$output"
    [[ $status == 0 && $output == *"Inst orvane ($version"* ]] || fail "apt would not install $deb"
}

case $step in
make) make_package ;;
files) check_files ;;
lintian) check_lintian ;;
copyright) check_copyright ;;
desktop_entry) check_desktop_entry ;;
metainfo) check_metainfo ;;
installed_command_line) check_installed_command_line ;;
apt) check_apt ;;
*)
    echo "unknown step '$step'" >&2
    exit 2
    ;;
esac
((failures == 0))
