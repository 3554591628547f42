// End-to-end runs of tolvaret-cli translate: results, encodings, exit statuses and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
// Drives the command-line tool from outside and compares its standard output, standard error and
// exit status with exact strings. A test first writes word lists and texts into its folder, then
// launches the tool there: Translate goes through Cli, Cli splits a string and hands the words to
// CliArgs, and CliArgs sets up input and environment for RunCli. Tables of refused command lines
// go through ExpectFailures, which gets the launching step as a callback. The runs of one test
// share the folder's files, so the order of writing, running and removing matters within a test.
const auto Line = tolvaret::testing_support::WordListFileLine;

// The words of `arguments`, separated by single spaces.
std::vector<std::string> Words(const std::string& arguments) {
  // Reading with >> skips runs of white space, so an empty string gives no words at all. An
  // argument that is empty or has a space inside cannot be written this way; such tests hand
  // CliArgs a list instead.
  std::vector<std::string> words;
  std::istringstream stream(arguments);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Each test runs the tool in a fresh folder of its own, which is its current
// directory; the word list search sees only the folders "home", "data-home" and
// "data-dirs" in it (and the installed folder).
class CliTest : public testing::Test {
 protected:
  // A name may contain folders, as in "data-home/tolvaret/englap.tvr". They are made first,
  // because opening a file for writing does not create its folder.
  void Write(const std::string& name, const std::string& bytes) {
    fs::create_directories((folder_ / name).parent_path());
    WriteAll(folder_ / name, bytes);
  }

  // Runs the tool with `args` and `input` on standard input, and `environment`
  // ("NAME=value") over the variables it is given.
  CliOutcome CliArgs(std::vector<std::string> args, const std::string& input = "",
                     const std::vector<std::string>& environment = {}) {
    // Standard input is a file in the test's folder, written before each run even when the input
    // is empty. A test must therefore not keep a file of its own under the name "stdin".
    Write("stdin", input);
    CliLaunch launch;
    launch.args = std::move(args);
    launch.input = (folder_ / "stdin").string();
    // These folders do not exist until a test writes into them, so a search finds nothing there by
    // default, and the word lists of the person running the tests stay out of the results.
    const std::string f = folder_.string();
    launch.environment = {"HOME=" + f + "/home", "XDG_DATA_HOME=" + f + "/data-home",
                          "XDG_DATA_DIRS=" + f + "/data-dirs"};
    // The test's own variables come after the three defaults, so that a repeated name overrides
    // them: OwnWordsAddToTheSearchedList passes "XDG_DATA_HOME=" and expects the home folder to be
    // used.
    launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
    return tolvaret::testing_support::RunCli(launch, folder_);
  }

  // The same with `arguments` separated by single spaces.
  CliOutcome Cli(const std::string& arguments, const std::string& input = "") { return CliArgs(Words(arguments), input); }

  // For runs that must succeed without a word on standard error; a hint about the direction would
  // fail them too. The encoding is fixed here, so a byte above 0x7F in these texts stands for one
  // character.
  std::string Translate(const std::string& arguments, const std::string& input) {
    const CliOutcome run = Cli("translate --encoding windows-1252 " + arguments, input);
    // EXPECT rather than ASSERT: the fatal macros return without a value, which does not compile
    // in a function that returns a string.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }

  // Must stay declared before folder_. Members are initialised in the order of declaration, and
  // folder_ takes its path from this one.
  tolvaret::testing_support::TemporaryFolder temporary_{"tolvaret-cli"};
  const fs::path folder_ = temporary_.Path();
};

// With /dev/null as an empty list no word is known, so each comes out in capitals between > and <,
// while a word typed with ~ comes out bare, as OSLO does. The line end and the tab act as spaces.
// The closing quote moves behind the exclamation marks: "Wow"!! becomes ">WOW<!!".
TEST_F(CliTest, TranslatesTheWorkedExampleByteForByte) {
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null", "Hi there,\r\n\"Wow\"!!\t~Oslo"),
            ">HI< >THERE<, \">WOW<!!\" OSLO \n");
  // The normalised text still has the ~ and the closing quote in its typed place, so both are
  // dealt with after normalisation.
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null --normalised", "Hi there,\r\n\"Wow\"!!\t~Oslo"),
            "hi there, \"wow\"!! ~oslo \n");
}

// The list holds base words, and the text holds forms of them that the tool must trace back.
// "hopping" and "stopped" lose a doubled consonant to reach "hop" and "stop", and the bracketed
// part of "hray(ao)" is not printed.
TEST_F(CliTest, TranslatesTheEnglishAffixExamples) {
  Write("englap.tvr", Line("sleep", "drun") + Line("hop", "tiska") + Line("dig", "hray(ao)") +
                          Line("stone", "pelka") + Line("tree", "sobea") + Line("cloud", "fenn") +
                          Line("heir", "lumma") + Line("walk", "gorth") + Line("stop", "vemma") +
                          Line("dark", "morva") + Line("quick", "fesh"));
  // The plural ending depends on the translation: pelka drops its last letter for PELKIL, sobea
  // keeps it for SOBEAIL, and fenn simply becomes FENNIL. A past form puts LAYNT in front, as in
  // LAYNT GORTH, and a possessive stands in square brackets. "heirs" stays unknown although "heir"
  // is in the list.
  EXPECT_EQ(Translate("--direction english-to-lapine",
                      "sleeping hopping digging stones trees clouds heirs walked stopped "
                      "darkness quickly stone's stones'"),
            "DRUN TISKA HRAY PELKIL SOBEAIL FENNIL >HEIRS< LAYNT GORTH LAYNT VEMMA MORVAALT FESH "
            "[PELKA] [PELKIL] \n");
}

// The reverse of the affix rules. Both pelkail and pelkil lead back to pelka, and fenil with one n
// still finds fenn. The short word ko is found as it stands, but koil is not taken for its plural.
TEST_F(CliTest, TranslatesTheLapineAffixExamples) {
  Write("lapeng.tvr", Line("pelka", "stone") + Line("fenn", "cloud") + Line("ko", "eye"));
  EXPECT_EQ(Translate("--direction lapine-to-english", "pelkail pelkil pelkalt fennil fenil koil ko"),
            "STONES STONES STONENESS CLOUDS CLOUDS >KOIL< EYE \n");
}

// Changing BE to AM/IS makes the text three characters longer each time. After 15 changes the
// final YOU BE has moved 45 characters along and is still reached, giving YOU ARE; after 16 it has
// moved 48, lies past the last position looked at, and stays as it is.
TEST_F(CliTest, TwoPassStopsAtThePositionsFixedBeforeTheFirstReplacement) {
  Write("lapeng.tvr", Line("iand", "I/AND") + Line("be", "be") + Line("you", "you"));
  std::string fifteen, sixteen, fifteenDone, sixteenDone;
  // The comma puts both appends into the loop body, so the source and its expected redraft grow in
  // step.
  for (int i = 0; i < 15; ++i) fifteen += "iand be ", fifteenDone += "I/AND AM/IS ";
  sixteen = fifteen + "iand be ";
  sixteenDone = fifteenDone + "I/AND AM/IS ";
  EXPECT_EQ(Translate("--direction 1 --two-pass", fifteen + "you be"),
            fifteenDone + "YOU ARE " + kRedraftTail + "\n");
  EXPECT_EQ(Translate("--direction 1 --two-pass", sixteen + "you be"),
            sixteenDone + "YOU BE " + kRedraftTail + "\n");
  // Direction 0 accepts --two-pass but leaves the draft alone: BE is not rewritten and no tail
  // follows. Naming lapeng.tvr as the list makes both words known, so no marks appear.
  EXPECT_EQ(Translate("--direction 0 --word-list lapeng.tvr --two-pass", "you be"), "YOU BE \n");
}

// Words typed with ~ reach the draft in capitals without a list entry, so four entries are enough
// for these sentences.
TEST_F(CliTest, TwoPassRewritesTheRedraftExamples) {
  Write("lapeng.tvr", Line("iand", "I/AND") + Line("heit", "HE/IT") + Line("himit", "HIM/IT") +
                          Line("runtunnel", "RUN/TUNNEL"));
  // The redraft replaces runs of letters, not whole words, and the odd results are intended here.
  // YOU BEST holds YOU BE and becomes YOU AREST, and WAS GONE holds WAS GO and becomes WENTNE. The
  // last two rows begin alike, but the long sentence is replaced only when it is there to its end;
  // otherwise smaller rules apply.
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

// The i with diaeresis breaks "naive" into two words, while the e acute stays in its word and is
// capitalised. The two Chinese characters act as breaks as well, and together with the spaces and
// the line end around them they leave empty words, printed as ><.
TEST_F(CliTest, Utf8SplitsUnmappableCharactersAndNeverShowsAQuestionMark) {
  const CliOutcome run = Cli("translate --direction 0 --word-list /dev/null",
                      "na\xC3\xAFve caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ">NA< >VE< >CAF\xC3\x89< >< >< \n");
  // Already implied by the exact comparison, but stated as a rule of its own: a question mark is
  // what many converters put in place of a character they cannot map.
  EXPECT_EQ(run.out.find('?'), std::string::npos);
}

TEST_F(CliTest, Utf8OutputEncodesRenderings) {
  // Word list files hold Windows-1252 whatever the encoding of the text. The single byte E9 is
  // capitalised to C9 and then written to the output as the two bytes C3 89.
  Write("englap.tvr", Line("warren", "caf\xE9"));
  const CliOutcome run = Cli("translate --direction 0", "\xEF\xBB\xBFwarren");
  EXPECT_EQ(run.out, "CAF\xC3\x89 \n");  // the byte-order mark is no part of the text
}

// A file long enough for its default jobs, and standard input with jobs asked
// for, give one job's bytes: its pieces are cut after spaces, among long tokens,
// UTF-8 characters and stock phrases.
TEST_F(CliTest, JobsGiveOneJobsBytes) {
  // Grows to at least 17 MiB. Each 97th piece, starting with the first, is a token of 5000 letters
  // ending in a two-byte character; the others are short phrases with a three-byte one, so a cut
  // at a fixed distance could easily fall inside a token or character.
  std::string text;
  for (int i = 0; text.size() < (std::size_t{17} << 20); ++i) {
    text += i % 97 == 0 ? std::string(5000, 'k') + "\xC3\xA9 " : "hlessi tu ba \xE2\x82\xAC silflay, ";
  }
  Write("long.txt", text);
  // "tu ba" becomes YOU BE, which the redraft changes to YOU ARE. With --two-pass the pieces must
  // therefore agree on phrases of more than one word, not just on single words.
  Write("lapeng.tvr", Line("hlessi", "stray rabbit") + Line("tu", "you") + Line("ba", "be") +
                          Line("silflay", "feed above ground"));
  for (const std::string& options : {std::string("-d 1"), std::string("-d 1 --two-pass"), std::string("-d 0 --normalised"),
                                     std::string("-d 1 --as-typed")}) {
    SCOPED_TRACE(options);
    const CliOutcome one = Cli("translate -w lapeng.tvr " + options + " -j 1 long.txt");
    // Fatal, because this output is the measure for the two runs below; comparing them with the
    // output of a failed run would say nothing.
    ASSERT_EQ(one.status, 0) << one.err;
    const CliOutcome byDefault = Cli("translate -w lapeng.tvr " + options + " long.txt");
    // Compared inside EXPECT_TRUE so that a difference prints this short message and not two
    // outputs of many megabytes.
    EXPECT_TRUE(byDefault.out == one.out) << "the default jobs of a long file differ from one job";
    const CliOutcome piped = Cli("translate -w lapeng.tvr " + options + " --jobs=3", text);
    EXPECT_TRUE(piped.out == one.out) << "three jobs on standard input differ from one job";
  }
}

// A named file wins over standard input, whose text "ignored" must not show up. A single dash
// means standard input and is not looked up as a file name.
TEST_F(CliTest, ReadsTheInputFromAFile) {
  Write("text.txt", "hello");
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null text.txt", "ignored"), ">HELLO< \n");
  EXPECT_EQ(Translate("--direction 0 --word-list /dev/null -", "stdin"), ">STDIN< \n");
}

// CR LF, LF and a lone CR each end a line, but LF followed by CR is two ends, hence the blank line
// between C and D. Each output line ends in a plain LF, even when the input's last line has no
// end. A byte-order mark is dropped at the start of the input only; on a later line it splits the
// text and leaves an empty word.
TEST_F(CliTest, LinesTranslateOneByOneOntoLinesOfTheirOwn) {
  Write("lapeng.tvr", Line("iand", "I/AND") + Line("be", "be"));
  const std::string tail(50, ' ');
  const struct {
    std::string options;
    std::string input;
    std::string expected;
  } cases[] = {
      {"--direction 0 --word-list /dev/null", "hello\n\nworld\n", ">HELLO< \n\n>WORLD< \n"},
      {"--direction 0 --word-list /dev/null", "a\r\nb\rc\n\rd", ">A< \n>B< \n>C< \n\n>D< \n"},
      {"--direction 0 --word-list /dev/null", "", ""},
      {"--direction 0 --word-list /dev/null", "\n", "\n"},
      {"--direction 0 --word-list /dev/null", " \n", ">< >< \n"},  // a space is text
      {"--direction 0 --word-list /dev/null", "\xEF\xBB\xBFhi\n\xEF\xBB\xBFhi", ">HI< \n>< >HI< \n"},
      {"--direction 0 --word-list /dev/null", "\n\xEF\xBB\xBFhi", "\n>< >HI< \n"},
      {"--direction 0 --word-list /dev/null --normalised", "Hi  there\r\n\r\nYou", "hi  there \n\nyou \n"},
      {"--direction 0 --word-list lapeng.tvr --as-typed", "Be  be!\r\n\r\nX", "Be  be!\n\nX\n"},
      {"--direction 1 --two-pass", "iand be\niand be", "I/AND AM/IS " + tail + "\nI/AND AM/IS " + tail + "\n"},
  };
  for (const auto& c : cases) {
    const CliOutcome run = Cli("translate --lines " + c.options, c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.expected) << c.options << " [" << c.input << "]";
  }
  // Without --lines the whole input is one source text, its line ends spaces.
  EXPECT_EQ(Cli("translate --direction 0 --word-list /dev/null", "hello\n\nworld\n").out,
            ">HELLO< >WORLD< >< \n");
}

// Text kept as typed ends as the input ends, in either encoding.
TEST_F(CliTest, AsTypedKeepsTheTextAndReplacesItsKnownWords) {
  // The key and value with an accent are stored as single Windows-1252 bytes, yet must match and
  // replace words in UTF-8 text as well.
  Write("englap.tvr", Line("cat", "pfeffa") + Line("the", "u") + Line("fox", "homba") + Line("caf\xE9", "r\xE9n"));
  // The replacement follows the capitals of the typed word: "The" gives U, "cat" gives pfeffa and
  // "FOX" gives HOMBA. Unknown words get no marks, and only the ~ is taken away. The arrow, the
  // byte-order mark and the invalid byte FF come back unchanged. Some literals are split in two
  // because a hex escape would otherwise swallow the letter after it.
  const struct {
    std::string options;
    std::string input;
    std::string expected;
  } cases[] = {
      {"", "The cat and THE FOX.\n~Hazel ran.\n", "U pfeffa and U HOMBA.\nHazel ran.\n"},
      {"", "the\tcat\r\n\r\n", "u\tpfeffa\r\n\r\n"},
      {"", "cat", "pfeffa"},
      {"", "", ""},
      {"", "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x86\x92 na\xC3\xAFve\xFF", "\xEF\xBB\xBF" "R\xC3\xA9n \xE2\x86\x92 na\xC3\xAFve\xFF"},
      {"-e windows-1252", "CAF\xC9 caf\xC3\xA9", "R\xC9N caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    const CliOutcome run = Cli("translate -d 0 --as-typed " + c.options, c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.expected) << c.options << " [" << c.input << "]";
  }
}

// The arguments are a list, not one string, so that a case can hold an empty argument, spaces or
// control characters.
struct FailureCase {
  std::vector<std::string> args;
  int status;
  std::string message;  // all of standard error, or its start when it ends in "..."
};

// A free function cannot reach the protected members of the fixture, so the caller passes a lambda
// that runs the tool and picks the standard input. Standard output must be empty in each case: a
// refused command prints no partial result.
void ExpectFailures(const std::vector<FailureCase>& cases,
                    const std::function<CliOutcome(const std::vector<std::string>&)>& run) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CliOutcome result = run(c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    if (c.message.ends_with("...")) {
      // The three dots are cut off before comparing. When standard error is shorter than the
      // expected start, substr returns what there is and the comparison fails instead of throwing.
      const std::string start = c.message.substr(0, c.message.size() - 3);
      EXPECT_EQ(result.err.substr(0, start.size()), start);
    } else {
      EXPECT_EQ(result.err, c.message);
    }
  }
}

// The folder lets a case open something that exists but cannot be read as a file, which gives a
// different system message from a missing name.
TEST_F(CliTest, ReportsFailuresWithAStatusAndNoOutput) {
  fs::create_directories(folder_ / "folder");
  // For translate, status 1 means that a file failed and 2 that the command line was wrong.
  // Messages name the long option even when the short one was typed, and leave out a value given
  // to an unknown option. After "--" the words -a and -b are file names, so that case fails for
  // having two inputs. Words("") runs the tool without arguments.
  ExpectFailures(
      {
          {Words("translate --direction 0 --word-list /dev/null missing.txt"), 1,
           "tolvaret-cli: Cannot open file missing.txt: No such file or directory.\n"},
          {Words("translate --direction 0 --word-list folder"), 1,
           "tolvaret-cli: Cannot open file folder: Is a directory.\n"},
          {Words("translate"), 2, "tolvaret-cli: translate needs --direction.\nTry 'tolvaret-cli translate --help'.\n"},
          {Words("translate --direction 2"), 2,
           "tolvaret-cli: unknown direction 2; use english-to-lapine, 0, lapine-to-english or 1.\n..."},
          {Words("translate --direction"), 2, "tolvaret-cli: option --direction needs a value.\n..."},
          {Words("translate -d"), 2, "tolvaret-cli: option --direction needs a value.\n..."},
          {Words("translate --direction 0 --encoding latin-1"), 2,
           "tolvaret-cli: unknown encoding latin-1; use utf-8 or windows-1252.\n..."},
          {Words("translate --direction 0 --bogus"), 2, "tolvaret-cli: unknown option --bogus.\n..."},
          {Words("translate --direction 0 --bogus=1"), 2, "tolvaret-cli: unknown option --bogus.\n..."},
          {Words("translate --direction 0 -x"), 2, "tolvaret-cli: unknown option -x.\n..."},
          {Words("translate --direction 0 --two-pass=yes"), 2, "tolvaret-cli: option --two-pass takes no value.\n..."},
          {Words("translate -d 1 --as-typed --two-pass"), 2,
           "tolvaret-cli: --two-pass cannot be used with --as-typed: the redraft would rewrite the text kept as "
           "typed.\nTry 'tolvaret-cli translate --help'.\n"},
          {Words("translate -d 0 --normalised --as-typed"), 2,
           "tolvaret-cli: --normalised cannot be used with --as-typed: it prints no translation to keep as typed.\n..."},
          {Words("translate --direction 0 a b"), 2, "tolvaret-cli: more than one input file.\n..."},
          {Words("translate -d 0 -- -a -b"), 2, "tolvaret-cli: more than one input file.\n..."},
          {Words("translate -d 0 --jobs 0"), 2, "tolvaret-cli: --jobs takes a whole number from 1 to 1024, not 0.\n..."},
          {Words("translate -d 0 -j many"), 2,
           "tolvaret-cli: --jobs takes a whole number from 1 to 1024, not many.\n..."},
          {Words("translate -d 0 --lines -j 2"), 2,
           "tolvaret-cli: --lines translates in one job; it takes no --jobs.\n..."},
          {Words("check"), 2, "tolvaret-cli: check needs at least one word list file.\nTry 'tolvaret-cli check --help'.\n"},
          {Words("frobnicate"), 2, "tolvaret-cli: unknown command frobnicate.\nTry 'tolvaret-cli --help'.\n"},
          {Words(""), 2, "tolvaret-cli: no command given.\nTry 'tolvaret-cli --help'.\n"},
      },
      [&](const std::vector<std::string>& args) { return CliArgs(args, "text"); });
}

// Names from the command line reach the terminal escaped: no line break, escape
// sequence or invalid UTF-8 gets through, and an empty name is visible.
TEST_F(CliTest, NamesInMessagesAreEscaped) {
  // A backslash is doubled, so a typed backslash and n cannot be mistaken for an escaped line
  // break. The stray byte FF is escaped while the valid e acute beside it is kept. The bytes C2 9B
  // are valid UTF-8 but encode a control character, so they are escaped one by one. Tab, CR and LF
  // have short forms; the bell appears as \x07.
  ExpectFailures(
      {
          {{"translate", "-d", "0", "-w", "x\n\x1b[31mRED\x1b[0m"}, 1,
           "tolvaret-cli: Cannot open file x\\n\\x1b[31mRED\\x1b[0m: No such file or directory.\n"},
          {{"translate", "-d", "0", "-w", "caf\xff\xc3\xa9"}, 1,
           "tolvaret-cli: Cannot open file caf\\xff\xc3\xa9: No such file or directory.\n"},
          {{"translate", "-d", "0", "-w", ""}, 1, "tolvaret-cli: Cannot open file '': No such file or directory.\n"},
          {{"translate", "-d", "0", "-w", "back\\slash"}, 1,
           "tolvaret-cli: Cannot open file back\\\\slash: No such file or directory.\n"},
          {{"translate", "-d", "0", "-w", "\xc2\x9b" "2J"}, 1,
           "tolvaret-cli: Cannot open file \\xc2\\x9b2J: No such file or directory.\n"},
          {{"translate", "-d", "\t0"}, 2, "tolvaret-cli: unknown direction \\t0; ..."},
          {{"check", "a\rb"}, 2, "tolvaret-cli: Cannot open file a\\rb: No such file or directory.\n"},
          {{"\x1b]0;title\a"}, 2, "tolvaret-cli: unknown command \\x1b]0;title\\x07.\n..."},
      },
      [&](const std::vector<std::string>& args) { return CliArgs(args); });
}

TEST_F(CliTest, CheckReadsStandardInputAndStopsAtTheFirstNul) {
  const std::string list = Line("stone", "pelka") + Line("stone", "rock");
  const CliOutcome fromInput = Cli("check -d 0 -", list);
  EXPECT_EQ(fromInput.status, 1);
  EXPECT_EQ(fromInput.out, "(standard input):1: key \"stone\" is never used: line 2 has the same key\n"
                           "(standard input): 1 finding\n");
  // After "--" a single dash still means standard input, although other words beginning with a
  // dash are then plain names.
  const CliOutcome clean = Cli("check --direction=0 -- -", Line("stone", "pelka"));
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "(standard input): no findings\n");
  // This device never ends. The run comes back only because reading stops at the first NUL byte
  // instead of waiting for the end of the file.
  const CliOutcome zero = Cli("check -d 0 /dev/zero");
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "/dev/zero:1: NUL byte: the rest of the file is ignored\n/dev/zero: 1 finding\n");
}

TEST_F(CliTest, UnknownListsTheWordsTheListLacksMostFrequentFirst) {
  // Words typed with ~ are left out of the count, whether listed or not. In the second case a and
  // b each occur three times, with quotes and punctuation removed, and the tie is settled by
  // alphabetical order. Several inputs are counted together without regard to capitals, so "zebra"
  // and "Zebra" make 2.
  Write("englap.tvr", Line("stone", "pelka") + Line("~oslo", "x"));
  Write("more.txt", "Zebra caf\xC3\xA9 b");
  const struct {
    std::string arguments;
    std::string input;
    int status;
    std::string out;
  } cases[] = {
      {"unknown -d 0", "stones stone's stone", 0, ""},  // affix forms are known
      {"unknown -d 0", "b a c b \"a\" ~skip a. ~oslo b!", 1, "3\ta\n3\tb\n1\tc\n"},
      {"unknown -d 0", "\n\n  ,  \n", 0, ""},  // the empty word is no word
      {"unknown -d 0 - more.txt", "zebra b", 1, "2\tb\n2\tzebra\n1\tcaf\xC3\xA9\n"},
      {"unknown -d 0 -e windows-1252", "caf\xE9 b caf\xC3\xA9", 1, "1\tb\n1\tcaf\n1\tcaf\xE9\n"},
      {"unknown -d 1", "stone", 1, "1\tstone\n"},  // the other direction has no lapeng.tvr here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments + " <<< " + c.input);
    Write("data-dirs/tolvaret/lapeng.tvr", "");
    const CliOutcome run = Cli(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
  // Here a missing file gives status 2, not 1 as in translate, since 1 already tells that unknown
  // words were found.
  ExpectFailures(
      {{Words("unknown -d 0 missing.txt"), 2, "tolvaret-cli: Cannot open file missing.txt: No such file or directory.\n"},
       {Words("unknown"), 2, "tolvaret-cli: unknown needs --direction.\nTry 'tolvaret-cli unknown --help'.\n"}},
      [&](const std::vector<std::string>& args) { return CliArgs(args); });
}

// The usual ways of writing options all mean the same.
TEST_F(CliTest, OptionsTakeTheirValueInEveryUsualForm) {
  Write("list.tvr", Line("hello", "hlao"));
  // The leading dash makes this name look like options, so the runs below must put "--" before it.
  Write("-input", "hello");
  for (const std::string options :
       {"--direction 0 --word-list list.tvr --encoding windows-1252", "--direction=0 --word-list=list.tvr --encoding=windows-1252",
        "-d 0 -w list.tvr -e windows-1252", "-d0 -wlist.tvr -ewindows-1252", "-e windows-1252 -w list.tvr -d english-to-lapine"}) {
    SCOPED_TRACE(options);
    const CliOutcome run = Cli("translate " + options + " -- -input");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "HLAO \n");
  }
}

// Arguments are taken from left to right. An unknown option before --help is still an error, but
// help is printed where --direction is missing and the named word list does not exist.
TEST_F(CliTest, HelpAndVersion) {
  const struct {
    std::string arguments;
    std::string start;  // of standard output
  } cases[] = {
      {"--help", "Usage:\n  tolvaret-cli --help | --version\n"},
      {"-h", "Usage:\n  tolvaret-cli --help | --version\n"},
      {"translate --help", "Usage:\n  tolvaret-cli translate --direction DIR"},
      {"translate -d 0 --bogus-later --help", ""},  // the unknown option is the error
      {"translate --word-list x -h", "Usage:\n  tolvaret-cli translate --direction DIR"},
      {"check --help", "Usage:\n  tolvaret-cli check"},
      {"unknown -h", "Usage:\n  tolvaret-cli unknown --direction DIR"},
      {"--version", "tolvaret-cli (Tolvaret) " + std::string(tolvaret::kVersion) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliOutcome run = Cli(c.arguments);
    // An empty start marks the case that must fail with status 2. The comparison of the output
    // then holds for whatever was printed, so the status is the real check of that row.
    EXPECT_EQ(run.status, c.start.empty() ? 2 : 0);
    EXPECT_EQ(run.out.substr(0, c.start.size()), c.start);
  }
  EXPECT_EQ(Cli("--version").err, "");
}

// Without --word-list the direction's file comes from the first folder of the
// search that holds it: here, then the user's data folder, then the system's.
TEST_F(CliTest, FindsTheWordListAlongTheSearch) {
  const std::string installed = TOLVARET_INSTALLED_WORD_LIST_DIR;
  const std::string translate = "translate -d 0 --encoding windows-1252";
  // The lists are written from the last searched folder to the first, so each new file must win
  // over those already there. The translation itself, SYSTEM, USER or HERE, tells which file was
  // read.
  Write("data-dirs/tolvaret/englap.tvr", Line("hello", "system"));
  EXPECT_EQ(Cli(translate, "hello").out, "SYSTEM \n");
  Write("data-home/tolvaret/englap.tvr", Line("hello", "user"));
  EXPECT_EQ(Cli(translate, "hello").out, "USER \n");
  // The search goes by file name, not by folder: with englap.tvr in the current folder, direction
  // 1 still goes on to the data folder for its lapeng.tvr.
  Write("data-home/tolvaret/lapeng.tvr", Line("hlao", "other"));
  Write("englap.tvr", Line("hello", "here"));
  EXPECT_EQ(Cli(translate, "hello").out, "HERE \n");
  EXPECT_EQ(Cli("translate -d 1", "hlao").out, "OTHER \n");
  EXPECT_EQ(Cli(translate + " -w data-dirs/tolvaret/englap.tvr", "hello").out, "SYSTEM \n");

  // Removed one after the other, each falls through to the next.
  fs::remove(folder_ / "englap.tvr");
  EXPECT_EQ(Cli(translate, "hello").out, "USER \n");
  fs::remove(folder_ / "data-home/tolvaret/englap.tvr");
  EXPECT_EQ(Cli(translate, "hello").out, "SYSTEM \n");
  fs::remove(folder_ / "data-dirs/tolvaret/englap.tvr");
  // An installed list would be found at this point, so the failure below cannot be brought about.
  // The checks above have already run by then.
  if (fs::exists(fs::path(installed) / "englap.tvr")) GTEST_SKIP() << "the word lists are installed in " << installed;
  const CliOutcome none = Cli(translate, "hello");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  const std::string f = folder_.string();
  // The message names the folders in the order they are searched, so a change of that order must
  // be made here too.
  EXPECT_EQ(none.err, "tolvaret-cli: Cannot find englap.tvr in any of ., " + f + "/data-home/tolvaret, " + f +
                          "/data-dirs/tolvaret, " + TOLVARET_WORD_LIST_DIR_BESIDE_CLI + ", " + installed +
                          "; name one with --word-list.\n");
}

// Words of the user's own: add-word writes them, and every command that reads the
// searched list reads them after it, so that they win; a list named with
// --word-list is read alone.
TEST_F(CliTest, OwnWordsAddToTheSearchedList) {
  Write("englap.tvr", Line("cat", "pfeffa") + Line("rabbit", "built in"));
  // The built-in list already has "rabbit" with another value. The new entry goes into a separate
  // file in the user's data folder, and englap.tvr keeps its line, as the run with -w shows
  // further down.
  const CliOutcome added = Cli("add-word -d english-to-lapine rabbit hlessi");
  EXPECT_EQ(added.status, 0) << added.err;
  const std::string own = (folder_ / "data-home/tolvaret/englap.own.tvr").string();
  EXPECT_EQ(added.out, "Added \"rabbit\" to " + own + "\n");
  EXPECT_EQ(tolvaret::testing_support::ReadAll(own), Line("rabbit", "hlessi"));
  EXPECT_EQ(Cli("translate -d english-to-lapine", "rabbit cat").out, "HLESSI PFEFFA \n");
  EXPECT_EQ(Cli("translate -d english-to-lapine -w englap.tvr", "rabbit cat").out, "BUILT IN PFEFFA \n");
  EXPECT_EQ(Cli("unknown -d english-to-lapine", "rabbit cat dog").out, "1\tdog\n");
  // The key in small letters, the columns trimmed, a value of 20 characters and
  // one with an accent; the file's last line ended first when it has no line end.
  tolvaret::testing_support::WriteAll(own, tolvaret::testing_support::WordListLine("fox", "homba") + "\r");
  // Twenty letters, a to t, are the longest value that is accepted;
  // AddWordRefusesWhatALineCannotHold tries 21.
  EXPECT_EQ(CliArgs({"add-word", "-d", "0", " Warren ", "abcdefghijklmnopqrst"}).status, 0);
  // The "--" is needed because the value begins with a dash and would otherwise be read as an
  // option. The UTF-8 arguments end up in the file as single Windows-1252 bytes.
  EXPECT_EQ(CliArgs({"add-word", "--direction=0", "--", "caf\xC3\xA9", "-r\xC3\xA9n-"}).status, 0);
  // The file ended in a lone CR, so one LF is enough to complete that line before the new ones are
  // added. Without it the next key would run on from the "fox" line.
  EXPECT_EQ(tolvaret::testing_support::ReadAll(own),
            tolvaret::testing_support::WordListLine("fox", "homba") + "\r\n" + Line("warren", "abcdefghijklmnopqrst") +
                Line("caf\xE9", "-r\xE9n-"));
  EXPECT_EQ(Cli("translate -d 0 -e windows-1252", "Warren caf\xE9 fox").out, "ABCDEFGHIJKLMNOPQRST -R\xC9N- HOMBA \n");
  EXPECT_EQ(Cli("check data-home/tolvaret/englap.own.tvr").status, 0);
  // By default in the home folder, which the message shows as "~".
  const CliOutcome home = CliArgs({"add-word", "-d", "1", "hlessi", "stray"}, "", {"XDG_DATA_HOME="});
  // An empty XDG_DATA_HOME counts as not set, so the words go to .local/share under HOME, which
  // CliArgs points at "home" in the test's folder.
  EXPECT_EQ(home.out, "Added \"hlessi\" to ~/.local/share/tolvaret/lapeng.own.tvr\n");
  EXPECT_EQ(tolvaret::testing_support::ReadAll(folder_ / "home/.local/share/tolvaret/lapeng.own.tvr"),
            Line("hlessi", "stray"));
}

TEST_F(CliTest, AddWordRefusesWhatALineCannotHold) {
  // The file must not exist while the refusals run. Later the same path is made a folder, to
  // provoke a failure in writing.
  const std::string own = (folder_ / "data-home/tolvaret/lapeng.own.tvr").string();
  const std::string tryHelp = "\nTry 'tolvaret-cli add-word --help'.\n";
  // Both texts that are too long have 21 characters, one over the limit. The i with diaeresis
  // would fit into Windows-1252 but is refused in a key, because normalisation splits words there
  // and the entry could never match. A key of one space is trimmed first and then reported as
  // empty.
  ExpectFailures(
      {
          {{"add-word", "-d", "1", "abcdefghijklmnopqrstu", "x"}, 2,
           "tolvaret-cli: key \"abcdefghijklmnopqrstu\" is longer than 20 characters." + tryHelp},
          {{"add-word", "-d", "1", "x", "a value of twenty-one"}, 2,
           "tolvaret-cli: value \"a value of twenty-one\" is longer than 20 characters." + tryHelp},
          {{"add-word", "-d", "1", "hare", "\xE5\x85\x94"}, 2,
           "tolvaret-cli: value \"\xE5\x85\x94\" has a character that Windows-1252 cannot hold." + tryHelp},
          {{"add-word", "-d", "1", "na\xC3\xAFve", "x"}, 2,
           "tolvaret-cli: key \"na\xC3\xAFve\" never equals a word: it holds \"\xC3\xAF\", which normalisation "
           "removes from every text." + tryHelp},
          {{"add-word", "-d", "1", "two words", "x"}, 2,
           "tolvaret-cli: key \"two words\" never equals a word: it has a space inside; a word never has one." +
               tryHelp},
          {{"add-word", "-d", "1", "e.g", "x"}, 2,
           "tolvaret-cli: key \"e.g\" never equals a word: it holds \".\", which goes to the punctuation, never "
           "into a word." + tryHelp},
          {{"add-word", "-d", "1", " ", "x"}, 2, "tolvaret-cli: key \"\" is empty." + tryHelp},
          {{"add-word", "-d", "1", "x", "a\nb"}, 2,
           "tolvaret-cli: value \"a\\nb\" holds a control character, which the line cannot keep." + tryHelp},
          {{"add-word", "x", "y"}, 2, "tolvaret-cli: add-word needs --direction." + tryHelp},
          {{"add-word", "-d", "1", "x"}, 2, "tolvaret-cli: add-word needs a KEY and a VALUE." + tryHelp},
      },
      [&](const std::vector<std::string>& args) { return CliArgs(args); });
  // None of the refusals above may leave a file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(own));
  // A file that cannot be written is reported, and nothing is made of it.
  fs::create_directories(own);
  // The command line is right and the file is at fault, so the status is 1 and no advice to try
  // --help follows.
  const CliOutcome folder = Cli("add-word -d 1 x y");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "tolvaret-cli: Cannot write file " + own + ": Is a directory.\n");
}

TEST_F(CliTest, WordListsNamesTheFilesOfEachDirectionInOrder) {
  const std::string f = folder_.string();
  // Empty lists are enough here, since the command tells which files would be read, not what they
  // hold. The two directions find theirs in different folders.
  Write("englap.tvr", "");
  Write("data-dirs/tolvaret/lapeng.tvr", "");
  EXPECT_EQ(Cli("word-lists").out, "english-to-lapine:\n  " + f + "/englap.tvr\nlapine-to-english:\n  " + f +
                                       "/data-dirs/tolvaret/lapeng.tvr\n");
  // The user's own list is printed last although its folder is searched before the system's. The
  // order is that of reading, in which later entries win.
  Write("data-home/tolvaret/lapeng.own.tvr", "");
  const CliOutcome both = Cli("word-lists --direction lapine-to-english");
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.out, "lapine-to-english:\n  " + f + "/data-dirs/tolvaret/lapeng.tvr\n  " + f +
                          "/data-home/tolvaret/lapeng.own.tvr\n");
  fs::remove(folder_ / "data-dirs/tolvaret/lapeng.tvr");
  if (fs::exists(fs::path(TOLVARET_INSTALLED_WORD_LIST_DIR) / "lapeng.tvr")) GTEST_SKIP() << "the lists are installed";
  // The user's own list is still there but does not replace the main one. The reason stands on
  // standard output in place of the path, and the status is 1.
  const CliOutcome none = Cli("word-lists -d 1");
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.out.starts_with("lapine-to-english:\n  (none: Cannot find lapeng.tvr in any of")) << none.out;
}

// make-word-list turns the readable source into the fixed columns, refusing with
// its line what a column cannot hold; --check tells whether a file is what its
// source gives.
TEST_F(CliTest, MakeWordListWritesTheFixedColumns) {
  // Holds what the reader must pass over, namely a note, an empty line and one with just blanks
  // and a tab, and what it must accept: a CR LF end, several tabs between the columns and a UTF-8
  // key. The list keeps the order of the source, not that of the alphabet.
  const std::string source = "# a note\n\ncat\tpfeffa\r\nsun\t\t\tFrith\ninl\xC3\xA9\tmoon\n  \t\n";
  const std::string list = Line("cat", "pfeffa") + Line("sun", "Frith") + Line("inl\xE9", "moon");
  Write("source.txt", source);
  const CliOutcome toOutput = Cli("make-word-list source.txt");
  EXPECT_EQ(toOutput.status, 0) << toOutput.err;
  EXPECT_EQ(toOutput.out, list);
  // The first dash is standard input and the second standard output, so this gives the same bytes
  // as leaving the output out.
  EXPECT_EQ(Cli("make-word-list - -", source).out, list);
  EXPECT_EQ(Cli("make-word-list source.txt list.tvr").status, 0);
  EXPECT_EQ(tolvaret::testing_support::ReadAll(folder_ / "list.tvr"), list);
  EXPECT_FALSE(fs::exists(folder_ / "list.tvr.partial"));
  EXPECT_EQ(Cli("make-word-list --check source.txt list.tvr").status, 0);
  Write("stale.tvr", Line("cat", "pfeffa"));
  const CliOutcome stale = Cli("make-word-list --check source.txt stale.tvr");
  EXPECT_EQ(stale.status, 1);
  EXPECT_EQ(stale.err, "tolvaret-cli: stale.tvr is not what source.txt gives; write it again with make-word-list.\n");

  const struct {
    std::string source;
    std::string message;
  } refused[] = {
      {"cat pfeffa\n", "line 1 has no tab between key and value"},
      {"cat\tpfeffa\n\ncat\t\n", "line 3 has an empty column"},
      {"\tpfeffa\n", "line 1 has an empty column"},
      {"abcdefghijklmnopqrstu\tx\n", "line 1: \"abcdefghijklmnopqrstu\" is longer than 20 characters"},
      {"x\tabcdefghijklmnopqrst\n#\ny\t\xE5\x85\x94\n", "line 3: \"\xE5\x85\x94\" has a character that Windows-1252 cannot hold"},
  };
  for (const auto& c : refused) {
    Write("bad.txt", c.source);
    const CliOutcome run = Cli("make-word-list bad.txt bad.tvr");
    EXPECT_EQ(run.status, 1) << c.source;
    EXPECT_EQ(run.err, "tolvaret-cli: " + c.message + ".\n");
    // A source that is refused leaves no output file, even when an earlier line, as in the last
    // case, was good.
    EXPECT_FALSE(fs::exists(folder_ / "bad.tvr"));
  }
  ExpectFailures({{Words("make-word-list"), 2, "tolvaret-cli: make-word-list needs a SOURCE and at most one OUTPUT.\n..."},
                  {Words("make-word-list --check source.txt"), 2,
                   "tolvaret-cli: make-word-list --check needs a SOURCE and an OUTPUT.\n..."},
                  {Words("make-word-list missing.txt"), 1,
                   "tolvaret-cli: Cannot open file missing.txt: No such file or directory.\n"}},
                 [&](const std::vector<std::string>& args) { return CliArgs(args); });
}

// A text written for the other direction gets one hint on standard error, the
// output and the exit status as ever; judged on the text's start, and only with
// the searched lists.
TEST_F(CliTest, HintsAtTheOtherDirectionWhenItKnowsTheWords) {
  // Uses the project's real word lists, so the numbers in the hints below depend on their entries.
  // Adding or removing one of these words there can change the expected text.
  for (const char* name : {"englap.tvr", "lapeng.tvr"}) {
    fs::copy_file(fs::path(TOLVARET_SOURCE_DIR) / "data" / name, folder_ / name);
  }
  const std::string hint =
      "tolvaret-cli: hint: english-to-lapine knows 0 of these 3 words, lapine-to-english 3; try --direction "
      "lapine-to-english.\n";
  // The line end leaves an empty word in the output, but the hint counts 3 words, so empty words
  // are not judged.
  const CliOutcome run = Cli("translate -d english-to-lapine", "hlessi silflay owsla\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ">HLESSI< >SILFLAY< >OWSLA< >< \n");
  EXPECT_EQ(run.err, hint);
  // The words are counted over the whole input even though the lines are translated one by one. A
  // single line here has at most two words, yet there is one hint about 3.
  EXPECT_EQ(Cli("translate -d 0 --lines", "hlessi\nsilflay owsla").err, hint);
  EXPECT_EQ(Cli("translate -d 0 --as-typed", "Hlessi, silflay; owsla").err, hint);
  EXPECT_EQ(Cli("translate -d lapine-to-english", "Hazel-rah, the fox!").err,
            "tolvaret-cli: hint: lapine-to-english knows 1 of these 3 words, english-to-lapine 3; try --direction "
            "english-to-lapine.\n");

  // The hint needs enough words and a clear lead of the other direction. Naming a list with -w
  // switches it off, and so does --normalised, which prints no translation.
  const struct {
    std::string arguments;
    std::string input;
  } silent[] = {
      {"translate -d english-to-lapine", "the fox and the cat"},         // known here
      {"translate -d english-to-lapine", "the fox ran over hlessi silflay"},  // not many more known there
      {"translate -d english-to-lapine", "hlessi"},                      // too few words to tell
      {"translate -d english-to-lapine", "hlessi stone sand"},           // unknown there too
      {"translate -d lapine-to-english", "hlessi silflay owsla"},
      {"translate -d english-to-lapine -w englap.tvr", "hlessi silflay owsla"},
      {"translate -d english-to-lapine --normalised", "hlessi silflay owsla"},
  };
  for (const auto& c : silent) {
    const CliOutcome quiet = Cli(c.arguments, c.input);
    EXPECT_EQ(quiet.status, 0) << c.arguments << " <<< " << c.input;
    EXPECT_EQ(quiet.err, "") << c.arguments << " <<< " << c.input;
  }

  // Only the start is judged: Lapine after a long English start gives none, and
  // English after a long Lapine start does not stop one.
  std::string english, lapine;
  while (english.size() < 20000) english += "The fox and the cat. ";
  while (lapine.size() < 20000) lapine += "Hlessi silflay owsla. ";
  // There is twice as much Lapine as English in this text, so a count over the whole of it would
  // lean the other way; staying silent shows that the later part is not counted.
  EXPECT_EQ(Cli("translate -d 0", english + lapine + lapine).err, "");
  // When just a part of the text was judged, the wording changes from "of these" to "of the
  // first". The number after it is left open here, so the size of the sample can change without
  // breaking the test.
  const CliOutcome sampled = Cli("translate -d 0", lapine + english);
  EXPECT_TRUE(sampled.err.starts_with("tolvaret-cli: hint: english-to-lapine knows 0 of the first ")) << sampled.err;

  // No hint when the other direction's list cannot be read.
  fs::remove(folder_ / "lapeng.tvr");
  fs::create_directory(folder_ / "lapeng.tvr");
  // The other list now exists as a folder, so opening it fails. The hint is an extra, and its
  // failure must change neither the status nor standard error.
  const CliOutcome unreadable = Cli("translate -d english-to-lapine", "hlessi silflay owsla\n");
  EXPECT_EQ(unreadable.status, 0);
  EXPECT_EQ(unreadable.err, "");
}

}  // namespace
