/*
 * Upper-cases bytes through a table and tests for substrings; the case-blind test upper-cases both
 * sides, then runs the exact one.
 */
#include "engine/text.h"

namespace tolvaret::internal {
namespace {

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::string AnsiUpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(c)]);
  return result;
}

bool AnsiContainsStr(std::string_view text, std::string_view sub) {
  text = UpToNul(text);
  sub = UpToNul(sub);
  // An empty sub counts as not contained, though find alone would report it at 0.
  return !text.empty() && !sub.empty() && text.find(sub) != std::string_view::npos;
}

bool AnsiContainsText(std::string_view text, std::string_view sub) {
  return AnsiContainsStr(AnsiUpperCase(text), AnsiUpperCase(sub));
}

}  // namespace tolvaret::internal
