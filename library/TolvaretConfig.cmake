# The CMake package of libtolvaret: find_package(Tolvaret 1.30 REQUIRED) gives
# the imported target Tolvaret::tolvaret, with its headers and C++20.
include("${CMAKE_CURRENT_LIST_DIR}/TolvaretTargets.cmake")
