# What the installation writes for the prefix it installs to, so that a package or
# `cmake --install --prefix` names the folders it installs. Included by
# packaging/CMakeLists.txt at install time, and at configure time for the manual
# pages of the build folder. Each installation writes in a folder of its own, so
# that installations side by side (a package and a test, say) write no file twice.

# OUT: PATH below CMAKE_INSTALL_PREFIX, or PATH itself when it is absolute.
function(full_path out path)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
  endif()
endfunction()

# Writes the manual page TEMPLATE to OUTPUT and OUTPUT.gz, compressed as Debian
# keeps manual pages, naming WORD_LIST_DIR as the folder of the installed word lists.
function(write_man_page template output word_list_dir version)
  set(TOLVARET_WORD_LIST_DIR "${word_list_dir}")
  set(PROJECT_VERSION "${version}")
  configure_file("${template}" "${output}" @ONLY)
  execute_process(COMMAND gzip -9nc "${output}" OUTPUT_FILE "${output}.gz" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# OUT: a new folder for what this installation writes; install_written empties it.
function(install_time_folder out)
  execute_process(COMMAND mktemp -d OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Installs FILES, written into FOLDER (from install_time_folder), into DESTINATION
# below the prefix, then removes FOLDER.
function(install_written folder destination)
  full_path(target "${destination}")
  file(INSTALL ${ARGN} DESTINATION "${target}")
  file(REMOVE_RECURSE "${folder}")
endfunction()
