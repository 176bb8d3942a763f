# The Orvex sample shows that the framework stands without Gravlo: it may use only the engine, the
# framework and the platform back ends. orvex_sample_boundary(ROOT dir SOURCES ... TARGETS ...) fails the
# configure step when
#   - one of the sources includes a header from Gravlo's game/, content/, app/, services/ or apps/ (the
#     sample's own headers are included by their path from ROOT, and its content/ and app/ are its own), or
#   - the link closure of one of the targets holds a target defined in one of those folders.
# The link check runs at the end of the configure step, so links added later count too.

function(orvex_sample_boundary)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "ROOT" "SOURCES;TARGETS")
  foreach(source IN LISTS ARG_SOURCES)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](game|content|app|services|apps)/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${include}")
      if(NOT EXISTS ${ARG_ROOT}/${header})
        message(FATAL_ERROR "${source}: ${include}\nThe Orvex sample may include only engine/, framework/, "
                            "platform/ and its own headers.")
      endif()
    endforeach()
  endforeach()
  # A deferred call reads its arguments when it runs, so the target names are written into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _orvex_sample_check_links ${ARG_TARGETS})")
endfunction()

# Walks every target each program links, directly or through another library.
function(_orvex_sample_check_links)
  set(forbidden game content app services apps)
  foreach(program IN LISTS ARGN)
    set(pending ${program})
    set(seen "")
    while(pending)
      list(POP_FRONT pending target)
      if(target IN_LIST seen OR NOT TARGET ${target})
        continue()
      endif()
      list(APPEND seen ${target})
      get_target_property(imported ${target} IMPORTED)
      if(NOT imported)
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
        string(REGEX MATCH "^[^/]+" top "${relative}")
        if(top IN_LIST forbidden)
          message(FATAL_ERROR "${program} links ${target} (from ${relative}/): the Orvex sample may link "
                              "only the engine, the framework and a platform back end.")
        endif()
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        if(NOT libraries)
          continue()
        endif()
        foreach(library IN LISTS libraries)
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
          list(APPEND pending ${library})
        endforeach()
      endforeach()
    endwhile()
  endforeach()
endfunction()
