# Writing values into a desktop entry file by the desktop entry rules. Included by
# packaging/CMakeLists.txt at install time and by its test.

# A value of type string: backslash, newline, tab and carriage return escaped, and
# a leading space kept.
function(desktop_entry_string out value)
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
