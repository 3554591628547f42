# Writing values into a desktop entry file by the desktop entry rules. Included by
# packaging/CMakeLists.txt at install time and by its test.

# A value of type string: backslash, newline, tab and carriage return escaped, and
# a leading space kept. A desktop entry file holds UTF-8 text only, so a value
# that is not UTF-8 cannot be written: the installation stops and says so.
function(desktop_entry_string out value)
  execute_process(COMMAND sh -c "printf %s \"$1\" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1" sh "${value}"
                  RESULT_VARIABLE not_utf8)
  if(not_utf8)
    message(FATAL_ERROR "Cannot write the desktop file for \"${value}\": a desktop file holds "
                        "UTF-8 text only, and this path is not; install to a prefix named in UTF-8.")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  string(REGEX REPLACE "^ " "\\\\s" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# One argument of an Exec value: in double quotes when it holds a reserved
# character, with ", `, $ and \ escaped inside them, a literal % doubled, then
# escaped as a string.
function(desktop_entry_exec_argument out value)
  string(REPLACE "%" "%%" value "${value}")
  if(value MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]" OR value STREQUAL "")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" value "${value}")
    set(value "\"${value}\"")
  endif()
  desktop_entry_string(value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The Exec value that starts PROGRAM. A launcher first looks for the program by the
# Exec value's first argument with a literal % still doubled, so a program whose
# path holds a % is started through env, which is found on the PATH.
function(desktop_entry_exec out program)
  desktop_entry_exec_argument(value "${program}")
  if(program MATCHES "%")
    set(value "env ${value}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
