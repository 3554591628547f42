#include "tolvaret/encoding.h"

#include <array>

namespace tolvaret {
namespace {

// Bytes 0x80 to 0x9F; the rest of Windows-1252 equals Latin-1. The five bytes the
// code page leaves undefined keep their own code.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t CodePointFromWindows1252(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

char Windows1252FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return kUnmappableByte;
}

std::string Windows1252FromUtf8(std::string_view utf8) {
  std::string text(utf8);
  Windows1252FromUtf8InPlace(text);
  return text;
}

void Windows1252FromUtf8InPlace(std::string& text) {
  const std::string_view utf8 = text;
  std::size_t length = 0;
  std::size_t i = 0;
  // Every sequence gives one byte, so the output never overtakes the input.
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    const Utf8Lead kind = Utf8LeadOf(lead);
    if (kind.length == 1) {
      text[length++] = static_cast<char>(lead);
      continue;
    }
    char32_t cp = lead & (0x7F >> kind.length);
    bool complete = kind.length > 0;
    for (int k = 1; complete && k < kind.length; ++k) {
      const auto low = k == 1 ? kind.low : 0x80;
      const auto high = k == 1 ? kind.high : 0xBF;
      const auto next = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0;
      complete = i < utf8.size() && next >= low && next <= high;
      if (complete) {
        cp = (cp << 6) | (next & 0x3F);
        ++i;
      }
    }
    text[length++] = complete ? Windows1252FromCodePoint(cp) : kUnmappableByte;
  }
  text.resize(length);
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) AppendUtf8(out, CodePointFromWindows1252(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace tolvaret
