# What the installation writes for the prefix it installs to, so that a package or
# `cmake --install --prefix` names the folders it installs. Included by
# packaging/CMakeLists.txt at install time, and at configure time for the manual
# pages of the build folder.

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
