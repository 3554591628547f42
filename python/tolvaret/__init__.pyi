"""Tolvaret, the translator between English and Lapine, for Python.

A str is read and given back as UTF-8 text, bytes (and other bytes-like
objects) as Windows-1252, exactly as tolvaret-cli reads and writes them.
"""

import enum
import os
from pathlib import Path
from typing import BinaryIO, Iterable, Literal, NamedTuple, overload

__version__: str
__all__ = [
    "Direction",
    "FileOpenError",
    "Finding",
    "FindingKind",
    "WordCount",
    "WordList",
    "check_word_list",
    "find_word_list",
    "normalise",
    "own_word_list_file",
    "translate",
    "translate_stream",
    "unknown_words",
]

# bytes, bytearray, memoryview and any other object with the buffer protocol.
_BytesLike = bytes | bytearray | memoryview
_PathName = str | bytes | os.PathLike[str] | os.PathLike[bytes]

class Direction(enum.IntEnum):
    """The direction of a translation: ENGLISH_TO_LAPINE reads English and uses
    englap.tvr, LAPINE_TO_ENGLISH reads Lapine and uses lapeng.tvr."""

    ENGLISH_TO_LAPINE = 0
    LAPINE_TO_ENGLISH = 1

class FindingKind(enum.Enum):
    """What the checker found wrong with a word list line. SHORT_LAPINE_KEY is a
    note, shown but no fault; every other kind is a finding."""

    UNMATCHABLE_KEY = 0
    KEY_OVERFLOW = 1
    VALUE_CUT = 2
    EMPTY_VALUE = 3
    BLANK_KEY = 4
    DUPLICATE_KEY = 5
    AFFIX_OVERRIDE = 6
    BYTE_ORDER_MARK = 7
    UTF8_TEXT = 8
    NUL_BYTE = 9
    MIXED_LINE_END = 10
    CONTROL_IN_VALUE = 11
    SHORT_LAPINE_KEY = 12

class WordCount(NamedTuple):
    """A word and the number of its occurrences."""

    word: str | bytes
    occurrences: int

class FileOpenError(OSError):
    """A word list or other file that cannot be opened or read. Its text is the
    message tolvaret-cli prints, "Cannot open file NAME: reason."; errno,
    strerror and filename are those of any OSError."""

    message: str

class Finding:
    """One finding of the checker: its 1-based line, its kind, and the message
    as tolvaret-cli check prints it after FILE:LINE:."""

    @property
    def line(self) -> int: ...
    @property
    def kind(self) -> FindingKind: ...
    @property
    def message(self) -> str: ...
    @property
    def is_note(self) -> bool:
        """True for a note, which is shown but no fault."""

class WordList:
    """A word list: the lines of one word list file, indexed when the list is
    made and only read afterwards, so that one list may serve any number of
    threads at once. len() gives its number of lines."""

    @staticmethod
    def load(path: _PathName, directions: Iterable[Direction] | None = None) -> WordList:
        """Loads a word list file, made ready for `directions` (both by default).
        Raises FileOpenError when it cannot be opened or read."""
    @staticmethod
    def from_bytes(data: _BytesLike, directions: Iterable[Direction] | None = None) -> WordList:
        """A word list from the bytes of a word list file, in Windows-1252."""
    def __len__(self) -> int: ...
    def is_ready_for(self, direction: Direction) -> bool:
        """True when the list was made ready for `direction`."""

@overload
def translate(
    text: str,
    direction: Direction,
    word_list: WordList | None = None,
    two_pass: bool = False,
    *,
    as_typed: bool = False,
) -> str: ...
@overload
def translate(
    text: _BytesLike,
    direction: Direction,
    word_list: WordList | None = None,
    two_pass: bool = False,
    *,
    as_typed: bool = False,
) -> bytes: ...
@overload
def normalise(text: str) -> str: ...
@overload
def normalise(text: _BytesLike) -> bytes: ...
def translate_stream(
    source: BinaryIO,
    target: BinaryIO | None,
    direction: Direction,
    word_list: WordList | None = None,
    *,
    two_pass: bool = False,
    encoding: Literal["utf-8", "windows-1252"] = "utf-8",
    normalised: bool = False,
    as_typed: bool = False,
) -> list[WordCount]:
    """Translates the binary file object `source` into `target`, as
    tolvaret-cli translate does a file; returns the unknown words, counted.
    Raises ValueError for `as_typed` with `two_pass` or `normalised`."""

@overload
def unknown_words(text: str, direction: Direction, word_list: WordList | None = None) -> list[WordCount]: ...
@overload
def unknown_words(text: _BytesLike, direction: Direction, word_list: WordList | None = None) -> list[WordCount]: ...
def find_word_list(direction: Direction) -> Path:
    """The direction's word list file from the first folder of the search that
    holds it. Raises FileNotFoundError when none does."""

def own_word_list_file(direction: Direction) -> Path | None:
    """The file of the user's own words for the direction, read after the list
    the search finds, whether it is there or not; None without a folder for it."""

def check_word_list(data: _BytesLike, direction: Direction | None = None) -> list[Finding]:
    """The checker's findings on the bytes of a word list file."""
