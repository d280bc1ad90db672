#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogues of po/, kept with gettext's own tools.
#
#   tools/po.sh extract FILE  the template of every marked text of the sources
#   tools/po.sh update        po/orvane.pot from the sources, and each
#                             po/<code>.po merged with it (new texts come in
#                             untranslated, for the translators)
#   tools/po.sh check         exit 1 unless po/orvane.pot holds exactly the
#                             texts of the sources and every catalogue of
#                             po/LINGUAS translates all of them, none fuzzy
#
# Texts are marked with Tr, TrN and N_ in C++, and with tr in the page's
# JavaScript. The desktop entry's GenericName, Comment and Keywords and the
# AppStream metadata's texts come in too: msgfmt writes them back into both
# files in every language when the package is built. The program's name stays
# Orvane in every language, so the entry's Name is not taken (and the
# metadata's <name> says translate="no").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

sources() {
    # The sources of both faces and the model; not the tests.
    find app form state field shims experiment simulation export lab ui \
        \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort
}

extract() {
    local out=$1 list
    list=$(mktemp)
    sources >"$list"
    # Each run after the first joins the template and rewrites its header.
    local header=(--package-name=Orvane --package-version=1.0 --copyright-holder="The Orvane developers"
        --msgid-bugs-address=https://orvane.org/)
    xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=N_ --keyword=TrN:1,2 \
        --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap \
        "${header[@]}" --force-po -f "$list" -o "$out"
    xgettext --from-code=UTF-8 --language=JavaScript --keyword= --keyword=tr \
        --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap --join-existing --force-po \
        "${header[@]}" -o "$out" ui/web/face.js app/web/classroom.js
    # The desktop entry and the metadata come last and unsorted, in the order
    # they are read in: the paragraphs of the description stay in sequence.
    xgettext --from-code=UTF-8 --language=Desktop --keyword= --keyword=GenericName --keyword=Comment \
        --keyword=Keywords --add-comments=TRANSLATORS: --add-location=file --no-wrap --join-existing --force-po \
        "${header[@]}" -o "$out" packaging/orvane.desktop
    # The rules Debian's appstream package installs for metainfo files; the
    # template's name (.xml.in) does not lead xgettext to them by itself.
    xgettext --from-code=UTF-8 --its=/usr/share/gettext/its/metainfo.its \
        --add-comments=TRANSLATORS: --add-location=file --no-wrap --join-existing --force-po \
        "${header[@]}" -o "$out" packaging/orvane.metainfo.xml.in
    rm -f "$list"
    # The template's header says what it is and its charset, as msgmerge and
    # msgfmt want it.
    sed -i -e 's/charset=CHARSET/charset=UTF-8/' -e '1s/.*/# The texts of Orvane, for its translators./' \
        -e "3s/.*/# This file is distributed under the same licence as Orvane, GPL-3.0-or-later./" "$out"
}

languages() {
    grep -v '^#' po/LINGUAS
}

case ${1:-} in
extract)
    extract "$2"
    ;;
update)
    extract po/orvane.pot
    for code in $(languages); do
        if [[ -f po/$code.po ]]; then
            msgmerge --quiet --update --backup=none --no-wrap po/"$code".po po/orvane.pot
        else
            msginit --no-translator --no-wrap --locale="$code".UTF-8 -i po/orvane.pot -o po/"$code".po
        fi
    done
    ;;
check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    extract "$work/fresh.pot"
    status=0
    # Each way: a text the sources mark that the template lacks, or one the
    # sources no longer have.
    if ! msgcmp --use-untranslated po/orvane.pot "$work/fresh.pot" >"$work/cmp" 2>&1 ||
        ! msgcmp --use-untranslated "$work/fresh.pot" po/orvane.pot >>"$work/cmp" 2>&1; then
        echo "po/orvane.pot is not the sources' texts: run tools/po.sh update" >&2
        cat "$work/cmp" >&2
        status=1
    fi
    for code in $(languages); do
        msgmerge --quiet --no-fuzzy-matching -o "$work/$code.po" po/"$code".po "$work/fresh.pot"
        stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$work/$code.po" 2>&1) || status=1
        echo "$code: $stats"
        if [[ $stats == *untranslated* || $stats == *fuzzy* ]]; then
            echo "$code is not complete" >&2
            status=1
        fi
    done
    exit $status
    ;;
*)
    echo "usage: $0 extract FILE | update | check" >&2
    exit 2
    ;;
esac
