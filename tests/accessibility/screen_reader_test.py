#!/usr/bin/python3
"""What a screen reader hears from quorvatex.

Starts the program on its own X server (Xvfb) with a private D-Bus session and the
desktop's accessibility bus (at-spi-bus-launcher from at-spi2-core), announces a screen
reader on it as Orca does (the program must turn its accessibility on), then reads the
windows through AT-SPI as Orca does: their roles and names, the 288 fields and the three
buttons by name, the menu bar with its five menus and their items, the size choice, a
solve done through the editable-text and action interfaces alone with the status line
that names its answer, and the help window's text. Every process it starts is ended before it returns, and a
step that does not come within its time fails the test instead of hanging it.

Usage: screen_reader_test.py PROGRAM MAIN-WINDOW-CAPTION
"""

import ctypes
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

PROGRAM, MAIN_CAPTION = sys.argv[1], sys.argv[2]
HELP_CAPTION = 'Справка о программе "quorvatex" (кворватекс)'
SENTENCE = "Введите матрицу A,  столбец Y и нажмите эту кнопку"
BUTTONS = {
    SENTENCE + " " * 43 + SENTENCE + " " * 60 + SENTENCE,
    "Сайт автора и программы",
    "Справка о программе",
}
FIELDS = (
    [f"A [{r}][{c}]" for r in range(1, 17) for c in range(1, 17)]
    + [f"Y[{r}]" for r in range(1, 17)]
    + [f"X[{r}]" for r in range(1, 17)]
)
MENUS = ["Файл", "Правка", "Вид", "Решение", "Справка"]
STEP_SECONDS = 20
WHOLE_RUN_SECONDS = 240


class Timeout(Exception):
    pass


def on_alarm(signum, frame):
    raise Timeout(f"the whole run took more than {WHOLE_RUN_SECONDS} s")


def wait_for(what, probe, seconds=STEP_SECONDS):
    """Polls probe() until it returns something true; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except Exception:  # the tree changes under us while a window opens
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout(f"waited {seconds} s for {what}")
        time.sleep(0.1)


class Processes:
    """The processes this test starts, each in its own process group, so that ending
    one ends what it started too (the bus launcher's bus and registry)."""

    def __init__(self):
        self.started = []

    def start(self, argv, env, **options):
        process = subprocess.Popen(argv, env=env, start_new_session=True, **options)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(grace)
                    break
                except subprocess.TimeoutExpired:
                    continue
            # What the leader started may outlive it by a moment.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        # Orphans of the bus launcher come to this process (a subreaper): collect them.
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                if os.waitpid(-1, os.WNOHANG) == (0, 0):
                    time.sleep(0.05)
            except ChildProcessError:
                return
        raise Timeout("a process started by the test would not end")


def read_line(stream, what, seconds=STEP_SECONDS):
    ready, _, _ = select.select([stream], [], [], seconds)
    if not ready:
        raise Timeout(f"waited {seconds} s for {what}")
    return stream.readline().strip()


def start_desktop(processes, folder):
    """An X server, a D-Bus session and the accessibility bus: the environment for both
    the program and the reader."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": folder,
        "XDG_RUNTIME_DIR": folder,
        "LANG": "C.UTF-8",
    }
    x_server = processes.start(
        ["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1600x1200x24"],
        env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env["DISPLAY"] = ":" + read_line(x_server.stdout, "Xvfb's display number")

    session_bus = processes.start(
        ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
         f"--address=unix:path={folder}/bus"],
        env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(session_bus.stdout, "the session bus's address")

    processes.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], env=env, capture_output=True, timeout=5).returncode == 0)
    # The registry is started on demand on the accessibility bus. Bring it up and wait for
    # its answer before anything asks for the desktop: a first question that meets it
    # half started is answered with an empty desktop that is never filled again.
    a11y_address = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True, timeout=5).stdout.strip()
    wait_for("the accessibility registry", lambda: subprocess.run(
        ["dbus-send", f"--bus={a11y_address}", "--print-reply", "--dest=org.a11y.atspi.Registry",
         "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible.GetChildren"],
        env=env, capture_output=True, timeout=5).returncode == 0)
    # What Orca announces when it starts: programs turn their accessibility on for it.
    announced = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
         "string:ScreenReaderEnabled", "variant:boolean:true"],
        env=env, capture_output=True, timeout=5)
    if announced.returncode != 0:
        raise Timeout(f"the screen reader could not announce itself: {announced.stderr}")
    return env


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def run_checks(env, processes, pyatspi):
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    program_env = dict(env, LC_NUMERIC="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb")
    processes.start([PROGRAM], program_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in desktop if a is not None and a.name == "quorvatex"), None)

    def window(caption):
        app = application()
        return app and next((w for w in app if w is not None and w.name == caption), None)

    main = wait_for("the main window on the accessibility bus", lambda: window(MAIN_CAPTION))
    check(main.getRole() == pyatspi.ROLE_FRAME,
          f"the main window's role is {main.getRoleName()!r}, not frame")

    nodes = wait_for("the main window's controls",
                     lambda: [n for n in descendants(main)] if main.childCount else None)
    fields = {}
    for node in nodes:
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            check(node.name not in fields, f"two fields are named {node.name!r}")
            fields[node.name] = node
    check(set(fields) == set(FIELDS),
          f"{len(fields)} fields; unnamed or misnamed: {sorted(set(fields) ^ set(FIELDS))[:10]}")
    buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    check(set(buttons) == BUTTONS, f"the buttons are named {sorted(buttons)}")

    # The menu bar and its menus by name, the items of Файл among them; the size choice as a
    # combo box named by its label, showing the size.
    bars = [n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_BAR]
    check(len(bars) == 1, f"{len(bars)} menu bars")
    if bars:
        menus = [m for m in bars[0] if m is not None and m.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM)]
        check([m.name for m in menus] == MENUS, f"the menus are named {[m.name for m in menus]}")
        file_items = [i.name for m in menus[:1] for i in descendants(m) if i.getRole() == pyatspi.ROLE_MENU_ITEM]
        check(any(name.startswith("Открыть систему…") for name in file_items)
              and any(name.startswith("Выход") for name in file_items),
              f"the menu Файл holds {file_items}")
    # On this desktop a combo box is named by what it shows and labelled by a relation, as
    # Orca reads it: "Размер системы: combo box, 16".
    sizes = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    check([n.name for n in sizes] == ["16"], f"the combo boxes are named {[n.name for n in sizes]}")
    labels = [relation.getTarget(i).name for n in sizes[:1] for relation in n.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(relation.getNTargets())]
    check(labels == ["Размер системы:"], f"the size choice is labelled by {labels}")
    lines = [n for n in nodes if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    check(len(lines) == 1, f"{len(lines)} status bars")

    def press(button):
        actions = button.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check("Press" in names, f"{button.name[:20]!r} offers the actions {names}")
        actions.doAction(names.index("Press") if "Press" in names else 0)

    def text_of(node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    if {"A [1][1]", "Y[1]", "X[1]"} <= set(fields) and SENTENCE in " ".join(buttons):
        for name, typed in (("A [1][1]", "2"), ("Y[1]", "3")):
            check(fields[name].queryEditableText().setTextContents(typed),
                  f"{name} refused its text")
            check(text_of(fields[name]) == typed, f"{name} reads {text_of(fields[name])!r}")
        press(next(b for name, b in buttons.items() if name.startswith(SENTENCE)))
        try:
            wait_for("X[1] to read 1,50000000", lambda: text_of(fields["X[1]"]) == "1,50000000")
        except Timeout as error:
            failures.append(f"{error}; it reads {text_of(fields['X[1]'])!r}")
        if lines:
            try:
                wait_for("the status line to name the answer", lambda: lines[0].name == "Решение единственное.")
            except Timeout as error:
                failures.append(f"{error}; it is named {lines[0].name!r}")

    if "Справка о программе" in buttons:
        press(buttons["Справка о программе"])
        try:
            help_window = wait_for("the help window", lambda: window(HELP_CAPTION))
            check(help_window.getRole() == pyatspi.ROLE_FRAME,
                  f"the help window's role is {help_window.getRoleName()!r}, not frame")
            texts = [text_of(n) for n in descendants(help_window) if "Text" in pyatspi.utils.listInterfaces(n)]
            help_text = next((t for t in texts if HELP_CAPTION in t), "")
            check("Программа кворватекс предназначена для решения системы" in help_text
                  and "X[1]=0,91340667;  X[2]=0,00000000;   X[3]=-1,37011000." in help_text,
                  f"the help window's text reads {help_text[:80]!r}")
        except Timeout as error:
            failures.append(str(error))
    return failures


def main():
    # Whatever the started processes leave behind becomes this process's child, not init's.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(WHOLE_RUN_SECONDS)
    processes = Processes()
    try:
        with tempfile.TemporaryDirectory(prefix="screen-reader-") as folder:
            try:
                env = start_desktop(processes, folder)
                # The reader finds the accessibility bus through the session bus, as Orca does.
                os.environ.update(env)
                import pyatspi
                failures = run_checks(env, processes, pyatspi)
            finally:
                processes.end_all()
    except Timeout as error:
        failures = [str(error)]
    signal.alarm(0)
    for failure in failures:
        print("FAILED:", failure)
    print("screen reader:", "all checks passed" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
