"""One WordList serves several threads at once, and a translation lets other
threads run while it works."""

import io
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import tolvaret
from conftest import SOURCE

LAPINE = tolvaret.Direction.LAPINE_TO_ENGLISH
ENGLISH = tolvaret.Direction.ENGLISH_TO_LAPINE


def texts():
    """Texts of both languages, of many lengths."""
    examples = [path.read_text(encoding="utf-8") for path in sorted((SOURCE / "examples").glob("*.txt"))]
    return [(text * repeat, ENGLISH if ".en." in str(path) else LAPINE)
            for path, text in zip(sorted((SOURCE / "examples").glob("*.txt")), examples)
            for repeat in (1, 7, 300)]


def work(word_list, text, direction):
    """Everything one thread asks of the shared list."""
    stream_target = io.BytesIO()
    unknown = tolvaret.translate_stream(io.BytesIO(text.encode()), stream_target, direction, word_list)
    return (tolvaret.translate(text, direction, word_list, two_pass=True),
            tolvaret.translate(text, direction, word_list, as_typed=True),
            tolvaret.translate(text.encode(), direction, word_list),
            tolvaret.unknown_words(text, direction, word_list),
            stream_target.getvalue(), unknown)


def test_threads_sharing_one_list_get_what_one_thread_gets():
    # One list made ready for both directions, shared by every thread.
    shared = tolvaret.WordList.from_bytes((SOURCE / "data" / "lapeng.tvr").read_bytes() +
                                          (SOURCE / "data" / "englap.tvr").read_bytes())
    cases = texts() * 4
    alone = [work(shared, text, direction) for text, direction in cases]
    with ThreadPoolExecutor(max_workers=8) as pool:
        together = list(pool.map(lambda case: work(shared, *case), cases))
    assert together == alone


def test_other_threads_run_while_a_translation_works(word_lists):
    # Long enough to take well over the interpreter's switch interval.
    text = (SOURCE / "examples" / "hrududil.lap.txt").read_text(encoding="utf-8") * 600_000
    started, finished = threading.Event(), threading.Event()
    ticks = []

    def tick():
        started.wait()
        while not finished.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        started.set()
        begin = time.monotonic()
        tolvaret.translate(text, LAPINE, word_lists[LAPINE])
        end = time.monotonic()
    finally:
        finished.set()
        ticker.join()
    # Had the translation kept the GIL, the ticker could not have run in the
    # middle of it.
    middle = [t for t in ticks if begin + (end - begin) / 3 < t < end - (end - begin) / 3]
    assert end - begin > 0.05, "the text translates too quickly to tell"
    assert middle, f"no tick in the middle of a {end - begin:.2f} s translation"
