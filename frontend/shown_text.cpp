/*
 * Turns raw bytes into UTF-8 fit for a message. ShownName steps through UTF-8 sequences and Shown
 * through single Windows-1252 bytes, but both test the code point, not the byte, for a control
 * character and escape byte by byte through AppendEscaped.
 */
#include "frontend/shown_text.h"

#include "tolvaret/encoding.h"

namespace tolvaret {
namespace {

// Appends the escape of one byte: \t, \n, \r, \\ or \xNN.
void AppendEscaped(unsigned char byte, std::string& out) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  switch (byte) {
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\\': out += "\\\\"; break;
    default:
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
  }
}

// The code point of a well-formed sequence of `length` bytes.
char32_t CodePointOf(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  // The mask keeps the lead byte's payload: for 0xC3 0xA9 it is 0x1F, leaving 3, and the next
  // byte's six bits make 0xE9.
  char32_t c = lead & (0x7F >> sequence.size());
  for (const char next : sequence.substr(1)) c = (c << 6) | (static_cast<unsigned char>(next) & 0x3F);
  return c;
}

}  // namespace

std::string ShownName(std::string_view name) {
  if (name.empty()) return "''";
  std::string shown;
  std::size_t i = 0;
  while (i < name.size()) {
    const std::size_t length = WellFormedUtf8Length(name.substr(i));
    // A length of 0 marks a malformed byte; taking it alone keeps the loop moving and lets the
    // next byte start afresh.
    const std::string_view sequence = name.substr(i, length == 0 ? 1 : length);
    if (length == 0 || IsControlCharacter(CodePointOf(sequence)) || sequence == "\\") {
      for (const char byte : sequence) AppendEscaped(static_cast<unsigned char>(byte), shown);
    } else {
      shown += sequence;
    }
    i += sequence.size();
  }
  return shown;
}

std::string Shown(std::string_view text) {
  const bool cut = text.size() > kMostShownCharacters;
  std::string shown = "\"";
  for (const char c : text.substr(0, kMostShownCharacters)) {
    const auto byte = static_cast<unsigned char>(c);
    // Decoded first, since a byte such as 0x80, the euro sign, would as a bare number fall among
    // the C1 controls.
    if (IsControlCharacter(CodePointFromWindows1252(byte)) || c == '\\') {
      AppendEscaped(byte, shown);
    } else {
      shown += Utf8FromWindows1252(std::string_view(&c, 1));
    }
  }
  shown += '"';
  if (cut) shown += "\u2026";
  return shown;
}

}  // namespace tolvaret
