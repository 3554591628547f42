// tolvaret-cli on a huge input: everything comes out, nothing is lost on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

#include "tests/cli_run.h"
#include "tests/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvaret::testing_support;

// How many copies of `piece`, up to `count`, `stream` holds one after the other
// from where it stands; read a block at a time.
std::size_t RepeatsRead(std::istream& stream, const std::string& piece, std::size_t count) {
  constexpr std::size_t kPiecesPerBlock = 1 << 16;
  std::string expected;
  for (std::size_t i = 0; i < kPiecesPerBlock; ++i) expected += piece;
  std::string block(expected.size(), '\0');
  std::size_t matched = 0;
  while (matched < count) {
    const std::size_t pieces = std::min(kPiecesPerBlock, count - matched);
    const std::size_t bytes = pieces * piece.size();
    stream.read(block.data(), static_cast<std::streamsize>(bytes));
    if (!stream || block.compare(0, bytes, expected, 0, bytes) != 0) break;
    matched += pieces;
  }
  return matched;
}

// 200 MiB of text with no word list: a test of memory and of nothing lost on the
// way, not of speed. The output is checked line piece by line piece as it is read.
TEST(CliLargeInput, TwoHundredMebibytesTranslateWhole) {
  const tolvaret::testing_support::TemporaryFolder temporary("tolvaret-cli-large");
  const fs::path& folder = temporary.Path();
  const std::string line = "hello world\n";
  const std::string rendered = ">HELLO< >WORLD< ";
  constexpr std::size_t kLinesPerBlock = 4096;
  const std::size_t lines = (200u << 20) / line.size() / kLinesPerBlock * kLinesPerBlock;
  {
    std::string block;
    for (std::size_t i = 0; i < kLinesPerBlock; ++i) block += line;
    std::ofstream input(folder / "big.txt", std::ios::binary);
    for (std::size_t i = 0; i < lines / kLinesPerBlock; ++i) input << block;
  }

  const CliLaunch launch{{"translate", "--direction", "0", "--word-list", "/dev/null", "big.txt"},
                         "/dev/null", CliOutput::kCaptured, false, false};
  const CliOutcome outcome = RunCli(launch, folder);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");

  // Every line gives its two words; the last line end and the added space give
  // one empty token.
  const fs::path outPath = OutputFile(folder);
  ASSERT_EQ(fs::file_size(outPath), lines * rendered.size() + std::string(">< \n").size());
  std::ifstream output(outPath, std::ios::binary);
  EXPECT_EQ(RepeatsRead(output, rendered, lines), lines);
  std::string tail(4, '\0');
  output.read(tail.data(), 4);
  EXPECT_EQ(tail, ">< \n");
}

}  // namespace
