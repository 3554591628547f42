// The Unicode edge: any bytes read as UTF-8 convert to Windows-1252 and back
// without a crash, no "?" appears that was not there, text that Windows-1252 can
// hold comes back exactly, and decoding in pieces changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_case.h"
#include "tolvaret/encoding.h"

namespace {

using tolvaret::fuzz::Require;

std::size_t CountOf(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string windows1252 = tolvaret::Windows1252FromUtf8(bytes);
  const std::string utf8 = tolvaret::Utf8FromWindows1252(windows1252);
  Require(windows1252.size() <= bytes.size(), "each character gives at most one byte");
  Require(CountOf(windows1252, '?') == CountOf(bytes, '?'), "no \"?\" is made or lost on the way in");
  Require(CountOf(utf8, '?') == CountOf(bytes, '?'), "no \"?\" is made or lost on the way out");
  Require(tolvaret::Windows1252FromUtf8(utf8) == windows1252, "the UTF-8 written reads back the same");

  // Without a substitute byte added, every sequence was valid and has a byte.
  const bool allHeld =
      CountOf(windows1252, tolvaret::kUnmappableByte) == CountOf(bytes, tolvaret::kUnmappableByte);
  Require(!allHeld || utf8 == bytes, "text Windows-1252 can hold round-trips exactly");

  // Decoded in two pieces, cut anywhere (inside a sequence too), the bytes are the same.
  std::string pieces;
  tolvaret::Utf8Decoder decoder;
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  decoder.Decode(bytes.substr(0, cut), pieces);
  decoder.Decode(bytes.substr(cut), pieces);
  decoder.Finish(pieces);
  Require(pieces == windows1252, "decoding in pieces gives the whole text's bytes");

  // The same bytes taken as Windows-1252 text survive the trip through UTF-8.
  Require(tolvaret::Windows1252FromUtf8(tolvaret::Utf8FromWindows1252(bytes)) == bytes,
          "Windows-1252 text round-trips through UTF-8");
  return 0;
}
