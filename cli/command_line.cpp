/*
 * Turns the words of a command line into options and operands, in the order given, and reads the
 * name or number of a direction. One index runs through the words; an option that takes its value
 * from the next word moves it on, so that word is not read again as an operand. The results point
 * into the argument words and the option table, so both must outlive them.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "frontend/shown_text.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

// Reads the words of one command line, one option or operand at a time.
class ArgumentReader {
 public:
  ArgumentReader(Arguments args, std::span<const OptionSpec> options) : args_(args), options_(options) {}

  std::vector<ParsedArgument> ReadAll() {
    std::vector<ParsedArgument> parsed;
    bool optionsEnded = false;
    while (next_ < args_.size()) {
      const std::string_view word = args_[next_++];
      // A lone "-" is an operand, and so is an empty word. After "--" even words such as "-d" are
      // operands.
      if (optionsEnded || word == "-" || !word.starts_with('-')) {
        parsed.push_back({nullptr, word});
      } else if (word == "--") {
        optionsEnded = true;
      } else if (word.starts_with("--")) {
        parsed.push_back(ReadLong(word));
      } else {
        parsed.push_back(ReadShort(word));
      }
    }
    return parsed;
  }

 private:
  // "--name", "--name=value" or "--name value".
  ParsedArgument ReadLong(std::string_view word) {
    const std::size_t equals = word.find('=');
    // In "--direction=1" the sign is at 11, so the name is the 9 characters from 2 on. With no
    // sign, npos as the length takes the rest of the word.
    const std::string_view name = word.substr(2, equals == std::string_view::npos ? equals : equals - 2);
    const OptionSpec& option =
        Find([&](const OptionSpec& o) { return o.name == name; }, word.substr(0, equals));
    if (equals != std::string_view::npos) {
      if (!option.takesValue) throw UsageError("option --" + std::string(name) + " takes no value");
      return {&option, word.substr(equals + 1)};
    }
    return {&option, option.takesValue ? Value(option) : std::string_view()};
  }

  // "-x", "-xvalue" or "-x value".
  ParsedArgument ReadShort(std::string_view word) {
    // word[1] exists because ReadAll has already taken "-" as an operand.
    const OptionSpec& option =
        Find([&](const OptionSpec& o) { return o.letter == word[1]; }, word.substr(0, 2));
    if (!option.takesValue && word.size() > 2) throw UsageError("unknown option " + ShownName(word));
    if (!option.takesValue) return {&option, {}};
    return {&option, word.size() > 2 ? word.substr(2) : Value(option)};
  }

  template <typename Matches>
  const OptionSpec& Find(Matches matches, std::string_view given) const {
    // Help is tried first, so it needs no entry in a command's table, and an entry with its name
    // or letter would never be reached.
    if (matches(kHelpOption)) return kHelpOption;
    const auto found = std::find_if(options_.begin(), options_.end(), matches);
    if (found == options_.end()) throw UsageError("unknown option " + ShownName(given));
    return *found;
  }

  // Takes the next word whatever it looks like, even one that starts with a dash.
  std::string_view Value(const OptionSpec& option) {
    if (next_ >= args_.size()) throw UsageError("option --" + std::string(option.name) + " needs a value");
    return args_[next_++];
  }

  Arguments args_;
  std::span<const OptionSpec> options_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<ParsedArgument> ParseArguments(Arguments args, std::span<const OptionSpec> options) {
  return ArgumentReader(args, options).ReadAll();
}

TranslationDirection ParseDirection(std::string_view text) {
  for (const TranslationDirection direction : kTranslatingDirections) {
    // The number must be written just as std::to_string gives it: "0" matches, "00" does not.
    if (text == kDirectionNames[direction] || text == std::to_string(direction)) return direction;
  }
  throw UsageError("unknown direction " + ShownName(text) + "; use " + std::string(kDirectionNames[0]) + ", 0, " +
                   std::string(kDirectionNames[1]) + " or 1");
}

}  // namespace tolvaret::cli
