# Runs tolvaret-cli once and compares what it does with what is expected.
#   CLI              the program
#   ARGS             its arguments, separated by "|"
#   WORKING_DIR      where it runs
#   EXPECTED_STATUS  its exit status
#   EXPECTED_STDOUT  (optional) a file that standard output must equal byte for byte
#   EXPECTED_STDERR  (optional) text that standard error must equal
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND "${CLI}" ${args}
  WORKING_DIRECTORY "${WORKING_DIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(problems "")
if(NOT status STREQUAL EXPECTED_STATUS)
  string(APPEND problems "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(DEFINED EXPECTED_STDOUT)
  file(READ "${EXPECTED_STDOUT}" expected)
  if(NOT out STREQUAL expected)
    string(APPEND problems "standard output differs from ${EXPECTED_STDOUT}; expected:\n${expected}\n")
  endif()
endif()
if(DEFINED EXPECTED_STDERR AND NOT err STREQUAL "${EXPECTED_STDERR}\n")
  string(APPEND problems "standard error differs; expected:\n${EXPECTED_STDERR}\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}--- standard output:\n${out}--- standard error:\n${err}")
endif()
