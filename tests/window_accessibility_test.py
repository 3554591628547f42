#!/usr/bin/python3
"""The window as a screen reader finds it over AT-SPI, read with pyatspi.

Starts the program with Qt's accessibility on, in a folder with englap.tvr and no
lapeng.tvr, and checks what a screen reader relies on: the text boxes named after
their labels, a radio's action choosing the direction, the two-pass item as a
checkable item with its mark, no unnamed empty element, and the polite
announcements of a finished translation and of an error box. Run it on a private
D-Bus session, which starts a private accessibility bus (with_accessibility_bus.sh),
under an X server.

Usage: window_accessibility_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20  # seconds for the program to do what it was asked


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def word_list_line(key, value):
    return f"{key:<20}{value:<20}\r\n".encode("cp1252")


def pump(seconds):
    """Takes in the events that arrive within `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_until(condition, what):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        pump(0.1)
    fail(f"waited {TIMEOUT} s for {what}")


def states(node):
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda node: node.getRoleName() == role and node.name == name)


def do_action(node, name):
    actions = node.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if name not in names:
        fail(f"{node.getRoleName()} \"{node.name}\" has no action {name}, only {names}")
    actions.doAction(names.index(name))


def check_names(app):
    for name in ("Source text", "Translation"):
        box = find(app, "text", name)
        if box is None:
            fail(f"no text entry named \"{name}\"")
        labels = [relation.getTarget(0) for relation in box.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if [(label.getRoleName(), label.name) for label in labels] != [("label", name)]:
            fail(f"\"{name}\" is labelled by {[(label.getRoleName(), label.name) for label in labels]}")
    print("text entries named \"Source text\" and \"Translation\" by their labels")


def check_radio_action(app):
    translate = find(app, "push button", "Translate!")
    if "enabled" in states(translate):
        fail("Translate! is enabled before a direction is chosen")
    do_action(find(app, "radio button", "English to Lapine"), "Toggle")
    wait_until(lambda: "enabled" in states(translate), "Translate! to be enabled after the radio's action")
    print("the radio's action chose the direction: Translate! is enabled")


def check_two_pass_item(app):
    item = pyatspi.findDescendant(app, lambda node: node.name == "Two-pass (slower)")
    role = item.getRoleName()
    if role not in ("check menu item", "check box") or item.parent.getRoleName() != "popup menu":
        fail(f"the two-pass item is a {role} in a {item.parent.getRoleName()}")
    for expected in (True, False):
        do_action(item, "Toggle")
        wait_until(lambda: ("checked" in states(item)) == expected, f"the two-pass mark to be {expected}")
    print(f"the two-pass item is a {role} in its menu, and its action turns the mark over")


def check_no_unnamed_empty_element(app):
    def text_box_part(node):
        # The viewport and scroll bars Qt makes inside every text box.
        while node is not None:
            if node.getRoleName() == "text":
                return True
            node = node.parent
        return False

    unnamed = [node for node in pyatspi.findAllDescendants(app, lambda node: True)
               if node.name == "" and node.childCount == 0 and node.getRoleName() != "separator"
               and not text_box_part(node)]
    if unnamed:
        fail(f"unnamed empty elements: {[node.getRoleName() for node in unnamed]}")
    if find(app, "separator", "") is None:
        fail("the line under the menu bar is no separator")
    print("no unnamed empty element; the line under the menu bar is a separator")


def check_announcements(app, announcements):
    source = find(app, "text", "Source text")
    source.queryEditableText().setTextContents("sun many moon")
    do_action(find(app, "push button", "Translate!"), "Press")
    wait_until(lambda: announcements, "the translation to be announced")
    translation = find(app, "text", "Translation").queryText()
    shown = translation.getText(0, translation.characterCount)
    if shown != "FRITH HRAIR >MOON< ":
        fail(f"the translation box shows {shown!r}")
    expected = [("Translation ready: 3 words.", 1, "Translation")]
    if announcements != expected:
        fail(f"announced {announcements}, expected {expected}")
    print(f"announced politely: {announcements[0][0]}")

    announcements.clear()
    do_action(find(app, "radio button", "Lapine to English"), "Toggle")
    wait_until(lambda: announcements, "the error box to be announced")
    if [text for text, politeness, _ in announcements if politeness == 1] != ["Cannot open file lapeng.tvr."]:
        fail(f"announced {announcements} for the error box")
    box = wait_until(lambda: pyatspi.findDescendant(app, lambda node: node.getRoleName() == "alert"), "the error box")
    do_action(find(box, "push button", "OK"), "Press")
    wait_until(lambda: pyatspi.findDescendant(app, lambda node: node.getRoleName() == "alert") is None,
               "the error box to close")
    print(f"announced politely: {announcements[0][0]}, and the box closed")


def main():
    program = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "englap.tvr"), "wb") as file:
            file.write(word_list_line("sun", "Frith") + word_list_line("many", "hrair"))
        environment = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           HOME=folder, XDG_DATA_HOME=folder, XDG_DATA_DIRS=folder)
        window = subprocess.Popen([program], cwd=folder, env=environment)
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            app = wait_until(lambda: next((app for app in desktop if app is not None and app.name == "Tolvaret"
                                           and app.childCount > 0), None), "the window on the accessibility bus")
            announcements = []
            pyatspi.Registry.registerEventListener(
                lambda event: announcements.append((event.any_data, event.detail1, event.source.name)),
                "object:announcement")
            check_names(app)
            check_radio_action(app)
            check_two_pass_item(app)
            check_no_unnamed_empty_element(app)
            check_announcements(app, announcements)
            do_action(pyatspi.findDescendant(app, lambda node: node.name == "Exit"), "Press")
            status = window.wait(TIMEOUT)
            if status != 0:
                fail(f"the program ended with status {status}")
        finally:
            if window.poll() is None:
                window.kill()
                window.wait()


if __name__ == "__main__":
    main()
