# SPDX-License-Identifier: GPL-3.0-or-later
# The site as a SCORM 1.2 package for learning platforms: every file of the
# site, and beside index.html the imsmanifest.xml that names it as one SCO (a
# unit that talks to the platform's runtime) and lists each file, zipped.
#   cmake -DSITE=<site folder> -DSTAGE=<scratch folder> -DPACKAGE=<zip>
#         -DVERSION=<version> -P ScormPackage.cmake
foreach(name SITE STAGE PACKAGE VERSION)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "ScormPackage.cmake needs -D${name}=...")
    endif()
endforeach()
if(NOT EXISTS ${SITE}/index.html)
    message(FATAL_ERROR "No web page to pack: ${SITE}/index.html is missing")
endif()

# A fresh copy, so that a file gone from the site is gone from the package.
file(REMOVE_RECURSE ${STAGE})
file(COPY ${SITE}/ DESTINATION ${STAGE})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(REMOVE_ITEM files imsmanifest.xml)
list(SORT files)

set(listed "")
foreach(file ${files})
    # Names of the site are plain, but a manifest is XML all the same.
    string(REPLACE "&" "&amp;" file "${file}")
    string(REPLACE "\"" "&quot;" file "${file}")
    string(REPLACE "<" "&lt;" file "${file}")
    string(APPEND listed "      <file href=\"${file}\"/>\n")
endforeach()

file(WRITE ${STAGE}/imsmanifest.xml
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<manifest identifier=\"org.orvane.page\" version=\"${VERSION}\"
          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"
          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default=\"orvane\">
    <organization identifier=\"orvane\">
      <title>Orvane ${VERSION}</title>
      <item identifier=\"shimming\" identifierref=\"page\" isvisible=\"true\">
        <title>Orvane: the shimming challenge</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier=\"page\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"index.html\">
${listed}    </resource>
  </resources>
</manifest>
")

# The manifest first, as platforms look for it; then the site in name order,
# each file dated alike, so that the same site makes the same package.
get_filename_component(package ${PACKAGE} ABSOLUTE)
file(REMOVE ${package})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${package} --format=zip "--mtime=2000-01-01 00:00:00 UTC" --
                        imsmanifest.xml ${files}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Could not write ${package}")
endif()
