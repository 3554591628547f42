#!/usr/bin/python3
"""The browser page in headless Chromium, compared byte for byte with tolvaret-cli.

Serves the built page on a free port, drives Debian's chromium with chromedriver,
and checks: no console error; typed text, "Translate!" and Ctrl+Enter; a table of
cases and generated cases against `tolvaret-cli translate` (translation and
normalised text), and again with the text kept as typed against `--as-typed`; a
word list chosen through the file picker, and the files it refuses or warns of;
words added and saved as a file, which the tool then reads as its user's own; the
hint for the other direction and its button; the remembered choices; axe-core's audit in the light and the dark scheme, the translation box's
name and the status line as a screen reader hears them; the page after the server
has gone. Prints the lowest contrast measured, the module's and the folder's
size and the time to translate 1 MB, and saves screenshots at desktop and phone
width.

Usage: browser_test.py --site DIR --cli TOLVARET_CLI --source REPO --out DIR
"""

import argparse
import functools
import http.server
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
LISTS = ["englap.tvr", "lapeng.tvr"]  # by direction
GENERATED_CASES = 300
AS_TYPED_CASES = 150
SEED = 13


class Site:
    """The page's folder served over HTTP on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder):
        class QuietHandler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ["--headless=new", "--window-size=1280,900", f"--user-data-dir={profile}",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-first-run", "--no-default-browser-check", "--disable-quic", "--disable-gpu",
                 "--disable-dev-shm-usage"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)


class Cli:
    """tolvaret-cli translate on a text, as bytes of UTF-8 without its line end."""

    def __init__(self, path, data):
        self.path = path
        self.data = data

    def run(self, text, direction, two_pass, word_list=None, normalised=False, as_typed=False):
        args = [self.path, "translate", "--direction", str(direction),
                "--word-list", str(word_list or self.data / LISTS[direction])]
        args += ["--two-pass"] if two_pass else []
        args += ["--normalised"] if normalised else []
        args += ["--as-typed"] if as_typed else []
        out = subprocess.run(args, input=text.encode("utf-8"), capture_output=True, check=True).stdout
        if as_typed:
            return out  # the text as typed ends as the input ends
        assert out.endswith(b"\n"), out
        return out[:-1]

    def searched(self, args, text, data_home):
        """tolvaret-cli as its user runs it, without --word-list: in a folder that
        holds the shipped lists, with `data_home` as XDG_DATA_HOME."""
        with tempfile.TemporaryDirectory(prefix="tolvaret-cli-") as folder:
            for name in LISTS:
                shutil.copy(self.data / name, folder)
            environment = dict(os.environ, HOME=folder, XDG_DATA_HOME=str(data_home),
                               XDG_DATA_DIRS=f"{folder}/none")
            return subprocess.run([self.path, *args], input=text.encode("utf-8"), capture_output=True,
                                  cwd=folder, env=environment)

    def median_milliseconds(self, text, direction, runs):
        """The median wall time of `runs` translations of `text`, process start included."""
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            self.run(text, direction, False)
            times.append((time.perf_counter() - start) * 1000)
        return statistics.median(times)

    def unknown(self, text, direction, word_list=None):
        """tolvaret-cli unknown: a line of count, tab and word for each word."""
        args = [self.path, "unknown", "--direction", str(direction),
                "--word-list", str(word_list or self.data / LISTS[direction])]
        run = subprocess.run(args, input=text.encode("utf-8"), capture_output=True)
        assert run.returncode in (0, 1), run
        return run.stdout


class Page:
    """The page in the browser, driven through its controls."""

    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def open(self):
        self.driver.get(self.url)
        self.wait_ready()

    def reload(self):
        self.driver.refresh()
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))

    def element(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def value(self, css):
        return self.driver.execute_script("return document.querySelector(arguments[0]).value", css)

    def list_name(self):
        return self.element("#word-list-name").text

    def wait_list(self, name):
        WebDriverWait(self.driver, 10).until(lambda d: self.list_name() == name)

    def choose(self, direction, list_name=None):
        radio = self.element(f"input[name=direction][value='{direction}']")
        if not radio.is_selected():
            radio.click()
        self.wait_list(list_name or f"{LISTS[direction]} (built in)")

    def set_two_pass(self, on):
        self.set_box("#two-pass", on)

    def set_as_typed(self, on):
        self.set_box("#as-typed", on)

    def set_box(self, css, on):
        box = self.element(css)
        if box.is_selected() != on:
            box.click()

    def status(self):
        return self.element("#status").get_attribute("textContent")

    def wait_status(self, start):
        """The status line once it starts with `start`, or as it stands after 5 seconds."""
        try:
            WebDriverWait(self.driver, 5).until(lambda d: self.status().startswith(start))
        except TimeoutException:
            pass
        return self.status()

    def choose_file(self, path):
        """Picks `path` with "Use my own word list…"."""
        self.driver.execute_script("document.getElementById('status').textContent = ''")
        self.element("#own-word-list").send_keys(str(path))

    def translate(self, text):
        """Puts `text` into the source box and presses "Translate!"; gives the
        source box (the normalised text), the translation box, and the list of
        words without an entry (while it is open) as lines of count, tab and word."""
        return self.driver.execute_async_script("""
            const [text, done] = arguments;
            const [source, translation] = [document.getElementById("source"), document.getElementById("translation")];
            source.value = text;
            document.getElementById("unknown").open = true;
            translate(true).then(() => {
              const unknown = [...document.querySelectorAll("#unknown-words li:not(.more)")].map((item) =>
                  `${item.querySelector(".count")?.textContent.slice(1) ?? 1}\t${item.firstChild.textContent}\n`);
              done([source.value, translation.value, unknown.join("")]);
            });""", text)

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


class Checks:
    """Counts and reports the checks."""

    def __init__(self):
        self.passed = 0
        self.failures = []

    def equal(self, what, got, expected):
        if got == expected:
            self.passed += 1
        else:
            self.failures.append(f"{what}:\n    page {got!r}\n    cli  {expected!r}")

    def true(self, what, condition):
        self.equal(what, bool(condition), True)

    def page_as_cli(self, page, cli, what, text, direction, two_pass, word_list=None, as_typed=False):
        source, translation, unknown = page.translate(text)
        self.equal(f"{what}: unknown words", unknown.encode("utf-8"), cli.unknown(text, direction, word_list))
        if as_typed:
            # The text box keeps the text with its line ends as LF, as a browser's
            # text box holds them; the tool lays out the same text.
            self.equal(f"{what}: the source box kept as typed", source,
                       text.replace("\r\n", "\n").replace("\r", "\n"))
            self.equal(f"{what}: translation as typed", translation.encode("utf-8"),
                       cli.run(source, direction, False, word_list, as_typed=True))
            return
        self.equal(f"{what}: translation", translation.encode("utf-8"),
                   cli.run(text, direction, two_pass, word_list))
        self.equal(f"{what}: normalised text", source.encode("utf-8"),
                   cli.run(text, direction, two_pass, word_list, normalised=True))


def table_of_cases(source):
    """(name, direction, two-pass, text): the examples, the affix forms, two-pass
    phrases, and accented and unmappable characters."""
    cases = []
    for path in sorted((source / "examples").glob("*.txt")):
        direction = 0 if path.name.endswith(".en.txt") else 1
        cases.append((path.name, direction, False, path.read_text(encoding="utf-8")))
    cases += [
        ("must show", 1, False, "hlessi silflay ni-frith."),
        ("English affix forms", 0, False,
         "sleeping hopping digging stones trees clouds heirs walked stopped darkness quickly stone's stones'"),
        ("English forms of the shipped words", 0, False,
         "rabbits rabbit's rabbits' foxes grazing eaten running hopped quietly softness"),
        ("Lapine affix forms", 1, False, "hlessil hlessialt frithil hrududil owslail pfeffalt koil"),
        ("two-pass English output", 1, True, "hlessi silflay. ~you ~be ~no ~must ~hop ~him/it ~alone"),
        ("two-pass table rows", 1, True,
         "~I/AND ~BE ~HE/IT ~BE ~SHE ~BE ~WE ~BE ~THEY ~BE ~RABBIT ~CHIEF ~WAS ~GO ~WERE ~SAY ~FASTS"),
        ("two-pass on Lapine output", 0, True, "you be rabbit chief was go"),
        ("one pass keeps the phrases", 1, False, "~you ~be ~was ~go"),
        ("accented letters", 0, False, "Émile's café É é naïve Ünder señor"),
        ("unmappable characters", 0, False, "rabbit\U0001F407fox 兎 λόγος €uro “quoted” — dash"),
        ("Windows-1252 signs", 1, False, "hlessi€frith ‚ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ • – ˜ ™ š › œ ž Ÿ"),
        ("a byte-order mark", 1, False, "\ufeffhlessi silflay"),
        ("a byte-order mark inside", 1, False, "hlessi \ufeffsilflay"),
        ("line ends and tabs", 0, False, "rabbit\r\nfox\n\nhello\tthere\r\r end \n"),
        ("quotes and punctuation", 0, False, '"rabbit," ""fox"" "!" ;:?, e.g. ~Oslo ~ a~b -'),
        ("unknown words counted", 1, False, "zorp Zorp blick, zorp ~zorp café\u00a0café \"zorp\" hlessi's"),
        ("empty text", 0, False, ""),
        ("only spaces", 1, False, "   "),
        ("a NUL character", 0, False, "rabbit\x00fox"),
    ]
    return cases


def word_pool(data):
    words = []
    for name in LISTS:
        for line in (data / name).read_bytes().decode("cp1252").splitlines():
            key = line[:20].strip()
            if key:
                words.append(key)
    return words


def generated_case(rng, words):
    """A text of words from the shipped lists with endings, capitals, quotes,
    punctuation, pass-through marks and characters of every kind between them."""
    endings = ["", "", "", "s", "ing", "ed", "ness", "ly", "'s", "s'", "il", "alt", "es"]
    odd = ["é", "É", "ï", "ñ", "ü", "€", "—", "“", "”", "\U0001F407", "兎", "λ", "\ufeff", "#", "(", ")",
           "/", "&", "0", "7", "-", "'", "~", "\t", "\n", "\r\n", "é\u0301"]
    separators = [" ", " ", " ", "  ", "\n", "\t", ", ", ". ", "; ", "! ", "? ", ": "]
    parts = []
    for _ in range(rng.randint(0, 14)):
        word = rng.choice(words) + rng.choice(endings)
        roll = rng.random()
        if roll < 0.15:
            word = word.upper()
        elif roll < 0.3:
            word = word.capitalize()
        if rng.random() < 0.1:
            word = "~" + word
        if rng.random() < 0.15:
            word = '"' + word + rng.choice(['"', '",', '"!', '.'])
        if rng.random() < 0.2:
            cut = rng.randint(0, len(word))
            word = word[:cut] + rng.choice(odd) + word[cut:]
        parts.append(word + rng.choice(separators))
    return "".join(parts)


def user_word_list(folder):
    """A word list file of the user's, in Windows-1252, with every kind of line end,
    the stock phrases of the second pass, and a NUL after which nothing loads."""
    lines = [
        (b"hlessi", b"wanderer"),
        (b"caf\xe9", b"\x80uro \x81\x9f"),
        (b"ni", b"you"), (b"ta", b"be"), (b"ro", b"no"), (b"mu", b"must"),
        (b"ho", b"hop"), (b"hi", b"him/it"), (b"al", b"alone"), (b"pelka", b"stone"),
    ]
    body = b""
    for number, (key, value) in enumerate(lines):
        body += key.ljust(20) + value + [b"\r\n", b"\n", b"\r"][number % 3]
    body += b"\x00" + b"silflay".ljust(20) + b"never loaded\r\n"
    path = folder / "my-words.tvr"
    path.write_bytes(body)
    return path


def as_typed(page, cli, source, checks):
    """The table of cases and generated ones with the text kept as typed, against
    `tolvaret-cli translate --as-typed`; two-pass is off while it is on."""
    page.choose(0)
    page.set_two_pass(True)
    page.set_as_typed(True)
    checks.true("as typed: two-pass is off", not page.element("#two-pass").is_enabled())
    page.set_as_typed(False)
    page.set_two_pass(False)
    page.set_as_typed(True)
    checks.page_as_cli(page, cli, "as typed: the must-show", "The cat and THE FOX.\n~Hazel ran.\n", 0, False,
                       as_typed=True)
    checks.equal("as typed: the must-show's bytes", page.value("#translation"), "U pfeffa and U HOMBA.\nHazel ran.\n")
    for name, direction, two_pass, text in table_of_cases(source):
        if not two_pass:
            page.choose(direction)
            checks.page_as_cli(page, cli, f"as typed: {name}", text, direction, False, as_typed=True)
    rng = random.Random(SEED + 1)
    words = word_pool(source / "data")
    for number in range(AS_TYPED_CASES):
        direction = rng.randint(0, 1)
        page.choose(direction)
        checks.page_as_cli(page, cli, f"as typed: generated case {number}", generated_case(rng, words), direction,
                           False, as_typed=True)
    print(f"{AS_TYPED_CASES} generated cases kept as typed (seed {SEED + 1}) compared with tolvaret-cli --as-typed")
    page.set_as_typed(False)


def cli_refusal(cli, key, value):
    """What `tolvaret-cli add-word` says of a key and value it refuses, without its
    name and its pointer to the help."""
    run = subprocess.run([cli.path, "add-word", "-d", "0", key, value], capture_output=True, text=True,
                         env=dict(os.environ, XDG_DATA_HOME="/nonexistent"))
    assert run.returncode == 2, run
    return run.stderr.splitlines()[0].removeprefix("tolvaret-cli: ")


def own_words(page, cli, out, checks):
    """Words added through "Add a word", one of them one click from the words
    without an entry; refused as the tool refuses them; saved as a file that the
    tool reads as its user's own, with the same translations; kept over a reload,
    then forgotten."""
    driver = page.driver
    saved = out / "downloads"
    shutil.rmtree(saved, ignore_errors=True)
    saved.mkdir()
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(saved)})
    page.choose(0)
    text = "Zorp and blick, zorp! Narn? ~zorp"
    page.translate(text)
    page.element("#unknown-words button[aria-label='Add zorp']").click()
    checks.equal("Add a word: the word chosen", page.value("#add-key"), "zorp")
    checks.true("Add a word: the rendering next", driver.switch_to.active_element == page.element("#add-value"))
    page.element("#add-value").send_keys("hlessi", Keys.ENTER)
    checks.equal("Add a word: added", page.wait_status("Added"), "Added \u201czorp\u201d for English to Lapine.")
    page.element("#add-key").send_keys(" Blick ")
    page.element("#add-value").send_keys("Frith rah", Keys.ENTER)
    page.wait_status("Added \u201cBlick")
    for key, value in [("two words", "x"), ("abcdefghijklmnopqrstu", "x"), ("x", "\u5154"), ("e.g", "x")]:
        page.element("#add-key").clear()
        page.element("#add-key").send_keys(key)
        page.element("#add-value").clear()
        page.element("#add-value").send_keys(value, Keys.ENTER)
        expected = cli_refusal(cli, key, value)
        checks.equal(f"Add a word refuses [{key}] [{value}]", page.wait_status(expected[:10]), expected)
    checks.equal("Add a word: the count", page.element("#own-count").text,
                 "Your own words from English to Lapine: 2, kept in this browser.")

    page.element("#save-own").click()
    own = saved / "englap.own.tvr"
    WebDriverWait(driver, 10).until(lambda d: own.exists() and own.stat().st_size > 0)
    checks.equal("saved words", own.read_bytes(), b"zorp".ljust(20) + b"hlessi\r\n" + b"blick".ljust(20) + b"Frith rah\r\n")
    data_home = out / "data-home"
    shutil.rmtree(data_home, ignore_errors=True)
    (data_home / "tolvaret").mkdir(parents=True)
    shutil.copy(own, data_home / "tolvaret")
    for kept in [False, True]:
        page.set_as_typed(kept)
        source, translation, _ = page.translate(text)
        tool = cli.searched(["translate", "-d", "0"] + (["--as-typed"] if kept else []), source if kept else text,
                            data_home)
        checks.equal(f"own words, as typed {kept}: the tool reads them as the page does", translation.encode(),
                     tool.stdout if kept else tool.stdout[:-1])
    page.set_as_typed(False)

    page.reload()
    page.choose(0)
    checks.true("own words kept over a reload", page.translate("zorp")[1].startswith("HLESSI"))
    page.element("#forget-own").click()
    driver.switch_to.alert.accept()
    checks.equal("own words forgotten", page.wait_status("Your own"), "Your own words from English to Lapine are forgotten.")
    checks.equal("own words forgotten: the translation", page.translate("zorp")[1].encode(), cli.run("zorp", 0, False))


def picker_refusals(page, cli, out, checks):
    """Files the picker refuses, saying why, with the list kept; and a list for the
    other direction, used with a warning."""
    page.choose(1)
    files = [
        ("tab-separated.txt", b"hlessi\twanderer\r\nfrith\tsun\r\n",
         "it is tab-separated, but a word list puts each word in columns 1 to 20 and its rendering from column 21"
         " on, padded with spaces (tolvaret-cli make-word-list writes one from such a file)"),
        ("empty.tvr", b"", "it is empty"),
        ("picture.png", bytes(range(256)) * 4, "it is not text: it holds NUL bytes or other control characters"),
    ]
    for name, body, reason in files:
        path = out / name
        path.write_bytes(body)
        page.choose_file(path)
        checks.equal(f"picker refuses {name}", page.wait_status(name), f"{name} is not used as a word list: {reason}.")
        checks.equal(f"picker refuses {name}: the list kept", page.list_name(), "lapeng.tvr (built in)")
    other = out / "my-lapine.tvr"
    shutil.copy(cli.data / LISTS[1], other)
    page.choose(0)
    page.choose_file(other)
    page.wait_list("my-lapine.tvr (your own)")
    warning = page.wait_status("my-lapine.tvr looks")
    checks.true(f"picker warns of a list for the other direction: {warning}",
                warning.startswith("my-lapine.tvr looks like a list for Lapine to English: the built-in Lapine to"
                                   " English list knows ") and warning.endswith("It is used for English to Lapine, as chosen."))
    checks.page_as_cli(page, cli, "a list for the other direction, as chosen", "hlessi frith rabbit", 0, False, other)
    page.element("#built-in-list").click()
    page.wait_list("englap.tvr (built in)")


def direction_hint(page, cli, out, checks):
    """A text in the other direction's language: the page hints, as the tool does,
    and its button switches the direction."""
    page.choose(0)
    text = "hlessi silflay owsla"
    page.translate(text)
    checks.true("hint shown", page.element("#hint").is_displayed())
    checks.equal("hint", page.element("#hint-text").text,
                 "Most of these words have no entry from English to Lapine, but the Lapine to English list knows 3 of the 3.")
    tool = cli.searched(["translate", "-d", "0"], text, out / "no-data-home")
    checks.true(f"the tool hints too: {tool.stderr!r}", b"try --direction lapine-to-english" in tool.stderr)
    page.element("#hint-switch").click()
    page.wait_list(f"{LISTS[1]} (built in)")
    WebDriverWait(page.driver, 5).until(lambda d: not page.element("#hint").is_displayed())
    checks.equal("hint: the direction switched, the text translated", page.value("#translation").encode(),
                 cli.run(page.value("#source"), 1, False))
    page.choose(0)
    page.translate("The rabbits were grazing.")
    checks.true("no hint for a text of the chosen direction", not page.element("#hint").is_displayed())


def translation_time(page, cli, source, checks):
    """Translates 1 MB of English text in the page; gives the median time of the
    click on "Translate!" and of the engine call alone, in milliseconds."""
    sample = " ".join(p.read_text(encoding="utf-8") for p in sorted((source / "examples").glob("*.en.txt")))
    text = (sample + " ") * (2**20 // (len(sample) + 1) + 1)
    text = text.encode("utf-8")[:2**20].decode("utf-8", "ignore")
    page.choose(0)
    page.set_two_pass(False)
    times = page.driver.execute_async_script("""
        const [text, runs, done] = arguments;
        const source = document.getElementById("source");
        (async () => {
          const clicks = [], calls = [];
          for (let run = 0; run < runs; ++run) {
            source.value = text;
            const start = performance.now();
            await translate(true);
            clicks.push(performance.now() - start);
            const callStart = performance.now();
            engine.translate(text, 0, false);
            calls.push(performance.now() - callStart);
          }
          done([clicks, calls]);
        })();""", text, 5)
    checks.equal("1 MB: translation", page.value("#translation").encode("utf-8"), cli.run(text, 0, False))
    page.translate("")
    return (len(text.encode("utf-8")), statistics.median(times[0]), statistics.median(times[1]),
            cli.median_milliseconds(text, 0, 5))


def folder_size(site):
    return sum(path.stat().st_size for path in site.rglob("*") if path.is_file())


def live_translation(page, text, expected):
    """Types `text` into the empty source box and gives the translation that
    follows without "Translate!", once it is `expected` or after 5 seconds (a slow
    typist's pause may show the translation of a part first)."""
    page.element("#clear").click()
    page.element("#source").send_keys(text)
    try:
        WebDriverWait(page.driver, 5).until(lambda d: page.value("#translation") == expected)
    except TimeoutException:
        pass
    return page.value("#translation")


def screenshots(page, out):
    page.driver.save_screenshot(str(out / "desktop.png"))
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    page.driver.save_screenshot(str(out / "phone.png"))
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def axe_core_script(given):
    """axe-core's script: `given`, or the one npm installed for all users."""
    if given is None:
        root = subprocess.run(["npm", "root", "--global"], capture_output=True, text=True, check=True).stdout
        given = Path(root.strip()) / "axe-core" / "axe.min.js"
    return given.read_text(encoding="utf-8")


def relative_luminance(css_colour):
    """WCAG's relative luminance of a computed colour "rgb(r, g, b)"."""
    channels = [int(part) / 255 for part in css_colour[css_colour.index("(") + 1:-1].split(",")[:3]]
    linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def audit(page, axe, what, checks):
    """Runs axe-core on the page as it stands: no violation, and no text whose
    contrast it could not decide. Gives the lowest contrast it measured."""
    page.driver.execute_script(axe)
    results = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document).then(
            (results) => done({violations: results.violations, incomplete: results.incomplete,
                               passes: results.passes}),
            (error) => done({error: String(error)}));""")
    checks.equal(f"axe-core, {what}: it ran", results.get("error"), None)
    checks.equal(f"axe-core, {what}: violations",
                 [(rule["id"], [node["target"] for node in rule["nodes"]]) for rule in results["violations"]], [])
    undecided = [rule for rule in results["incomplete"] if rule["id"].startswith("color-contrast")]
    checks.equal(f"axe-core, {what}: undecided contrast",
                 [(node["target"], node["any"][0]["message"]) for rule in undecided for node in rule["nodes"]], [])
    ratios = [check["data"]["contrastRatio"] for rule in results["passes"] if rule["id"] == "color-contrast"
              for node in rule["nodes"] for check in node["any"] if check.get("data", {}).get("contrastRatio")]
    return min(ratios, default=None)


def accessibility(page, axe, checks):
    """The page in the light and the dark scheme, audited by axe-core at start, in
    use and with the About box open; the dark scheme is dark; the translation box
    is named; the status line tells of each translation and forgets stale notes."""
    driver = page.driver
    for scheme in ["light", "dark"]:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        page.open()
        background = driver.execute_script("return getComputedStyle(document.body).backgroundColor")
        luminance = relative_luminance(background)
        checks.true(f"{scheme} scheme: body background {background}, luminance {luminance:.3f}",
                    luminance < 0.2 if scheme == "dark" else luminance > 0.5)
        lowest = [audit(page, axe, f"{scheme}, at start", checks)]
        page.choose(1)
        page.translate("hlessi zorp silflay")
        driver.execute_script("document.getElementById('unknown').open = true")
        lowest.append(audit(page, axe, f"{scheme}, in use", checks))
        page.element("#about").click()
        lowest.append(audit(page, axe, f"{scheme}, About box", checks))
        page.element("#about-box button").click()
        measured = [ratio for ratio in lowest if ratio is not None]
        print(f"{scheme} scheme: body background luminance {luminance:.3f}; lowest text contrast axe-core"
              f" measured {min(measured):.2f}:1")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    document = driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
    box = driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": document, "selector": "#translation"})
    named = driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {"nodeId": box["nodeId"],
                                                                     "fetchRelatives": False})["nodes"][0]
    checks.equal("the translation box to a screen reader", (named["role"]["value"], named["name"]["value"]),
                 ("textbox", "Translation"))

    status = lambda: page.element("#status").get_attribute("textContent")
    page.element("#clear").click()
    words = len(page.translate("hlessi silflay ni-frith.")[1].split())
    checks.equal("status after a translation", status(), f"Translation ready: {words} words.")
    page.translate("hlessi silflay ni-frith.")
    checks.equal("status after the same translation again, told apart", status(),
                 f"Translation ready: {words} words.\u00a0")
    page.translate("zorp")
    checks.equal("status after a one-word translation", status(), "Translation ready: 1 word.")
    page.element("#copy").click()
    WebDriverWait(driver, 5).until(lambda d: status() == "Translation copied.")
    page.element("#clear").click()
    checks.equal("status after Clear Text", status(), "")
    page.element("#copy").click()
    WebDriverWait(driver, 5).until(lambda d: status() == "Translation copied.")
    page.element("#source").send_keys("frith")
    checks.equal("status while typing", status(), "")
    WebDriverWait(driver, 5).until(lambda d: status() != "")
    checks.equal("status after the translation while typing", status(), "Translation ready: 1 word.")
    page.element("#clear").click()


def too_large(page, cli, out, checks):
    """A text and a word list beyond what the page takes: each is refused with the
    window's message, the boxes and the list stay as they were, and the page goes
    on translating."""
    page.choose(1)
    checks.page_as_cli(page, cli, "before the large inputs", "hlessi silflay", 1, False)
    before = page.value("#translation")
    page.driver.execute_script("""
        const pasted = new DataTransfer();
        pasted.setData("text/plain", "hlessi ".repeat(15 * 2 ** 20));
        document.getElementById("source").dispatchEvent(
            new ClipboardEvent("paste", {clipboardData: pasted, bubbles: true, cancelable: true}));""")
    WebDriverWait(page.driver, 30).until(lambda d: page.element("#status").text != "")
    checks.equal("100 MB pasted: message", page.element("#status").text, "Not enough memory to paste the text.")
    checks.equal("100 MB pasted: the text kept", page.value("#source"), "hlessi silflay ")
    checks.equal("100 MB pasted: the translation kept", page.value("#translation"), before)
    page.driver.execute_script("document.getElementById('source').value = 'hlessi '.repeat(5 * 2 ** 20);")
    page.element("#translate").click()
    WebDriverWait(page.driver, 30).until(lambda d: page.element("#status").text != "")
    checks.equal("35 MB typed in: message", page.element("#status").text, "Not enough memory to translate the text.")
    checks.equal("35 MB typed in: the translation kept", page.value("#translation"), before)
    page.element("#clear").click()
    sparse = out / "800-megabytes.tvr"
    with open(sparse, "wb") as file:
        file.truncate(800 * 2 ** 20)
    try:
        page.element("#own-word-list").send_keys(str(sparse))
        WebDriverWait(page.driver, 30).until(lambda d: page.element("#status").text != "")
        checks.equal("800 MB list: message", page.element("#status").text,
                     "Not enough memory to load 800-megabytes.tvr.")
        checks.equal("800 MB list: the list kept", page.list_name(), "lapeng.tvr (built in)")
    finally:
        sparse.unlink()
    checks.page_as_cli(page, cli, "after the large inputs", "hlessi silflay ni-frith.", 1, False)
    # Longer than a slice, with a character beyond U+FFFF across the first cut.
    sliced = "x" * (2 ** 20 - 1) + "\U0001F407 hlessi " + "silflay frith " * 120000
    normalised, translation, _ = page.translate(sliced)
    checks.equal("a text of three slices: translation", translation.encode("utf-8"), cli.run(sliced, 1, False))
    checks.equal("a text of three slices: normalised text", normalised.encode("utf-8"),
                 cli.run(sliced, 1, False, normalised=True))
    page.element("#clear").click()
    checks.equal("console errors after the large inputs", page.console_errors(), [])


def missing_word_list(page, cli, out, folder, checks):
    """A word list the server does not have: the page says so as the window does
    and goes on with the list it had."""
    broken = out / "without-lapeng"
    shutil.rmtree(broken, ignore_errors=True)
    shutil.copytree(folder, broken)
    (broken / LISTS[1]).unlink()
    site = Site(broken)
    try:
        page = Page(page.driver, site.url)
        page.open()
        page.choose(0)
        page.element("input[name=direction][value='1']").click()
        WebDriverWait(page.driver, 10).until(lambda d: page.element("#status").text != "")
        checks.equal("missing word list: message", page.element("#status").text, "Cannot open file lapeng.tvr.")
        checks.equal("missing word list: the list kept", page.list_name(), "englap.tvr (built in)")
        checks.page_as_cli(page, cli, "missing word list: the old list in the new direction",
                           "hlessi rabbits grazing", 1, False, cli.data / LISTS[0])
    finally:
        site.stop()


def run(args, driver, site, checks):
    cli = Cli(args.cli, args.source / "data")
    page = Page(driver, site.url)
    page.open()
    checks.equal("console errors after loading", page.console_errors(), [])
    checks.true("the text boxes wait for a direction", not page.element("#source").is_enabled())

    # Typed by keys, then "Translate!" and Ctrl+Enter.
    page.choose(1)
    source = page.element("#source")
    source.send_keys("hlessi silflay ni-frith.")
    page.element("#translate").click()
    translation = page.value("#translation")
    print(f"hlessi silflay ni-frith. -> {translation}")
    checks.equal("typed text", translation.encode("utf-8"), cli.run("hlessi silflay ni-frith.", 1, False))
    checks.equal("the source box shows the normalised text", page.value("#source"), "hlessi silflay ni-frith. ")
    page.element("#clear").click()
    checks.equal("Clear Text", [page.value("#source"), page.value("#translation")], ["", ""])
    source.send_keys("Frith hlessil!")
    source.send_keys(Keys.CONTROL, Keys.ENTER)
    checks.equal("Ctrl+Enter", page.value("#translation").encode("utf-8"), cli.run("Frith hlessil!", 1, False))
    page.element("#clear").click()
    source.send_keys("zorp frith zorp", Keys.CONTROL, Keys.ENTER)
    page.element("#unknown-summary").click()
    WebDriverWait(driver, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#unknown-words li"))
    checks.equal("words without an entry, opened",
                 [page.element("#unknown-summary").text, page.element("#unknown-words").text],
                 ["Words without an entry: 1 (2 times in all)", "zorp ×2"])

    for name, direction, two_pass, text in table_of_cases(args.source):
        page.choose(direction)
        page.set_two_pass(two_pass)
        checks.page_as_cli(page, cli, name, text, direction, two_pass)

    rng = random.Random(SEED)
    words = word_pool(args.source / "data")
    for number in range(GENERATED_CASES):
        direction, two_pass = rng.randint(0, 1), rng.random() < 0.3
        page.choose(direction)
        page.set_two_pass(two_pass)
        checks.page_as_cli(page, cli, f"generated case {number}", generated_case(rng, words), direction, two_pass)
    print(f"{GENERATED_CASES} generated cases (seed {SEED}) compared with tolvaret-cli")

    # A word list of the user's, through the file picker.
    own = user_word_list(args.out)
    page.choose(1)
    page.element("#own-word-list").send_keys(str(own))
    page.wait_list("my-words.tvr (your own)")
    for two_pass in [False, True]:
        page.set_two_pass(two_pass)
        checks.page_as_cli(page, cli, f"own word list, two-pass {two_pass}",
                           "Hlessi café ni ta ro mu ho hi al pelkail silflay", 1, two_pass, own)
    checks.true("own word list used", page.translate("hlessi")[1].startswith("WANDERER"))
    page.element("#built-in-list").click()
    page.wait_list("lapeng.tvr (built in)")
    picker_refusals(page, cli, args.out, checks)

    page.set_two_pass(False)
    as_typed(page, cli, args.source, checks)
    own_words(page, cli, args.out, checks)
    direction_hint(page, cli, args.out, checks)

    # The choices are remembered.
    page.choose(1)
    page.set_two_pass(True)
    page.set_as_typed(True)
    page.reload()
    checks.true("direction remembered", page.element("input[name=direction][value='1']").is_selected())
    checks.true("two-pass remembered", page.element("#two-pass").is_selected())
    checks.true("keeping the text as typed remembered", page.element("#as-typed").is_selected())
    page.set_as_typed(False)
    page.set_two_pass(False)

    page.element("#about").click()
    caption, text = driver.execute_script(
        "return [document.getElementById('about-caption').textContent, document.getElementById('about-text').textContent]")
    lines = text.split("\n")
    checks.equal("About caption", caption, "About Tolvaret")
    checks.true("About text of six lines ending with the program's name",
                len(lines) == 6 and lines[1] == lines[4] == "" and lines[5] == page.element("h1").text)
    driver.find_element(By.CSS_SELECTOR, "#about-box button").click()

    accessibility(page, axe_core_script(args.axe), checks)
    size, click_ms, call_ms, native_ms = translation_time(page, cli, args.source, checks)
    page.choose(1)
    typed = 'Hlessi silflay ni-Frith. Frith silflay; "narn flayrah," yonil and u owsla.'
    expected = cli.run(typed, 1, False)
    checks.equal("translation while typing", live_translation(page, typed, expected.decode()).encode(), expected)
    checks.equal("source box left as typed", page.value("#source"), typed)
    screenshots(page, args.out)
    page.element("#copy").click()
    try:
        WebDriverWait(driver, 5).until(lambda d: page.element("#status").text == "Translation copied.")
    except TimeoutException:
        pass
    checks.equal("Copy", page.element("#status").text, "Translation copied.")
    checks.equal("console errors while in use", page.console_errors(), [])

    # With the server gone, the page comes back from the service worker's cache.
    driver.execute_async_script(
        "navigator.serviceWorker.ready.then(() => arguments[arguments.length - 1]())")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))
    site.stop()
    try:
        urllib.request.urlopen(site.url, timeout=2)
        checks.true("the server has stopped", False)
    except (urllib.error.URLError, OSError):
        pass
    page.reload()
    for direction in [1, 0]:
        page.choose(direction)
        checks.page_as_cli(page, cli, f"offline, direction {direction}",
                           "hlessi silflay ni-frith. The rabbits were grazing.", direction, False)
    checks.equal("console errors offline", page.console_errors(), [])

    too_large(page, cli, args.out, checks)
    missing_word_list(page, cli, args.out, args.site, checks)

    wasm = (args.site / "tolvaret.wasm").stat().st_size
    print(f"module tolvaret.wasm: {wasm} bytes ({wasm / 1024:.1f} KB)")
    print(f"folder {args.site.name}/: {folder_size(args.site)} bytes ({folder_size(args.site) / 1024:.1f} KB)")
    print(f"{size} bytes of text translated in the page: {click_ms:.1f} ms from \"Translate!\" to both boxes"
          f" filled, {call_ms:.1f} ms in the engine call; tolvaret-cli translate on the same text"
          f" {native_ms:.1f} ms, process start included; the engine call {call_ms / native_ms:.2f}x that"
          f" (medians of 5)")
    print(f"screenshots: {args.out / 'desktop.png'}, {args.out / 'phone.png'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--axe", type=Path, help="axe-core's axe.min.js (by default the one npm installed globally)")
    args = parser.parse_args()
    args.site, args.source, args.out = args.site.resolve(), args.source.resolve(), args.out.resolve()
    args.out.mkdir(parents=True, exist_ok=True)

    checks = Checks()
    site = Site(args.site)
    with tempfile.TemporaryDirectory(prefix="tolvaret-chromium-") as profile:
        driver = start_browser(profile)
        try:
            run(args, driver, site, checks)
        finally:
            driver.quit()
            if site.thread.is_alive():
                site.stop()
    for failure in checks.failures[:20]:
        print("FAIL", failure)
    print(f"{checks.passed} passed, {len(checks.failures)} failed")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
