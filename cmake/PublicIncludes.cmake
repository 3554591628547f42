# The window and the command-line tool see the engine through its public headers
# alone. tolvaret_check_public_includes(FOLDER TARGET...) makes the build of the
# targets fail when a file of FOLDER (ui, cli) includes a project header other than
# tolvaret/... or FOLDER/....
function(tolvaret_check_public_includes folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(script ${PROJECT_SOURCE_DIR}/cmake/check_public_includes.cmake)
  set(stamp ${PROJECT_BINARY_DIR}/public-includes-${folder}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DSOURCES=${sources}" -DSTAMP=${stamp} -P ${script}
    DEPENDS ${sources} ${script}
    COMMENT "Checking that ${folder}/ includes only the engine's public headers"
    VERBATIM)
  add_custom_target(tolvaret_public_includes_${folder} DEPENDS ${stamp})
  foreach(target ${ARGN})
    add_dependencies(${target} tolvaret_public_includes_${folder})
  endforeach()
endfunction()
