# Fails when one of SOURCES (files of the folder FOLDER) includes, in double
# quotes, a header that is neither public (tolvaret/...), nor of what the front
# ends share (frontend/...), nor FOLDER's own; touches STAMP otherwise. Run by
# tolvaret_check_public_includes.
set(problems "")
foreach(source ${SOURCES})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "^(tolvaret|frontend|${FOLDER})/")
      string(APPEND problems "  ${source} includes \"${header}\"\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "${FOLDER}/ may include only the engine's public headers (tolvaret/...), "
                      "the front ends' shared ones (frontend/...) and its own:\n${problems}")
endif()
file(TOUCH ${STAMP})
