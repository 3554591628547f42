"""Errors as tolvaret-cli reports them, and the word list search as it makes it,
the user's own words with it."""

import errno
import io
import os
import pathlib
import shutil
import sys

import pytest

import tolvaret
from conftest import CLI, WORD_LIST_FILES, cli_output, cli_unknown, run_cli

LAPINE = tolvaret.Direction.LAPINE_TO_ENGLISH
ENGLISH = tolvaret.Direction.ENGLISH_TO_LAPINE


def cli_message(word_list, cwd):
    """What tolvaret-cli says about a word list it cannot open, without its name."""
    done = run_cli("translate", "-d", "1", "-w", word_list, stdin=b"hlessi", cwd=cwd)
    assert done.returncode == 1
    message = done.stderr.decode("utf-8")
    assert message.startswith("tolvaret-cli: ") and message.endswith("\n")
    return message[len("tolvaret-cli: "):-1]


def unopenable(folder):
    """Names of word lists that cannot be opened, each with the errno it gives."""
    (folder / "a folder.tvr").mkdir()
    os.mkfifo(folder / "pipe.tvr")
    (folder / "unreadable.tvr").write_bytes(b"")
    (folder / "unreadable.tvr").chmod(0)
    cases = [("missing.tvr", errno.ENOENT), ("a folder.tvr", errno.EISDIR), ("pipe.tvr", None),
             ("no/such/folder.tvr", errno.ENOENT), ("line\nend\x1b.tvr", errno.ENOENT),
             (os.fsdecode(b"bad\xffbyte.tvr"), errno.ENOENT)]
    if os.geteuid() != 0:
        cases.append(("unreadable.tvr", errno.EACCES))
    return cases


def test_a_list_that_cannot_be_opened_raises_the_tools_message(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    for name, number in unopenable(tmp_path):
        with pytest.raises(tolvaret.FileOpenError) as raised:
            tolvaret.WordList.load(name)
        error = raised.value
        assert isinstance(error, OSError)
        assert str(error) == error.message == cli_message(os.fsencode(name), tmp_path), name
        assert error.errno == number and error.filename == name
        # The search's list fails the same way.
        with pytest.raises(tolvaret.FileOpenError):
            tolvaret.WordList.load(pathlib.Path(name))


def test_a_folder_in_place_of_the_searched_list_raises_the_tools_message(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "lapeng.tvr").mkdir()
    with pytest.raises(tolvaret.FileOpenError) as raised:
        tolvaret.translate("hlessi", LAPINE)
    done = run_cli("translate", "-d", "1", stdin=b"hlessi", cwd=tmp_path)
    assert done.stderr.decode("utf-8") == f"tolvaret-cli: {raised.value}\n"


def test_the_search_finds_the_list_the_tool_finds(tmp_path, monkeypatch):
    here, data_home, elsewhere = tmp_path / "here", tmp_path / "data", tmp_path / "elsewhere"
    for folder in (here, data_home / "tolvaret", elsewhere):
        folder.mkdir(parents=True)
    # A list of one's own says something the shipped one does not.
    own = WORD_LIST_FILES[LAPINE].read_bytes() + b"hlessi              my own rabbit\n"
    (data_home / "tolvaret" / "lapeng.tvr").write_bytes(own)
    shutil.copy(WORD_LIST_FILES[LAPINE], here / "lapeng.tvr")
    monkeypatch.setenv("XDG_DATA_HOME", str(data_home))
    for cwd, found, hlessi in [(here, pathlib.Path("lapeng.tvr"), "STRAY RABBIT"),
                               (elsewhere, data_home / "tolvaret" / "lapeng.tvr", "MY OWN RABBIT")]:
        monkeypatch.chdir(cwd)
        assert tolvaret.find_word_list(LAPINE) == found
        expected = cli_output("translate", "-d", "1", stdin=b"hlessi silflay", cwd=cwd)
        assert (tolvaret.translate("hlessi silflay", LAPINE) + "\n").encode() == expected
        assert expected.startswith(hlessi.encode())


def test_no_list_found_is_a_file_not_found_error_when_the_tool_finds_none(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path))
    monkeypatch.setenv("XDG_DATA_DIRS", str(tmp_path))
    done = run_cli("translate", "-d", "0", stdin=b"hello", cwd=tmp_path)
    if done.returncode == 0:
        # The lists are installed where the build installs them: both find them there.
        assert tolvaret.find_word_list(tolvaret.Direction.ENGLISH_TO_LAPINE).is_absolute()
        return
    with pytest.raises(FileNotFoundError) as raised:
        tolvaret.find_word_list(tolvaret.Direction.ENGLISH_TO_LAPINE)
    # Each searches the same folders but for the one beside its own program.
    ours = searched_folders(str(raised.value))
    theirs = searched_folders(done.stderr.decode("utf-8").removesuffix("; name one with --word-list.\n"))
    beside_python = os.path.normpath(pathlib.Path(os.path.realpath(sys.executable)).parent / "../share/tolvaret")
    beside_cli = os.path.normpath(pathlib.Path(CLI).parent / "../share/tolvaret")
    assert [f for f in ours if f != beside_python] == [f for f in theirs if f != beside_cli]
    assert ours[:2] == [".", str(tmp_path / "tolvaret")]


# The user's own words for a direction (None: no file of them), a text, and what
# its translation shows.
OWN_WORDS = {
    "a word the list lacks": (LAPINE, b"zorrok              own word\r\n", "hlessi zorrok", b"STRAY RABBIT OWN WORD"),
    "a word the list has": (ENGLISH, b"cat                 own cat\n", "the cat ran", b"U OWN CAT"),
    "a last line without its line end": (LAPINE, b"hlessi              own stray", "hlessi zorrok", b"OWN STRAY"),
    "no file of one's own": (LAPINE, None, "hlessi zorrok", b"STRAY RABBIT >ZORROK<"),
}


@pytest.fixture
def found_here(tmp_path, monkeypatch):
    """A folder of one's own in tmp_path/data, and the shipped lists in the
    current folder, tmp_path, where the search finds them."""
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path / "data"))
    monkeypatch.chdir(tmp_path)
    for path in WORD_LIST_FILES.values():
        shutil.copy(path, tmp_path)
    return tmp_path


@pytest.mark.parametrize("case", OWN_WORDS)
def test_without_a_list_the_users_own_words_are_read_as_the_tool_reads_them(found_here, case):
    direction, own, text, shown = OWN_WORDS[case]
    if own is not None:
        own_file = tolvaret.own_word_list_file(direction)
        own_file.parent.mkdir(parents=True)
        own_file.write_bytes(own)
    expected = cli_output("translate", "-d", str(int(direction)), stdin=text.encode())
    assert expected.startswith(shown)
    assert (tolvaret.translate(text, direction) + "\n").encode() == expected
    target = io.BytesIO()
    unknown = tolvaret.translate_stream(io.BytesIO(text.encode()), target, direction)
    assert target.getvalue() + b"\n" == expected
    assert [tuple(word) for word in unknown] == cli_unknown(text.encode(), direction, "utf-8", searched=True)
    assert [tuple(word) for word in tolvaret.unknown_words(text, direction)] == \
        cli_unknown(text.encode(), direction, "utf-8", searched=True)


def test_own_words_that_cannot_be_read_raise_the_tools_message(found_here):
    tolvaret.own_word_list_file(LAPINE).mkdir(parents=True)
    done = run_cli("translate", "-d", "1", stdin=b"hlessi")
    assert done.returncode == 1
    for call in (lambda: tolvaret.translate("hlessi", LAPINE), lambda: tolvaret.unknown_words("hlessi", LAPINE),
                 lambda: tolvaret.translate_stream(io.BytesIO(b"hlessi"), None, LAPINE)):
        with pytest.raises(tolvaret.FileOpenError) as raised:
            call()
        assert done.stderr.decode("utf-8") == f"tolvaret-cli: {raised.value}\n"


# Environments for the user's folder: XDG_DATA_HOME and HOME (None: unset).
OWN_FOLDER_ENVIRONMENTS = {
    "XDG_DATA_HOME": ("{tmp}/data", "{tmp}/home"),
    "HOME alone": (None, "{tmp}/home"),
    "a relative XDG_DATA_HOME": ("data", "{tmp}/home"),
    "no absolute folder": ("data", "home"),
}


@pytest.mark.parametrize("environment", OWN_FOLDER_ENVIRONMENTS)
def test_the_own_word_list_file_is_the_one_the_tool_adds_words_to(tmp_path, monkeypatch, environment):
    monkeypatch.chdir(tmp_path)
    for name, value in zip(("XDG_DATA_HOME", "HOME"), OWN_FOLDER_ENVIRONMENTS[environment]):
        if value is None:
            monkeypatch.delenv(name, raising=False)
        else:
            monkeypatch.setenv(name, value.format(tmp=tmp_path))
    for direction in tolvaret.Direction:
        done = run_cli("add-word", "-d", str(int(direction)), "zorrok", "own word")
        own_file = tolvaret.own_word_list_file(direction)
        if done.returncode != 0:
            assert own_file is None, done.stderr
            continue
        assert own_file.is_absolute()
        assert own_file.read_bytes().startswith(b"zorrok              own word")


def searched_folders(message):
    """The folders a "Cannot find" message lists, in order."""
    return message.split(" in any of ", 1)[1].split(", ")


@pytest.mark.parametrize("direction,error", [(2, ValueError), (-1, ValueError), ("lapine", TypeError),
                                             (None, TypeError), (True, TypeError), (1.0, TypeError)])
def test_only_the_two_directions_translate(word_lists, direction, error):
    with pytest.raises(error):
        tolvaret.translate("hlessi", direction, word_lists[LAPINE])


def test_plain_integers_name_the_directions(word_lists):
    assert tolvaret.translate("hlessi", 1, word_lists[LAPINE]) == "STRAY RABBIT "
    assert tolvaret.Direction(1) is LAPINE


def test_a_list_made_for_one_direction_refuses_the_other():
    english_only = tolvaret.WordList.from_bytes(WORD_LIST_FILES[0].read_bytes(), [tolvaret.Direction.ENGLISH_TO_LAPINE])
    assert english_only.is_ready_for(tolvaret.Direction.ENGLISH_TO_LAPINE)
    assert not english_only.is_ready_for(LAPINE)
    with pytest.raises(ValueError):
        tolvaret.translate("hlessi", LAPINE, english_only)
    assert len(english_only) == len(WORD_LIST_FILES[0].read_bytes().splitlines())


def test_wrong_arguments_are_type_and_value_errors(tmp_path, word_lists):
    text_file = tmp_path / "text.txt"
    text_file.write_text("hlessi")
    with open(text_file, encoding="utf-8") as text_mode, pytest.raises(TypeError):
        tolvaret.translate_stream(text_mode, None, LAPINE, word_lists[LAPINE])
    with open(text_file, "rb") as source, pytest.raises(ValueError):
        tolvaret.translate_stream(source, None, LAPINE, word_lists[LAPINE], encoding="latin-1")
    with pytest.raises(TypeError):
        tolvaret.translate(42, LAPINE, word_lists[LAPINE])
    with pytest.raises(TypeError):
        tolvaret.check_word_list("a str is no word list file")
    with pytest.raises(TypeError):
        tolvaret.WordList()


# Layouts that cannot go together, refused before a word is read.
REFUSED_LAYOUTS = {
    "translate kept as typed in two passes": (
        lambda word_list: tolvaret.translate("hlessi", LAPINE, word_list, True, as_typed=True), "two-pass"),
    "a stream kept as typed in two passes": (
        lambda word_list: tolvaret.translate_stream(io.BytesIO(b"hlessi"), io.BytesIO(), LAPINE, word_list,
                                                    two_pass=True, as_typed=True), "two-pass"),
    "a stream normalised and kept as typed": (
        lambda word_list: tolvaret.translate_stream(io.BytesIO(b"hlessi"), io.BytesIO(), LAPINE, word_list,
                                                    normalised=True, as_typed=True), "normalised"),
}


@pytest.mark.parametrize("case", REFUSED_LAYOUTS)
def test_layouts_that_cannot_go_together_are_value_errors(word_lists, case):
    call, reason = REFUSED_LAYOUTS[case]
    with pytest.raises(ValueError, match=reason):
        call(word_lists[LAPINE])


def test_a_failing_target_stops_the_stream(word_lists):
    class Full:
        def write(self, data):
            raise OSError(errno.ENOSPC, "No space left on device")

    with pytest.raises(OSError, match="No space left"):
        tolvaret.translate_stream(io.BytesIO(b"hlessi"), Full(), LAPINE, word_lists[LAPINE])
