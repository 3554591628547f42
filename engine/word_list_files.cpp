#include <algorithm>
#include <string>
#include <string_view>

#include "tolvaret/word_list.h"

namespace tolvaret {

void AppendWordListFile(std::string& contents, std::string_view next) {
  contents.resize(std::min(contents.find('\0'), contents.size()));
  next = next.substr(0, next.find('\0'));
  if (next.empty()) return;
  // A lone CR gains the LF of CR LF, which ends its line as it was; the next
  // file's first LF then stays a line end of its own.
  if (LeavesLineOpen(contents.empty() ? '\0' : contents.back())) contents += '\n';
  contents.append(next);
}

}  // namespace tolvaret
