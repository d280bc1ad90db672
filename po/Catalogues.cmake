# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogues: each po/<language>.po compiled by msgfmt and built into the
# program, for both faces, with the pseudo-language en_XA made from the
# template so that tests can find any text that misses the catalogue.
set(ORVANE_PO_SOURCE ${CMAKE_SOURCE_DIR}/po)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/po)
find_program(ORVANE_MSGFMT msgfmt REQUIRED)
find_program(ORVANE_MSGEN msgen REQUIRED)
find_program(ORVANE_MSGFILTER msgfilter REQUIRED)

file(STRINGS ${ORVANE_PO_SOURCE}/LINGUAS ORVANE_LINGUAS REGEX "^[^#]")

set(po_dir ${CMAKE_BINARY_DIR}/po)
set(mo_files)
foreach(lang IN LISTS ORVANE_LINGUAS)
    add_custom_command(OUTPUT ${po_dir}/${lang}.mo
        COMMAND ${ORVANE_MSGFMT} --check -o ${po_dir}/${lang}.mo ${ORVANE_PO_SOURCE}/${lang}.po
        DEPENDS ${ORVANE_PO_SOURCE}/${lang}.po
        COMMENT "Compiling the ${lang} catalogue"
        VERBATIM)
    list(APPEND mo_files ${po_dir}/${lang}.mo)
endforeach()

# en_XA: every text of the template, accented and in brackets, line by line.
add_custom_command(OUTPUT ${po_dir}/en_XA.mo
    COMMAND ${ORVANE_MSGEN} --force-po --no-wrap -o ${po_dir}/en_XA.en.po ${ORVANE_PO_SOURCE}/orvane.pot
    COMMAND sed -i -e "s/nplurals=INTEGER; plural=EXPRESSION;/nplurals=2; plural=(n != 1);/"
            -e "s/^\"Language: \\\\n\"$/\"Language: en_XA\\\\n\"/" ${po_dir}/en_XA.en.po
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${ORVANE_MSGFILTER} --keep-header --force-po --no-wrap
            -i ${po_dir}/en_XA.en.po -o ${po_dir}/en_XA.po
            sed -f ${ORVANE_PO_SOURCE}/pseudo.sed
    COMMAND ${ORVANE_MSGFMT} --check -o ${po_dir}/en_XA.mo ${po_dir}/en_XA.po
    DEPENDS ${ORVANE_PO_SOURCE}/orvane.pot ${ORVANE_PO_SOURCE}/pseudo.sed
    COMMENT "Making the pseudo-language en_XA"
    VERBATIM)
list(APPEND mo_files ${po_dir}/en_XA.mo)

string(REPLACE ";" "," codes "${ORVANE_LINGUAS};en_XA")
add_custom_command(OUTPUT ${po_dir}/Catalogues.cpp
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${po_dir}/Catalogues.cpp -DDIR=${po_dir} "-DCODES=${codes}"
            -P ${ORVANE_PO_SOURCE}/Embed.cmake
    DEPENDS ${mo_files} ${ORVANE_PO_SOURCE}/Embed.cmake
    COMMENT "Building the catalogues into the program"
    VERBATIM)
target_sources(orvane_core PRIVATE ${po_dir}/Catalogues.cpp)
