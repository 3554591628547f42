#!/usr/bin/python3
"""Translates a sentence from Lapine to English with the tolvaret module:

    translate_sentence.py [LAPENG_TVR [TEXT]]

Without LAPENG_TVR the word list search finds lapeng.tvr, as tolvaret-cli does;
TEXT is "Hlessi silflay hraka." when left out.
"""

import sys

import tolvaret


def main() -> None:
    word_list = tolvaret.WordList.load(sys.argv[1]) if len(sys.argv) > 1 else None
    text = sys.argv[2] if len(sys.argv) > 2 else "Hlessi silflay hraka."
    print(tolvaret.translate(text, tolvaret.Direction.LAPINE_TO_ENGLISH, word_list))


if __name__ == "__main__":
    main()
