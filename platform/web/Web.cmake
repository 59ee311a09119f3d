# The browser build's libraries and program. Included by the top CMakeLists
# when configured through emcmake (scripts/web): SDL2, SDL2_image, SDL2_ttf,
# freetype and Box2D come from SPINNER_WEB_DEPS, built there by scripts/web.
set(SPINNER_WEB_DEPS "${CMAKE_BINARY_DIR}/../deps" CACHE PATH "The web libraries' install prefix")
get_filename_component(SPINNER_WEB_DEPS "${SPINNER_WEB_DEPS}" ABSOLUTE)
list(PREPEND CMAKE_FIND_ROOT_PATH "${SPINNER_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${SPINNER_WEB_DEPS}")

set(SPINNER_TESTS OFF CACHE BOOL "" FORCE)
set(SPINNER_BENCH OFF CACHE BOOL "" FORCE)
set(SPINNER_FUZZ OFF CACHE BOOL "" FORCE)

# The emscripten platform file names no way to link a whole archive; its
# linker is LLVM's, which takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# What only the desktop has: its own front end and opener, libcurl,
# reading standard input.
set(SPINNER_NOT_ON_WEB "/platform/desktop/|/platform/net/CurlLibrary|/platform/net/HttpTransfer|/platform/net/HttpWorkers|/platform/headless/StdinFeeder")

# C++ exceptions are caught (the JSON reader and the standard library throw);
# clang 14 warns once that its coroutines are the experimental ones.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The compiler's own sysroot has an SDL2 package too (its downloading port): not that one.
set(SDL2_DIR "${SPINNER_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG and JPEG with its built-in stb loader, yet its package
# file still asks for libpng and libjpeg: empty targets answer it.
foreach(unused JPEG::JPEG PNG::PNG)
  add_library(${unused} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
add_library(spinner_web_libraries INTERFACE)
target_link_libraries(spinner_web_libraries INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
  "${SPINNER_WEB_DEPS}/lib/libfreetype.a" SDL2::SDL2-static box2d::box2d)
# nlohmann/json is header-only: scripts/web links the machine's copy into the prefix.
target_include_directories(spinner_web_libraries INTERFACE "${SPINNER_WEB_DEPS}/include")
target_compile_definitions(spinner_web_libraries INTERFACE SPINNER_WEB=1)

# The game's program: a .js and a .wasm beside the packed scenes, art and
# fonts; the page (platform/web/site/) is written by us, not by the compiler.
function(spinner_web_program)
  file(GLOB_RECURSE app_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*.cpp")
  add_executable(spinner ${app_srcs})
  set_target_properties(spinner PROPERTIES SUFFIX ".js")
  target_link_libraries(spinner PRIVATE spinner_game)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(site "${CMAKE_SOURCE_DIR}/platform/web/site")
  target_link_options(spinner PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -lidbfs.js -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency
    # SDL's audio resumes the browser's audio with this helper of the compiler's library.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library-functions.json"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_spinner_web_command,_spinner_web_idle,_spinner_web_output,_spinner_web_frame_work_start,_spinner_web_frame_work_take
    "--pre-js=${site}/storage.js" "--pre-js=${site}/commands.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/scenes@/game/scenes"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/game/assets"
    "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  # The packed files and the page's scripts are read by the link: a change relinks.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/scenes/*" "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET spinner APPEND PROPERTY LINK_DEPENDS "${site}/storage.js" "${site}/commands.js"
    "${CMAKE_SOURCE_DIR}/platform/web/library-functions.json" ${packed})
endfunction()
