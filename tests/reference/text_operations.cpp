/*
 * Builds the one-based string operations on Copy, which settles the out-of-range cases for LeftStr
 * and RightStr too.
 */
#include "tests/reference/text_operations.h"

#include <algorithm>

#include "engine/text.h"

namespace tolvaret::reference {

std::string Copy(std::string_view text, long long index, long long count) {
  const auto length = static_cast<long long>(text.size());
  if (index < 1) index = 1;
  if (count <= 0 || index > length) return {};
  // Comparing `count` with what is left avoids adding it to `index`, which could overflow.
  // Copy("rabbit", 5, 9) takes min(9, 2) characters and gives "it".
  return std::string(text.substr(static_cast<std::size_t>(index - 1),
                                 static_cast<std::size_t>(std::min(count, length - index + 1))));
}

std::string LeftStr(std::string_view text, long long count) { return Copy(text, 1, count); }

std::string RightStr(std::string_view text, long long count) {
  if (count <= 0) return {};  // also keeps the start position below from overflowing
  // A count above the length gives a start below 1, which Copy raises to 1.
  return Copy(text, static_cast<long long>(text.size()) + 1 - count, count);
}

std::string Trim(std::string_view text) { return std::string(internal::TrimmedView(text)); }

std::string AnsiLowerCase(std::string_view text) {
  std::string result(text);
  // The cast keeps bytes above 127 from becoming negative indices.
  for (char& c : result) c = static_cast<char>(internal::kLowerCaseTable[static_cast<unsigned char>(c)]);
  return result;
}

}  // namespace tolvaret::reference
