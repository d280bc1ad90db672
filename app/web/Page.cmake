# SPDX-License-Identifier: GPL-3.0-or-later
# The web page: the core and the web face linked into one WebAssembly module,
# with the page, its style and the fonts beside it in one static folder
# (build-web/site) that any static web server can publish.
set(ORVANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(ORVANE_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH "Where the Liberation fonts are")

add_executable(orvane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(orvane PRIVATE orvane_web)
target_compile_options(orvane PRIVATE ${ORVANE_WARNINGS})
set_target_properties(orvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVANE_SITE_DIR} SUFFIX ".js")
set(ORVANE_FACE_JS ${CMAKE_SOURCE_DIR}/ui/web/face.js)
target_link_options(orvane PRIVATE
    # A message box waits for OK with the handler's stack set aside.
    -sASYNCIFY
    -sALLOW_MEMORY_GROWTH
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--js-library ${ORVANE_FACE_JS}")
set_property(TARGET orvane APPEND PROPERTY LINK_DEPENDS ${ORVANE_FACE_JS})

# The page names the version and links the source and the licence; the
# licence is served beside it, as text under a name any server sends as text.
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${ORVANE_SITE_DIR}/index.html @ONLY)
# The page's files copied as they are: its style; the scripts that tell
# learning platforms and framing pages how the student does (scorm.js,
# embed.js, loaded before orvane.js, so that they hear the form from its
# start); the class challenge's line over the form and the teacher's page;
# the manifest and the script that registers the offline copy.
set(ORVANE_PAGE_FILES orvane.css scorm.js embed.js classroom.js challenge-codes.js teacher.js teacher.css
                      manifest.webmanifest offline.js)
list(TRANSFORM ORVANE_PAGE_FILES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(ORVANE_FONTS LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationMono-Regular.ttf LiberationMono-Bold.ttf)
set(ORVANE_SITE_OUTPUTS)
foreach(file ${ORVANE_PAGE_FILES})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${ORVANE_SITE_DIR}/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/LICENSE.txt
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${ORVANE_SITE_DIR}/LICENSE.txt
                   DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE VERBATIM)
list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/LICENSE.txt)
foreach(font ${ORVANE_FONTS})
    add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/fonts/${font}
                       COMMAND ${CMAKE_COMMAND} -E copy ${ORVANE_FONT_DIR}/${font} ${ORVANE_SITE_DIR}/fonts/${font}
                       DEPENDS ${ORVANE_FONT_DIR}/${font} VERBATIM)
    list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/fonts/${font})
endforeach()

# Chinese, Japanese and Arabic glyphs: subsets of Debian's Noto fonts holding
# just the characters of each catalogue, as WOFF2, fetched by the page only in
# that language (orvane.css). Arabic keeps its shaping features.
find_program(ORVANE_PYFTSUBSET pyftsubset REQUIRED)
set(ORVANE_NOTO_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc CACHE FILEPATH "Noto Sans CJK (fonts-noto-cjk)")
set(ORVANE_NOTO_ARABIC /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf CACHE FILEPATH
    "Noto Sans Arabic (fonts-noto-core)")
# name, font file, number in the collection, catalogue
set(ORVANE_SCRIPT_FONTS
    "NotoSansSC-Orvane.woff2|${ORVANE_NOTO_CJK}|2|zh_CN"
    "NotoSansJP-Orvane.woff2|${ORVANE_NOTO_CJK}|0|ja"
    "NotoSansArabic-Orvane.woff2|${ORVANE_NOTO_ARABIC}|0|ar")
foreach(entry ${ORVANE_SCRIPT_FONTS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 font)
    list(GET parts 2 number)
    list(GET parts 3 code)
    add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/fonts/${name}
        COMMAND ${ORVANE_PYFTSUBSET} ${font} --font-number=${number} --flavor=woff2
                --text-file=${CMAKE_SOURCE_DIR}/po/${code}.po --output-file=${ORVANE_SITE_DIR}/fonts/${name}
        DEPENDS ${font} ${CMAKE_SOURCE_DIR}/po/${code}.po
        COMMENT "Making the ${code} glyphs of the page" VERBATIM)
    list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/fonts/${name})
endforeach()

# For learning platforms: build-web/orvane-scorm12.zip, the site as one SCORM
# 1.2 package. The package is made once every file of the site is in place,
# whichever part of the build put it there.
set(ORVANE_SCORM_PACKAGE ${CMAKE_BINARY_DIR}/orvane-scorm12.zip)
set(ORVANE_SCORM_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ScormPackage.cmake)
function(orvane_scorm_package)
    add_custom_command(OUTPUT ${ORVANE_SCORM_PACKAGE}
        COMMAND ${CMAKE_COMMAND} -DSITE=${ORVANE_SITE_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/scorm12
                -DPACKAGE=${ORVANE_SCORM_PACKAGE} -DVERSION=${PROJECT_VERSION} -P ${ORVANE_SCORM_SCRIPT}
        DEPENDS orvane ${ORVANE_SITE_OUTPUTS} ${ORVANE_SITE_DIR}/index.html ${ORVANE_SITE_DIR}/sw.js
                ${ORVANE_SCORM_SCRIPT}
        COMMENT "Packing the site for SCORM 1.2 learning platforms" VERBATIM)
    add_custom_target(orvane_scorm12 ALL DEPENDS ${ORVANE_SCORM_PACKAGE})
    add_dependencies(orvane_scorm12 orvane_site orvane_offline)
endfunction()
cmake_language(DEFER CALL orvane_scorm_package)

# One challenge for the class: the student's line over the form
# (classroom.js) and the teacher's page, which makes a challenge's link with
# its QR code and ranks the result codes handed in. The QR code is drawn by
# qrcode-generator, pinned in package.json and package-lock.json beside this
# file and installed by npm ci into the build folder.
find_program(ORVANE_NPM npm REQUIRED)
set(ORVANE_PAGE_NPM ${CMAKE_BINARY_DIR}/page-npm)
configure_file(${CMAKE_CURRENT_LIST_DIR}/teacher.html ${ORVANE_SITE_DIR}/teacher.html @ONLY)
# npm gives its files the tarball's old dates: a stamp says when it ran.
add_custom_command(OUTPUT ${ORVANE_PAGE_NPM}/installed.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_PAGE_NPM}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
            ${ORVANE_PAGE_NPM}
    COMMAND ${ORVANE_NPM} ci --prefix ${ORVANE_PAGE_NPM} --no-audit --no-fund --ignore-scripts --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${ORVANE_PAGE_NPM}/installed.stamp
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
    COMMENT "Installing the page's npm packages" VERBATIM)
add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/qrcode.js
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVANE_PAGE_NPM}/node_modules/qrcode-generator/dist/qrcode.js
            ${ORVANE_SITE_DIR}/qrcode.js
    COMMAND ${CMAKE_COMMAND} -E touch ${ORVANE_SITE_DIR}/qrcode.js
    DEPENDS ${ORVANE_PAGE_NPM}/installed.stamp VERBATIM)
# Its licence travels with it, as text any server sends as text.
add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/qrcode-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/LICENSES.md ${ORVANE_SITE_DIR}/qrcode-LICENSE.txt
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/LICENSES.md VERBATIM)
list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/qrcode.js ${ORVANE_SITE_DIR}/qrcode-LICENSE.txt)

# Offline and installable: the manifest with icons drawn from the desktop's
# icon (a maskable one: the icon inside the circle a launcher may cut, on its
# own black), the script that registers the service worker, and the worker,
# written last from every file of the site (ServiceWorker.cmake). A file the
# site gains is listed in ORVANE_SITE_OUTPUTS, wherever in this file, or
# written by configure_file: the worker is written after the whole directory
# is read, and a change to any of those files writes it again with a new
# version.
find_program(ORVANE_RSVG_CONVERT rsvg-convert REQUIRED)
set(ORVANE_ICON ${CMAKE_SOURCE_DIR}/packaging/orvane.svg)
foreach(size 192 512)
    add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/icons/orvane-${size}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_SITE_DIR}/icons
        COMMAND ${ORVANE_RSVG_CONVERT} -w ${size} -h ${size} -o ${ORVANE_SITE_DIR}/icons/orvane-${size}.png ${ORVANE_ICON}
        DEPENDS ${ORVANE_ICON} VERBATIM)
    list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/icons/orvane-${size}.png)
endforeach()
# The launcher's safe zone is the circle of 80 % of the side: the icon's
# square, 336 of 512 pixels, has its corners inside it.
add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/icons/orvane-maskable-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_SITE_DIR}/icons
    COMMAND ${ORVANE_RSVG_CONVERT} -w 336 -h 336 --left 88 --top 88 --page-width 512 --page-height 512
            --background-color "#000" -o ${ORVANE_SITE_DIR}/icons/orvane-maskable-512.png ${ORVANE_ICON}
    DEPENDS ${ORVANE_ICON} VERBATIM)
list(APPEND ORVANE_SITE_OUTPUTS ${ORVANE_SITE_DIR}/icons/orvane-maskable-512.png)
set(ORVANE_WEB_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
function(orvane_add_service_worker)
    # The pages that configuring writes into the site (index.html,
    # teacher.html) have no rule to depend on: their hashes go into a file
    # that changes with them.
    file(GLOB_RECURSE present LIST_DIRECTORIES false ${ORVANE_SITE_DIR}/*)
    set(configured "")
    foreach(file IN LISTS present)
        if(NOT file IN_LIST ORVANE_SITE_OUTPUTS AND NOT file MATCHES "/(orvane\\.js|orvane\\.wasm|sw\\.js)$")
            file(SHA256 ${file} hash)
            string(APPEND configured "${hash} ${file}\n")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/site-configured.txt CONTENT "${configured}" @ONLY)
    add_custom_command(OUTPUT ${ORVANE_SITE_DIR}/sw.js
        COMMAND ${CMAKE_COMMAND} -DSITE=${ORVANE_SITE_DIR} -DTEMPLATE=${ORVANE_WEB_SOURCE_DIR}/sw.js
                -P ${ORVANE_WEB_SOURCE_DIR}/ServiceWorker.cmake
        DEPENDS orvane orvane_site ${ORVANE_SITE_OUTPUTS} ${CMAKE_BINARY_DIR}/site-configured.txt
                ${ORVANE_WEB_SOURCE_DIR}/sw.js ${ORVANE_WEB_SOURCE_DIR}/ServiceWorker.cmake
        COMMENT "Versioning the page's offline copy" VERBATIM)
    add_custom_target(orvane_offline ALL DEPENDS ${ORVANE_SITE_DIR}/sw.js)
endfunction()
cmake_language(DEFER CALL orvane_add_service_worker)

add_custom_target(orvane_site ALL DEPENDS ${ORVANE_SITE_OUTPUTS})
