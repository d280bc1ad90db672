# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker once the rest of the site is built:
#   cmake -DSITE=<site folder> -DTEMPLATE=<app/web/sw.js> -P ServiceWorker.cmake
# Its version is a hash of every file of the site and of the worker's code, so
# a build that changes any of them is a new worker with a new cache; an
# unchanged build writes the same script, and browsers keep their copy. The
# copy holds every file but the languages' fonts, which the page fetches only
# in their language: the worker keeps each on its first use, so an English
# visit stays light.
foreach(required SITE TEMPLATE)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "ServiceWorker.cmake needs -D${required}=...")
    endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(listing "")
set(kept "")
foreach(name IN LISTS files)
    # The names go into the script as they are, in quotes.
    if(NOT name MATCHES "^[A-Za-z0-9._/-]+$")
        message(FATAL_ERROR "The site holds a file whose name the offline copy cannot list: '${name}'")
    endif()
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND listing "${hash} ${name}\n")
    if(NOT name MATCHES "^fonts/Noto[^/]*\\.woff2$")
        list(APPEND kept "\"${name}\"")
    endif()
endforeach()
# The worker's own code counts too: a new worker never fills an old one's cache.
file(SHA256 ${TEMPLATE} hash)
string(APPEND listing "${hash} sw.js\n")
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 ORVANE_SITE_VERSION)
list(JOIN kept ", " ORVANE_PRECACHE)
set(ORVANE_PRECACHE "[${ORVANE_PRECACHE}]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
