# The browser build (Emscripten). The SDL libraries come from the prefix that
# scripts/web-prefix.sh builds; the header-only libraries are Debian's own headers, seen through a
# folder that holds only them, so the host's C library headers never mix into the build.

set(ZINTRA_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ZINTRA_WEB_HEADERS})
foreach(folder nlohmann CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${ZINTRA_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${ZINTRA_WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${ZINTRA_WEB_HEADERS})

# C++ exceptions are caught in the browser too (Emscripten leaves them off by default).
add_compile_options(-fexceptions)
# This compiler warns that its own library's coroutines are the old kind; there are no others.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# zintra_web_page(TARGET): makes TARGET the page: index.html with its script, program and files.
function(zintra_web_page target)
  set(page ${ZINTRA_SOURCE_ROOT}/platform/web/page)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  target_link_libraries(${target} PRIVATE zintra_platform_web idbfs.js)
  target_link_options(${target} PRIVATE
    # The window's loop yields to the page each frame and is resumed at the next one.
    -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=zintra_audio_support "SHELL:--js-library ${page}/audio-support.js"
    "SHELL:--shell-file ${page}/shell.html" "SHELL:--pre-js ${page}/storage.js"
    "SHELL:--pre-js ${page}/title.js"
    "SHELL:--preload-file ${ZINTRA_SOURCE_ROOT}/assets@/assets"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/shell.html ${page}/storage.js
                                               ${page}/title.js ${page}/audio-support.js)
endfunction()
