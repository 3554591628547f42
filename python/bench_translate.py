#!/usr/bin/python3
"""The Python module's translate() against tolvaret-cli translate on the same
10 MB of Lapine text and the same word list, in one run, both held to one core.
Prints the best of several runs of each, and their ratio:

    /usr/bin/python3 python/bench_translate.py [--build BUILD_DIR] [--megabytes N] [--runs N]

The tool's time is its whole run on the file (start, list, reading, writing to a
pipe); the module's is translate() on the text as a str with the list loaded, and
again with the list's load and the file's reading counted in.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parent.parent


def best_of(runs, work):
    """The shortest time of `runs` runs of `work`, and its last result."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = work()
        times.append(time.perf_counter() - start)
    return min(times), result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(SOURCE / "build"))
    parser.add_argument("--megabytes", type=float, default=10)
    parser.add_argument("--runs", type=int, default=7)
    options = parser.parse_args()
    build = pathlib.Path(options.build).resolve()
    sys.path.insert(0, str(build / "python"))
    import tolvaret

    # One core for this process and the tool it starts.
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    word_list = SOURCE / "data" / "lapeng.tvr"
    sample = " ".join(path.read_text(encoding="utf-8") for path in sorted((SOURCE / "examples").glob("*.lap.txt")))
    size = int(options.megabytes * 1_000_000)
    text = (sample * (size // len(sample) + 1))[:size]
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as file:
        file.write(text)
        file.flush()
        command = [str(build / "cli" / "tolvaret-cli"), "translate", "-d", "lapine-to-english", "-w", str(word_list),
                   file.name]
        tool, printed = best_of(options.runs, lambda: subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout)
        lapine = tolvaret.WordList.load(word_list)
        direction = tolvaret.Direction.LAPINE_TO_ENGLISH
        module, translated = best_of(options.runs, lambda: tolvaret.translate(text, direction, lapine))

        def whole_run():
            words = tolvaret.WordList.load(word_list)
            return tolvaret.translate(pathlib.Path(file.name).read_text(encoding="utf-8"), direction, words)

        whole, _ = best_of(options.runs, whole_run)
    assert (translated + "\n").encode("utf-8") == printed, "the module and the tool differ"
    print(f"{len(text.encode('utf-8')) / 1e6:.1f} MB of Lapine, {options.runs} runs each, best time, one core")
    print(f"tolvaret-cli translate (whole run):          {tool * 1000:8.1f} ms")
    print(f"tolvaret.translate()                         {module * 1000:8.1f} ms  {module / tool:5.2f} x the tool")
    print(f"tolvaret.translate() with loading and reading {whole * 1000:7.1f} ms  {whole / tool:5.2f} x the tool")


if __name__ == "__main__":
    main()
