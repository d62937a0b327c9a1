# Assembles the web site: cmake -DSITE=... -DWEB=... -DPROGRAM=... -DSVG_DIR=... -DRSVG_CONVERT=...
#   -P make_site.cmake
# Files are only rewritten when they change, so the worker's version key changes only when
# something a tablet downloads has changed.
cmake_minimum_required(VERSION 3.20)

file(MAKE_DIRECTORY ${SITE}/pictures ${SITE}/icons)

function(put src dst)
  configure_file(${src} ${dst} COPYONLY)
endfunction()

put(${PROGRAM}/playroom.js ${SITE}/playroom.js)
put(${PROGRAM}/playroom.wasm ${SITE}/playroom.wasm)
put(${WEB}/index.html ${SITE}/index.html)
put(${WEB}/host.js ${SITE}/host.js)
put(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest)

# Pictures: the browser draws the SVGs themselves, a fraction of the bytes of any bitmap of them.
file(GLOB_RECURSE svgs ${SVG_DIR}/*.svg)
list(SORT svgs)
set(wanted "")
foreach(svg ${svgs})
  get_filename_component(name ${svg} NAME)
  list(APPEND wanted ${name})
  put(${svg} ${SITE}/pictures/${name})
endforeach()
# Pictures that the game no longer has (or had as bitmaps) leave the site too.
file(GLOB present RELATIVE ${SITE}/pictures ${SITE}/pictures/*)
foreach(name ${present})
  if(NOT name IN_LIST wanted)
    file(REMOVE ${SITE}/pictures/${name})
  endif()
endforeach()

# Icons for the home screen, drawn from the game's own art.
foreach(size 192 512)
  set(icon ${SITE}/icons/icon-${size}.png)
  if(NOT EXISTS ${icon} OR ${WEB}/app_icon.svg IS_NEWER_THAN ${icon})
    execute_process(COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size}
                            --output=${icon} ${WEB}/app_icon.svg
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "rsvg-convert could not draw the app icon at ${size} px")
    endif()
  endif()
endforeach()

# The offline worker: every file of the site, and a version key made from their contents.
set(files index.html host.js playroom.js playroom.wasm manifest.webmanifest icons/icon-192.png icons/icon-512.png)
foreach(name ${wanted})
  list(APPEND files pictures/${name})
endforeach()
set(hashes "")
set(list_json "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f}:${h}\n")
  if(list_json)
    string(APPEND list_json ",\n  ")
  endif()
  string(APPEND list_json "\"./${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "[\n  \"./\",\n  ${list_json}\n]")
configure_file(${WEB}/sw.js.in ${SITE}/sw.js @ONLY)
message(STATUS "site ${SITE}: ${VERSION}")
