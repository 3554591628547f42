"""What the tests of the tolvaret module share: the tolvaret-cli they compare it
with, the shipped word lists, and a way to run the tool."""

import os
import pathlib
import subprocess

import pytest

import tolvaret

SOURCE = pathlib.Path(os.environ["TOLVARET_SOURCE"])
CLI = os.environ["TOLVARET_CLI"]
WORD_LIST_FILES = {
    tolvaret.Direction.ENGLISH_TO_LAPINE: SOURCE / "data" / "englap.tvr",
    tolvaret.Direction.LAPINE_TO_ENGLISH: SOURCE / "data" / "lapeng.tvr",
}


def run_cli(*args, stdin=b"", cwd=None, env=None):
    """tolvaret-cli with `args`, `stdin` on its standard input."""
    words = [arg if isinstance(arg, (bytes, os.PathLike)) else str(arg) for arg in args]
    return subprocess.run([CLI, *words], input=stdin, capture_output=True, cwd=cwd, env=env)


def cli_output(*args, stdin=b"", cwd=None, statuses=(0,)):
    """The standard output of a tolvaret-cli run that must succeed: end with one
    of `statuses` (unknown and check end with 1 when they report something)."""
    done = run_cli(*args, stdin=stdin, cwd=cwd)
    assert done.returncode in statuses, done.stderr
    return done.stdout


def cli_unknown(data, direction, encoding, *, searched=False):
    """tolvaret-cli unknown's list: (word, count) pairs, words decoded as printed,
    with the shipped list, or with `searched` the list the search finds and the
    user's own words."""
    word_list = [] if searched else ["-w", WORD_LIST_FILES[direction]]
    done = cli_output("unknown", "-d", direction_argument(direction), *word_list, "-e", encoding,
                      stdin=data, statuses=(0, 1))
    pairs = [line.split(b"\t", 1) for line in done.splitlines()]
    decode = (lambda w: w.decode("utf-8")) if encoding == "utf-8" else (lambda w: w)
    return [(decode(word), int(count)) for count, word in pairs]


def direction_argument(direction):
    return "english-to-lapine" if direction == tolvaret.Direction.ENGLISH_TO_LAPINE else "lapine-to-english"


@pytest.fixture(scope="session")
def word_lists():
    """The shipped lists, loaded once, by direction."""
    return {direction: tolvaret.WordList.load(path) for direction, path in WORD_LIST_FILES.items()}
