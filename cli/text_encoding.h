// The encodings of the text that the commands read and write, and the conversion
// between them and the engine's Windows-1252.
#ifndef TOLVARET_CLI_TEXT_ENCODING_H_
#define TOLVARET_CLI_TEXT_ENCODING_H_

#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "tolvaret/translation_stream.h"

namespace tolvaret::cli {

// The option that chooses it.
inline constexpr OptionSpec kEncodingOption{"encoding", 'e', true};

// "utf-8" or "windows-1252"; throws UsageError for anything else.
TextEncoding ParseEncoding(std::string_view text);

// Windows-1252 text as written in `encoding`.
std::string FromWindows1252(std::string_view text, TextEncoding encoding);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TEXT_ENCODING_H_
