// Conversion between Windows-1252 bytes and Unicode, for the program's edges
// (window and terminal). Every byte has a character; a character without a byte
// becomes kUnmappableByte, which separates words like any unknown character.
#ifndef TOLVARET_ENCODING_H_
#define TOLVARET_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "tolvaret/export.h"

namespace tolvaret {

// The byte (ASCII "substitute", outside the allowed characters) that stands for a
// character Windows-1252 cannot hold, or for an invalid UTF-8 sequence. Never "?".
inline constexpr char kUnmappableByte = '\x1A';

// The UTF-8 signature (byte-order mark) that may stand in front of a UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What a byte starts in UTF-8: a sequence of `length` bytes whose first
// continuation byte lies in `low` to `high` (later ones in 0x80 to 0xBF); length 1
// for an ASCII byte, 0 for a byte that starts no sequence.
struct Utf8Lead {
  int length;
  unsigned char low;
  unsigned char high;
};

// The well-formed UTF-8 rule for a lead byte: no overlong forms, no surrogates,
// nothing above U+10FFFF.
constexpr Utf8Lead Utf8LeadOf(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// The Unicode character of a Windows-1252 byte; the five undefined bytes map to the
// C1 controls of the same code.
TOLVARET_EXPORT char32_t CodePointFromWindows1252(unsigned char byte);

// The Windows-1252 byte of a character, or kUnmappableByte.
TOLVARET_EXPORT char Windows1252FromCodePoint(char32_t codePoint);

// UTF-8 text as Windows-1252; each maximal invalid subsequence becomes one
// kUnmappableByte.
TOLVARET_EXPORT std::string Windows1252FromUtf8(std::string_view utf8);

// Windows1252FromUtf8 on `text` itself, sparing a copy of a long text.
TOLVARET_EXPORT void Windows1252FromUtf8InPlace(std::string& text);

// The length of the well-formed UTF-8 sequence at the start of `text` (1 for an
// ASCII byte), or 0 when it starts with none.
TOLVARET_EXPORT std::size_t WellFormedUtf8Length(std::string_view text);

// Windows-1252 text as UTF-8.
TOLVARET_EXPORT std::string Utf8FromWindows1252(std::string_view bytes);

// Appends the UTF-8 form of the Windows-1252 `bytes` to `out`.
TOLVARET_EXPORT void AppendUtf8FromWindows1252(std::string_view bytes, std::string& out);

// The most UTF-8 bytes one Windows-1252 byte becomes.
inline constexpr std::size_t kMostUtf8PerByte = 3;

// Writes the UTF-8 form of the Windows-1252 `bytes` at `out`, which has room for
// kMostUtf8PerByte bytes for each of them; returns how many it wrote.
TOLVARET_EXPORT std::size_t WriteUtf8FromWindows1252(std::string_view bytes, char* out);

// Windows1252FromUtf8 for UTF-8 that arrives in pieces: a sequence that the end of
// a piece cuts short waits for the next piece, so that the bytes given for all the
// pieces are those Windows1252FromUtf8 gives for the whole.
class TOLVARET_EXPORT Utf8Decoder {
 public:
  // With `skipByteOrderMark`, a UTF-8 signature at the very start is no part of the text.
  explicit Utf8Decoder(bool skipByteOrderMark = false) : skipMark_(skipByteOrderMark) {}

  // The longest UTF-8 sequence.
  static constexpr std::size_t kLongestSequence = 4;

  // The most bytes Decode writes for a piece of `size` bytes: one more, for the
  // sequence held from the last piece, which a byte of this one may end.
  static constexpr std::size_t MostDecoded(std::size_t size) { return size + 1; }

  // The most bytes Finish writes.
  static constexpr std::size_t kMostFinished = kLongestSequence;

  // Appends to `out` the bytes of the characters that `piece` completes.
  void Decode(std::string_view piece, std::string& out);

  // Decode writing at `out`, which has room for MostDecoded(piece.size()) bytes;
  // returns how many it wrote.
  std::size_t Decode(std::string_view piece, char* out);

  // Ends the text: a sequence still cut short becomes one kUnmappableByte.
  void Finish(std::string& out);

  // Finish writing at `out`, which has room for kMostFinished bytes; returns how
  // many it wrote.
  std::size_t Finish(char* out);

 private:
  // Writes the character of a whole sequence at `out` and moves it on, unless it
  // is the signature to skip.
  void Put(char32_t codePoint, char*& out);

  unsigned char held_[kLongestSequence] = {};  // a sequence cut short by the end of the last piece
  std::size_t heldLength_ = 0;
  bool skipMark_;
};

}  // namespace tolvaret

#endif  // TOLVARET_ENCODING_H_
