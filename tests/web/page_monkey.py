#!/usr/bin/python3
"""A seeded random session on the page in Chromium, Firefox or WebKit (tests/web/browsers.py): typing of any text, pastes of
blocks that fit and that do not, drops of files and texts, files opened through the picker,
the undo (its button and Ctrl+Z), size choices, the separator, saves, copies, links made and
opened, clears, solves and reloads. The monkey keeps its own model of every field, of the
size, of the undo steps and of what the browser keeps, and checks the page against it after
each event: only the monkey's own edits, pastes, drops, opens, links, clears and undos change
a field of A and Y, X changes only by a solve and then holds what the module's solve gives
for the fields as typed, a field beyond the size is hidden and holds zero, a system that comes whole (a file, a
drop, a link) shows at its own size, no size that would hide a field that is not zero is
offered, and the page's messages are the model's.

Usage: page_monkey.py ENGINE INDEX_HTML [--seed=N] [--events=N] [--verbose]

A failure prints the seed and the event number: the same arguments replay it exactly.
"""

import os
import pathlib
import random
import re
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402

Keys = browsers.Keys
A_IDS = [f"a{r:02}{c:02}" for r in range(1, 17) for c in range(1, 17)]
Y_IDS = [f"y{r:02}" for r in range(1, 17)]
X_IDS = [f"x{r:02}" for r in range(1, 17)]
IDS = A_IDS + Y_IDS + X_IDS


def label(index):
    row, column = place(index)
    return f"Y[{row + 1}]" if column == 16 else f"A [{row + 1}][{column + 1}]"


def place(index):
    """(row, column) of an A or Y field by its index in the solve's order; Y is column 16."""
    return (index // 16, index % 16) if index < 256 else (index - 256, 16)


def index_of(row, column):
    return 256 + row if column == 16 else row * 16 + column


# The texts the monkey types, and whether each reads as zero with "," and with ".", as the
# solve reads it: a text that is no number is not zero.
ZERO = {
    "0": (True, True), " 0 ": (True, True), "-0": (True, True), "1e-400": (True, True), "0e5": (True, True),
    "0,0": (True, False), "0,000": (True, False), "0.0": (False, True),
    "1": (False, False), "-2,5": (False, False), "2.5": (False, False), "12,75": (False, False),
    "abc": (False, False), "": (False, False), "ёж": (False, False), "1;2": (False, False),
    "7E2": (False, False), "-3": (False, False),
}
# What a block, a file or a link may hold in a cell (no separator of its own).
CELL_TEXTS = [t for t in ZERO if t and ";" not in t]
KEPT_AS_IS = re.compile(r"[A-Za-z0-9\-._~,+]")


def is_zero(text, separator):
    return ZERO[text][0 if separator == "," else 1]


class Failure(Exception):
    pass


class Model:
    def __init__(self):
        self.texts = ["0,0"] * 288
        self.size = 16
        self.separator = ","
        self.undo = []  # block changes, each {index: text before}
        self.kept_size = None  # the size the browser keeps, None before the first save

    def needed(self):
        n = 1
        for i in range(272):
            if not is_zero(self.texts[i], self.separator):
                row, column = place(i)
                n = max(n, row + 1, 0 if column == 16 else column + 1)
        return n

    def shown(self, i):
        row, column = place(i) if i < 272 else (i - 272, 0)
        return row < self.size and (column < self.size or column == 16)

    def save(self):
        self.kept_size = self.size

    def fit(self, reach=0):
        self.size = max(self.size, reach, self.needed())

    # own_size: a system that comes whole shows at its own size, smaller or larger.
    def block(self, changes, reach=0, own_size=False):
        before = {}
        for i, text in changes.items():
            if self.texts[i] != text:
                before[i] = self.texts[i]
                self.texts[i] = text
        if not before:
            return
        self.undo.append(before)
        if own_size:
            self.size = self.needed()
        else:
            self.fit(reach)
        self.save()

    def edit(self, i, text):
        self.texts[i] = text
        self.undo = []
        self.save()

    def undo_step(self):
        for i, text in self.undo.pop().items():
            self.texts[i] = text
        self.fit()
        self.save()

    def choose_size(self, n):
        self.size = max(n, self.needed())
        for i in range(272):
            if not self.shown(i):
                self.texts[i] = "0"
        self.save()

    def reload(self, wide):
        self.undo = []
        chosen = self.kept_size if self.kept_size is not None else (16 if wide else 3)
        if self.kept_size is None:
            self.texts = ["0,0"] * 288
        self.size = max(chosen, self.needed())
        for i in range(272):
            if not self.shown(i):
                self.texts[i] = "0"

    def refusal(self, verb):
        for row in range(16):
            for column in range(17):
                text = self.texts[index_of(row, column)]
                if ";" in text:
                    return f"Поле {label(index_of(row, column))} содержит знак, который нельзя {verb}: ';'"
        return None

    def lines(self, separator):
        return "".join(separator.join(self.texts[index_of(r, c)] for c in range(17)) + "\n" for r in range(16))

    def link(self):
        def encoded(text):
            return "".join(c if KEPT_AS_IS.fullmatch(c) else "".join(f"%{b:02X}" for b in c.encode()) for c in text)
        lines = []
        for r in range(16):
            a = [self.texts[index_of(r, c)] for c in range(16)]
            y = self.texts[index_of(r, 16)]
            while a and a[-1] == "0":
                a.pop()
            # A Y alone needs an A field before it when it is empty, or when it holds a blank
            # (the reader would split a line with no ";" at its blanks).
            if not a and (y == "" or " " in y):
                a = ["0"]
            lines.append("" if not a and y == "0" else ";".join(encoded(t) for t in a + [y]))
        while lines and lines[-1] == "":
            lines.pop()
        return "system=" + "/".join(lines)


def line_fields(cells):
    """The reader's fields of a line made of these cells with a separator between each two:
    the cells, or, for a line of one cell (no separator), its words between blanks."""
    if len(cells) > 1:
        return cells
    return [word for word in "".join(cells).split(" ") if word]


def read_system(rows):
    """The reader's fields for a file of these rows (each a list of cell texts), or its message."""
    if len(rows) > 16:
        return "строка 17: больше 16 уравнений."
    fields = {i: "0" for i in range(272)}
    for r, cells in enumerate(rows):
        cells = line_fields(cells)
        if not cells:
            continue
        for c, text in enumerate(cells[:-1]):
            fields[index_of(r, c)] = text
        fields[index_of(r, 16)] = cells[-1]
    return fields


class Monkey(browsers.PageActions):
    def __init__(self, engine, index, seed, events, verbose=False):
        self.verbose = verbose
        self.url = pathlib.Path(index).resolve().as_uri()
        self.seed, self.events = seed, events
        self.random = random.Random(seed)
        self.model = Model()
        self.files = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-monkey-files-"))
        self.last_link = None
        self.wide = True
        self.browser = browsers.open_browser(engine, 1366, 768)

    def viewport(self):
        width, height = (1366, 768) if self.wide else (390, 844)
        self.browser.set_viewport(width, height, not self.wide)

    # The browser's side. From elsewhere first, so that an address with another fragment is a
    # new visit; the module beside the page is the oracle of the solve.
    def open(self, url=None):
        self.browser.get("about:blank")
        super().open(url or self.url)
        self.run_script("return createQuorvatex().then((m) => { window.oracle = m; })")

    def click(self, id_, block="center"):
        super().click(id_, block)

    def expect_box(self, text):
        shown = self.wait(lambda: self.run_script(
            "const b = document.getElementById('box'); return b.open && [document.getElementById('box-text').textContent]"),
            f"no message box, expected {text!r}")
        if shown[0] != text:
            raise Failure(f"the box says {shown[0]!r}, expected {text!r}")
        self.close_box()

    def shown_ids(self):
        return [IDS[i] for i in range(288) if self.model.shown(i)]

    def any_shown(self, x=True):
        return self.random.choice([i for i in range(288 if x else 272) if self.model.shown(i)])

    # Half of them zeros, so that small sizes come up too.
    def text(self):
        texts = [t for t in ZERO if ZERO[t][0] or ZERO[t][1]] if self.random.random() < 0.5 else list(ZERO)
        return self.random.choice(texts)

    # The events; each does what a person does, then tells the model.
    def type_(self):
        i, text = self.any_shown(), self.text()
        self.type_into(IDS[i], text)
        self.model.edit(i, text)
        return f"type {text!r} into {IDS[i]}"

    def paste(self):
        i = self.any_shown(x=False)
        row, column = place(i)
        if self.random.random() < 0.2:
            text = self.random.choice(CELL_TEXTS)
            self.put_on_clipboard(text + self.random.choice(["", "\n"]))
            self.paste_into(IDS[i])
            self.model.edit(i, text)
            return f"paste the cell {text!r} into {IDS[i]}"
        rows, columns = self.random.randint(1, 5), self.random.randint(2, 5)
        if self.random.random() < 0.5:
            rows, columns = columns, 1  # a column
        cells = [[self.random.choice(CELL_TEXTS) for _ in range(columns)] for _ in range(rows)]
        self.put_on_clipboard("".join(self.random.choice(["\t", ";"]).join(r) + "\n" for r in cells))
        self.paste_into(IDS[i])
        if row + rows > 16 or column + columns > 17:
            self.expect_box(f"Блок {rows} x {columns} не помещается: от поля {label(i)} есть место для "
                            f"{16 - row} x {17 - column}")
            return f"paste a {rows} x {columns} block at {IDS[i]}: refused"
        cells = [line_fields(r) for r in cells]
        changes = {index_of(row + r, column + c): cells[r][c] for r in range(rows) for c in range(len(cells[r]))}
        reach = max(max(row + r + 1, 0 if column + c == 16 else column + c + 1)
                    for r in range(rows) for c in range(columns))
        self.model.block(changes, reach)
        return f"paste a {rows} x {columns} block at {IDS[i]}"

    def system_text(self):
        """A random system's text and what the reader makes of it."""
        rows = [[self.random.choice(CELL_TEXTS) for _ in range(self.random.randint(0, 17))]
                for _ in range(self.random.choice([0, 1, 2, 3, 5, 16, 17] if self.random.random() < 0.2 else [1, 2, 3, 4]))]
        text = self.random.choice(["\n", "\r\n"]).join(self.random.choice([";", "\t"]).join(r) for r in rows)
        return text + self.random.choice(["", "\n"]), read_system(rows)

    # A file is read in a promise: the fields change, or the box opens, a moment later.
    def fill(self, outcome):
        if isinstance(outcome, str):
            self.expect_box(outcome)
        else:
            self.model.block(outcome, own_size=True)
            self.wait(lambda: self.run_script(
                "return arguments[0].map((id) => document.getElementById(id).value)", IDS[:272]) == self.model.texts[:272],
                "the system did not fill A and Y as the model")

    def drop(self):
        text, outcome = self.system_text()
        as_file = self.random.random() < 0.5
        target = self.random.choice(self.shown_ids() + ["Button1"])
        super().drop(target, text, "system.txt" if as_file else None)
        self.fill(outcome)
        return f"drop {'a file' if as_file else 'a text'} of {text.count(chr(10)) + 1} lines on {target}"

    def open_file(self):
        text, outcome = self.system_text()
        path = self.files / f"{self.random.randrange(10**9)}.txt"
        path.write_text(text, encoding="utf-8", newline="")
        super().open_file(path)
        self.fill(outcome)
        return f"open a file of {text.count(chr(10)) + 1} lines"

    def undo(self):
        if self.model.undo and self.random.random() < 0.5:
            self.click(IDS[self.any_shown()])
            self.keys("z", modifiers=(Keys.CONTROL,))
            how = "Ctrl+Z"
        else:
            self.click("undo")
            how = "the undo button"
        if self.model.undo:
            self.model.undo_step()
        return f"undo with {how}"

    def size(self):
        n = self.random.randint(self.model.needed(), 16)
        self.choose("size", str(n))
        if n == self.model.size:
            return f"choose size {n} again: no change"
        self.model.choose_size(n)
        return f"choose size {n}"

    def separator(self):
        separator = self.random.choice([",", "."])
        self.choose("separator", separator)
        self.model.separator = separator
        self.model.fit()
        return f"choose the separator {separator!r}"

    def clear(self):
        self.click("clear-system")
        self.model.block({i: "0" for i in range(272)})
        return "clear A and Y"

    def solve(self):
        self.click("Button1")
        outcome = self.run_script("return window.oracle.solve(arguments[0], arguments[1])",
                                             self.model.texts[:272], self.model.separator)
        if outcome["kind"] == "solved":
            self.model.texts[272:] = outcome["x"]
            self.model.save()
        else:
            self.expect_box(outcome["text"])
        return f"solve: {outcome['kind']}"

    def save(self):
        self.click("save-system")
        refusal = self.model.refusal("записать в файл")
        if refusal:
            self.expect_box(refusal)
            return "save: refused"
        saved = self.downloaded("система.txt")
        if saved != self.model.lines(";"):
            raise Failure(f"saved {saved[:200]!r}")
        return "save"

    def copy(self):
        self.click("copy-system")
        refusal = self.model.refusal("скопировать в составе системы")
        if refusal:
            self.expect_box(refusal)
            return "copy the system: refused"
        copied = self.clipboard()
        if copied != self.model.lines("\t"):
            raise Failure(f"copied {copied[:200]!r}")
        return "copy the system"

    def make_link(self):
        self.click("share-link")
        refusal = self.model.refusal("передать в ссылке")
        if refusal:
            self.expect_box(refusal)
            return "make a link: refused"
        link = self.clipboard()
        if link != f"{self.url}#{self.model.link()}":
            raise Failure(f"the link is {link[:200]!r}, expected {self.model.link()[:200]!r}")
        self.last_link = (link, {i: self.model.texts[i] for i in range(272)})
        return "make a link"

    def open_link(self):
        if not self.last_link:
            return self.make_link()
        link, fields = self.last_link
        if self.random.random() < 0.5:
            self.browser.get(link)  # into the open page's address
            how = "in the open page"
        else:
            self.open(link)
            self.model.reload(self.wide)
            how = "anew"
        self.wait(lambda: self.browser.url() == self.url, "the link stayed in the address")
        self.model.block(fields, own_size=True)
        return f"open the last link {how}"

    def reload(self):
        if self.random.random() < 0.1:
            self.wide = not self.wide
            self.viewport()
        self.open()
        self.model.reload(self.wide)
        return f"reload ({'wide' if self.wide else 'narrow'})"

    EVENTS = [(type_, 30), (paste, 12), (drop, 6), (open_file, 4), (undo, 8), (size, 10), (separator, 3),
              (clear, 5), (solve, 8), (save, 3), (copy, 3), (make_link, 3), (open_link, 3), (reload, 4)]

    def check(self):
        page = self.run_script(
            "const ids = arguments[0];"
            "return {texts: ids.map((id) => document.getElementById(id).value),"
            " hidden: ids.filter((id) => document.getElementById(id).hidden),"
            " size: Number(document.getElementById('size').value),"
            " offered: [...document.getElementById('size').options].filter((o) => !o.disabled).map((o) => Number(o.value)),"
            " undo: !document.getElementById('undo').disabled,"
            " box: document.getElementById('box').open}", IDS)
        m = self.model
        wrong = [f"{IDS[i]}: {page['texts'][i]!r}, model {m.texts[i]!r}" for i in range(288) if page["texts"][i] != m.texts[i]]
        if wrong:
            raise Failure("fields differ: " + "; ".join(wrong[:8]))
        if page["size"] != m.size:
            raise Failure(f"size {page['size']}, model {m.size}")
        if page["hidden"] != [IDS[i] for i in range(288) if not m.shown(i)]:
            raise Failure("the wrong fields are hidden")
        if page["offered"] != list(range(m.needed(), 17)):
            raise Failure(f"sizes offered {page['offered']}, model from {m.needed()}")
        if page["undo"] != bool(m.undo):
            raise Failure(f"undo enabled {page['undo']}, model {bool(m.undo)}")
        if page["box"]:
            raise Failure("a message box is open")

    def run(self):
        step = 0
        what = "the first visit"
        try:
            self.open()
            self.model.reload(self.wide)
            self.check()
            events, weights = zip(*self.EVENTS)
            for step in range(1, self.events + 1):
                event = self.random.choices(events, weights)[0]
                what = event(self)
                self.check()
                if self.verbose:
                    print(f"{step}: {what}; size {self.model.size}", flush=True)
            what = "the whole session"
            said = self.browser.console()
            if said:
                raise Failure(f"the console holds {said}")
        except Exception as error:  # any fault, the monkey's own included, names the step
            traceback.print_exc()
            print(f"FAILED at event {step} ({what}): {error}\n"
                  f"replay: page_monkey.py ENGINE INDEX_HTML --seed={self.seed} --events={step}", file=sys.stderr)
            return 1
        finally:
            self.browser.quit()
        print(f"ok: {self.events} events, seed {self.seed}")
        return 0


def main(argv):
    seed, events, verbose = int(time.time()), 300, False
    if len(argv) < 3 or argv[1] not in browsers.ENGINES:
        print(__doc__, file=sys.stderr)
        return 2
    for argument in argv[3:]:
        if argument == "--verbose":
            verbose = True
            continue
        if argument.startswith("--seed="):
            seed = int(argument[7:])
        elif argument.startswith("--events="):
            events = int(argument[9:])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    return Monkey(argv[1], argv[2], seed, events, verbose).run()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
