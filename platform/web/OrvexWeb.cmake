# The Orvex web back end for an emscripten project: the engine and the framework compiled for the
# browser, with the browser's cipher and save store in place of OpenSSL's and SQLite's, the page back
# end (platform/web/*.cpp), and orvex_add_web_game() that builds a game's page. A game's own web
# project includes this file:
#
#   cmake_minimum_required(VERSION 3.25)
#   project(MyGameWeb LANGUAGES CXX)
#   include(<orvex>/platform/web/OrvexWeb.cmake)
#   add_library(mygame STATIC ${MY_GAME_SOURCES})
#   target_link_libraries(mygame PUBLIC Orvex::web_core)
#   orvex_add_web_game(mygame-web NAME mygame TITLE "My Game" SOURCES MyGameWeb.cpp
#                      LIBRARIES mygame CONTENT_DIR data@/content/data ICON icon.svg)
#
# and is configured with emcmake (emcmake cmake -S web -B build-web -G Ninja). docs/framework.md,
# "The web build", says what the program's main does.
include_guard(GLOBAL)

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "OrvexWeb.cmake is for an emscripten build; configure the project with emcmake")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

get_filename_component(ORVEX_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(ORVEX_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
# The default font: the tree's, or an installed Orvex's (share/orvex/fonts beside share/orvex/source).
set(ORVEX_FONT_DIR ${ORVEX_ROOT}/content/fonts)
if(NOT EXISTS ${ORVEX_FONT_DIR})
  get_filename_component(ORVEX_FONT_DIR ${ORVEX_ROOT}/../fonts ABSOLUTE)
endif()

find_program(ORVEX_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(ORVEX_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(ORVEX_RSVG rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ORVEX_ESBUILD ${ORVEX_WEB_DIR}/node_modules/.bin/esbuild)
if(NOT EXISTS ${ORVEX_ESBUILD})
  message(FATAL_ERROR "${ORVEX_ESBUILD} is missing: install platform/web's packages (scripts/web-deps.sh)")
endif()

# nlohmann-json is header-only: its folder alone is put on the path, not the host's /usr/include.
find_path(ORVEX_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ORVEX_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/orvex-third-party)
file(MAKE_DIRECTORY ${ORVEX_WEB_THIRD_PARTY})
file(CREATE_LINK ${ORVEX_NLOHMANN_INCLUDE}/nlohmann ${ORVEX_WEB_THIRD_PARTY}/nlohmann SYMBOLIC)

option(ORVEX_WEB_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# What every file of a web game is compiled and linked with: one exception model throughout, the
# shims of what the browser's C++ library lacks (include/) before the library's own headers.
add_library(orvex_web_options INTERFACE)
target_compile_options(orvex_web_options INTERFACE -fwasm-exceptions -Wall -Wextra
                       -Wno-deprecated-experimental-coroutine)
target_link_options(orvex_web_options INTERFACE -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
if(ORVEX_WEB_SANITIZE)
  target_compile_options(orvex_web_options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=undefined)
  target_link_options(orvex_web_options INTERFACE -fsanitize=address,undefined -sINITIAL_MEMORY=268435456)
endif()
target_include_directories(orvex_web_options SYSTEM BEFORE INTERFACE ${ORVEX_WEB_DIR}/include
                           ${ORVEX_WEB_THIRD_PARTY})
target_include_directories(orvex_web_options INTERFACE ${ORVEX_ROOT})

# The engine and the framework, but the desktop's cipher and save database: the browser's cipher
# (over the page's cipher script) in their place.
set(ORVEX_WEB_CORE_SOURCES ${ORVEX_WEB_DIR}/WebCrypto.cpp)
foreach(layer engine framework)
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${ORVEX_ROOT}/${layer}/*.cpp)
  list(APPEND ORVEX_WEB_CORE_SOURCES ${layer_sources})
endforeach()
list(FILTER ORVEX_WEB_CORE_SOURCES EXCLUDE REGEX "/engine/(Crypto|KeyValueStoreSqlite[A-Za-z]*)\\.cpp$")
add_library(orvex_web_core STATIC ${ORVEX_WEB_CORE_SOURCES})
target_link_libraries(orvex_web_core PUBLIC orvex_web_options)
add_library(Orvex::web_core ALIAS orvex_web_core)

# The page's back end: canvas, touches, text entry, sound, the localStorage store, the test hooks.
file(GLOB ORVEX_WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${ORVEX_WEB_DIR}/*.cpp)
list(REMOVE_ITEM ORVEX_WEB_PAGE_SOURCES ${ORVEX_WEB_DIR}/WebCrypto.cpp)
add_library(orvex_web STATIC ${ORVEX_WEB_PAGE_SOURCES}
  # Pure arithmetic shared with the desktop back end: the letterbox and the vibration stand-in.
  ${ORVEX_ROOT}/platform/sdl/Letterbox.cpp ${ORVEX_ROOT}/platform/sdl/ScreenShake.cpp)
target_link_libraries(orvex_web PUBLIC orvex_web_core)
add_library(Orvex::web ALIAS orvex_web)

# The record cipher's primitives as one script, the same for every game (the site names it
# <name>-crypto.js).
set(ORVEX_WEB_CRYPTO ${CMAKE_BINARY_DIR}/orvex-crypto.js)
add_custom_command(OUTPUT ${ORVEX_WEB_CRYPTO}
  COMMAND ${ORVEX_ESBUILD} ${ORVEX_WEB_DIR}/crypto/entry.js --bundle --format=iife --minify
          --legal-comments=inline --log-level=warning --outfile=${ORVEX_WEB_CRYPTO}
  DEPENDS ${ORVEX_WEB_DIR}/crypto/entry.js ${ORVEX_WEB_DIR}/package-lock.json
  COMMENT "Bundling the record cipher's script")
add_custom_target(orvex_web_crypto ALL DEPENDS ${ORVEX_WEB_CRYPTO})

# What the page calls in the program; a game adds its own with EXPORTS.
set(ORVEX_WEB_EXPORTS _main _malloc _free _orvex_state _orvex_control_rect _orvex_hazards _orvex_page_hide
    _orvex_page_turned _orvex_text_entry_changed _orvex_text_entry_submitted _orvex_text_entry_dismissed _orvex_text_field_at)

# orvex_add_web_game(<target>
#   NAME <name>             the files' names (<name>.js, .wasm, .data, -crypto.js, fonts/<name>.woff2) and
#                           the offline cache's prefix: lower-case letters, digits and dashes
#   TITLE <title>           the page's and the installed app's title, and the loading screen's
#   SOURCES <files...>      the program: its main sets up the store, the content and the WebPlatform
#   [LIBRARIES <targets...>] the game's libraries (linked with Orvex::web)
#   [CONTENT_DIR <dir@/mount>...] folders preloaded into the program's file system (emscripten's
#                           --preload-file form: the folder on disk, then where the program finds it)
#   [FONT <ttf>]            the font the page draws text with (default: the tree's DejaVu Sans Bold),
#                           cut to printable ASCII, Latin-1 and any other character in TEXT_DIRS
#   [FONT_FILES <files...>] copied beside the font (its licence)
#   [TEXT_DIRS <dirs...>]   folders whose .cpp, .h and .json texts the font must be able to show
#   ICON <svg>              the app icon; [MASKABLE_ICON <svg>] the one drawn for a mask (default ICON)
#   [SITE_FILES <files...>] the game's own page files in place of the template's of the same name
#                           (platform/web/site: index.html, manifest.webmanifest, host.js, loader.js, sw.js)
#   [SITE <folder>]         where the site goes (default: <build>/<name>-site)
#   [EXPORTS <names...>]    more functions of the program the page calls)
# Builds <target> (the program) and <target>-site, the static site: serve that folder over http.
function(orvex_add_web_game target)
  cmake_parse_arguments(PARSE_ARGV 1 GAME "" "NAME;TITLE;FONT;ICON;MASKABLE_ICON;SITE"
                        "SOURCES;LIBRARIES;CONTENT_DIR;FONT_FILES;TEXT_DIRS;SITE_FILES;EXPORTS")
  foreach(required NAME TITLE SOURCES ICON)
    if(NOT GAME_${required})
      message(FATAL_ERROR "orvex_add_web_game(${target}): ${required} is missing")
    endif()
  endforeach()
  if(NOT GAME_NAME MATCHES "^[a-z0-9]+(-[a-z0-9]+)*$")
    message(FATAL_ERROR "orvex_add_web_game(${target}): NAME \"${GAME_NAME}\" is not lower-case letters, "
                        "digits and single dashes; it names the game's files")
  endif()
  if(NOT GAME_FONT)
    set(GAME_FONT ${ORVEX_FONT_DIR}/DejaVuSans-Bold.ttf)
    set(GAME_FONT_FILES ${ORVEX_FONT_DIR}/LICENSE-DejaVu.txt)
  endif()
  if(NOT GAME_MASKABLE_ICON)
    set(GAME_MASKABLE_ICON ${GAME_ICON})
  endif()
  if(NOT GAME_SITE)
    set(GAME_SITE ${CMAKE_BINARY_DIR}/${GAME_NAME}-site)
  endif()

  add_executable(${target} ${GAME_SOURCES})
  target_link_libraries(${target} PRIVATE ${GAME_LIBRARIES} orvex_web)
  set(exports ${ORVEX_WEB_EXPORTS} ${GAME_EXPORTS})
  list(TRANSFORM exports PREPEND "'")
  list(TRANSFORM exports APPEND "'")
  list(JOIN exports "," exports)
  set(preload)
  set(content_folders)
  foreach(content ${GAME_CONTENT_DIR})
    if(NOT content MATCHES "^([^@]+)@(/.*)$")
      message(FATAL_ERROR "orvex_add_web_game(${target}): CONTENT_DIR \"${content}\" is not <folder>@/<mount>")
    endif()
    get_filename_component(folder ${CMAKE_MATCH_1} ABSOLUTE)
    list(APPEND preload --preload-file ${folder}@${CMAKE_MATCH_2})
    list(APPEND content_folders ${folder})
  endforeach()
  target_link_options(${target} PRIVATE -sENVIRONMENT=web "-sEXPORTED_FUNCTIONS=[${exports}]"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']" -sEXIT_RUNTIME=0 ${preload})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${GAME_NAME} SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${target}-program)
  if(content_folders)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_folders})
  endif()

  file(GLOB templates ${ORVEX_WEB_DIR}/site/*)
  set(program_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-program)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-site.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${ORVEX_PYTHON} ${ORVEX_WEB_DIR}/make-site.py
            --name ${GAME_NAME} --title ${GAME_TITLE} --program ${program_dir} --site ${GAME_SITE}
            --templates ${ORVEX_WEB_DIR}/site --crypto ${ORVEX_WEB_CRYPTO} --font ${GAME_FONT}
            --icon ${GAME_ICON} --maskable-icon ${GAME_MASKABLE_ICON} --rsvg ${ORVEX_RSVG}
            "--font-files=$<JOIN:${GAME_FONT_FILES},|>" "--text-dirs=$<JOIN:${GAME_TEXT_DIRS},|>"
            "--site-files=$<JOIN:${GAME_SITE_FILES},|>"
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} orvex_web_crypto ${ORVEX_WEB_CRYPTO} ${ORVEX_WEB_DIR}/make-site.py
            ${ORVEX_WEB_DIR}/page-fallback.js ${templates}
            ${GAME_SITE_FILES} ${GAME_FONT} ${GAME_FONT_FILES} ${GAME_ICON} ${GAME_MASKABLE_ICON}
    COMMENT "Making the site of ${GAME_TITLE} in ${GAME_SITE}"
    VERBATIM)
  add_custom_target(${target}-site ALL DEPENDS ${stamp})
endfunction()
