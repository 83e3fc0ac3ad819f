# The browser build, configured by `make web` through emcmake: the same libraries of the game
# as on the desktop, linked into quorvane.js and quorvane.wasm, with the packaged data beside
# them and the page of this folder, all in ${QUORVANE_WEB_SITE}.
set(QUORVANE_WEB_PREFIX "" CACHE PATH "Where tools/install-web-deps installed the wasm libraries")
set(QUORVANE_BAKED_DIR "" CACHE PATH "The baker's output of a desktop build (build/resources)")
set(QUORVANE_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
if(NOT EXISTS "${QUORVANE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in '${QUORVANE_WEB_PREFIX}': run tools/install-web-deps")
endif()
if(NOT IS_DIRECTORY "${QUORVANE_BAKED_DIR}")
  message(FATAL_ERROR "No baked resources in '${QUORVANE_BAKED_DIR}': build the desktop target 'bake' first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUORVANE_WEB_PREFIX}")
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)

# The desktop's pkg-config names, so src/ links alike. Every library by the full path of its
# archive: emcc would turn a plain -lSDL2_mixer into a port it tries to download.
function(quorvane_web_library target)
  set(archives)
  foreach(name ${ARGN})
    set(archive "${QUORVANE_WEB_PREFIX}/lib/lib${name}.a")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "Missing ${archive}: run tools/install-web-deps")
    endif()
    list(APPEND archives "${archive}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QUORVANE_WEB_PREFIX}/include/SDL2;${QUORVANE_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()
quorvane_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype png16 z)
quorvane_web_library(PkgConfig::MD md)

# Exceptions are ignored unless asked for. The browser's own exceptions, not emscripten's
# JavaScript ones, which route every call that may throw through JavaScript. Clang 14 needs
# tail calls for the coroutines' symmetric transfer. Browsers with tail calls (2023 on) have
# both.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# The link's optimiser shrinks harder at -Oz than at the build type's -Os: 50 KB of wasm.
add_link_options(-Oz)
# Clang 14 takes the coroutines from <experimental/coroutine> only, and says so at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_subdirectory(src)

# Options whose `$` neither CMake nor a shell may touch go through a response file.
set(LINK_RESPONSE "${PROJECT_BINARY_DIR}/web-link.rsp")
file(WRITE "${LINK_RESPONSE}" [=[
-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=["$autoResumeAudioContext","$dynCall"]
-sEXPORTED_FUNCTIONS=["_main","_quorvane_command","_quorvane_page_hidden","_quorvane_text"]
-sEXPORTED_RUNTIME_METHODS=["ccall","cwrap"]
]=])
target_link_options(quorvane PRIVATE
  "@${LINK_RESPONSE}"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMIN_WEBGL_VERSION=1 -sENVIRONMENT=web
  "--pre-js=${PROJECT_SOURCE_DIR}/web/pre.js")
set_target_properties(quorvane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${QUORVANE_WEB_SITE}"
                      LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js")

# The packaged data: staged as the page's file system, then packed into quorvane.data with
# the loader script that fetches it (and fills the loading bar).
file(GLOB_RECURSE DATA_INPUTS CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/resources/*" "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h"
  "${QUORVANE_BAKED_DIR}/*")
set(DATA_STAGE "${PROJECT_BINARY_DIR}/data")
add_custom_command(
  OUTPUT "${QUORVANE_WEB_SITE}/quorvane.data" "${QUORVANE_WEB_SITE}/quorvane-data.js" "${QUORVANE_WEB_SITE}/NOTICE.txt"
  COMMAND "${PROJECT_SOURCE_DIR}/web/stage-data" "${PROJECT_SOURCE_DIR}" "${QUORVANE_BAKED_DIR}" "${DATA_STAGE}"
          "${QUORVANE_WEB_SITE}/NOTICE.txt"
  COMMAND python3 "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" "${QUORVANE_WEB_SITE}/quorvane.data"
          "--preload" "${DATA_STAGE}@/" "--js-output=${QUORVANE_WEB_SITE}/quorvane-data.js" --no-node
  DEPENDS "${PROJECT_SOURCE_DIR}/web/stage-data" ${DATA_INPUTS}
  COMMENT "Packing the game's data for the browser"
  VERBATIM)
# Last, once every other file of the site is there: the home-screen icons and the manifest,
# then the page and its service worker stamped with the id of this build (a digest of all
# the site serves), which names the worker's cache and tells an old page that a new build
# is out.
file(GLOB PAGE_ICONS CONFIGURE_DEPENDS "${QUORVANE_BAKED_DIR}/Web/*.png")
set(PAGE_TEMPLATES "${PROJECT_SOURCE_DIR}/web/index.html" "${PROJECT_SOURCE_DIR}/web/sw.js"
                   "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest")
add_custom_command(
  OUTPUT "${QUORVANE_WEB_SITE}/index.html" "${QUORVANE_WEB_SITE}/sw.js" "${QUORVANE_WEB_SITE}/manifest.webmanifest"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/web/stamp-site" "${PROJECT_SOURCE_DIR}/web" "${QUORVANE_BAKED_DIR}"
          "${QUORVANE_WEB_SITE}"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/stamp-site" ${PAGE_TEMPLATES} ${PAGE_ICONS} quorvane
          "${QUORVANE_WEB_SITE}/quorvane.data" "${QUORVANE_WEB_SITE}/quorvane-data.js" "${QUORVANE_WEB_SITE}/NOTICE.txt"
  COMMENT "Stamping the page and its service worker with the build's id"
  VERBATIM)
add_custom_target(web-site ALL DEPENDS "${QUORVANE_WEB_SITE}/index.html")
