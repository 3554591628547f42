#include "engine/redraft.h"

#include "engine/reference.h"

namespace tolvaret {

std::string RedraftEnglishOutput(std::string_view translation) {
  return reference::RedraftEnglishOutput(translation);
}

std::string RedraftLapineOutput(std::string_view translation) { return std::string(translation); }

}  // namespace tolvaret
