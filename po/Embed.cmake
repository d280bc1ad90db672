# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the compiled catalogues (DIR/<code>.mo for each of CODES) into
# OUTPUT as C++ byte arrays, with the table EmbeddedCatalogues() returns.
set(text "// Made by the build from the catalogues of po/: do not edit.\n#include \"state/Catalogue.h\"\n\nnamespace {\n")
set(table "")
string(REPLACE "," ";" CODES "${CODES}")
foreach(code IN LISTS CODES)
    file(READ ${DIR}/${code}.mo hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
    string(APPEND text "const unsigned char k_${code}[] = {\n${bytes}};\n")
    string(APPEND table "    {\"${code}\", k_${code}},\n")
endforeach()
string(APPEND text "const EmbeddedCatalogue kAll[] = {\n${table}};\n}  // namespace\n\n")
string(APPEND text "std::span<const EmbeddedCatalogue> EmbeddedCatalogues()\n{\n    return kAll;\n}\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
