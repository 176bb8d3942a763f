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
install(FILES ${Orvex_FONT} DESTINATION ${ORVEX_FONT_DIR})
