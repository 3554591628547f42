// The shipped engine's look-up of one word in the literal engine's terms, so that
// tests and the benchmark can set the two side by side word by word.
#ifndef TOLVARET_TESTS_REFERENCE_SHIPPED_LOOK_UP_H_
#define TOLVARET_TESTS_REFERENCE_SHIPPED_LOOK_UP_H_

#include <string_view>

#include "tests/reference/reference.h"
#include "tolvaret/word_list.h"

namespace tolvaret::reference {

// The line that the shipped look-up finds deciding `word`, and its value as the
// rule that took the word shapes it, before the pass upper-cases it.
LookUpResult ShippedLookUp(std::string_view word, TranslationDirection direction, const WordList& list);

}  // namespace tolvaret::reference

#endif  // TOLVARET_TESTS_REFERENCE_SHIPPED_LOOK_UP_H_
