# gravlo_layer(NAME DEPENDS...) makes one static library of every .cpp below the calling folder. Its
# headers are included by their path from the repository root ("engine/Node.h"), which every user of
# the library gets with it.
function(gravlo_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  endif()
endfunction()

# orvex_package_library(TARGET) makes a library of the calling folder part of the installed Orvex
# package: the library as lib/liborvex_<TARGET>.a, exported as Orvex::<TARGET>, and the folder's
# headers under include/orvex/<folder>/, so "engine/Node.h" is included the same inside and outside
# this tree. In the tree, Orvex::<TARGET> names the same library.
function(orvex_package_library target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME orvex_${target})
  endif()
  target_include_directories(${target} ${scope} $<INSTALL_INTERFACE:${ORVEX_INCLUDE_DIR}>)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${target})
  add_library(Orvex::${target} ALIAS ${target})
  install(TARGETS ${target} EXPORT OrvexTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${ORVEX_INCLUDE_DIR}/${folder}
          FILES_MATCHING PATTERN "*.h")
  set_property(GLOBAL APPEND PROPERTY ORVEX_PACKAGE_TARGETS ${target})
endfunction()
