# Slow tests come in labelled groups: heavy (big inputs, long runs, the benchmark's
# smoke run), x11 (a real X server), and any a folder adds. A plain ctest runs the
# quick suite alone. The groups named in TOLVARET_TEST_LABELS, or every group for
# "all" (scripts/test.sh configures that), are registered too, each test carrying
# its group as its ctest label, so that `ctest -L heavy` runs one group.
set(TOLVARET_TEST_LABELS "" CACHE STRING
    "Slow test groups to register besides the quick suite: heavy, x11, ..., or all")

# Sets VAR to true when the group LABEL is to be registered; for tests that are
# found by gtest_discover_tests, say:
#   tolvaret_test_group(heavy wanted)
#   if(wanted)
#     gtest_discover_tests(my_heavy_tests PROPERTIES LABELS heavy)
#   endif()
function(tolvaret_test_group label var)
  if("all" IN_LIST TOLVARET_TEST_LABELS OR label IN_LIST TOLVARET_TEST_LABELS)
    set(${var} TRUE PARENT_SCOPE)
  else()
    set(${var} FALSE PARENT_SCOPE)
  endif()
endfunction()

# add_test(NAME name COMMAND ...) in the group LABEL, with any further test
# properties after PROPERTIES:
#   tolvaret_add_group_test(LABEL NAME COMMAND... [PROPERTIES name value...])
function(tolvaret_add_group_test label name)
  cmake_parse_arguments(PARSE_ARGV 2 TEST "" "" "COMMAND;PROPERTIES")
  tolvaret_test_group(${label} wanted)
  if(wanted)
    add_test(NAME ${name} COMMAND ${TEST_COMMAND})
    set_tests_properties(${name} PROPERTIES LABELS ${label} ${TEST_PROPERTIES})
  endif()
endfunction()
