// The one-based text operations that the literal engine is written in, with the
// edge behaviours it relies on: positions count from 1, and out-of-range
// positions and counts give what the comments say rather than failing.
#ifndef TOLVARET_TESTS_REFERENCE_TEXT_OPERATIONS_H_
#define TOLVARET_TESTS_REFERENCE_TEXT_OPERATIONS_H_

#include <string>
#include <string_view>

namespace tolvaret::reference {

// At most `count` characters of `text` from position `index` (1-based). An index
// below 1 counts as 1 without reducing `count`; an index past the end, a count of 0
// or less, or an empty text give "".
std::string Copy(std::string_view text, long long index, long long count);

// The first `count` characters; all of `text` when count >= length; "" when count <= 0.
std::string LeftStr(std::string_view text, long long count);

// The last `count` characters; all of `text` when count >= length; "" when count <= 0.
std::string RightStr(std::string_view text, long long count);

// `text` without its leading and trailing characters of codes 0 to 32.
std::string Trim(std::string_view text);

// A copy of `text` with every byte mapped to its small letter, where it has one.
std::string AnsiLowerCase(std::string_view text);

}  // namespace tolvaret::reference

#endif  // TOLVARET_TESTS_REFERENCE_TEXT_OPERATIONS_H_
