# The installed Orvex package: `cmake --install` puts every library made with orvex_package_library
# under the prefix with an exported, versioned CMake package, so a game outside this tree writes
#   find_package(Orvex 1.0 REQUIRED)
#   target_link_libraries(mygame PRIVATE Orvex::framework Orvex::platform_sdl)
# and each target brings its include folder and finds its own dependencies.
include(CMakePackageConfigHelpers)

set(ORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvex)
set(ORVEX_FONT_DIR ${CMAKE_INSTALL_DATADIR}/orvex/fonts)
get_property(ORVEX_PACKAGE_TARGETS GLOBAL PROPERTY ORVEX_PACKAGE_TARGETS)
set(ORVEX_WITH_SDL OFF)
if(platform_sdl IN_LIST ORVEX_PACKAGE_TARGETS)
  set(ORVEX_WITH_SDL ON)
endif()

install(EXPORT OrvexTargets NAMESPACE Orvex:: DESTINATION ${ORVEX_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvexConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/OrvexConfig.cmake
                              INSTALL_DESTINATION ${ORVEX_CMAKE_DIR} PATH_VARS ORVEX_FONT_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvexConfigVersion.cmake
                                 VERSION ${ORVEX_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvexConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/OrvexConfigVersion.cmake
        DESTINATION ${ORVEX_CMAKE_DIR})
install(FILES ${Orvex_FONT} ${PROJECT_SOURCE_DIR}/content/fonts/LICENSE-DejaVu.txt DESTINATION ${ORVEX_FONT_DIR})

# What a web build needs: the web back end (platform/web/OrvexWeb.cmake) compiles the engine and the
# framework from their sources with emscripten, so they go along under share/orvex/source, laid out as
# in this tree. A game's web project includes <prefix>/share/orvex/source/platform/web/OrvexWeb.cmake
# once `npm ci` has put the page's build tools in that folder (docs/framework.md, "The web build").
set(ORVEX_SOURCE_DIR ${CMAKE_INSTALL_DATADIR}/orvex/source)
foreach(layer engine framework)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${layer}/ DESTINATION ${ORVEX_SOURCE_DIR}/${layer}
          FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/web/ DESTINATION ${ORVEX_SOURCE_DIR}/platform/web
        PATTERN node_modules EXCLUDE PATTERN gravlo EXCLUDE PATTERN CMakeLists.txt EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/platform/sdl/Letterbox.h ${PROJECT_SOURCE_DIR}/platform/sdl/Letterbox.cpp
              ${PROJECT_SOURCE_DIR}/platform/sdl/ScreenShake.h ${PROJECT_SOURCE_DIR}/platform/sdl/ScreenShake.cpp
        DESTINATION ${ORVEX_SOURCE_DIR}/platform/sdl)
