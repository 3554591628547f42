#include "tolvaret/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/small_letters.h"

namespace tolvaret {
namespace {

// Small letter and capital pairs of Windows-1252, as the Windows ANSI case mapping
// pairs them. ß (0xDF) and µ (0xB5) have no partner in the code page and stay.
constexpr bool IsMappedSmallLetter(int byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) ||
         byte == 0x9A || byte == 0x9C || byte == 0x9E || byte == 0xFF;
}

constexpr int CapitalOf(int small) {
  switch (small) {
    case 0x9A: return 0x8A;  // š Š
    case 0x9C: return 0x8C;  // œ Œ
    case 0x9E: return 0x8E;  // ž Ž
    case 0xFF: return 0x9F;  // ÿ Ÿ
    default: return small - 0x20;
  }
}

constexpr ByteTable MakeUpperCaseTable() {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = static_cast<unsigned char>(IsMappedSmallLetter(byte) ? CapitalOf(byte) : byte);
  }
  return table;
}

constexpr ByteTable MakeLowerCaseTable() {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<unsigned char>(byte);
  for (int small = 0; small < 256; ++small) {
    if (IsMappedSmallLetter(small)) table[CapitalOf(small)] = static_cast<unsigned char>(small);
  }
  return table;
}

void MapBytes(char* bytes, std::size_t length, const ByteTable& table) {
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
}

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

const ByteTable kUpperCaseTable = MakeUpperCaseTable();
const ByteTable kLowerCaseTable = MakeLowerCaseTable();

std::string Copy(std::string_view text, long long index, long long count) {
  const auto length = static_cast<long long>(text.size());
  if (index < 1) index = 1;
  if (count <= 0 || index > length) return {};
  return std::string(text.substr(static_cast<std::size_t>(index - 1),
                                 static_cast<std::size_t>(std::min(count, length - index + 1))));
}

std::string LeftStr(std::string_view text, long long count) { return Copy(text, 1, count); }

std::string RightStr(std::string_view text, long long count) {
  if (count <= 0) return {};  // also keeps the start position below from overflowing
  return Copy(text, static_cast<long long>(text.size()) + 1 - count, count);
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string AnsiUpperCase(std::string_view text) {
  std::string result(text);
  AnsiUpperCaseInPlace(result);
  return result;
}

// Eight bytes at a time while they are ASCII, where only a to z change (by 0x20);
// byte by byte through the table otherwise.
void AnsiUpperCaseInPlace(std::string& text) {
  char* const bytes = text.data();
  const std::size_t length = text.size();
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if ((word & internal::kHighBits) == 0) {
      word = internal::UpperCasedAscii(word);
      std::memcpy(bytes + i, &word, 8);
    } else {
      MapBytes(bytes + i, 8, kUpperCaseTable);
    }
  }
  MapBytes(bytes + i, length - i, kUpperCaseTable);
}

std::string AnsiLowerCase(std::string_view text) {
  std::string result(text);
  MapBytes(result.data(), result.size(), kLowerCaseTable);
  return result;
}

bool AnsiContainsStr(std::string_view text, std::string_view sub) {
  text = UpToNul(text);
  sub = UpToNul(sub);
  return !text.empty() && !sub.empty() && text.find(sub) != std::string_view::npos;
}

bool AnsiContainsText(std::string_view text, std::string_view sub) {
  return AnsiContainsStr(AnsiUpperCase(text), AnsiUpperCase(sub));
}

}  // namespace tolvaret
