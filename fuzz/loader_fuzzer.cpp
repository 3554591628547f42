// Any file contents load as word list lines: nothing is lost before the first NUL,
// each line end is one of the three kinds, the lines written back with their line
// ends read again as the same lines, and the shipped engine cuts the same lines
// (whole, and a byte at a time) and loads the file as their list.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_splitter.h"
#include "engine/text.h"
#include "fuzz/fuzz_case.h"
#include "tests/reference/reference.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

namespace {

using tolvaret::fuzz::Require;

// The line end that starts at `position`: CR LF, a lone CR or a lone LF; "" at the
// end of the text, and "?" for anything else.
std::string_view LineEndAt(std::string_view text, std::size_t position) {
  if (position == text.size()) return "";
  if (text.substr(position, 2) == "\r\n") return "\r\n";
  if (text[position] == '\r') return "\r";
  if (text[position] == '\n') return "\n";
  return "?";
}

// Walks `text` along `lines`, requiring each line to stand where the previous one
// ended and to be followed by a line end; returns the line ends in order.
std::vector<std::string_view> LineEndsOf(std::string_view text, const std::vector<std::string>& lines) {
  std::vector<std::string_view> ends;
  std::size_t position = 0;
  for (const std::string& line : lines) {
    Require(text.substr(position, line.size()) == line, "each line stands where the last ended");
    position += line.size();
    ends.push_back(LineEndAt(text, position));
    Require(ends.back() != "?", "each line is followed by a line end or the end of the text");
    position += ends.back().size();
  }
  Require(position == text.size(), "the lines cover the text up to the first NUL");
  return ends;
}

std::string Joined(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(lineEnd);
  return text;
}

// The lines that the shipped engine cuts from `bytes`, given pieces of `piece` bytes.
std::vector<std::string> CutByTheEngine(std::string_view bytes, std::size_t piece) {
  std::vector<std::string> lines;
  tolvaret::internal::LineSplitter splitter([&](std::string_view line, tolvaret::internal::LineEnd) {
    lines.emplace_back(line);
  });
  for (std::size_t at = 0; at < bytes.size() && splitter.Add(bytes.substr(at, piece)); at += piece) {
  }
  splitter.Finish();
  return lines;
}

// The list that LoadWordList reads from a file holding `bytes`.
tolvaret::WordList LoadedFromFile(std::string_view bytes) {
  const int fd = memfd_create("word-list", MFD_CLOEXEC);
  Require(fd >= 0, "a memory file can be made");
  Require(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "the memory file takes the bytes");
  tolvaret::WordList list;
  tolvaret::LoadWordList("/proc/self/fd/" + std::to_string(fd), list);
  close(fd);
  return list;
}

// True when `list` translates every key of `lines` as the literal engine does with them.
bool TranslatesAsTheLines(const tolvaret::WordList& list, const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += tolvaret::reference::KeyOf(line) + " ";
  for (const tolvaret::TranslationDirection direction : tolvaret::kTranslatingDirections) {
    if (tolvaret::TranslateText(keys, direction, list, false).translation !=
        tolvaret::reference::TranslateText(keys, direction, lines, false).translation) {
      return false;
    }
  }
  return true;
}

bool IsTrimmed(std::string_view column) {
  return column.empty() || (!tolvaret::internal::IsTrimmedCharacter(column.front()) &&
                            !tolvaret::internal::IsTrimmedCharacter(column.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  const std::vector<std::string> lines = tolvaret::reference::SplitLines(bytes);

  const std::vector<std::string_view> ends = LineEndsOf(text, lines);
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    Require(!ends[i].empty(), "only the last line may lack a line end");
  }
  Require(ends.empty() || !ends.back().empty() || !lines.back().empty(),
          "a line end at the very end adds no empty line");

  // Lines hold no line end of their own, so any one kind of line end rebuilds them.
  for (const std::string_view lineEnd : {"\r\n", "\r", "\n"}) {
    Require(tolvaret::reference::SplitLines(Joined(lines, lineEnd)) == lines,
            "the lines joined with one kind of line end split back to the same lines");
  }
  Require(CutByTheEngine(bytes, bytes.size() + 1) == lines, "the engine cuts the same lines");
  Require(CutByTheEngine(bytes, 1) == lines, "the engine cuts the same lines from a byte at a time");
  const tolvaret::WordList list = LoadedFromFile(bytes);
  Require(list.Count() == lines.size() && TranslatesAsTheLines(list, lines), "a file loads as its bytes split");
  // The same bytes given a few at a time, as many as the first byte says.
  const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 16;
  std::size_t at = 0;
  const tolvaret::WordList pieces(
      [&] {
        const std::string_view next = bytes.substr(std::min(at, bytes.size()), piece);
        at += piece;
        return next;
      },
      piece);
  Require(pieces.Count() == lines.size() && TranslatesAsTheLines(pieces, lines), "its bytes in pieces load the same");

  for (const std::string& line : lines) {
    const std::string key = tolvaret::reference::KeyOf(line);
    const std::string value = tolvaret::reference::ValueOf(line);
    Require(key.size() <= tolvaret::kKeyColumnWidth && IsTrimmed(key), "a key fits its column");
    Require(value.size() <= tolvaret::kValueColumnWidth && IsTrimmed(value), "a value fits its column");
  }
  return 0;
}
