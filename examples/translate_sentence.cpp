// Translates a sentence from Lapine to English with libtolvaret, as a program of
// one's own does:
//   translate_sentence LAPENG_TVR [TEXT]
// TEXT, "Hlessi silflay hraka." when left out, is UTF-8, read as tolvaret-cli
// reads it.
#include <cstdio>
#include <string>

#include "tolvaret/encoding.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s LAPENG_TVR [TEXT]\n", argv[0]);
    return 2;
  }
  tolvaret::WordList lapine;
  try {
    tolvaret::LoadWordList(argv[1], lapine);
  } catch (const tolvaret::FileOpenError& error) {
    std::fprintf(stderr, "%s: %s.\n", argv[0], error.what());
    return 1;
  }
  // The engine's text is Windows-1252; the terminal's is UTF-8.
  const std::string source = tolvaret::Windows1252FromUtf8(argc == 3 ? argv[2] : "Hlessi silflay hraka.");
  const tolvaret::Translation result =
      tolvaret::TranslateText(source, tolvaret::LapineToEnglish, lapine, /*twoPass=*/false);
  std::printf("%s\n", tolvaret::Utf8FromWindows1252(result.translation).c_str());
  return 0;
}
