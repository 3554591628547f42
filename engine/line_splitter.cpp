#include "engine/line_splitter.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tolvaret::internal {
namespace {

// Where the first CR or LF of `text` stands; npos when none. Sixteen bytes at a
// time where the processor compares sixteen at once, as most lines are longer;
// the library's find_first_of searches the set once for every character.
std::size_t FindLineEnd(std::string_view text) {
  std::size_t i = 0;
#ifdef __SSE2__
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends))) {
      return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
  }
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool LineSplitter::Add(std::string_view piece) {
  if (ended_) return false;
  const std::size_t nul = piece.find('\0');
  std::string_view text = piece.substr(0, nul);
  if (crWaiting_ && !text.empty()) {
    crWaiting_ = false;
    const bool lf = text.front() == '\n';
    EndLine({}, lf ? LineEnd::kCrLf : LineEnd::kCr);
    text.remove_prefix(lf ? 1 : 0);
  }
  for (;;) {
    const std::size_t end = FindLineEnd(text);
    if (end == std::string_view::npos) break;
    if (text[end] == '\r' && end + 1 == text.size()) {
      // The LF that would make it CR LF may start the next piece.
      partial_.append(text.substr(0, end));
      crWaiting_ = true;
      text = {};
      break;
    }
    const bool crLf = text[end] == '\r' && text[end + 1] == '\n';
    EndLine(text.substr(0, end), crLf ? LineEnd::kCrLf : text[end] == '\r' ? LineEnd::kCr : LineEnd::kLf);
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  partial_.append(text);
  if (nul == std::string_view::npos) return true;
  // A waiting CR ends its line in front of the NUL.
  nulLine_ = lines_ + (crWaiting_ ? 2 : 1);
  Finish();
  return false;
}

void LineSplitter::Finish() {
  if (ended_) return;
  ended_ = true;
  if (crWaiting_) EndLine({}, LineEnd::kCr);
  crWaiting_ = false;
  if (!partial_.empty()) EndLine({}, LineEnd::kNone);
}

void LineSplitter::EndLine(std::string_view line, LineEnd end) {
  ++lines_;
  if (partial_.empty()) {
    take_(line, end);
    return;
  }
  partial_.append(line);
  take_(partial_, end);
  partial_.clear();
}

}  // namespace tolvaret::internal
