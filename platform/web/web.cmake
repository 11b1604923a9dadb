# Browser build support for a CMake project configured with emscripten:
#
#   scripts/web-deps.sh            # builds the SDL libraries once
#   emcmake cmake -S <src> -B build-web/<name>-build \
#       -DCMAKE_PREFIX_PATH=<repo>/build-web/prefix -DCMAKE_BUILD_TYPE=Release
#
# In CMakeLists.txt, after project() and before any find_package of these
# (later find_package(SDL2) and the like then reuse what this found):
#   include(<repo>/platform/web/web.cmake)   # SDL2, SDL2_image, SDL2_mixer, pugixml
#   target_link_libraries(app PRIVATE SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image SDL2::SDL2)
#   target_include_directories(app PRIVATE ${WEB_DIR})   # for host.h
#   web_finish_target(app ASSETS <dir> [MOUNT /assets] [OUTPUT_DIR <dir>] [SHELL <html>])
#   or, for a site that downloads its assets while it runs (the game):
#   web_finish_target(app PACKED_ASSETS <dir> ORDER <file> ICONS <dir> [OUTPUT_DIR <dir>] [SHELL <html>])
#   (OUTPUT_DIR defaults to the cache variable WEB_OUTPUT_DIR, which
#   scripts/web-build.sh sets to build-web/<target>)
#
# web_finish_target makes <OUTPUT_DIR>/index.html, index.js, index.wasm and
# index.data (the asset folder, preloaded at MOUNT, default /assets, so the
# program opens "assets/..." from its working directory "/").
#
# With PACKED_ASSETS there is no index.data: pack_assets.js writes assets.json
# and packs/ (music loops at a phone's bitrate, pictures as WebP where that is
# smaller and within a mean difference of 1.0 per channel, in the download
# order of ORDER), loader.js
# fetches them into /assets while the program runs, and finish_site.js adds
# the icons, app.webmanifest and the service worker sw.js.
#
# Or with no include in the project at all, right after its project():
#   emcmake cmake ... -DCMAKE_PROJECT_INCLUDE=<repo>/platform/web/web.cmake
# and only web_finish_target() under if(EMSCRIPTEN) in the project.

include_guard(GLOBAL)
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "web.cmake needs an emscripten configure (emcmake cmake ...)")
endif()

set(WEB_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The prefix made by scripts/web-deps.sh: the CMAKE_PREFIX_PATH entry that
# holds share/web/library_funcs.txt (the JS library functions a self-built
# SDL 2.26 needs, in a file since CMake would mangle their '$' names).
set(WEB_PREFIX "")
foreach(_web_p IN LISTS CMAKE_PREFIX_PATH)
  if(EXISTS "${_web_p}/share/web/library_funcs.txt")
    set(WEB_PREFIX "${_web_p}")
    break()
  endif()
endforeach()
if(NOT WEB_PREFIX)
  message(FATAL_ERROR "No web prefix in CMAKE_PREFIX_PATH (${CMAKE_PREFIX_PATH}); "
    "run scripts/web-deps.sh and pass -DCMAKE_PREFIX_PATH=<repo>/build-web/prefix")
endif()
set(WEB_LIBRARY_FUNCS "${WEB_PREFIX}/share/web/library_funcs.txt")

# Only our prefix: emscripten's sysroot has an SDL2 package of its own that
# pulls in its downloading ports (-sUSE_SDL=2).
list(APPEND CMAKE_FIND_ROOT_PATH "${WEB_PREFIX}")
# SDL2_image's package file asks for PNG and JPEG packages, which its stb build
# does not use (empty stand-ins, made before it); its WebP decoder is the
# prefix's libwebp.
foreach(_web_dep PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${_web_dep})
    add_library(${_web_dep} INTERFACE IMPORTED)
  endif()
endforeach()
foreach(_web_pkg SDL2 SDL2_image SDL2_mixer pugixml)
  find_package(${_web_pkg} REQUIRED CONFIG NO_DEFAULT_PATH PATHS "${WEB_PREFIX}/lib/cmake/${_web_pkg}")
endforeach()
# The prefix holds static libraries only; give them the usual names.
foreach(_web_lib SDL2_image SDL2_mixer)
  if(NOT TARGET ${_web_lib}::${_web_lib})
    add_library(${_web_lib}::${_web_lib} INTERFACE IMPORTED)
    set_target_properties(${_web_lib}::${_web_lib} PROPERTIES
      INTERFACE_LINK_LIBRARIES ${_web_lib}::${_web_lib}-static)
  endif()
endforeach()

set(WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/web" CACHE PATH
  "Default folder for web_finish_target's index.html and its files")

# Where emcc finds Debian's acorn for its JS optimizer (-O1 and above).
set(WEB_NODE_PATH "/usr/share/nodejs" CACHE PATH "NODE_PATH for emcc links")

# The pictures' decoder for the page's workers (decode_worker.js): libwebp's decoder
# in a small module of its own, so the pictures are decoded off the main thread
# without threads in the program (no cross-origin isolation needed) and come out as
# the program's own SDL_image would make them.
function(web_picture_decoder target out_dir)
  set(_decoder ${target}_picture_decoder)
  add_executable(${_decoder} "${WEB_DIR}/decoder/picture_decoder.c")
  target_include_directories(${_decoder} SYSTEM PRIVATE "${WEB_PREFIX}/include")
  target_link_libraries(${_decoder} PRIVATE "${WEB_PREFIX}/lib/libwebpdecoder.a")
  # Small over fast: it is downloaded on the first visit, and decodes off the main thread.
  target_compile_options(${_decoder} PRIVATE -Oz)
  target_link_options(${_decoder} PRIVATE -Oz -sMALLOC=emmalloc)
  set_target_properties(${_decoder} PROPERTIES
    OUTPUT_NAME picture_decoder
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${out_dir}"
    C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${WEB_NODE_PATH}")
  target_link_options(${_decoder} PRIVATE
    -sENVIRONMENT=worker -sMODULARIZE=1 -sEXPORT_NAME=createPictureDecoder
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sEXIT_RUNTIME=0)
  add_dependencies(${target} ${_decoder})
endfunction()

function(web_finish_target target)
  cmake_parse_arguments(W "" "ASSETS;MOUNT;OUTPUT_DIR;SHELL;PACKED_ASSETS;ORDER;ICONS" "" ${ARGN})
  if(NOT W_MOUNT)
    set(W_MOUNT /assets)
  endif()
  if(NOT W_OUTPUT_DIR)
    set(W_OUTPUT_DIR "${WEB_OUTPUT_DIR}")
  endif()
  if(NOT W_SHELL AND W_PACKED_ASSETS)
    set(W_SHELL "${WEB_DIR}/shell.html")
  elseif(NOT W_SHELL)
    set(W_SHELL "${WEB_DIR}/shell_preloaded.html")
  endif()

  set(_exported addRunDependency,removeRunDependency)
  if(W_PACKED_ASSETS)
    string(APPEND _exported ",FS,ccall")
  endif()

  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${W_OUTPUT_DIR}"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${WEB_NODE_PATH}"
    C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${WEB_NODE_PATH}")

  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    # SDL's renderer draws through GLES2, which is WebGL 1.
    -sMIN_WEBGL_VERSION=1
    # Not every extension the browser has turned on at start-up (a tenth of a
    # second on a phone): SDL's renderer draws with WebGL 1's core.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # The page may make the canvas's context itself while the program still
    # downloads (Module.preinitializedWebGLContext); without one, as before.
    -sGL_PREINITIALIZED_CONTEXT=1
    -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_LIBRARY_FUNCS}"
    # The page holds main() back until the first tap (shell.html); a packed
    # site's loader also writes files and tells the program of them.
    -sEXPORTED_RUNTIME_METHODS=${_exported}
    # Debian's emscripten cannot run its HTML minifier.
    -sMINIFY_HTML=0
    "SHELL:--js-library ${WEB_DIR}/host.js"
    "SHELL:--shell-file ${W_SHELL}")
  set(_deps "${WEB_DIR}/host.js" "${W_SHELL}")

  if(W_ASSETS)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${W_ASSETS}@${W_MOUNT}")
    if(IS_DIRECTORY "${W_ASSETS}")
      file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${W_ASSETS}/*")
      list(APPEND _deps ${_assets})
    endif()
  endif()
  if(W_PACKED_ASSETS)
    find_program(WEB_NODE node REQUIRED)
    find_program(WEB_CWEBP cwebp)
    if(NOT WEB_CWEBP)
      message(FATAL_ERROR "cwebp not found: apt-get install webp (scripts/web-deps.sh does)")
    endif()
    find_program(WEB_LAME lame)
    if(NOT WEB_LAME)
      message(FATAL_ERROR "lame not found: apt-get install lame (scripts/web-deps.sh does)")
    endif()
    target_link_options(${target} PRIVATE -sFORCE_FILESYSTEM=1)
    file(GLOB _assets CONFIGURE_DEPENDS "${W_PACKED_ASSETS}/*")
    set(_manifest "${W_OUTPUT_DIR}/assets.json")
    add_custom_command(OUTPUT "${_manifest}"
      COMMAND "${WEB_NODE}" "${WEB_DIR}/pack_assets.js" --assets "${W_PACKED_ASSETS}" --order "${W_ORDER}"
              --out "${W_OUTPUT_DIR}" --cache "${CMAKE_BINARY_DIR}/webp-cache"
      DEPENDS ${_assets} "${W_ORDER}" "${WEB_DIR}/pack_assets.js" "${WEB_DIR}/png.js" "${WEB_DIR}/loader.js"
      COMMENT "Packing ${W_PACKED_ASSETS} for the browser"
      VERBATIM)
    add_custom_target(${target}_packed_assets DEPENDS "${_manifest}")
    add_dependencies(${target} ${target}_packed_assets)
    web_picture_decoder(${target} "${W_OUTPUT_DIR}")
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${WEB_DIR}/pictures.js" "SHELL:--pre-js ${WEB_DIR}/sounds.js")
    list(APPEND _deps "${WEB_DIR}/pictures.js" "${WEB_DIR}/sounds.js")
    list(APPEND _deps "${_manifest}" "${WEB_DIR}/loader.js" "${WEB_DIR}/decode_worker.js" "${WEB_DIR}/sw.js" "${WEB_DIR}/finish_site.js")
    file(GLOB _icons CONFIGURE_DEPENDS "${W_ICONS}/*.png")
    list(APPEND _deps ${_icons})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${CMAKE_COMMAND}" -E copy "${WEB_DIR}/loader.js" "${W_OUTPUT_DIR}/loader.js"
      COMMAND "${CMAKE_COMMAND}" -E copy "${WEB_DIR}/decode_worker.js" "${W_OUTPUT_DIR}/decode_worker.js"
      COMMAND "${WEB_NODE}" "${WEB_DIR}/finish_site.js" --site "${W_OUTPUT_DIR}" --icons "${W_ICONS}"
      VERBATIM)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_deps})
endfunction()
