"""The module gives what tolvaret-cli gives, byte for byte: translations of str
(UTF-8) and bytes (Windows-1252), both directions, one pass, two and kept as
typed, on a table of cases and on generated texts; streams read in pieces of
any size; the normalised text; the unknown words; the checker's findings."""

import io
import itertools
import random

import pytest

import tolvaret
from conftest import SOURCE, WORD_LIST_FILES, cli_output, cli_unknown, direction_argument

DIRECTIONS = list(tolvaret.Direction)

# Texts as str; each is also translated as its UTF-8 bytes read as Windows-1252.
TEXT_CASES = {
    "empty": "",
    "one word": "hlessi",
    "a sentence": "Hlessi silflay hraka.",
    "byte-order mark": "\ufeffhlessi silflay",
    "byte-order mark not at the start": "hlessi \ufeffsilflay",
    "line ends": "hlessi\r\nsilflay\nhraka\rfrith\n\r",
    "quotes and punctuation": '"Hlessi!" he said, "frith," ~Oslo e.g. ""elil"" - ; :',
    "accents": "naïve café Éclair ÉÉ élil Frith-rah",
    "outside Windows-1252": "the rabbit 🐇 ran 中文 and ĸ",
    "stock phrases": "you be was go were say rabbit chief fasts I/AND BE",
    "escaped byte": "hlessi\udcffsilflay",
    "lone surrogate": "hlessi\ud800silflay \udfff",
    "tilde": "~ ~~ a~b ~hlessi",
}
# Windows-1252 bytes that no str above gives.
BYTES_CASES = {
    "Windows-1252 letters": b"caf\xe9 na\xefve \xc9clair \xe9lil",
    "undefined and control bytes": b"hlessi\x81\x8d\x8f\x90\x9d\x00silflay\x7f\x1a",
    "byte-order mark stays": b"\xef\xbb\xbfhlessi",
}


def example_texts():
    return {path.name: path.read_text(encoding="utf-8") for path in sorted((SOURCE / "examples").glob("*.txt"))}


ALL_TEXTS = {**TEXT_CASES, **example_texts()}


# How a translation is laid out: the module's keywords and the tool's options.
LAYOUTS = {
    "one pass": ({}, []),
    "two passes": ({"two_pass": True}, ["--two-pass"]),
    "as typed": ({"as_typed": True}, ["--as-typed"]),
}


def cli_translate(data, direction, encoding, options=()):
    args = ["translate", "-d", direction_argument(direction), "-w", WORD_LIST_FILES[direction], "-e", encoding]
    return cli_output(*args, *options, stdin=data)


def printed(translation, keywords):
    """What the tool prints for the bytes of a translation made with `keywords`:
    them and a line end, but text kept as typed ends as its input does."""
    return translation if keywords.get("as_typed") else translation + b"\n"


def cli_bytes(text):
    """The bytes a str stands for: its UTF-8, a surrogate that escapes a byte (as
    os.fsdecode makes them) as that byte, any other lone surrogate as its UTF-8 form."""
    return b"".join(c.encode("utf-8", "surrogateescape" if 0xDC80 <= ord(c) <= 0xDCFF else "surrogatepass")
                    for c in text)


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("direction", DIRECTIONS, ids=lambda d: d.name)
@pytest.mark.parametrize("name", sorted(ALL_TEXTS))
def test_str_translates_as_the_tool_reads_utf8(word_lists, name, direction, layout):
    keywords, options = LAYOUTS[layout]
    text = ALL_TEXTS[name]
    got = tolvaret.translate(text, direction, word_lists[direction], **keywords)
    assert isinstance(got, str)
    # Kept as typed, a lone surrogate comes back as it went in.
    assert printed(cli_bytes(got), keywords) == cli_translate(cli_bytes(text), direction, "utf-8", options)


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("direction", DIRECTIONS, ids=lambda d: d.name)
@pytest.mark.parametrize("name", sorted(TEXT_CASES) + sorted(BYTES_CASES))
def test_bytes_translate_as_the_tool_reads_windows_1252(word_lists, name, direction, layout):
    keywords, options = LAYOUTS[layout]
    data = BYTES_CASES[name] if name in BYTES_CASES else cli_bytes(TEXT_CASES[name])
    for given in (data, bytearray(data), memoryview(data)):
        got = tolvaret.translate(given, direction, word_lists[direction], **keywords)
        assert isinstance(got, bytes)
        assert printed(got, keywords) == cli_translate(data, direction, "windows-1252", options)


def generated_texts(count, seed, with_line_ends):
    """Texts of words from both lists, their affixed forms and case, quotes,
    punctuation, tildes, accents and characters that separate words."""
    rng = random.Random(seed)
    keys = [line[:20].strip() for path in WORD_LIST_FILES.values()
            for line in path.read_text(encoding="cp1252").splitlines()]
    pieces = keys + ["s", "il", "alt", "ing", "ed", "'s", "ness", "ly", '"', "!", "?", ".", ",", ";", ":",
                     "-", "'", "~", "é", "É", "ï", "🐇", "\t", "  ", "(", "x", "A", "1"]
    separators = [" ", " ", " ", "", "\t"] + (["\n", "\r\n", "\r"] if with_line_ends else [])
    texts = []
    for _ in range(count):
        words = []
        for _ in range(rng.randrange(0, 12)):
            word = "".join(rng.choice(pieces) for _ in range(rng.randrange(1, 4)))
            words.append(word.upper() if rng.random() < 0.1 else word)
            words.append(rng.choice(separators))
        texts.append("".join(words))
    return texts


@pytest.mark.parametrize("encoding", ["utf-8", "windows-1252"])
@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("direction", DIRECTIONS, ids=lambda d: d.name)
def test_generated_lines_translate_as_the_tool_does(word_lists, direction, layout, encoding):
    # One run of the tool translates every line as a text of its own; the last
    # line is no empty one, which the line end before it would end.
    keywords, options = LAYOUTS[layout]
    seed = len(encoding) * 10 + int(direction) * len(LAYOUTS) + list(LAYOUTS).index(layout)
    texts = generated_texts(300, seed=seed, with_line_ends=False)
    texts.append("hlessi")
    inputs = [text.encode("utf-8") for text in texts]
    expected = cli_translate(b"\n".join(inputs), direction, encoding, [*options, "--lines"]).split(b"\n")
    assert len(expected) == len(texts) + 1
    for data, text, line in zip(inputs, texts, expected):
        if not text:
            # The tool keeps an empty line empty; the text "" itself translates.
            assert line == b""
            continue
        given = text if encoding == "utf-8" else data
        got = tolvaret.translate(given, direction, word_lists[direction], **keywords)
        assert (got.encode("utf-8") if encoding == "utf-8" else got) == line, text


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("direction", DIRECTIONS, ids=lambda d: d.name)
def test_generated_texts_with_line_ends_translate_as_the_tool_does(word_lists, direction, layout):
    keywords, options = LAYOUTS[layout]
    for text in generated_texts(40, seed=7 + int(direction), with_line_ends=True):
        got = tolvaret.translate(text, direction, word_lists[direction], **keywords)
        expected = cli_translate(text.encode("utf-8"), direction, "utf-8", options)
        assert printed(got.encode("utf-8"), keywords) == expected, text


class Trickle(io.RawIOBase):
    """A binary file that gives at most `size` bytes a read, as a pipe may."""

    def __init__(self, data, size):
        self.data, self.size, self.at = data, size, 0

    def readable(self):
        return True

    def readinto(self, buffer):
        piece = self.data[self.at:self.at + min(self.size, len(buffer))]
        buffer[:len(piece)] = piece
        self.at += len(piece)
        return len(piece)


STREAM_TEXTS = [TEXT_CASES["line ends"], ALL_TEXTS["hrududil.lap.txt"] * 20, ALL_TEXTS["enemies.en.txt"] * 20,
                TEXT_CASES["byte-order mark"] * 3, TEXT_CASES["outside Windows-1252"] * 20]


# What a stream writes: the module's keywords and the tool's options.
STREAM_OUTPUTS = {
    "translation": LAYOUTS["two passes"],
    "normalised": ({"two_pass": True, "normalised": True}, ["--two-pass", "--normalised"]),
    "as typed": LAYOUTS["as typed"],
}


@pytest.mark.parametrize("output", STREAM_OUTPUTS)
@pytest.mark.parametrize("encoding", ["utf-8", "windows-1252"])
@pytest.mark.parametrize("direction", DIRECTIONS, ids=lambda d: d.name)
def test_streams_read_in_any_pieces_give_the_tools_output(word_lists, direction, encoding, output):
    keywords, options = STREAM_OUTPUTS[output]
    for text, size in itertools.product(STREAM_TEXTS, [1, 7, 4096, 1 << 20]):
        data = text.encode("utf-8")
        target = io.BytesIO()
        unknown = tolvaret.translate_stream(Trickle(data, size), target, direction, word_lists[direction],
                                            encoding=encoding, **keywords)
        expected = cli_translate(data, direction, encoding, options)
        assert printed(target.getvalue(), keywords) == expected, (text[:40], size)
        assert [tuple(word) for word in unknown] == cli_unknown(data, direction, encoding)


class ShortWriter(io.RawIOBase):
    """A binary file that takes at most 5 bytes a write, as a raw file may."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, data):
        self.data += bytes(data[:5])
        return min(5, len(data))


def test_a_stream_writes_all_to_a_target_that_takes_little_at_a_time(word_lists):
    direction = tolvaret.Direction.LAPINE_TO_ENGLISH
    data = ALL_TEXTS["hrududil.lap.txt"].encode("utf-8") * 100
    target = ShortWriter()
    tolvaret.translate_stream(io.BytesIO(data), target, direction, word_lists[direction])
    assert bytes(target.data) + b"\n" == cli_translate(data, direction, "utf-8")


def test_a_stream_without_target_only_counts(word_lists):
    direction = tolvaret.Direction.ENGLISH_TO_LAPINE
    data = ALL_TEXTS["noon.en.txt"].encode("utf-8")
    unknown = tolvaret.translate_stream(io.BytesIO(data), None, direction, word_lists[direction])
    assert [(w.word, w.occurrences) for w in unknown] == cli_unknown(data, direction, "utf-8")


@pytest.mark.parametrize("direction", DIRECTIONS, ids=lambda d: d.name)
def test_unknown_words_are_the_tools(word_lists, direction):
    for text in [*ALL_TEXTS.values(), *generated_texts(30, seed=3, with_line_ends=True)]:
        data = cli_bytes(text)
        assert [tuple(w) for w in tolvaret.unknown_words(text, direction, word_lists[direction])] == \
            cli_unknown(data, direction, "utf-8")
        assert [tuple(w) for w in tolvaret.unknown_words(data, direction, word_lists[direction])] == \
            cli_unknown(data, direction, "windows-1252")


@pytest.mark.parametrize("name", sorted(TEXT_CASES))
def test_normalised_text_is_the_tools(name):
    text = TEXT_CASES[name]
    expected = cli_output("translate", "-d", "0", "-w", WORD_LIST_FILES[0], "--normalised", stdin=cli_bytes(text))
    assert (tolvaret.normalise(text) + "\n").encode("utf-8") == expected
    expected = cli_output("translate", "-d", "0", "-w", WORD_LIST_FILES[0], "--normalised", "-e", "windows-1252",
                          stdin=cli_bytes(text))
    assert tolvaret.normalise(cli_bytes(text)) + b"\n" == expected


CHECKED_FILES = [
    ("data/englap.tvr", tolvaret.Direction.ENGLISH_TO_LAPINE),
    ("data/lapeng.tvr", tolvaret.Direction.LAPINE_TO_ENGLISH),
    ("tests/fixtures/must_show.tvr", None),
    ("tests/fixtures/named/lapeng.tvr", tolvaret.Direction.LAPINE_TO_ENGLISH),
    ("tests/fixtures/notes_only/lapeng.tvr", tolvaret.Direction.LAPINE_TO_ENGLISH),
]


@pytest.mark.parametrize("name,direction", CHECKED_FILES)
def test_findings_are_the_tools(name, direction):
    path = SOURCE / name
    findings = tolvaret.check_word_list(path.read_bytes(), direction)
    done = cli_output("check", *(["-d", str(int(direction))] if direction is not None else []), "-",
                      stdin=path.read_bytes(), statuses=(0, 1))
    expected = [line.split(":", 2)[2].strip() for line in done.decode("utf-8").splitlines()
                if line.startswith("(standard input):") and line.split(":")[1].isdigit()]
    assert [f"{'note: ' if f.is_note else ''}{f.message}" for f in findings] == expected
    assert [f.line for f in findings] == [int(line.split(":")[1]) for line in done.decode("utf-8").splitlines()
                                          if line.startswith("(standard input):") and line.split(":")[1].isdigit()]
    assert all(isinstance(f.kind, tolvaret.FindingKind) and f.is_note == (f.kind.name == "SHORT_LAPINE_KEY")
               for f in findings)


def test_a_control_character_in_a_value_is_its_own_kind():
    line = b"cat".ljust(20) + b"pf\x1beffa"
    findings = tolvaret.check_word_list(line + b"\r\n", tolvaret.Direction.ENGLISH_TO_LAPINE)
    assert [(f.line, f.kind) for f in findings] == [(1, tolvaret.FindingKind.CONTROL_IN_VALUE)]
