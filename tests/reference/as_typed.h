// The literal layout as typed: the literal pass's tokens found again in the text
// as it was typed, and each laid out from the literal look-up's decision, so that
// the shipped layout can be checked against the pass's own decisions.
#ifndef TOLVARET_TESTS_REFERENCE_AS_TYPED_H_
#define TOLVARET_TESTS_REFERENCE_AS_TYPED_H_

#include <string>
#include <string_view>
#include <vector>

#include "tests/reference/reference.h"
#include "tolvaret/direction.h"

namespace tolvaret::reference {

// A character of a text: the Windows-1252 byte the pass reads for it, and the
// bytes it was written in.
struct TypedCharacter {
  char byte;
  std::string typed;
};

// The characters of Windows-1252 text, each written as its own byte.
std::vector<TypedCharacter> Windows1252Characters(std::string_view text);

// The characters of UTF-8 text: each well-formed sequence one character (the
// unmappable byte where Windows-1252 lacks it), each byte of an ill-formed one
// another.
std::vector<TypedCharacter> Utf8Characters(std::string_view text);

// `text` laid out as typed with `list`, its renderings written in UTF-8 when
// `utf8`, else in Windows-1252.
std::string AsTypedText(const std::vector<TypedCharacter>& text, TranslationDirection direction, const Lines& list,
                        bool utf8);

}  // namespace tolvaret::reference

#endif  // TOLVARET_TESTS_REFERENCE_AS_TYPED_H_
