#include "tolvaret/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/small_letters.h"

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

// Writes the UTF-8 form of `cp` (below U+10000) at `out`; returns its length.
std::size_t PutUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

// Plain ASCII is most text and converts unchanged either way: it is taken a block
// of this many bytes at a time, where a whole block is ASCII.
constexpr std::size_t kAsciiBlock = 64;

bool IsAsciiBlock(const char* bytes) {
  const auto word = [bytes](std::size_t at) {
    std::uint64_t bits;
    std::memcpy(&bits, bytes + at, 8);
    return bits;
  };
  static_assert(kAsciiBlock == 64, "eight words a block");
  const std::uint64_t any =
      word(0) | word(8) | word(16) | word(24) | word(32) | word(40) | word(48) | word(56);
  return (any & internal::kHighBits) == 0;
}

// Copies one block; `to` may overlap `from` at or before it.
void CopyBlock(const char* from, char* to) {
  char block[kAsciiBlock];
  std::memcpy(block, from, kAsciiBlock);
  std::memcpy(to, block, kAsciiBlock);
}

// Stands for an invalid sequence; no byte has it.
constexpr char32_t kInvalidSequence = 0xFFFFFFFF;

// One decoded sequence: how many bytes it took, and its character or kInvalidSequence.
struct Sequence {
  std::size_t length;
  char32_t codePoint;
};

// The sequence at the start of the `size` bytes at `in` (at least one). A sequence
// cut short by the end of the bytes is a maximal invalid subsequence when `atEnd`,
// and gives length 0 otherwise, to wait for more bytes.
Sequence DecodeSequence(const unsigned char* in, std::size_t size, bool atEnd) {
  const Utf8Lead kind = Utf8LeadOf(in[0]);
  if (kind.length == 1) return {1, in[0]};
  if (kind.length == 0) return {1, kInvalidSequence};
  char32_t cp = in[0] & (0x7F >> kind.length);
  for (int k = 1; k < kind.length; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (at == size) return {atEnd ? at : 0, kInvalidSequence};
    const auto low = k == 1 ? kind.low : 0x80;
    const auto high = k == 1 ? kind.high : 0xBF;
    if (in[at] < low || in[at] > high) return {at, kInvalidSequence};
    cp = (cp << 6) | (in[at] & 0x3F);
  }
  return {static_cast<std::size_t>(kind.length), cp};
}

// How far a conversion got: bytes read and bytes written.
struct Converted {
  std::size_t read;
  std::size_t written;
};

// Converts the `size` bytes at `in` to `out`: runs of plain ASCII are copied a
// block at a time, and `convertOne` converts one character at the place reached,
// or returns false to stop there.
template <typename ConvertOne>
Converted ConvertWithAsciiBlocks(const char* in, std::size_t size, char* out, ConvertOne convertOne) {
  Converted at{0, 0};
  while (at.read < size) {
    if (at.read + kAsciiBlock <= size && IsAsciiBlock(in + at.read)) {
      CopyBlock(in + at.read, out + at.written);
      at.read += kAsciiBlock;
      at.written += kAsciiBlock;
    } else if (!convertOne(at)) {
      break;
    }
  }
  return at;
}

// Converts the `size` bytes of UTF-8 at `in` to Windows-1252 at `out`, which may be
// `in` itself: every sequence gives one byte, so the output never overtakes the
// input. Unless `atEnd`, stops before a sequence that the end cuts short.
Converted ConvertUtf8(const char* in, std::size_t size, char* out, bool atEnd) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  return ConvertWithAsciiBlocks(in, size, out, [&](Converted& at) {
    if (bytes[at.read] < 0x80) {
      out[at.written++] = in[at.read++];
      return true;
    }
    const Sequence sequence = DecodeSequence(bytes + at.read, size - at.read, atEnd);
    if (sequence.length == 0) return false;
    at.read += sequence.length;
    out[at.written++] = Windows1252FromCodePoint(sequence.codePoint);
    return true;
  });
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
  text.resize(ConvertUtf8(text.data(), text.size(), text.data(), true).written);
}

std::size_t WellFormedUtf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const Utf8Lead kind = Utf8LeadOf(static_cast<unsigned char>(text[0]));
  if (kind.length == 0 || text.size() < static_cast<std::size_t>(kind.length)) return 0;
  for (int k = 1; k < kind.length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if (next < (k == 1 ? kind.low : 0x80) || next > (k == 1 ? kind.high : 0xBF)) return 0;
  }
  return static_cast<std::size_t>(kind.length);
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  AppendUtf8FromWindows1252(bytes, out);
  return out;
}

void AppendUtf8FromWindows1252(std::string_view bytes, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * kMostUtf8PerByte);
  out.resize(start + WriteUtf8FromWindows1252(bytes, out.data() + start));
}

std::size_t WriteUtf8FromWindows1252(std::string_view bytes, char* out) {
  const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
  return ConvertWithAsciiBlocks(bytes.data(), bytes.size(), out, [&](Converted& at) {
           at.written += PutUtf8(CodePointFromWindows1252(from[at.read++]), out + at.written);
           return true;
         }).written;
}

void Utf8Decoder::Decode(std::string_view piece, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + MostDecoded(piece.size()));
  out.resize(start + Decode(piece, out.data() + start));
}

std::size_t Utf8Decoder::Decode(std::string_view piece, char* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  char* const start = out;
  std::size_t at = 0;
  // Complete the held sequence from the front of the piece, a byte at a time.
  while (heldLength_ > 0 && at < piece.size()) {
    held_[heldLength_++] = bytes[at++];
    const Sequence sequence = DecodeSequence(held_, heldLength_, false);
    if (sequence.length == 0) continue;
    // Bytes the sequence did not take go back to the piece; they all came from it.
    at -= heldLength_ - sequence.length;
    heldLength_ = 0;
    Put(sequence.codePoint, out);
  }
  if (heldLength_ == 0 && skipMark_ && at < piece.size()) {
    const Sequence first = DecodeSequence(bytes + at, piece.size() - at, false);
    if (first.length > 0) {
      at += first.length;
      Put(first.codePoint, out);
    }
  }
  if (heldLength_ > 0 || skipMark_) {
    // Still cut short: the piece was too short to finish even one sequence.
    std::memcpy(held_ + heldLength_, bytes + at, piece.size() - at);
    heldLength_ += piece.size() - at;
    return static_cast<std::size_t>(out - start);
  }
  const Converted converted = ConvertUtf8(piece.data() + at, piece.size() - at, out, false);
  heldLength_ = piece.size() - at - converted.read;
  std::memcpy(held_, bytes + at + converted.read, heldLength_);
  return static_cast<std::size_t>(out - start) + converted.written;
}

void Utf8Decoder::Finish(std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + kMostFinished);
  out.resize(start + Finish(out.data() + start));
}

std::size_t Utf8Decoder::Finish(char* out) {
  char* const start = out;
  std::size_t at = 0;
  while (at < heldLength_) {
    const Sequence sequence = DecodeSequence(held_ + at, heldLength_ - at, true);
    at += sequence.length;
    Put(sequence.codePoint, out);
  }
  heldLength_ = 0;
  return static_cast<std::size_t>(out - start);
}

void Utf8Decoder::Put(char32_t codePoint, char*& out) {
  constexpr char32_t kByteOrderMark = 0xFEFF;
  const bool skipped = skipMark_ && codePoint == kByteOrderMark;
  skipMark_ = false;
  if (!skipped) *out++ = Windows1252FromCodePoint(codePoint);
}

}  // namespace tolvaret
