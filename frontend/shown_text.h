// How names and word list text appear in messages: never raw control characters,
// never bytes a terminal cannot show, never a line too long to read.
#ifndef TOLVARET_FRONTEND_SHOWN_TEXT_H_
#define TOLVARET_FRONTEND_SHOWN_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaret {

// True for the C0 controls, DEL and the C1 controls, which a terminal may act on.
constexpr bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// A file name or argument (bytes, meant as UTF-8) as a message shows it: control
// characters and bytes outside well-formed UTF-8 escaped (\n, \t, \x1b, \xff), a
// backslash doubled, and an empty name as ''.
std::string ShownName(std::string_view name);

// The most characters of word list text that a message quotes.
inline constexpr std::size_t kMostShownCharacters = 40;

// Windows-1252 text from a word list as a finding quotes it: UTF-8 in double
// quotes, control characters escaped as in ShownName, and after
// kMostShownCharacters characters cut off with "…" after the closing quote.
std::string Shown(std::string_view text);

}  // namespace tolvaret

#endif  // TOLVARET_FRONTEND_SHOWN_TEXT_H_
