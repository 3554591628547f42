// The hint for a text written for the other direction: most of its words are
// unknown in the chosen one, and the other direction's word list knows many more
// of them. Judged on the text's start alone, so that the other list looks up no
// more than that, however long the text.
#ifndef TOLVARET_CLI_DIRECTION_HINT_H_
#define TOLVARET_CLI_DIRECTION_HINT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tolvaret/translation_stream.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {

class DirectionHint {
 public:
  // How much of the text's start is judged.
  static constexpr std::size_t kSampleBytes = std::size_t{16} << 10;

  // For a text read with `options` (its direction and encoding).
  explicit DirectionHint(const StreamOptions& options);

  // The text's next bytes; those past the sample are passed over.
  void Take(std::string_view bytes);

  // The hint, as a message without the program's name, or nothing. `chosen` is
  // the chosen direction's list; the other direction's is loaded only when the
  // sample's words are mostly unknown, from the search, and no hint is given
  // when it cannot be.
  std::optional<std::string> Hint(const WordList& chosen) const;

 private:
  StreamOptions options_;
  std::string sample_;
  bool passedOver_ = false;  // the text went on past the sample
};

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_DIRECTION_HINT_H_
