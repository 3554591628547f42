// End-to-end runs of tolvaret-cli translate: results, encodings, exit statuses and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli_run.h"
#include "tests/test_files.h"
#include "tolvaret/version.h"

namespace {

namespace fs = std::filesystem;

using tolvaret::testing_support::CliLaunch;
using tolvaret::testing_support::CliOutcome;
using tolvaret::testing_support::kRedraftTail;
using tolvaret::testing_support::WriteAll;
const auto Line = tolvaret::testing_support::WordListFileLine;

// Each test runs the tool in a fresh folder of its own, which is its current directory.
class CliTest : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { WriteAll(folder_ / name, bytes); }

  // Runs the tool with `arguments` (separated by single spaces) and `input` on
  // standard input.
  CliOutcome Cli(const std::string& arguments, const std::string& input = "") {
    Write("stdin", input);
    CliLaunch launch;
    std::istringstream words(arguments);
    for (std::string word; words >> word;) launch.args.push_back(word);
    launch.input = (folder_ / "stdin").string();
    return tolvaret::testing_support::RunCli(launch, folder_);
  }

  std::string Translate(const std::string& arguments, const std::string& input) {
    const CliOutcome run = Cli("translate --encoding windows-1252 " + arguments, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }

  tolvaret::testing_support::TemporaryFolder temporary_{"tolvaret-cli"};
  const fs::path folder_ = temporary_.Path();
};

TEST_F(CliTest, TranslatesTheWorkedExampleByteForByte) {
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null", "Hi there,\r\n\"Wow\"!!\t~Oslo"),
            ">HI< >THERE<, \">WOW<!!\" OSLO \n");
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null --normalised", "Hi there,\r\n\"Wow\"!!\t~Oslo"),
            "hi there, \"wow\"!! ~oslo \n");
}

TEST_F(CliTest, TranslatesTheEnglishAffixExamples) {
  Write("englap.tvr", Line("sleep", "drun") + Line("hop", "tiska") + Line("dig", "hray(ao)") +
                          Line("stone", "pelka") + Line("tree", "sobea") + Line("cloud", "fenn") +
                          Line("heir", "lumma") + Line("walk", "gorth") + Line("stop", "vemma") +
                          Line("dark", "morva") + Line("quick", "fesh"));
  EXPECT_EQ(Translate("--direction english-to-lapine",
                      "sleeping hopping digging stones trees clouds heirs walked stopped "
                      "darkness quickly stone's stones'"),
            "DRUN TISKA HRAY PELKIL SOBEAIL FENNIL >HEIRS< LAYNT GORTH LAYNT VEMMA MORVAALT FESH "
            "[PELKA] [PELKIL] \n");
}

TEST_F(CliTest, TranslatesTheLapineAffixExamples) {
  Write("lapeng.tvr", Line("pelka", "stone") + Line("fenn", "cloud") + Line("ko", "eye"));
  EXPECT_EQ(Translate("--direction lapine-to-english", "pelkail pelkil pelkalt fennil fenil koil ko"),
            "STONES STONES STONENESS CLOUDS CLOUDS >KOIL< EYE \n");
}

TEST_F(CliTest, TwoPassStopsAtThePositionsFixedBeforeTheFirstReplacement) {
  Write("lapeng.tvr", Line("iand", "I/AND") + Line("be", "be") + Line("you", "you"));
  std::string fifteen, sixteen, fifteenDone, sixteenDone;
  for (int i = 0; i < 15; ++i) fifteen += "iand be ", fifteenDone += "I/AND AM/IS ";
  sixteen = fifteen + "iand be ";
  sixteenDone = fifteenDone + "I/AND AM/IS ";
  EXPECT_EQ(Translate("--direction 1 --two-pass", fifteen + "you be"),
            fifteenDone + "YOU ARE " + kRedraftTail + "\n");
  EXPECT_EQ(Translate("--direction 1 --two-pass", sixteen + "you be"),
            sixteenDone + "YOU BE " + kRedraftTail + "\n");
  EXPECT_EQ(Translate("--direction 0 --word-list lapeng.tvr --two-pass", "you be"), "YOU BE \n");
}

TEST_F(CliTest, TwoPassRewritesTheRedraftExamples) {
  Write("lapeng.tvr", Line("iand", "I/AND") + Line("heit", "HE/IT") + Line("himit", "HIM/IT") +
                          Line("runtunnel", "RUN/TUNNEL"));
  const std::pair<std::string, std::string> cases[] = {
      {"~breakfasts", "BREAKCHASE"},
      {"~you ~best", "YOU AREST"},
      {"~was ~gone", "WENTNE"},
      {"heit ~bear", "HE/IT ISAR"},
      {"\"~you ~be ~no ~must ~hop himit ~alone\".", "\"YOU DON'T HAVE TO WALK IT ALONE.\""},
      {"~rabbit ~chief ~chief", "CHIEF CHIEF RABBIT"},
      {"~the ~first ~in ~a ~long ~while, iand ~be ~can ~see runtunnel ~towards ~tomorrow!",
       "FOR THE FIRST TIME IN A LONG TIME, I CAN SEE A TRAIL TO TOMORROW!"},
      {"~the ~first ~in ~a ~long ~while, iand ~be ~can ~see", "THE FIRST IN A LONG WHILE, I/AND AM/IS CAN SEE"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(Translate("--direction 1 --two-pass", source), expected + " " + kRedraftTail + "\n")
        << source;
  }
}

TEST_F(CliTest, Utf8SplitsUnmappableCharactersAndNeverShowsAQuestionMark) {
  const CliOutcome run = Cli("translate --direction 0 --word-list /dev/null",
                      "na\xC3\xAFve caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ">NA< >VE< >CAF\xC3\x89< >< >< \n");
  EXPECT_EQ(run.out.find('?'), std::string::npos);
}

TEST_F(CliTest, Utf8OutputEncodesRenderings) {
  Write("englap.tvr", Line("warren", "caf\xE9"));
  const CliOutcome run = Cli("translate --direction 0", "\xEF\xBB\xBFwarren");
  EXPECT_EQ(run.out, "CAF\xC3\x89 \n");  // the byte-order mark is no part of the text
}

TEST_F(CliTest, ReadsTheInputFromAFile) {
  Write("text.txt", "hello");
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null text.txt", "ignored"), ">HELLO< \n");
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null -", "stdin"), ">STDIN< \n");
}

struct FailureCase {
  std::string arguments;
  int status;
  std::string message;  // the start of standard error
};

TEST_F(CliTest, ReportsFailuresWithAStatusAndNoOutput) {
  const FailureCase cases[] = {
      {"translate --direction 0", 1, "Cannot open file englap.tvr.\n"},
      {"translate --direction lapine-to-english", 1, "Cannot open file lapeng.tvr.\n"},
      {"translate --direction 0 --word-list /dev/null missing.txt", 1, "Cannot open file missing.txt.\n"},
      {"translate --direction 0 --word-list /", 1, "Cannot open file /.\n"},  // a folder
      {"translate", 2, "tolvaret-cli: translate needs --direction"},
      {"translate --direction 2", 2, "tolvaret-cli: unknown direction '2'"},
      {"translate --direction", 2, "tolvaret-cli: option --direction needs a value"},
      {"translate --direction 0 --encoding latin-1", 2, "tolvaret-cli: unknown encoding 'latin-1'"},
      {"translate --direction 0 --bogus", 2, "tolvaret-cli: unknown option --bogus"},
      {"translate --direction 0 a b", 2, "tolvaret-cli: more than one input file"},
      {"frobnicate", 2, "tolvaret-cli: unknown command 'frobnicate'"},
      {"", 2, "tolvaret-cli: no command given"},
  };
  for (const auto& c : cases) {
    const CliOutcome run = Cli(c.arguments, "text");
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << c.arguments;
  }
}

TEST_F(CliTest, HelpPrintsUsage) {
  const CliOutcome run = Cli("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("tolvaret-cli translate --direction DIR"), std::string::npos);
}

TEST_F(CliTest, VersionPrintsTheProgramsVersion) {
  const CliOutcome run = Cli("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tolvaret-cli " + std::string(tolvaret::kVersion) + "\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
