#!/usr/bin/python3
"""The web page in a real browser, used as a person uses it: one suite for every engine.

Chromium, Firefox or WebKit (tests/web/browsers.py) opens the built page with an empty
profile, from disk (file://) or from a local http server, and types, clicks, pastes, drops
and tabs through it with real input events; it reads the results from the page and every
field's accessible name from the engine's accessibility tree. A step waits for what it
expects, never for a fixed time. After every case the engine's console holds no error and
no warning from the page.

Usage: page_test.py ENGINE ORIGIN INDEX_HTML MAIN-WINDOW-CAPTION WEB-ADDRESS [CASE ...]
  ENGINE: chromium, firefox or webkit; ORIGIN: file or http
"""

import functools
import itertools
import http.server
import json
import os
import pathlib
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402
from audit import axe_violations  # noqa: E402

ENGINE, ORIGIN = sys.argv[1], sys.argv[2]
INDEX, CAPTION, ADDRESS = pathlib.Path(sys.argv[3]).resolve(), sys.argv[4], sys.argv[5]


Keys = browsers.Keys

SENTENCE = "Введите матрицу A,  столбец Y и нажмите эту кнопку"
BUTTON1 = SENTENCE + " " * 43 + SENTENCE + " " * 60 + SENTENCE
A_IDS = [f"a{r:02}{c:02}" for r in range(1, 17) for c in range(1, 17)]
Y_IDS = [f"y{r:02}" for r in range(1, 17)]
X_IDS = [f"x{r:02}" for r in range(1, 17)]
FIELD_IDS = A_IDS + Y_IDS + X_IDS
LABELS = dict(
    [(f"a{r:02}{c:02}", f"A [{r}][{c}]") for r in range(1, 17) for c in range(1, 17)]
    + [(f"y{r:02}", f"Y[{r}]") for r in range(1, 17)]
    + [(f"x{r:02}", f"X[{r}]") for r in range(1, 17)]
)

HELP_EXAMPLE = {"a0101": "1,5", "a0102": "-0,736", "a0103": "1", "a0203": "-1", "y02": "1,37011"}
HELP_ANSWER = ["0,91340667", "0,00000000", "-1,37011000"] + ["0,00000000"] * 13
NO_SOLUTION = "Линейная система не имеет решения"


def block(rows, columns):
    """rows x columns pieces "r.c" (counted from 1), tab-separated, each line ended by LF."""
    return "".join("\t".join(f"{r}.{c}" for c in range(1, columns + 1)) + "\n" for r in range(1, rows + 1))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class HeldModuleHandler(QuietHandler):
    """Serves a module (its loader: the first's, or `file`) only once the test lets it
    (held: a threading.Event); `asked` is set when the browser asks for it."""
    held = None
    asked = None
    file = "/quorvatex.js"

    def do_GET(self):
        if self.path.split("?")[0].endswith(self.file):
            if self.asked:
                self.asked.set()
            self.held.wait(browsers.PageActions.WAIT_SECONDS * 3)
        super().do_GET()


class Site:
    """The built folder served over http, as a static host serves it (localhost counts as secure)."""

    def __init__(self, kind=QuietHandler):
        handler = functools.partial(kind, directory=str(INDEX.parent))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/{INDEX.name}"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class PageCase(browsers.EngineCrashes, browsers.PageActions, unittest.TestCase):
    browser = None
    site = None
    # What a case expects the console to hold besides nothing (a refusal it causes on purpose).
    expected_console = ()

    @classmethod
    def setUpClass(cls):
        cls.open_browser_again()
        if ORIGIN == "http":
            cls.site = Site()
        cls.url = cls.site.url if cls.site else INDEX.as_uri()

    @classmethod
    def open_browser_again(cls):
        cls.browser = browsers.open_browser(ENGINE, 1366, 768)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        if cls.site:
            cls.site.stop()

    # Every case starts as a first visit: nothing kept from the one before.
    def setUp(self):
        self.open()
        self.run_script("localStorage.clear()")
        self.open()

    def tearDown(self):
        said = [m for m in self.browser.console() if not any(e in m for e in self.expected_console)]
        self.assertEqual(said, [], f"the {ENGINE} console")

    def open(self, url=None):
        super().open(url or self.url)

    def solve(self):
        self.click("Button1")

    def assert_no_axe_violations(self, state):
        self.assertEqual(axe_violations(self.browser), [], f"axe-core, {state}")


class window_of_the_page(PageCase):
    def test_a_first_visit_shows_the_window(self):
        # The title element holds the caption exactly; a browser shows it with its blanks
        # run together, as document.title gives it.
        self.assertEqual(self.run_script("return document.querySelector('title').textContent"), CAPTION)
        self.assertEqual(self.run_script("return document.title"), " ".join(CAPTION.split()))
        ids = self.run_script("return [...document.querySelectorAll('#grid input')].map((i) => i.id)")
        self.assertEqual(ids, FIELD_IDS)
        self.assertEqual(set(self.texts(FIELD_IDS)), {"0,0"})
        self.assertEqual(self.focused(), "a0101")
        captions = self.run_script(
            "return ['Button1', 'Button2', 'Button3'].map((id) => document.getElementById(id).textContent)")
        self.assertEqual(captions, [BUTTON1, "Сайт автора и программы", "Справка о программе"])
        # A phone must offer its text keyboard: digits, separator, minus and "E".
        kinds = self.run_script("return [...document.querySelectorAll('#grid input')].map((i) => i.type + ' ' + i.inputMode)")
        self.assertEqual(set(kinds), {"text "})
        self.assert_no_axe_violations("start")

    def test_the_help_example_typed_and_solved(self):
        self.type_system(HELP_EXAMPLE)
        self.solve()
        self.wait(lambda: self.texts(X_IDS) == HELP_ANSWER, f"X is {self.texts(X_IDS)}")
        self.assertEqual(self.texts(list(HELP_EXAMPLE)), list(HELP_EXAMPLE.values()))

    def test_the_status_line_names_the_answer_and_goes_stale_after_an_edit(self):
        status = "return document.getElementById('status-line').textContent"
        self.assertEqual(self.run_script(status), "")
        self.type_system(HELP_EXAMPLE)
        self.solve()
        infinite = ("Решений бесконечно много: X[2] свободная, показано решение с X[2] = 0; общее решение — "
                    "в сведениях о решении (Ctrl+I).")
        self.wait(lambda: self.run_script(status) == infinite, f"the status line reads {self.run_script(status)!r}")
        self.assertEqual(self.run_script("return document.getElementById('status-line').getAttribute('role')"),
                         "status")
        self.type_into("a0101", "2")
        self.assertEqual(self.run_script(status),
                         "Поля изменены после решения: в полях X — решение системы, какой она была.")
        self.assert_no_axe_violations("status line")

    def test_the_solution_report(self):
        # Computed from the fields as they stand, with no solve before it, changing none.
        self.type_system(HELP_EXAMPLE)
        before = self.texts(A_IDS + Y_IDS + X_IDS)
        self.click("solution-report")
        self.wait(lambda: self.run_script("return document.getElementById('report').open"), "no report")
        self.assert_no_axe_violations("solution report open")
        caption, text = self.run_script(
            "return [document.getElementById('report-caption').textContent,"
            " document.getElementById('report-text').textContent]")
        self.assertEqual(caption, "Сведения о решении")
        self.assertTrue(text.startswith("Система в работе"), text[:80])
        # Two equations in three unknowns: one of them free.
        self.assertIn("Решений бесконечно много", text)
        # The exact answer, in the module's words, as the terminal prints it.
        self.assertIn("Точный ответ — система как введена, в обыкновенных дробях:\n", text)
        self.assertIn("\nX[1] = 137011/150000 = 0,91340(6)\n", text)
        self.assertIn("64-битное общее решение совпадает с точным", text)
        self.assertEqual(self.texts(A_IDS + Y_IDS + X_IDS), before)
        self.click("report-close")
        self.wait(lambda: not self.run_script("return document.getElementById('report').open"), "the report stayed")

        # An exact value of hundreds of digits wraps inside the dialog, and stays one line of the text.
        self.type_system({"a0101": "0," + "3" * 300 + "1", "y01": "1", "a0102": "0", "a0103": "0", "a0203": "0", "y02": "0"})
        self.click("solution-report")
        self.wait(lambda: self.run_script("return document.getElementById('report').open"), "no report")
        text, wraps = self.run_script(
            "const t = document.getElementById('report-text');"
            "return [t.textContent, t.scrollWidth <= t.clientWidth]")
        line = text[text.index("X[1] = ", text.index("Точный ответ")):]
        self.assertGreater(len(line[:line.index("\n")]), 600)
        self.assertTrue(wraps)
        self.click("report-close")
        self.wait(lambda: not self.run_script("return document.getElementById('report').open"), "the report stayed")

    def test_the_solution_steps_open_beside_the_grid_for_assistive_technology_too(self):
        # The cards themselves are page_features_test's; here the dialog as a whole, MathML included.
        self.type_system(HELP_EXAMPLE)
        self.click("solution-steps")
        self.wait(lambda: self.run_script("return document.getElementById('steps').open"), "no steps")
        self.assertEqual(self.run_script("return document.activeElement.id"), "steps-text")
        self.assert_no_axe_violations("solution steps open")
        self.click("steps-close")
        self.wait(lambda: not self.run_script("return document.getElementById('steps').open"), "the steps stayed")

    def test_a_bad_field_shows_the_error_display_and_changes_nothing(self):
        self.type_system(HELP_EXAMPLE)
        self.solve()
        self.wait(lambda: self.texts(X_IDS) == HELP_ANSWER, "the first solve failed")
        # The first bad field in the window's order is named, not the later one.
        self.type_system({"y01": "2,5x", "a0205": "abc"})
        typed = self.texts(A_IDS + Y_IDS)
        self.solve()
        self.assertEqual(self.box(), ["quorvatex", "'abc' is not a valid floating point value.", True, ["OK"], True])
        self.assert_no_axe_violations("error box")
        self.close_box()
        self.assertEqual(self.texts(A_IDS + Y_IDS), typed)
        self.assertEqual(self.texts(X_IDS), HELP_ANSWER)
        self.assertEqual(self.focused(), "Button1")

    def test_an_inconsistent_system_shows_the_box_without_icon(self):
        self.type_into("y01", "1")
        self.solve()
        self.assertEqual(self.box(), ["quorvatex", NO_SOLUTION, False, ["OK"], True])
        self.close_box()
        self.assertEqual(set(self.texts(X_IDS)), {"0,0"})

    def test_the_point_as_separator_is_remembered_and_changes_no_text(self):
        separator = lambda: self.run_script("return document.getElementById('separator').value")
        self.assertEqual(separator(), ",")
        self.choose("separator", ".")
        self.wait(lambda: self.run_script("return localStorage.getItem('quorvatex.separator')") == ".",
                  "the choice of the point was not kept")
        self.open()
        self.assertEqual(separator(), ".")
        self.assertEqual(set(self.texts(FIELD_IDS)), {"0,0"})
        self.solve()
        self.assertEqual(self.box()[1], "'0,0' is not a valid floating point value.")
        self.close_box()
        self.click("clear-system")
        self.type_system({id_: text.replace(",", ".") for id_, text in HELP_EXAMPLE.items()})
        self.solve()
        answer = [text.replace(",", ".") for text in HELP_ANSWER]
        self.wait(lambda: self.texts(X_IDS) == answer, f"X is {self.texts(X_IDS)}")
        self.choose("separator", ",")
        self.wait(lambda: separator() == ",", "the comma was not chosen")
        self.assertEqual(self.texts(X_IDS), answer)
        self.assertEqual(self.texts(["a0102"]), ["-0.736"])


class ways_in(PageCase):
    def test_a_16_by_17_block_pasted_then_undone(self):
        self.type_into("x03", "7")
        self.put_on_clipboard(block(16, 17))
        self.paste_into("a0101")
        expected = [f"{r}.{c}" for r in range(1, 17) for c in range(1, 17)] + [f"{r}.17" for r in range(1, 17)]
        self.wait(lambda: self.texts(A_IDS + Y_IDS) == expected, "the block was not pasted")
        self.assertEqual(self.texts(["x03"]), ["7"])
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.wait(lambda: set(self.texts(A_IDS + Y_IDS)) == {"0,0"}, "the undo did not restore the grid")
        # After an ordinary edit the block is no longer undone by Ctrl+Z.
        self.paste_into("a0101")
        self.wait(lambda: self.texts(["a1616"]) == ["16.16"], "the second paste did not come")
        self.type_into("a0202", "9")
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.assertEqual(self.texts(["a0101", "y16"]), ["1.1", "16.17"])

    def test_the_system_paste_fills_y_from_a_3_by_4_block_and_undoes_in_one_step(self):
        self.type_into("a0909", "9")
        self.put_on_clipboard("2\t1\t0\t3\n1\t3\t1\t5\n0\t1\t4\t6\n")
        self.click_field("a0101")
        self.keys("v", modifiers=(Keys.CONTROL, Keys.SHIFT))
        self.wait(lambda: self.texts(["y01", "y02", "y03"]) == ["3", "5", "6"], f"Y is {self.texts(Y_IDS[:3])}")
        self.assertEqual(self.texts(["a0103", "a0104", "a0909"]), ["0", "0", "0"])
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.wait(lambda: self.texts(["y01", "a0909"]) == ["0,0", "9"], "the undo did not put the grid back")
        # Ctrl+V stays the block paste.
        self.paste_into("a0101")
        self.wait(lambda: self.texts(["a0104"]) == ["3"], f"A[1][4] is {self.texts(['a0104'])}")

    def test_pastes_that_are_not_blocks_or_do_not_fit(self):
        self.put_on_clipboard("3,5\n")  # one spreadsheet cell: its final line break is dropped
        self.paste_into("y16")
        self.wait(lambda: self.texts(["y16"]) == ["3,5"], f"y16 is {self.texts(['y16'])}")
        self.put_on_clipboard(block(2, 2))
        self.paste_into("y15")
        self.assertEqual(self.box(), ["quorvatex", "Блок 2 x 2 не помещается: от поля Y[15] есть место для 2 x 1",
                                      False, ["OK"], True])
        self.close_box()
        self.assertEqual(self.texts(["y15", "y16"]), ["0,0", "3,5"])
        self.paste_into("x01")  # X: always the field's own paste
        self.wait(lambda: self.texts(["x01"])[0] not in ("0,0", ""), "the X field took no paste")

    def test_a_dropped_file_fills_a_and_y(self):
        self.type_into("x01", "5")
        # One equation a line, its last field being Y, as quorvatex-solve reads a file.
        self.drop("a1010", "1,5\t-0,736\t1\t0\n0\t0\t-1\t1,37011\n", "system.txt")
        expected = {id_: "0" for id_ in A_IDS + Y_IDS}
        expected.update(HELP_EXAMPLE)
        self.wait(lambda: self.texts(A_IDS + Y_IDS) == [expected[i] for i in A_IDS + Y_IDS],
                  f"the dropped file gave {self.texts(['a0101', 'a0102', 'a0103', 'a0203', 'y01', 'y02'])}")
        self.assertEqual(self.texts(["x01"]), ["5"])
        self.solve()
        self.wait(lambda: self.texts(X_IDS) == HELP_ANSWER, "the dropped system did not solve as typed")
        self.click_field("a0101")
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.wait(lambda: set(self.texts(A_IDS + Y_IDS)) == {"0,0"}, "the drop was not undone")

    def test_a_dropped_text_and_a_refused_file(self):
        self.drop("Button1", "2;3\n")
        self.wait(lambda: self.texts(["a0101", "y01", "a0102"]) == ["2", "3", "0"],
                  f"the dropped text gave {self.texts(['a0101', 'y01', 'a0102'])}")
        self.drop("a0505", "1\n" * 17, "long.txt")
        self.assertEqual(self.box(), ["quorvatex", "строка 17: больше 16 уравнений.", True, ["OK"], True])
        self.close_box()
        self.assertEqual(self.texts(["a0101", "y01", "a0505"]), ["2", "3", "0"])

    def test_a_paste_a_dropped_text_and_a_link_past_the_reader_s_bounds_change_nothing(self):
        self.type_into("a0101", "5")
        typed = self.texts(A_IDS + Y_IDS)
        for clipboard, into, message in (("1;2\n" + "7" * 200000, "a0202", "строка 2: длиннее 65536 байт"),
                                         ("7" * 70000, "y03", "строка 1: длиннее 65536 байт")):
            self.put_on_clipboard(clipboard)
            self.paste_into(into)
            self.assertEqual(self.box(), ["quorvatex", message, False, ["OK"], True])
            self.close_box()
            self.assertEqual(self.texts(A_IDS + Y_IDS), typed)
        self.drop("a0505", "1\n" * 16 + "7" * 200000)
        self.assertEqual(self.box(), ["quorvatex", "строка 17: больше 16 уравнений.", True, ["OK"], True])
        self.close_box()
        self.open(f"{self.url}#system={'1/' * 16}{'7' * 200000}")
        self.assertEqual(self.box(), ["quorvatex", "строка 17: больше 16 уравнений.", True, ["OK"], True])
        self.close_box()
        self.assertEqual(self.texts(A_IDS + Y_IDS), typed)
        self.assertFalse(self.enabled("undo"))
        # Two cells that a paste takes one by one make a first line that no reader takes:
        # it is neither saved, nor copied, nor put in a link, and the clipboard keeps its text.
        for into in ("a0101", "a0102"):
            self.put_on_clipboard("7" * 40000)
            self.paste_into(into)
            self.wait(lambda: len(self.texts([into])[0]) == 40000, f"{into} took no paste")
        self.put_on_clipboard("unchanged")
        for tool, verb in (("save-system", "записать в файл"), ("copy-system", "скопировать в составе системы"),
                           ("share-link", "передать в ссылке")):
            self.click(tool)
            self.assertEqual(self.box(), ["quorvatex", f"Строка 1 системы длиннее 65536 байт: её нельзя {verb}.",
                                          True, ["OK"], True])
            self.close_box()
        self.paste_into("y16")
        self.wait(lambda: self.texts(["y16"]) == ["unchanged"], f"y16 is {self.texts(['y16'])[0][:20]}")

    def test_copy_x_then_clear_with_keys_and_tools(self):
        self.type_system(HELP_EXAMPLE)
        self.solve()
        self.wait(lambda: self.texts(X_IDS) == HELP_ANSWER, "the solve failed")
        self.click_field("a0505")
        self.keys("c", modifiers=(Keys.CONTROL, Keys.SHIFT))
        # What was copied, pasted back: 16 lines, one X a line, down the first column.
        self.paste_into("a0101")
        column = [f"a{r:02}01" for r in range(1, 17)]
        self.wait(lambda: self.texts(column) == HELP_ANSWER, f"the copied column was {self.texts(column)}")
        self.click_field("a0303")
        self.keys(Keys.DELETE, modifiers=(Keys.CONTROL, Keys.SHIFT))
        self.wait(lambda: set(self.texts(A_IDS + Y_IDS)) == {"0"}, "Ctrl+Shift+Delete did not clear A and Y")
        self.assertEqual(self.texts(X_IDS), HELP_ANSWER)
        self.assertEqual(self.focused(), "a0303")
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.wait(lambda: self.texts(column) == HELP_ANSWER, "the clear was not undone")
        # The same through the page's tools, which leave the focus in the field.
        self.click("clear-system")
        self.wait(lambda: set(self.texts(A_IDS + Y_IDS)) == {"0"}, "the clear tool did not clear")
        self.assertEqual(self.focused(), "a0303")
        self.click("undo")
        self.wait(lambda: self.texts(column) == HELP_ANSWER, "the undo tool did not undo")
        self.type_into("x16", "4,25")  # an ordinary edit: nothing left to undo
        self.assertFalse(self.enabled("undo"))
        self.click("copy-x")
        self.paste_into("y01")
        self.wait(lambda: self.texts(Y_IDS) == HELP_ANSWER[:15] + ["4,25"], "the copy tool copied no column")

    def test_typed_work_comes_back_and_a_clear_starts_afresh(self):
        self.type_system({"a0307": "12,5", "x02": "1"})
        self.open()
        self.assertEqual(self.texts(["a0307", "x02", "a0308"]), ["12,5", "1", "0,0"])
        self.click("clear-system")
        self.open()
        self.assertEqual(set(self.texts(A_IDS + Y_IDS)), {"0"})
        self.assertEqual(self.texts(["x02"]), ["1"])


class reading_and_moving(PageCase):
    def test_the_help(self):
        self.type_system(HELP_EXAMPLE)
        self.click("Button3")
        self.wait(lambda: self.run_script("return document.getElementById('help').open"), "no help")
        self.assert_no_axe_violations("help open")
        caption, text, white_space = self.run_script(
            "return [document.getElementById('help-caption').textContent,"
            " document.getElementById('help-text').textContent,"
            " getComputedStyle(document.getElementById('help-text')).whiteSpace]")
        self.assertEqual(caption, 'Справка о программе "quorvatex" (кворватекс)')
        lines = text.split("\n")
        self.assertEqual(len(lines), 44)
        self.assertEqual(lines[0], " " * 11 + 'Справка о программе "quorvatex" (кворватекс)')
        self.assertEqual(lines[23], " " * 29 + "Пример")
        self.assertEqual(lines[38], "X[1]=0,91340667;  X[2]=0,00000000;   X[3]=-1,37011000.")
        self.assertEqual(lines[40:], [f'Сайт автора и программы "{ADDRESS}".', "", " ", " "])
        self.assertEqual(white_space, "pre")
        # The help stands beside the grid's first columns: they still take typing, and
        # Button1's left end still solves.
        self.type_into("a0101", "1,5")
        left, middle = self.run_script(
            "const r = document.getElementById('Button1').getBoundingClientRect();"
            "return [Math.max(r.left, 0) + 40, r.top + r.height / 2]")
        self.browser.click_at(left, middle)
        self.wait(lambda: self.texts(X_IDS) == HELP_ANSWER, "no solve beside the help")
        self.click("Button3")  # once more: still the one help
        self.assertEqual(self.run_script("return document.querySelectorAll('dialog[open]').length"), 1)
        self.click("help-close")
        self.wait(lambda: not self.run_script("return document.getElementById('help').open"), "the help stayed")

    def test_the_web_site_button_opens_a_new_tab(self):
        b = self.browser
        before = set(b.tabs())
        self.click("Button2")
        self.wait(lambda: len(b.tabs()) == len(before) + 1, "no new tab")
        (tab,) = set(b.tabs()) - before
        main = b.current_tab()
        b.switch_to(tab)
        try:
            self.wait(lambda: (b.url() or "").startswith(ADDRESS.rstrip("/")), f"the new tab shows {b.url()}")
        finally:
            b.close_tab()
            b.switch_to(main)

    def test_the_tab_order_and_the_focused_field_in_sight(self):
        # WebKitGTK's window is never narrower than its minimum: the phones' widths become that.
        for width, height, mobile in ((1366, 768, False), (390, 844, True), (360, 640, True)):
            with self.subTest(width=width):
                self.browser.set_viewport(width, height, mobile)
                self.open()
                # A phone shows size 3 at first; the walk goes through all 16.
                self.run_script("const size = document.getElementById('size'); size.value = '16';"
                                "size.dispatchEvent(new Event('change', { bubbles: true }));"
                                "document.getElementById('a0101').focus()")
                self.wait(lambda: self.focused() == "a0101", "a0101 is not focused at size 16")
                self.walk_the_tab_order()
        self.browser.set_viewport(1366, 768)

    def walk_the_tab_order(self):
        # Each focus is noted, with whether the field stands wholly in the visible grid.
        self.run_script(
            "window.walked = [];"
            "document.addEventListener('focusin', (event) => {"
            "  const sheet = document.getElementById('sheet').getBoundingClientRect();"
            "  const strip = document.getElementById('solve-strip').getBoundingClientRect();"
            "  const r = event.target.getBoundingClientRect();"
            "  const inSight = event.target.localName !== 'input' || (r.left >= sheet.left && r.right <= sheet.right"
            "    && r.top >= strip.bottom && r.bottom <= sheet.bottom);"
            "  window.walked.push([event.target.id, inSight]);"
            "});")
        self.keys(Keys.TAB * (len(FIELD_IDS) + 2))
        walked = self.run_script("return window.walked")
        self.assertEqual([id_ for id_, _ in walked], FIELD_IDS[1:] + ["Button1", "Button2", "Button3"])
        self.assertEqual([id_ for id_, seen in walked if not seen], [])
        self.keys(Keys.TAB, modifiers=(Keys.SHIFT,))
        self.keys(Keys.TAB, modifiers=(Keys.SHIFT,))
        self.keys(Keys.TAB, modifiers=(Keys.SHIFT,))
        self.assertEqual(self.focused(), "x16")
        # The buttons stay reachable, their ends too, wherever the grid is scrolled to (the
        # sheet scrolls it on a computer, the grid itself on a phone).
        self.run_script("for (const id of ['sheet', 'grid']) {"
                        "  const s = document.getElementById(id); s.scrollTo(s.scrollWidth, s.scrollHeight); }")
        for id_ in ("Button1", "Button2", "Button3"):
            self.assertTrue(self.run_script(
                "const e = document.getElementById(arguments[0]), r = e.getBoundingClientRect();"
                "const hit = document.elementFromPoint(Math.min(r.right, innerWidth) - 4, r.top + r.height / 2);"
                "return hit === e || e.contains(hit)", id_), id_)
        self.assertLessEqual(self.run_script("return document.documentElement.scrollWidth"),
                             self.run_script("return innerWidth"))

    def test_every_field_is_named_by_its_label_in_the_accessibility_tree(self):
        named = self.browser.accessible_names(FIELD_IDS + ["Button1", "Button2", "Button3"])
        self.assertEqual({id_: named.get(id_) for id_ in FIELD_IDS}, LABELS)
        # A name is read with its blanks run together.
        self.assertEqual([named.get(b) for b in ("Button1", "Button2", "Button3")],
                         [" ".join(BUTTON1.split()), "Сайт автора и программы", "Справка о программе"])

    expected_console = ("window.ran = 1", "script-src", "Content-Security-Policy", "Content Security Policy")

    def test_nothing_is_fetched_and_no_text_runs_as_code(self):
        policy = self.run_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        directives = dict((d.split() + [""])[:2] for d in policy.split(";"))
        # Only directives that every engine knows (one it does not know, it reports as an error).
        self.assertLessEqual(set(directives), {"default-src", "script-src", "style-src", "img-src", "font-src",
                                               "media-src", "frame-src", "worker-src", "connect-src", "base-uri",
                                               "form-action", "object-src"})
        # Over http each module's WebAssembly, beside it on the page's own origin; from disk nothing.
        self.assertEqual(directives["connect-src"], "'self'")
        self.assertEqual([directives[d] for d in ("object-src", "frame-src", "font-src", "media-src")], ["'none'"] * 4)
        self.assertNotIn("unsafe-eval", policy.replace("wasm-unsafe-eval", ""))
        self.assertNotIn("unsafe-inline", policy)
        foreign = self.run_script(
            "const own = location.protocol === 'file:' ? 'file:' : location.origin + '/';"
            "return performance.getEntriesByType('resource').map((e) => e.name).filter((n) => !n.startsWith(own))")
        self.assertEqual(foreign, [])
        # The page's own policy refuses a string made into code.
        refused = self.run_script(
            "return new Promise((done) => {"
            "  document.addEventListener('securitypolicyviolation', (e) => done(e.effectiveDirective), {once: true});"
            "  const s = document.createElement('script'); s.textContent = 'window.ran = 1'; document.body.append(s);"
            "})")
        self.assertEqual(refused, "script-src-elem")
        self.assertIsNone(self.run_script("return window.ran"))


@unittest.skipUnless(ORIGIN == "http", "served over http only")
class before_the_module(PageCase):
    """The window as the build wrote it, while the module is still on its way."""

    def setUp(self):
        self.release = threading.Event()
        self.slow_site = Site(type("Held", (HeldModuleHandler,), {"held": self.release}))

    def tearDown(self):
        self.release.set()
        self.slow_site.stop()
        super().tearDown()

    def state(self):
        return self.run_script("return document.documentElement.dataset.state || 'first view'")

    def test_typing_a_click_and_a_key_before_the_module_are_carried_out_when_it_is_there(self):
        self.browser.get(self.slow_site.url)
        self.assertEqual(self.state(), "first view")
        self.assertEqual(self.run_script("return document.getElementById('Button1').textContent"), BUTTON1)
        self.assertEqual(self.focused(), "a0101")
        self.type_system(HELP_EXAMPLE)
        self.solve()
        self.keys("i", modifiers=(Keys.CONTROL,))  # the solution report
        self.assertEqual(self.state(), "first view")
        self.assertEqual(self.texts(X_IDS), ["0,0"] * 16)
        self.release.set()
        self.wait(lambda: self.state() == "ready", "the module did not take over")
        self.wait(lambda: self.texts(X_IDS) == HELP_ANSWER, f"X is {self.texts(X_IDS)}")
        self.assertEqual(self.texts(list(HELP_EXAMPLE)), list(HELP_EXAMPLE.values()))
        self.wait(lambda: self.run_script("return document.getElementById('report').open"), "no report")
        self.assertTrue(self.run_script("return document.getElementById('report-text').textContent")
                        .startswith("Система в работе"))
        self.assertFalse(self.run_script("return document.getElementById('box').open"))


class NoStoreHandler(HeldModuleHandler):
    """Held as HeldModuleHandler holds; nothing kept by the browser's cache, so that every
    load asks again."""
    file = "/page.js"

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


# Every element of the window that has an id and is drawn, by its box in the page.
BOXES = """
const boxes = {};
for (const e of document.querySelectorAll('#app [id]')) {
  if (e.getClientRects().length === 0) continue;
  const r = e.getBoundingClientRect();
  boxes[e.id] = [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 100) / 100);
}
return boxes;"""


@unittest.skipUnless(ORIGIN == "http", "served over http only")
class the_first_paint(PageCase):
    """The first document as the browser draws it, before the page's script (page.js) and
    the module: held back on the server until the case lets them come."""

    # A returning visitor's kept work at a size other than either first one (16 on a
    # computer, 3 on a phone), with a long X that reads whole only in a widened column.
    KEPT = {"a0101": "2", "a0505": "1,5", "y05": "3", "x01": "-1234567,12345700"}
    KEPT_SIZE = 5

    def setUp(self):
        self.release = threading.Event()
        self.asked = threading.Event()
        self.slow_site = Site(type("Held", (NoStoreHandler,), {"held": self.release, "asked": self.asked}))

    def tearDown(self):
        self.release.set()
        self.slow_site.stop()
        self.browser.set_viewport(1366, 768)
        super().tearDown()

    def held_open(self):
        """The page opened with page.js held back: the first paint, and the grid made after it."""
        self.release.clear()
        self.asked.clear()
        self.browser.get(self.slow_site.url)
        self.assertTrue(self.asked.wait(browsers.PageActions.WAIT_SECONDS), "page.js was not asked for")
        self.wait(lambda: self.run_script("return document.querySelectorAll('#grid input').length") == len(LABELS),
                  "the grid was not made whole")
        self.assertIsNone(self.run_script("return document.documentElement.dataset.state"))

    def let_come(self):
        self.release.set()
        self.wait(lambda: self.run_script("return document.documentElement.dataset.state") == "ready",
                  "the module did not take over")

    def keep(self, texts, size):
        """A visit before this one, which chose this size and typed these texts."""
        self.release.set()
        self.open(self.slow_site.url)
        self.run_script("localStorage.clear()")
        self.open(self.slow_site.url)
        self.choose("size", str(size))
        self.type_system(texts)

    def test_nothing_drawn_moves_when_the_page_s_script_and_the_module_take_over(self):
        widths = ((1366, 768, False, 16), (447 if ENGINE == "webkit" else 390, 844, True, 3))
        for (width, height, mobile, first), visit in itertools.product(widths, ("first", "returning")):
            with self.subTest(width=width, visit=visit):
                self.browser.set_viewport(width, height, mobile)
                if visit == "returning":
                    self.keep(self.KEPT, self.KEPT_SIZE)
                else:
                    self.release.set()
                    self.open(self.slow_site.url)
                    self.run_script("localStorage.clear()")
                self.held_open()
                size = self.KEPT_SIZE if visit == "returning" else first
                # The size and the texts are the ones kept from the first paint on.
                self.assertEqual(self.run_script("return document.getElementById('size').value"), str(size))
                shown = self.run_script(
                    "return [...document.querySelectorAll('#grid input')].filter((i) => !i.hidden).map((i) => i.id)")
                self.assertEqual(len(shown), size * size + 2 * size)
                if visit == "returning":
                    self.assertEqual(self.texts(list(self.KEPT)), list(self.KEPT.values()))
                    # X's kept text reads whole at once, not only once the module has widened it.
                    self.assertTrue(self.run_script(
                        "const x = document.getElementById('x01'); return x.scrollWidth <= x.clientWidth"))
                painted = self.run_script(BOXES)
                self.assertIn("Button1", painted)
                self.assertIn("a0101", painted)
                self.let_come()
                finished = self.run_script(BOXES)
                moved = {id_: (box, finished.get(id_)) for id_, box in painted.items() if finished.get(id_) != box}
                self.assertEqual(moved, {})
                self.assertEqual(self.run_script(
                    "return [...document.querySelectorAll('#grid input')].filter((i) => !i.hidden).map((i) => i.id)"),
                    shown)
                if visit == "returning":
                    self.assertEqual(self.texts(list(self.KEPT)), list(self.KEPT.values()))

    def test_keys_typed_and_a_paste_made_before_the_page_s_script_arrive_in_their_fields(self):
        self.release.set()
        self.open(self.slow_site.url)
        self.run_script("localStorage.clear()")
        self.held_open()
        self.assertEqual(self.focused(), "a0101")
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys("7")
        # Tab goes through the fields the grid has, in the markup's order.
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "a0102")
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys("-2,5")
        self.put_on_clipboard(block(2, 2))
        self.paste_into("a0202")
        self.type_into("x03", "9")
        self.let_come()
        expected = {"a0101": "7", "a0102": "-2,5", "a0202": "1.1", "a0203": "1.2", "a0302": "2.1", "a0303": "2.2",
                    "x03": "9"}
        self.wait(lambda: self.texts(list(expected)) == list(expected.values()),
                  f"the fields hold {self.texts(list(expected))}")
        # Kept as typed work is.
        self.open(self.slow_site.url)
        self.assertEqual(self.texts(list(expected)), list(expected.values()))


@unittest.skipUnless(ORIGIN == "http", "served over http only")
class before_the_answer_module(PageCase):
    """The report asked for while the answer's module is held back on the server."""

    def setUp(self):
        self.release = threading.Event()
        self.asked = threading.Event()
        self.slow_site = Site(type("Held", (HeldModuleHandler,),
                                   {"held": self.release, "asked": self.asked, "file": "/quorvatex-answer.js"}))

    def tearDown(self):
        self.release.set()
        self.slow_site.stop()
        super().tearDown()

    def test_the_report_asked_for_before_the_answer_module_opens_when_it_arrives(self):
        self.browser.get(self.slow_site.url)
        self.wait(lambda: self.run_script("return document.documentElement.dataset.state") == "ready",
                  "the module did not take over")
        # A first visit fetches the first module alone.
        fetched = self.run_script("return performance.getEntriesByType('resource').map((e) => e.name)")
        self.assertFalse([name for name in fetched if "quorvatex-answer" in name], fetched)
        self.type_system(HELP_EXAMPLE)
        self.solve()
        self.assertEqual(self.texts(X_IDS), HELP_ANSWER)  # the first module alone solves
        self.click("solution-report")
        self.assertTrue(self.asked.wait(browsers.PageActions.WAIT_SECONDS), "the answer's module was not asked for")
        self.keys("i", modifiers=(Keys.CONTROL,))  # asked for twice while it is on its way
        self.assertFalse(self.run_script("return document.getElementById('report').open"))
        self.release.set()
        self.wait(lambda: self.run_script("return document.getElementById('report').open"), "no report")
        self.assertTrue(self.run_script("return document.getElementById('report-text').textContent")
                        .startswith("Система в работе — левый верхний угол сетки: уравнений 2"))
        self.assertFalse(self.run_script("return document.getElementById('box').open"))
        self.assertEqual(self.run_script("return document.querySelectorAll('script[src*=\"quorvatex-answer\"]').length"), 1)


@unittest.skipUnless(ORIGIN == "http", "served over http only")
class from_a_site(PageCase):
    """The folder as a static host serves it: installable, and usable with the server gone
    after the first visit."""

    def setUp(self):
        self.own_site = Site()

    def tearDown(self):
        self.own_site.stop()
        super().tearDown()

    def test_installable_and_offline_after_the_first_visit(self):
        self.open(self.own_site.url)
        # The manifest as the browser read it (the page itself may fetch nothing), where
        # the engine tells.
        read = self.browser.manifest()
        if read is not None or ENGINE == "chromium":
            self.assertIsNotNone(read, "no manifest")
            self.assertEqual(read["errors"], [])
            manifest = json.loads(read["data"])
            self.assertEqual(manifest["name"], "quorvatex")
            self.assertEqual({icon["src"] for icon in manifest["icons"]}, {"icon.svg", "icon-192.png", "icon-512.png"})
        self.wait(lambda: self.run_script("return navigator.serviceWorker.ready.then(() => true)"),
                  "no service worker")
        self.type_into("y01", "1")
        self.own_site.stop()  # the host is gone
        self.open(self.own_site.url)
        self.assertTrue(self.run_script("return navigator.serviceWorker.controller !== null"))
        self.assertEqual(self.texts(["y01"]), ["1"])
        self.click("Button1")
        self.assertEqual(self.box()[1], NO_SOLUTION)  # the module works offline
        self.close_box()
        self.own_site = Site()  # for tearDown


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[6:])  # then the cases to run, if not all
