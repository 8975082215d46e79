#!/usr/bin/python3
"""The page's size choice on a phone and on a computer, a system opened, saved, copied and
shared as a link, and what comes whole at its own size, in Chromium, Firefox or WebKit
(tests/web/browsers.py), used as a person uses them (real keys, clicks, the clipboard, the
file picker, a download, an address typed in). Each case is a first visit.

Usage: page_features_test.py ENGINE INDEX_HTML [CASE ...]
  ENGINE: chromium, firefox or webkit
"""

import base64
import os
import pathlib
import random
import sys
import tempfile
import unittest
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402

ENGINE = sys.argv[1]
INDEX = pathlib.Path(sys.argv[2]).resolve()
URL = INDEX.as_uri()
Keys = browsers.Keys

SENTENCE = "Введите матрицу A,  столбец Y и нажмите эту кнопку"
A_IDS = [f"a{r:02}{c:02}" for r in range(1, 17) for c in range(1, 17)]
Y_IDS = [f"y{r:02}" for r in range(1, 17)]
X_IDS = [f"x{r:02}" for r in range(1, 17)]
SYSTEM_IDS = A_IDS + Y_IDS
LABELS = dict(
    [(f"a{r:02}{c:02}", f"A [{r}][{c}]") for r in range(1, 17) for c in range(1, 17)]
    + [(f"y{r:02}", f"Y[{r}]") for r in range(1, 17)]
    + [(f"x{r:02}", f"X[{r}]") for r in range(1, 17)]
)

HELP_EXAMPLE = {"a0101": "1,5", "a0102": "-0,736", "a0103": "1", "a0203": "-1", "y02": "1,37011"}
HELP_ANSWER = ["0,91340667", "0,00000000", "-1,37011000"]
HELP_LINK = "system=1,5;-0,736;1;0/0;0;-1;1,37011"
# The longest address that every engine opens (Firefox opens none longer), and what the page
# says instead of a link longer still.
MAX_LINK = 1048576
TOO_LONG = ("Ссылка на эту систему была бы длиннее 1048576 знаков, а такую открывает не всякий браузер. "
            "Сохраните систему в файл и передайте файл.")
DAMAGED = "Ссылка на систему повреждена или обрезана: систему из неё прочитать нельзя."


def compressed_link(text):
    """A compressed link's fragment for a system's text, made here as the format says."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = packer.compress(text.encode()) + packer.flush()
    return "system-deflate=" + base64.urlsafe_b64encode(data).decode().rstrip("=")


def full_lines(letters, seed):
    """16 lines of 17 fields of letters drawn at random, each line exactly as long as the
    reader takes (65536 bytes), for the file that fills the grid, and its 272 texts."""
    draw = random.Random(seed)
    rows = []
    for _ in range(16):
        fields, room = [], 65536 - 16
        for column in range(17):
            field = ""
            while len(field.encode()) < room // (17 - column):
                field += draw.choice(letters)
            room -= len(field.encode())
            fields.append(field)
        rows.append(fields)
    return rows


def shown_ids(n):
    """The fields of size n in tab order: A row by row, Y, X."""
    return ([f"a{r:02}{c:02}" for r in range(1, n + 1) for c in range(1, n + 1)]
            + [f"y{r:02}" for r in range(1, n + 1)] + [f"x{r:02}" for r in range(1, n + 1)])


def tab_ids(n):
    """The fields of size n in the order Tab and Enter visit them: at 16 A row by row, Y, X;
    below 16 an equation at a time, A[i][1] … A[i][n] then Y[i], and X after the last."""
    if n == 16:
        return shown_ids(16)
    return ([id_ for r in range(1, n + 1) for id_ in [f"a{r:02}{c:02}" for c in range(1, n + 1)] + [f"y{r:02}"]]
            + [f"x{r:02}" for r in range(1, n + 1)])


# A textbook's 3 x 3, as a student types it, equation by equation: 2x + y - z = 8 and so on.
TEXTBOOK = ["2", "1", "-1", "8", "-3", "-1", "2", "-11", "-2", "1", "2", "-3"]
TEXTBOOK_FIELDS = dict(zip(tab_ids(3), TEXTBOOK))
TEXTBOOK_ANSWER = ["2,00000000", "3,00000000", "-1,00000000"]
PALE = "rgb(118, 118, 118)"


def system(given, rest="0"):
    """All 272 A and Y texts: the given ones, the rest `rest`."""
    return [given.get(id_, rest) for id_ in SYSTEM_IDS]


class PageCase(browsers.EngineCrashes, browsers.PageActions, unittest.TestCase):
    width, height, mobile = 1366, 768, False

    @classmethod
    def setUpClass(cls):
        cls.open_browser_again()

    @classmethod
    def open_browser_again(cls):
        cls.browser = browsers.open_browser(ENGINE, cls.width, cls.height)
        cls.browser.set_viewport(cls.width, cls.height, cls.mobile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    # Every case starts as a first visit: nothing kept from the one before.
    def setUp(self):
        self.open()
        self.run_script("localStorage.clear()")
        self.open()

    def tearDown(self):
        self.assertEqual(self.browser.console(), [], f"the {ENGINE} console")

    # From elsewhere first, so that an address with another fragment is a new visit.
    def open(self, url=URL):
        self.browser.get("about:blank")
        super().open(url)

    def set_viewport(self, width, height, mobile=False):
        self.browser.set_viewport(width, height, mobile)

    def shown(self):
        """The ids of the fields shown, in document order."""
        return self.run_script(
            "return [...document.querySelectorAll('#grid input')].filter((i) => i.getClientRects().length).map((i) => i.id)")

    def size(self):
        return int(self.run_script("return document.getElementById('size').value"))

    def offered_sizes(self):
        return self.run_script(
            "return [...document.getElementById('size').options].filter((o) => !o.disabled).map((o) => Number(o.value))")

    def choose_size(self, n):
        self.choose("size", str(n))

    def box(self):
        """The open message box: (text, stop icon shown)."""
        return super().box()[1:3]

    def link_of(self, cells):
        """The share link of a 16 x 17 block of texts pasted at A [1][1], and the 272 texts."""
        self.put_on_clipboard("".join("\t".join(row) + "\n" for row in cells))
        self.paste_into("a0101")
        expected = [cells[r][c] for r in range(16) for c in range(16)] + [cells[r][16] for r in range(16)]
        self.wait(lambda: self.texts(SYSTEM_IDS) == expected, "the block was not pasted")
        self.click("share-link")
        return self.clipboard(), expected

    def walk_the_tab_order(self, steps):
        """The ids focused by Tab from the first field, each with whether it stood wholly in
        sight: inside the grid's area and below Button1's strip."""
        self.click_field("a0101")
        self.run_script(
            "window.walked = [];"
            "document.addEventListener('focusin', (event) => {"
            "  const sheet = document.getElementById('sheet').getBoundingClientRect();"
            "  const strip = document.getElementById('solve-strip').getBoundingClientRect();"
            "  const r = event.target.getBoundingClientRect();"
            "  const inSight = event.target.localName !== 'input' || (r.left >= sheet.left && r.right <= sheet.right"
            "    && r.top >= strip.bottom && r.bottom <= Math.min(sheet.bottom, visualViewport.height));"
            "  window.walked.push([event.target.id, inSight]);"
            "});")
        self.keys(Keys.TAB * steps)
        return self.run_script("return window.walked")


# Whether a whole copy of Button1's sentence is in sight: the caption's copies where the
# button shows all three (the window's look), or the button with its one sentence wholly on
# screen and nothing of it cut.
BUTTON1_READABLE = """
const button = document.getElementById('Button1');
const span = button.firstElementChild;
const sentence = button.dataset.sentence;
const sheet = document.getElementById('sheet').getBoundingClientRect();
const inside = (r, box) => r.left >= Math.max(box.left, 0) - 0.5 && r.right <= Math.min(box.right, innerWidth) + 0.5
  && r.top >= 0 && r.bottom <= innerHeight;
const clip = button.getBoundingClientRect();
if (getComputedStyle(span).display !== 'none') {
  const text = span.firstChild;
  for (let at = text.data.indexOf(sentence); at >= 0; at = text.data.indexOf(sentence, at + 1)) {
    const range = document.createRange();
    range.setStart(text, at);
    range.setEnd(text, at + sentence.length);
    const r = range.getBoundingClientRect();
    if (inside(r, clip) && inside(r, sheet)) return true;
  }
  return false;
}
const before = getComputedStyle(button, '::before');
// Firefox gives the content as written, the attribute not filled in.
return [JSON.stringify(sentence), 'attr(data-sentence)'].includes(before.content) && inside(clip, sheet)
  && button.scrollWidth <= button.clientWidth && button.scrollHeight <= button.clientHeight;
"""


class on_a_phone(PageCase):
    width, height, mobile = 390, 844, True

    def test_a_3_by_3_system_typed_with_enter_and_read_without_sideways_scrolling(self):
        for width, height in ((360, 640), (390, 844), (430, 932)):
            with self.subTest(width=width):
                self.set_viewport(width, height, True)
                self.setUp()
                # A first visit on a phone shows size 3.
                self.assertEqual(self.size(), 3)
                self.assertEqual(self.shown(), shown_ids(3))
                # Typed as on a phone, an equation at a time: a field, its text, Enter to the
                # next one in tab order (A's row, then its Y).
                self.click_field("a0101")
                for text in ["1,5", "-0,736", "1", "0", "0", "0", "-1", "1,37011", "0", "0", "0", "0"]:
                    self.keys("a", modifiers=(Keys.CONTROL,))
                    self.keys(text, Keys.ENTER)
                self.assertEqual(self.focused(), "x01")
                self.keys(Keys.ENTER, Keys.ENTER, Keys.ENTER)
                self.assertEqual(self.focused(), "Button1")
                self.click("Button1")
                self.wait(lambda: self.texts(X_IDS[:3]) == HELP_ANSWER, f"X is {self.texts(X_IDS[:3])}")
                measures = self.run_script(
                    "const fields = [...document.querySelectorAll('#grid input')].filter((i) => !i.hidden);"
                    "return {page: document.documentElement.scrollWidth - innerWidth,"
                    " sheet: Math.max(...['sheet', 'grid'].map((id) => document.getElementById(id))"
                    "   .map((e) => e.scrollWidth - e.clientWidth)),"
                    " outside: fields.filter((i) => { const r = i.getBoundingClientRect();"
                    "   return r.left < 0 || r.right > innerWidth; }).map((i) => i.id),"
                    " low: fields.filter((i) => i.getBoundingClientRect().height < 44).map((i) => i.id),"
                    " small: fields.filter((i) => parseFloat(getComputedStyle(i).fontSize) < 16).map((i) => i.id),"
                    " cut: fields.filter((i) => i.scrollWidth > i.clientWidth).map((i) => i.id)}")
                self.assertEqual(measures, {"page": 0, "sheet": 0, "outside": [], "low": [], "small": [], "cut": []})
                self.assertTrue(self.run_script(BUTTON1_READABLE))

    def test_at_size_16_no_scroll_bar_covers_a_field_of_x(self):
        self.choose_size(16)
        # Where a scroll bar may lie: a classic one narrows the grid's scrolling area, one drawn
        # over the content (WebKit's, Firefox's where overlaid) takes up to 14 px of its edge.
        covered = """
const grid = document.getElementById('grid');
const g = grid.getBoundingClientRect();
const right = Math.min(g.left + grid.clientLeft + grid.clientWidth, g.right - 14);
const bottom = Math.min(g.top + grid.clientTop + grid.clientHeight, g.bottom - 14);
return arguments[0].filter((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return r.right > right || r.bottom > bottom || r.left < g.left || r.top < g.top;
});"""
        for x in ("x01", "x08", "x16"):
            with self.subTest(focused=x):
                self.run_script("document.getElementById(arguments[0]).focus()", x)
                self.assertEqual(self.run_script(covered, [x]), [])
        # Scrolled to the far right and the bottom: the last X fields whole, clear of both bars.
        self.run_script("const g = document.getElementById('grid'); g.scrollLeft = g.scrollWidth; g.scrollTop = g.scrollHeight")
        in_sight = self.run_script(
            "const g = document.getElementById('grid').getBoundingClientRect();"
            "return arguments[0].filter((id) => document.getElementById(id).getBoundingClientRect().top >= g.top)", X_IDS)
        self.assertIn("x16", in_sight)
        self.assertEqual(self.run_script(covered, in_sight), [])

    def test_a_window_narrowed_to_a_phone_and_widened_again_lays_the_grid_out_for_each(self):
        # The page opens at 16 with the places the first paint's script made for a wide screen.
        self.set_viewport(1366, 768, False)
        self.setUp()
        place = ("const r = (id) => document.getElementById(id).getBoundingClientRect();"
                 "return ['a0101', 'a0102', 'a0201', 'y01', 'x01'].map((id) => [Math.round(r(id).left), Math.round(r(id).top)])"
                 ".concat([document.getElementById('Button1').dataset.shows])")
        wide = self.run_script(place)
        self.set_viewport(390, 844, True)
        self.wait(lambda: self.run_script(place)[-1] == "sentence", "Button1 kept its caption")
        (a11, a12, a21, y1, x1, _) = self.run_script(place)
        # A phone's cells: each row's fields side by side, A, then Y, then X; the next row below.
        self.assertEqual(len({a11[1], a12[1], y1[1], x1[1]}), 1)
        self.assertLess(a11[0], a12[0])
        self.assertLess(a12[0], y1[0])
        self.assertLess(y1[0], x1[0])
        self.assertGreater(a21[1], a11[1])
        self.assertEqual(self.size(), 16)
        self.set_viewport(1366, 768, False)
        self.wait(lambda: self.run_script(place) == wide, "the wide places did not come back")

    def test_button1_the_help_and_the_boxes_are_read_whole_at_every_width(self):
        for width, height, mobile in ((360, 640, True), (520, 800, True), (700, 900, True), (701, 900, False),
                                      (1000, 700, False), (1366, 768, False)):
            with self.subTest(width=width):
                self.set_viewport(width, height, mobile)
                self.setUp()
                for size in (self.size(), 16, 1):
                    self.choose_size(size)
                    self.assertTrue(self.run_script(BUTTON1_READABLE), f"Button1 at size {size}")
                # The help wraps its lines, or scrolls them inside itself; it stays on screen.
                self.click("Button3")
                self.wait(lambda: self.run_script("return document.getElementById('help').open"), "no help")
                help_ = self.run_script(
                    "const help = document.getElementById('help').getBoundingClientRect();"
                    "const text = document.getElementById('help-text');"
                    "const t = text.getBoundingClientRect();"
                    "return {inside: help.left >= 0 && help.right <= innerWidth && help.bottom <= innerHeight,"
                    " textInside: t.right <= help.right + 0.5 && t.bottom <= help.bottom + 0.5,"
                    " reachable: text.scrollWidth <= text.clientWidth || getComputedStyle(text).overflowX === 'auto'}")
                self.assertEqual(help_, {"inside": True, "textInside": True, "reachable": True})
                if width <= 700:
                    self.assertTrue(self.run_script(
                        "const t = document.getElementById('help-text'); return t.scrollWidth <= t.clientWidth"))
                self.click("help-close")
                # The error display with a long text of one word.
                self.type_into("a0101", "9" * 60 + "x")
                self.click("Button1")
                self.assertEqual(self.box(), ["'" + "9" * 60 + "x' is not a valid floating point value.", True])
                self.assertTrue(self.run_script(
                    "const box = document.getElementById('box').getBoundingClientRect();"
                    "const text = document.getElementById('box-text');"
                    "return box.left >= 0 && box.right <= innerWidth && text.scrollWidth <= text.clientWidth"))
                self.close_box()

    def test_the_focused_field_stays_in_sight_above_a_keyboard(self):
        # A phone's keyboard takes the lower half of the screen: the page is then this high.
        for size in (3, 16):
            with self.subTest(size=size):
                self.set_viewport(390, 420, True)
                self.setUp()
                self.choose_size(size)
                ids = tab_ids(size)
                walked = self.walk_the_tab_order(len(ids))
                self.assertEqual([id_ for id_, _ in walked], ids[1:] + ["Button1"])
                self.assertEqual([id_ for id_, seen in walked if not seen], [])
                # Each label whole above its field, however much taller the grid is than the screen.
                self.assertEqual(self.run_script(
                    "return [...document.querySelectorAll('#grid input')].filter((i) => !i.hidden).filter((i) => {"
                    "  const label = i.labels[0].getBoundingClientRect(), field = i.getBoundingClientRect();"
                    "  return label.height < 10 || label.bottom > field.top + 0.5; }).map((i) => i.id)"), [])


    def test_the_tools_the_report_and_the_steps_are_reached_without_a_sideways_swipe(self):
        self.set_viewport(390, 844, True)
        self.setUp()
        self.open(f"{URL}#system=2;1;-1;8/-3;-1;2;-11/-2;1;2;-3")
        no_sideways = "return document.documentElement.scrollWidth <= innerWidth"
        self.assertTrue(self.run_script(no_sideways))
        # The tools are a menu behind one button: opened, every one stands on the screen.
        self.assertEqual(self.run_script("return document.getElementById('tools').getClientRects().length"), 0)
        self.click("tools-toggle")
        self.assertEqual(self.run_script("return document.getElementById('tools-toggle').getAttribute('aria-expanded')"),
                         "true")
        outside = self.run_script(
            "return [...document.querySelectorAll('#tools button, #tools select')].filter((e) => {"
            "  const r = e.getBoundingClientRect();"
            "  return r.width === 0 || r.left < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight; }).map((e) => e.id)")
        self.assertEqual(outside, [])
        self.assertTrue(self.run_script(no_sideways))
        # A command closes the menu; its window has the screen below the buttons.
        self.click("solution-report")
        self.wait(lambda: self.run_script("return document.getElementById('report').open"), "no report")
        self.assertEqual(self.run_script("return document.getElementById('tools').getClientRects().length"), 0)
        self.click("report-close")
        self.click("solution-steps")
        self.wait(lambda: self.run_script("return document.querySelectorAll('#steps-text .steps-card').length > 3"),
                  "no steps")
        for method in ("gauss", "gauss-jordan", "program"):
            with self.subTest(method=method):
                self.choose("steps-method", method)
                self.wait(lambda: self.run_script(STEPS_SHOW_METHOD, method), f"the steps of {method} did not come")
                self.assertEqual(self.run_script(STEPS_ON_A_PHONE), {
                    "dialogInside": True, "oneRow": True, "rowInside": True, "cut": [], "smallFractions": [],
                    "sideways": []})
        self.assertTrue(self.run_script(no_sideways))


# The steps dialog as a phone shows it: on the screen, its controls one row within it,
# every card's lines inside the card or scrollable there (the card sideways, and a line too
# long for its own box by itself), and each fraction of a formula at least as large as the
# formula's own text. The lines of words and formulas of a 3 x 3 need no sideways scroll at
# all: they wrap, the back substitution's between its pieces. Each card is brought into sight first: one out of sight is not laid
# out.
STEPS_SHOW_METHOD = """
return document.getElementById('steps-method').value === arguments[0]
  && document.querySelectorAll('#steps-text .steps-card').length > 2;
"""
STEPS_ON_A_PHONE = """
const dialog = document.getElementById('steps').getBoundingClientRect();
const row = document.getElementById('steps-tools');
const controls = [...row.children].filter((e) => e.getClientRects().length > 0).map((e) => e.getBoundingClientRect());
const cut = [];
const smallFractions = [];
const sideways = [];
const scrolls = (e) => ['auto', 'scroll'].includes(getComputedStyle(e).overflowX);
for (const card of document.querySelectorAll('#steps-text .steps-card')) {
  card.scrollIntoView({block: 'nearest'});
  const c = card.getBoundingClientRect();
  for (const line of card.children) {
    const r = line.getBoundingClientRect();
    const inside = (r.left >= c.left - 0.5 && r.right <= c.right + 0.5) || scrolls(card);
    const whole = line.scrollWidth <= line.clientWidth + 1 || scrolls(line);
    if (!inside || !whole) cut.push(line.textContent.slice(0, 50));
    if (line.tagName === 'P' && line.scrollWidth > line.clientWidth + 1) sideways.push(line.textContent.slice(0, 50));
  }
  for (const fraction of card.querySelectorAll('mfrac')) {
    const own = parseFloat(getComputedStyle(fraction.closest('math')).fontSize);
    for (const part of fraction.children)
      if (parseFloat(getComputedStyle(part).fontSize) < own - 0.01) smallFractions.push(part.textContent);
  }
}
return {dialogInside: dialog.left >= 0 && dialog.right <= innerWidth && dialog.bottom <= innerHeight + 0.5,
        oneRow: controls.every((r) => Math.abs(r.top - controls[0].top) < 8),
        rowInside: row.scrollWidth <= row.clientWidth + 1 && controls.every((r) => r.right <= dialog.right),
        cut, smallFractions, sideways};
"""


class typing_a_system(PageCase):
    """A system typed as a student types one from a textbook."""

    def walk_back(self, steps):
        self.run_script("window.walkedBack = [];"
                        "document.addEventListener('focusin', (event) => window.walkedBack.push(event.target.id));")
        for _ in range(steps):
            self.keys(Keys.TAB, modifiers=(Keys.SHIFT,))
        return self.run_script("return window.walkedBack")

    def test_tab_and_shift_tab_go_an_equation_at_a_time_below_16_and_as_laid_out_at_16(self):
        self.choose_size(3)
        ids = tab_ids(3)
        walked = self.walk_the_tab_order(len(ids))
        self.assertEqual([id_ for id_, _ in walked], ids[1:] + ["Button1"])
        self.assertEqual(self.walk_back(len(ids)), list(reversed(ids)))
        # The whole grid keeps its fixed order: after A [1][16] the next row, after the last
        # of A Y[1], and back.
        self.choose_size(16)
        for start, key, modifiers, lands in (("a0116", Keys.TAB, (), "a0201"), ("a1616", Keys.TAB, (), "y01"),
                                             ("y01", Keys.TAB, (Keys.SHIFT,), "a1616"), ("y16", Keys.TAB, (), "x01")):
            with self.subTest(start=start):
                self.click_field(start)
                self.keys(key, modifiers=modifiers)
                self.wait(lambda: self.focused() == lands, f"from {start}: {self.focused()}")

    def test_a_3_by_3_typed_equation_by_equation_with_tab_or_enter_lands_in_its_rows(self):
        # Each key selects the next field's "0,0", so that the number typed replaces it.
        for key in (Keys.TAB, Keys.ENTER):
            with self.subTest(key="Tab" if key == Keys.TAB else "Enter"):
                self.setUp()
                self.choose_size(3)
                self.click_field("a0101")
                for text in TEXTBOOK:
                    self.keys(text, key)
                self.assertEqual(self.focused(), "x01")
                self.assertEqual(self.texts(list(TEXTBOOK_FIELDS)), list(TEXTBOOK_FIELDS.values()))
                self.click("Button1")
                self.wait(lambda: self.texts(X_IDS[:3]) == TEXTBOOK_ANSWER, f"X is {self.texts(X_IDS[:3])}")

    def test_a_click_into_an_untouched_zero_selects_it_also_after_a_reload(self):
        selection = "const e = document.getElementById(arguments[0]); return [e.selectionStart, e.selectionEnd]"
        self.type_into("a0101", "1,5")
        self.open()  # the kept work comes back with its "0,0"
        for id_, text, selected in (("a0202", "0,0", [0, 3]), ("y03", "0,0", [0, 3])):
            with self.subTest(id_=id_):
                self.click_field("x01")
                self.click_field(id_)
                self.assertEqual(self.run_script(selection, id_), selected)
                self.keys("2")
                self.assertEqual(self.texts([id_]), ["2"])
        # Any other text keeps the caret where the click put it.
        self.click_field("x01")
        self.click_field("a0101")
        start, end = self.run_script(selection, "a0101")
        self.assertEqual(start, end)

    def test_x_is_drawn_pale_after_no_solution_and_after_an_error_until_a_solve_gives_x(self):
        status = "return document.getElementById('status-line').textContent"
        drawn = "return [...new Set(arguments[0].map((id) => getComputedStyle(document.getElementById(id)).color))]"
        pale_text = "Бледные числа в полях X — не решение этой системы."
        self.type_system(TEXTBOOK_FIELDS)
        self.click("Button1")
        self.wait(lambda: self.texts(X_IDS[:3]) == TEXTBOOK_ANSWER, "the first solve failed")
        self.assertEqual(self.run_script(drawn, X_IDS), ["rgb(0, 0, 0)"])
        # The third equation made the sum of the first two, with another Y: no solution.
        self.type_system({"a0301": "-1", "a0302": "0", "a0303": "1", "y03": "0"})
        self.click("Button1")
        self.box()
        self.close_box()
        self.wait(lambda: self.run_script(status) == "Линейная система не имеет решения. " + pale_text,
                  f"the status line reads {self.run_script(status)!r}")
        self.assertEqual(self.texts(X_IDS[:3]), TEXTBOOK_ANSWER)
        self.assertEqual(self.run_script(drawn, X_IDS), [PALE])
        # An edit: still pale, and the line says only that.
        self.type_into("a0303", "2")
        self.assertEqual(self.run_script(status), pale_text)
        self.assertEqual(self.run_script(drawn, X_IDS), [PALE])
        self.type_into("y03", "-3")
        self.click("Button1")
        self.wait(lambda: self.run_script(drawn, X_IDS) == ["rgb(0, 0, 0)"], "X stayed pale after a solve")
        solved = self.texts(X_IDS)
        # An error: pale again, the line naming the field.
        self.type_into("a0202", "abc")
        self.click("Button1")
        self.box()
        self.close_box()
        self.wait(lambda: self.run_script(status) == "Ошибка в поле A [2][2]: 'abc' is not a valid floating point "
                  "value. " + pale_text, f"the status line reads {self.run_script(status)!r}")
        self.assertEqual(self.run_script(drawn, X_IDS), [PALE])
        self.assertEqual(self.texts(X_IDS), solved)

    def test_a_size_not_offered_says_why_in_a_line_under_the_choice(self):
        note = ("const n = document.getElementById('size-note'), s = document.getElementById('size');"
                "return [n.hidden ? null : n.textContent, n.getBoundingClientRect().top >= s.getBoundingClientRect().bottom,"
                " s.getAttribute('aria-describedby')]")
        self.assertEqual(self.run_script(note)[0], None)
        self.type_into("a0302", "2,5")
        self.assertEqual(self.run_script(note),
                         ["Размеры меньше 3 скрыли бы поле A [3][2], а в нём не ноль.", True, "size-note"])
        self.type_into("a0302", "0")
        self.assertEqual(self.run_script(note)[0], None)

    def test_rows_between_blanks_come_in_as_fields_by_every_way_in(self):
        rows = "2 1 -1 8\n  -3 -1  2 -11\r\n-2 1 2 -3 \n"
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-blanks-"))
        path = folder / "учебник.txt"
        path.write_text(rows, encoding="utf-8", newline="")
        equations = system(TEXTBOOK_FIELDS)
        link = "system=" + "/".join(urllib.parse.quote(line.strip("\r")) for line in rows.splitlines())
        ways = [
            ("a block pasted into A [1][1]", lambda: (self.put_on_clipboard(rows), self.paste_into("a0101")),
             system({"a0101": "2", "a0102": "1", "a0103": "-1", "a0104": "8", "a0201": "-3", "a0202": "-1",
                     "a0203": "2", "a0204": "-11", "a0301": "-2", "a0302": "1", "a0303": "2", "a0304": "-3"})),
            ("the paste of a system", lambda: (self.put_on_clipboard(rows), self.click_field("a0909"),
                                               self.keys("v", modifiers=(Keys.CONTROL, Keys.SHIFT))), equations),
            ("a dropped text", lambda: self.drop("a0505", rows), equations),
            ("a dropped file", lambda: self.drop("a0505", rows, "учебник.txt"), equations),
            ("the file picker", lambda: self.open_file(path), equations),
            ("a link", lambda: self.open(f"{URL}#{link}"), equations),
        ]
        for way, read, expected in ways:
            with self.subTest(way=way):
                self.click("clear-system")
                read()
                self.wait(lambda: self.texts(SYSTEM_IDS) == expected,
                          f"{way}: {[t for t in self.texts(SYSTEM_IDS) if t != '0']}")


class size_choice(PageCase):
    def test_a_smaller_size_hides_only_zeros_and_offers_no_size_that_would_hide_more(self):
        self.assertEqual(self.size(), 16)  # a wide screen: as the window
        self.assertEqual(self.offered_sizes(), list(range(1, 17)))
        self.assertEqual(len(self.shown()), 288)
        self.choose_size(3)
        self.assertEqual(self.shown(), shown_ids(3))
        # Hidden fields hold zero as the program writes it; the shown ones keep their texts.
        hidden = [id_ for id_ in SYSTEM_IDS if id_ not in shown_ids(3)]
        self.assertEqual(set(self.texts(hidden)), {"0"})
        self.assertEqual(set(self.texts(shown_ids(3))), {"0,0"})
        self.type_into("a0302", "2,5")
        self.assertEqual(self.offered_sizes(), list(range(3, 17)))
        self.type_into("a0302", "0,000")  # zero, read as the solve reads it
        self.assertEqual(self.offered_sizes(), list(range(1, 17)))
        self.type_into("y02", "abc")  # no number: never hidden
        self.assertEqual(self.offered_sizes(), list(range(2, 17)))
        self.choose_size(16)
        self.type_into("a0710", "1")
        self.assertEqual(self.offered_sizes(), list(range(10, 17)))
        # The point as separator: "0,0" is no number then, so the fields shown that hold it
        # can no more be hidden; the hidden zeros stay hidden.
        self.choose_size(10)
        self.type_into("y02", "0")
        self.choose("separator", ".")
        self.assertEqual(self.size(), 10)
        self.assertEqual(self.offered_sizes(), list(range(10, 17)))

    def test_a_paste_a_drop_and_an_undo_that_reach_beyond_the_size_enlarge_it(self):
        self.choose_size(2)
        cases = [
            # what, done how, the size after, the fields to check and their texts
            ("a block of zeros to row 5", lambda: (self.put_on_clipboard("0\t0\t0\n" * 4), self.paste_into("a0201")),
             5, {"a0503": "0", "a0504": "0"}),
            ("its undo", lambda: self.click("undo"), 5, {"a0503": "0", "a0201": "0,0"}),
            ("a Y column to row 9", lambda: (self.put_on_clipboard("1\n2\n3\n4\n5\n"), self.paste_into("y05")),
             9, {"y05": "1", "y09": "5"}),
            ("a dropped file", lambda: self.drop("a0101", "1;2\n" + "\n" * 10 + "0;0;0;0;0;0;0;0;0;0;0;3\n", "big.txt"),
             12, {"a0101": "1", "y01": "2", "y08": "0", "a1211": "0", "y12": "3"}),
        ]
        for what, do, size, expected in cases:
            with self.subTest(what):
                do()
                self.wait(lambda: self.texts(list(expected)) == list(expected.values()),
                          f"{what}: {self.texts(list(expected))}")
                self.assertEqual(self.size(), size)
                self.assertEqual(self.shown(), shown_ids(size))
        # The drop's undo brings back nonzero texts beyond a size chosen since: it grows.
        self.click("clear-system")
        self.choose_size(1)
        self.click_field("a0101")
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.wait(lambda: self.texts(["y12"]) == ["3"], "the clear was not undone")
        self.assertEqual(self.size(), 12)

    def test_the_size_is_kept_with_the_typed_work(self):
        self.choose_size(4)
        self.type_into("a0404", "3")
        self.open()
        self.assertEqual(self.size(), 4)
        self.assertEqual(self.shown(), shown_ids(4))
        self.assertEqual(self.texts(["a0404", "a0101", "a0505"]), ["3", "0,0", "0"])
        self.run_script("localStorage.clear()")
        self.open()
        self.assertEqual(self.size(), 16)

    def test_ids_labels_names_and_tab_order_stay_at_a_smaller_size(self):
        self.choose_size(5)
        walked = self.walk_the_tab_order(len(shown_ids(5)) + 2)
        self.assertEqual([id_ for id_, _ in walked], tab_ids(5)[1:] + ["Button1", "Button2", "Button3"])
        self.assertEqual([id_ for id_, seen in walked if not seen], [])
        labels = self.run_script(
            "return Object.fromEntries([...document.querySelectorAll('#grid input')].filter((i) => !i.hidden)"
            ".map((i) => [i.id, i.labels[0].textContent]))")
        self.assertEqual(labels, {id_: LABELS[id_] for id_ in shown_ids(5)})
        self.assertEqual(self.browser.accessible_names(shown_ids(5)), {id_: LABELS[id_] for id_ in shown_ids(5)})
        self.assertEqual(self.run_script("return document.getElementById('size-caption').textContent"), "Размер системы")
        self.assertTrue(self.run_script(
            "return document.getElementById('size').labels[0].contains(document.getElementById('size-caption'))"))


# The shown X fields whose text is cut: each text drawn in its field's font beside the page,
# and its width compared with the room inside the field.
X_CUT = """
return [...document.querySelectorAll('#grid input')].filter((i) => /^x/.test(i.id) && !i.hidden).filter((i) => {
  const style = getComputedStyle(i);
  const text = document.createElement('span');
  text.textContent = i.value;
  text.style.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  text.style.whiteSpace = 'pre';
  text.style.position = 'absolute';
  document.body.append(text);
  const width = text.getBoundingClientRect().width;
  text.remove();
  return width > i.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) + 0.5;
}).map((i) => i.id);
"""

LONG_X = {"a0101": "1", "y01": "-1234567,123457"}


class x_read_whole(PageCase):
    def test_every_size_below_16_and_a_phone_show_each_x_whole(self):
        self.type_system(LONG_X)
        self.click("Button1")
        self.wait(lambda: self.texts(X_IDS[:2]) == ["-1234567,12345700", "0,00000000"], f"X is {self.texts(X_IDS[:2])}")
        # The window's own layout at 16: its 97 pixels, the long text cut as the window cuts it.
        self.assertEqual(self.run_script("return document.getElementById('x01').offsetWidth"), 97)
        for size in range(15, 0, -1):
            with self.subTest(size=size):
                self.choose_size(size)
                self.assertEqual(self.run_script(X_CUT), [])
                # The grid reaches as far as X does: nothing of it clipped.
                self.assertTrue(self.run_script(
                    "const x = document.getElementById('x01').getBoundingClientRect();"
                    "return x.right <= document.getElementById('grid').getBoundingClientRect().right"))
        for width, height in ((390, 844), (360, 640)):
            with self.subTest(width=width):
                self.set_viewport(width, height, True)
                for size in (16, 3):
                    self.choose_size(size)
                    self.assertEqual(self.run_script(X_CUT), [], f"size {size}")
        # Back on a computer at the same size: X measured again in the computer's font.
        self.set_viewport(self.width, self.height)
        self.assertEqual(self.run_script(X_CUT), [])


class keeping_and_sharing(PageCase):
    def written_file(self):
        return self.downloaded("система.txt")

    def lines(self, separator):
        values = dict(zip(SYSTEM_IDS, self.texts(SYSTEM_IDS)))
        return "".join(separator.join([values[f"a{r:02}{c:02}"] for c in range(1, 17)] + [values[f"y{r:02}"]]) + "\n"
                       for r in range(1, 17))

    def test_open_through_the_file_picker_as_a_drop_and_undo(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-open-"))
        good = folder / "пример.csv"
        good.write_text("1,5;-0,736;1;0\r\n0;0;-1;1,37011\r\n", encoding="utf-8")
        bad = folder / "long.txt"
        bad.write_text("1\n" * 17, encoding="utf-8")
        self.assertEqual(self.text_of("open-system"), "Открыть систему…")
        self.type_system({"a0101": "9", "x01": "5"})
        self.open_file(good)
        self.wait(lambda: self.texts(SYSTEM_IDS) == system(HELP_EXAMPLE), "the picked file did not fill A and Y")
        self.assertEqual(self.texts(["x01"]), ["5"])
        self.click("undo")
        self.wait(lambda: self.texts(["a0101", "a0102"]) == ["9", "0,0"], "the open was not undone")
        self.open_file(bad)
        self.assertEqual(self.box(), ["строка 17: больше 16 уравнений.", True])
        self.close_box()
        self.assertEqual(self.texts(["a0101", "a0102"]), ["9", "0,0"])
        self.open_file(good)  # the same file once more
        self.wait(lambda: self.texts(["a0101"]) == ["1,5"], "the same file was not opened again")

    def test_save_and_copy_write_the_window_s_text_and_refuse_as_the_window(self):
        self.assertEqual([self.text_of(id_) for id_ in ("save-system", "copy-system")],
                         ["Сохранить систему…", "Копировать систему"])
        self.type_system(HELP_EXAMPLE)
        self.click("save-system")
        saved = self.written_file()
        self.assertEqual(saved, self.lines(";"))
        self.assertTrue(saved.startswith("1,5;-0,736;1;0,0;"))
        self.click("copy-system")
        self.assertEqual(self.clipboard(), self.lines("\t"))
        # What was saved, opened again, gives the same texts.
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-saved-"))
        (folder / "система.txt").write_text(saved, encoding="utf-8")
        before = self.texts(SYSTEM_IDS)
        self.click("clear-system")
        self.open_file(folder / "система.txt")
        self.wait(lambda: self.texts(SYSTEM_IDS) == before, "the saved system did not read back")
        for tool, verb in (("save-system", "записать в файл"), ("copy-system", "скопировать в составе системы"),
                           ("share-link", "передать в ссылке")):
            with self.subTest(tool):
                self.put_on_clipboard("unchanged")
                self.type_into("a0203", "1;2")
                self.click(tool)
                self.assertEqual(self.box(), [f"Поле A [2][3] содержит знак, который нельзя {verb}: ';'", True])
                self.close_box()
                self.assertEqual(self.clipboard(), "unchanged")
        self.assertFalse((pathlib.Path(self.browser.downloads) / "система.txt").exists())

    def test_the_window_s_keys_save_copy_and_open(self):
        self.type_system(HELP_EXAMPLE)
        self.click_field("a0303")
        self.keys("s", modifiers=(Keys.CONTROL,))
        self.assertEqual(self.written_file(), self.lines(";"))
        self.keys("s", modifiers=(Keys.CONTROL, Keys.SHIFT))
        self.assertEqual(self.clipboard(), self.lines("\t"))
        self.assertEqual(self.focused(), "a0303")
        # Ctrl+O opens the browser's file picker: headless, it is cancelled at once.
        self.run_script(
            "window.picked = false;"
            "document.getElementById('open-system-file').addEventListener('click', () => { window.picked = true; })")
        self.keys("o", modifiers=(Keys.CONTROL,))
        self.wait(lambda: self.run_script("return window.picked"), "Ctrl+O opened no file picker")

    def test_a_link_opened_fills_a_and_y_as_one_undo_step_and_leaves_the_address(self):
        self.assertEqual(self.text_of("share-link"), "Ссылка на систему")
        self.click("clear-system")
        self.type_system(HELP_EXAMPLE)
        self.click("share-link")
        link = self.clipboard()
        self.assertEqual(link, f"{URL}#{HELP_LINK}")
        # Elsewhere, later: other work in the page, then the link opened.
        self.type_system({"a0101": "7", "a0909": "8"})
        self.open(link)
        self.assertEqual(self.texts(SYSTEM_IDS), system(HELP_EXAMPLE))
        self.assertEqual(self.browser.url(), URL)  # the fragment is gone from the address
        self.assertNotIn("system=", self.run_script("return JSON.stringify(localStorage)"))
        self.click("undo")
        self.wait(lambda: self.texts(["a0101", "a0909", "a0102"]) == ["7", "8", "-0,736"],
                  "the link was not undone")
        # A reload shows the typed work, not the link's system again.
        self.open()
        self.assertEqual(self.texts(["a0101", "a0909"]), ["7", "8"])
        # A link put into the address of the open page: the same.
        self.browser.get(link)
        self.wait(lambda: self.texts(SYSTEM_IDS) == system(HELP_EXAMPLE), "the link in the open page was not read")
        self.wait(lambda: self.browser.url() == URL, f"the address is {self.browser.url()}")

    def test_a_link_opened_on_a_phone_sets_the_size_to_fit(self):
        self.set_viewport(390, 844, True)
        try:
            self.setUp()
            self.assertEqual(self.size(), 3)
            self.open(f"{URL}#system=1;0;0;0;0;2/////0;0;0;0;5;6")
            self.assertEqual(self.size(), 6)
            self.assertEqual(self.texts(["a0101", "y01", "a0605", "y06", "a0606"]), ["1", "2", "5", "6", "0"])
        finally:
            self.set_viewport(self.width, self.height)

    def test_a_system_that_comes_whole_shows_at_its_own_size(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-own-size-"))
        (folder / "two.txt").write_text("1;2\n0;3;4\n", encoding="utf-8")
        cases = [
            # what, done how, the size after
            ("a 3 x 3 link on a computer", lambda: self.open(f"{URL}#{HELP_LINK}/0;1;0;0"), 3),
            ("a file of 2 equations", lambda: self.open_file(folder / "two.txt"), 2),
            ("a dropped text of 5", lambda: self.drop("a0101", "0\n0\n0\n0\n0;0;0;0;7;1\n"), 5),
            ("a dropped file of zeros", lambda: self.drop("Button1", "0;0\n", "zeros.txt"), 1),
        ]
        for what, do, size in cases:
            with self.subTest(what):
                do()
                self.wait(lambda: self.size() == size, f"{what}: size {self.size()}")
                self.assertEqual(self.shown(), shown_ids(size))
        # The link's Y and X on the first screen: wholly in sight, nothing over them.
        self.open(f"{URL}#{HELP_LINK}/0;1;0;0")
        self.click("Button1")
        self.wait(lambda: self.texts(X_IDS[:3]) == HELP_ANSWER, f"X is {self.texts(X_IDS[:3])}")
        self.assertEqual(self.run_script(
            "return ['y01', 'y03', 'x01', 'x03'].filter((id) => {"
            "  const e = document.getElementById(id), r = e.getBoundingClientRect();"
            "  return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight"
            "    || document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) !== e; })"), [])
        # The user's own typing keeps the size as chosen.
        self.choose_size(9)
        self.type_into("a0101", "5")
        self.assertEqual(self.size(), 9)

    def test_a_link_the_reader_refuses_changes_nothing(self):
        self.type_system({"a0101": "7"})
        typed = self.texts(SYSTEM_IDS)
        too_long = "system=" + ("1" * 65536 + "/") * 16 + "1"
        cases = [
            ("system=" + "1/" * 17, "строка 17: больше 16 уравнений."),
            ("system=" + ";".join(str(i) for i in range(1, 19)), "строка 1: больше 17 полей (16 элементов A и Y)"),
            ("system=" + "1" * 65537, "строка 1: длиннее 65536 байт."),
        ]
        # Past the whole bound the reader applies; Firefox opens no address longer than 1 MiB.
        if ENGINE != "firefox":
            cases.append((too_long, "строка 17: больше 16 уравнений."))
        for fragment, message in cases:
            with self.subTest(message, length=len(fragment)):
                self.open(f"{URL}#{fragment}")
                self.assertEqual(self.box(), [message, True])
                self.close_box()
                self.assertEqual(self.texts(SYSTEM_IDS), typed)
                self.assertEqual(self.browser.url(), URL)
                self.assertFalse(self.enabled("undo"))
        # A fragment that is no system is left alone.
        self.open(f"{URL}#top")
        self.assertFalse(self.run_script("return document.getElementById('box').open"))
        self.assertEqual(self.texts(SYSTEM_IDS), typed)

    def test_a_link_s_texts_are_only_ever_texts(self):
        markup = '<img src=x onerror="window.ran=1">'
        self.open(f"{URL}#system={urllib.parse.quote(markup, safe='')};1")
        self.assertEqual(self.texts(["a0101", "y01"]), [markup, "1"])
        self.assertIsNone(self.run_script("return window.ran"))
        self.assertEqual(self.run_script("return document.querySelectorAll('img').length"), 0)

    def test_a_dense_system_of_8_digit_numbers_makes_a_short_link_that_gives_the_same_texts(self):
        link, expected = self.link_of([[f"-{1234 + r * 17 + c},{5678 + r + c}" for c in range(17)] for r in range(16)])
        self.assertLess(len(link.encode()) - len(URL.encode()), 3100)
        self.click("clear-system")
        self.open(link)
        self.assertEqual(self.texts(SYSTEM_IDS), expected)

    def open_system_file(self, rows, name):
        """The grid filled from a file of these rows, as "Открыть систему…" reads it; the 272 texts."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-link-"))
        (folder / name).write_text("".join(";".join(row) + "\n" for row in rows), encoding="utf-8")
        expected = [rows[r][c] for r in range(16) for c in range(16)] + [rows[r][16] for r in range(16)]
        self.open_file(folder / name)
        self.wait(lambda: self.texts(["a0101", "y16"]) == [expected[0], expected[-1]], "the file was not read")
        return expected

    def test_a_system_past_a_plain_link_gets_a_compressed_one_that_opens_with_the_same_texts(self):
        # Every byte escaped, every line as long as the reader takes: a plain link of 3 MiB.
        # The letters, drawn at random, leave the compressed one well inside the bound.
        expected = self.open_system_file(full_lines("абвгдеёжзийклмнопрстуфхцчшщъыьэюя", 1), "cyrillic.txt")
        self.assertGreater(len(urllib.parse.quote("".join(expected).encode())), 3_000_000)
        self.put_on_clipboard("unchanged")
        self.click("share-link")
        link = self.wait(lambda: (text := self.clipboard()) != "unchanged" and text, "no link was copied")
        self.assertTrue(link.startswith(f"{URL}#system-deflate="), link[:100])
        self.assertLessEqual(len(link), MAX_LINK)
        self.click("clear-system")
        self.open(link)
        self.wait(lambda: self.texts(["a0101"]) == [expected[0]], "the compressed link was not read")
        self.assertEqual(self.texts(SYSTEM_IDS), expected)
        self.assertEqual(self.browser.url(), URL)
        self.click("undo")
        self.wait(lambda: self.texts(["a0101", "y16"]) == ["0", "0"], "the link was not undone")

    def test_a_system_too_long_even_compressed_gets_a_message_and_no_link(self):
        # Printable ASCII at random: escaped in part, compressed to little less.
        ascii_letters = [chr(c) for c in range(0x21, 0x7F) if chr(c) not in ';"']
        self.open_system_file(full_lines(ascii_letters, 2), "ascii.txt")
        self.put_on_clipboard("unchanged")
        self.click("share-link")
        self.assertEqual(self.box(), [TOO_LONG, False])
        self.close_box()
        self.assertEqual(self.clipboard(), "unchanged")

    def test_compressed_links_made_elsewhere_are_read_as_plain_ones_or_refused_as_damaged(self):
        self.type_system({"a0101": "7"})
        typed = self.texts(SYSTEM_IDS)
        whole = compressed_link("1,5;-0,736;1;0\n0;0;-1;1,37011")
        cases = [
            # what, fragment, the box (None: the system is read)
            ("cut short", whole[:-6], [DAMAGED, True]),
            ("not base64url", whole[:-2] + "+/", [DAMAGED, True]),
            ("no deflate data", "system-deflate=AAAAAAAA", [DAMAGED, True]),
            ("a line that inflates past the reader's bound", compressed_link("1" * 50_000_000),
             ["строка 1: длиннее 65536 байт.", True]),
            ("17 lines", compressed_link("1\n" * 17), ["строка 17: больше 16 уравнений.", True]),
            ("the help's example", whole, None),
        ]
        for what, fragment, shown in cases:
            with self.subTest(what):
                self.open(f"{URL}#{fragment}")
                self.assertEqual(self.browser.url(), URL)
                if shown is None:
                    self.wait(lambda: self.texts(SYSTEM_IDS) == system(HELP_EXAMPLE), "the link was not read")
                    self.click("undo")
                    self.wait(lambda: self.texts(SYSTEM_IDS) == typed, "the link was not undone")
                    continue
                self.assertEqual(self.box(), shown)
                self.close_box()
                self.assertEqual(self.texts(SYSTEM_IDS), typed)


class solution_steps(PageCase):
    # A card's parts as the page draws them: its title, each fraction's numerator and
    # denominator (and whether the numerator is drawn above), the pivot's cell, the bar.
    def card(self, index):
        return self.run_script(
            "const card = document.querySelectorAll('#steps-text .steps-card')[arguments[0]];"
            "const fraction = (f) => f && [f.children[0].textContent, f.children[1].textContent,"
            "  f.children[0].getBoundingClientRect().bottom <= f.children[1].getBoundingClientRect().top + 1];"
            "const cells = [...card.querySelectorAll('.steps-matrix mtr')].map((r) => [...r.children]);"
            "const y = card.querySelector('.steps-matrix mtd.y');"
            "return {title: card.querySelector('h3').textContent,"
            "  operations: card.querySelector('.steps-operations')?.textContent ?? null,"
            "  pivot: [...card.querySelectorAll('mtd.pivot')].map((c) => cells.findIndex((r) => r.includes(c))),"
            "  pivotText: card.querySelector('mtd.pivot')?.textContent ?? null,"
            "  changed: cells.map((r) => r[0].parentElement.classList.contains('changed')),"
            "  fractions: cells.map((r) => r.map((c) => fraction(c.querySelector('mfrac')) || c.textContent)),"
            "  bar: y ? parseFloat(getComputedStyle(y).borderLeftWidth) > 0"
            "    && y.getBoundingClientRect().left > cells[0][cells[0].length - 2].getBoundingClientRect().right - 1 : null}",
            index)

    def text_of_card(self, index):
        return self.run_script("return document.querySelectorAll('#steps-text .steps-card')[arguments[0]].textContent", index)

    def steps_shown(self):
        return self.run_script("return document.getElementById('steps').open")

    def test_the_steps_dialog_shows_the_help_example_s_cards_changes_method_copies_latex_and_closes(self):
        self.assertEqual(self.text_of("solution-steps"), "Решение по шагам…")
        self.type_system(HELP_EXAMPLE)
        self.click("solution-steps")
        self.wait(self.steps_shown, "no steps dialog")
        self.assertEqual(self.run_script(
            "return ['steps-caption', 'steps-method', 'steps-numbers', 'steps-latex', 'steps-print']"
            ".map((id) => document.getElementById(id))"
            ".map((e) => e.tagName === 'SELECT' ? [...e.options].map((o) => o.text) : e.textContent)"),
            ["Решение по шагам", ["Гаусса — Жордана", "Гаусса, с обратным ходом", "Как решила программа", "Крамера",
                                  "Матричный, через обратную матрицу", "Только определитель"],
             ["Дроби", "Десятичные, 8 знаков"], "Копировать как LaTeX", "Печать…"])
        # The system, two steps, the answer, and the fundamental system of its infinitely many.
        self.assertEqual(self.run_script("return document.querySelectorAll('#steps-text .steps-card').length"), 5)
        start = self.card(0)
        self.assertEqual(start["title"], "Система, как она введена")
        # The typed -0,736 as a fraction in lowest terms, drawn as one, and the bar before Y.
        self.assertEqual(start["fractions"][0][0], ["3", "2", True])
        self.assertEqual(start["fractions"][0][1][:2], ["92", "125"])
        self.assertEqual(start["fractions"][1][3], ["137011", "100000", True])
        self.assertTrue(start["bar"])
        # Gauss–Jordan scales the pivot 3/2 of row 1 to 1.
        first = self.card(1)
        self.assertEqual(first["title"], "Шаг 1: столбец X[1], ведущий элемент 32 в строке 1")
        self.assertEqual(first["operations"], "R1←23·R1")
        self.assertEqual([first["pivot"], first["pivotText"], first["changed"]], [[0], "1", [True, False]])
        self.assertEqual(first["fractions"][0][1][:2], ["184", "375"])
        # Its marks said in words, once: on this, the first card that shows them.
        legend = "Обозначения: в рамке на жёлтом — ведущий элемент; на голубом — строка, изменённая этим шагом."
        self.assertIn(legend, self.text_of_card(1))
        self.assertNotIn("Обозначения", self.text_of_card(2))
        self.assertEqual([self.card(3)["title"], self.card(4)["title"]], ["Ответ", "Фундаментальная система решений"])

        self.click("steps-latex")
        latex = self.clipboard()
        # Headed by what a document must load for it.
        self.assertTrue(latex.startswith("% Для pdflatex в преамбуле документа нужны:\n% \\usepackage[T2A]{fontenc}\n"
                                         "% \\usepackage[utf8]{inputenc}\n% \\usepackage[russian]{babel}\n"
                                         "% \\usepackage{amsmath}\n\\subsection*{Система, как она введена}"), latex[:300])
        self.assertIn("\\frac{137011}{100000}", latex)

        # Gauss leaves the pivot as it stands, and writes back substitution after it.
        self.choose("steps-method", "gauss")
        self.wait(lambda: self.run_script("return document.querySelectorAll('#steps-text .steps-card').length") == 6,
                  "the method did not change the cards")
        # Its first step has nothing to do: said in words, the matrix not drawn again.
        first = self.card(1)
        self.assertEqual([first["title"], first["pivot"], first["operations"]],
                         ["Шаг 1: столбец X[1], ведущий элемент 32 в строке 1", [], None])
        self.assertIn("Операций нет", self.text_of_card(1))
        self.click("steps-latex")
        self.assertIn("обратным ходом", self.clipboard())
        self.choose("steps-numbers", "decimals")
        self.wait(lambda: self.card(0)["fractions"][0][1] == "−0,73600000", f"decimals: {self.card(0)['fractions'][0]}")

        # Escape closes it; Ctrl+J, from the table of commands, opens it again.
        self.run_script("document.getElementById('steps-text').focus()")
        self.keys(Keys.ESCAPE)
        self.wait(lambda: not self.steps_shown(), "Escape left the steps open")
        self.click_field("a0303")
        self.keys("j", modifiers=(Keys.CONTROL,))
        self.wait(self.steps_shown, "Ctrl+J opened no steps")
        self.click("steps-close")
        self.wait(lambda: not self.steps_shown(), "the steps stayed")


    def ways_shown(self):
        return self.run_script("return ['steps-determinant-choice', 'steps-inverse-choice']"
                               ".map((id) => !document.getElementById(id).hidden)")

    def test_cramer_s_cards_mark_the_replaced_column_and_the_ways_stand_beside_the_methods_taking_them(self):
        self.type_system({"a0101": "0,5", "a0102": "1", "a0103": "-0,25", "y01": "1",
                          "a0201": "1", "a0202": "0,2", "a0203": "2", "y02": "0,5",
                          "a0301": "3", "a0302": "-1", "a0303": "4", "y03": "2,75"})
        self.click("solution-steps")
        self.wait(self.steps_shown, "no steps dialog")
        self.assertEqual(self.ways_shown(), [False, False])
        self.choose("steps-method", "cramer")
        self.wait(lambda: self.card(1)["title"] == "Главный определитель Δ=detA", "no Cramer's cards")
        self.assertEqual(self.ways_shown(), [True, False])
        titles = self.run_script("return [...document.querySelectorAll('#steps-text .steps-card h3')].map((h) => h.textContent)")
        self.assertEqual(titles, ["Система, как она введена", "Главный определитель Δ=detA",
                                  "Определитель Δ1: столбец 1 заменён на Y", "Определитель Δ2: столбец 2 заменён на Y",
                                  "Определитель Δ3: столбец 3 заменён на Y", "Ответ"])
        # Δ between vertical bars; in Δ2 Y's column set apart, its fractions drawn as fractions.
        delta = self.run_script(
            "const card = document.querySelectorAll('#steps-text .steps-card')[3];"
            "const mrow = card.querySelector('.steps-matrix mrow');"
            "const rows = [...card.querySelectorAll('.steps-matrix mtr')];"
            "return {bars: [mrow.firstElementChild.textContent, mrow.lastElementChild.textContent],"
            "  replaced: rows.map((r) => [...r.children].findIndex((c) => c.classList.contains('replaced'))),"
            "  shaded: getComputedStyle(card.querySelector('mtd.replaced')).backgroundColor !== getComputedStyle(rows[0].children[0]).backgroundColor}")
        self.assertEqual(delta, {"bars": ["|", "|"], "replaced": [1, 1, 1], "shaded": True})
        self.assertEqual(self.card(3)["fractions"][2][1], ["11", "4", True])
        answer = self.run_script("return document.querySelectorAll('#steps-text .steps-card')[5].textContent")
        self.assertIn("Кронекера — Капелли", answer)
        self.assertIn("X[1]=Δ1/Δ", answer.replace(" ", ""))
        # By elimination each Δ gets its steps; the inverse's own choice appears with its method.
        self.choose("steps-determinant-by", "elimination")
        self.wait(lambda: self.card(2)["title"].startswith("Δ, шаг 1"), f"no elimination: {self.card(2)['title']}")
        self.choose("steps-method", "inverse")
        self.wait(lambda: self.ways_shown() == [True, True], "no inverse's choice")
        self.choose("steps-inverse-by", "adjugate")
        self.wait(lambda: "Союзная матрица" in self.run_script(
            "return [...document.querySelectorAll('#steps-text .steps-card h3')].map((h) => h.textContent).join('|')"),
            "no adjugate")
        self.click("steps-latex")
        self.assertIn("\\begin{vmatrix}", self.clipboard())
        self.click("steps-close")
        self.wait(lambda: not self.steps_shown(), "the steps stayed")


    def test_a_large_system_s_cards_all_arrive_after_the_first_and_a_new_choice_drops_the_old_ones(self):
        # A dense 8 x 8: Cramer's rule writes 74 cards, some 400 KB, more than the first
        # batch; then the inverse's, chosen while Cramer's are still coming.
        rng = random.Random(8)
        rows = [";".join(f"{rng.randint(1000, 9999)},{rng.randint(0, 9999)}" for _ in range(9)) for _ in range(8)]
        self.open(f"{URL}#system={'/'.join(rows)}")
        self.click("solution-steps")
        self.wait(self.steps_shown, "no steps dialog")
        self.wait(lambda: self.run_script(STEPS_SHOW_METHOD, "gauss-jordan"), "no Gauss–Jordan cards")
        outcome = self.run_script("""
return (async () => {
const [ids] = arguments;
const texts = ids.map((id) => document.getElementById(id).value);
const whole = await createQuorvatexAnswer();
const expected = (method) => {
  const box = document.createElement('div');
  box.innerHTML = whole.steps(texts, ',', method, 'fractions', '', '', false, []).cards.join('');
  return box.innerHTML;
};
const text = document.getElementById('steps-text'), method = document.getElementById('steps-method');
const count = () => text.querySelectorAll('.steps-card').length;
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));
const choose = (name) => { method.value = name; method.dispatchEvent(new Event('change')); };
const settle = async () => {
  for (let last = -1, still = 0; still < 10; ++still) {
    if (count() !== last) still = 0;
    last = count();
    await tick();
  }
};
const cramer = expected('cramer'), inverse = expected('inverse');
const total = (html) => (html.match(/<section/g) || []).length;
choose('cramer');
const first = count();
await tick();
const later = count();
// Printing adds every card before the page is printed.
window.dispatchEvent(new Event('beforeprint'));
const printed = text.innerHTML === cramer;
choose('cramer');
await tick();
const pending = count() < total(cramer);
choose('inverse');
// The reader scrolled into the first cards stays there while the rest come below.
text.scrollTop = 300;
const at = text.scrollTop;
await settle();
return {first, later, all: total(cramer), printed, pending, inverse: text.innerHTML === inverse,
        inverseCards: count(), shown: text.textContent.includes('Определитель Δ1'), kept: at > 0 && text.scrollTop === at};
})();
""", SYSTEM_IDS)
        self.assertGreater(outcome["first"], 1)
        self.assertGreater(outcome["later"], outcome["first"])
        self.assertLess(outcome["later"], outcome["all"])
        self.assertEqual(outcome["all"], 74)
        self.assertTrue(outcome["printed"])
        self.assertTrue(outcome["pending"])
        self.assertEqual([outcome["inverse"], outcome["inverseCards"], outcome["shown"], outcome["kept"]],
                         [True, 22, False, True])
        self.click("steps-latex")
        self.assertIn("A^{-1}", self.clipboard())


class system_picture(PageCase):
    PLANES = {"a0101": "1", "a0102": "1", "a0103": "1", "y01": "6",
              "a0201": "1", "a0202": "-1", "y02": "-1",
              "a0302": "1", "a0303": "1", "y03": "5"}

    def shown(self):
        return self.run_script("return document.getElementById('plot').open")

    def drawn(self, attribute, selector="svg"):
        return self.run_script(
            "const e = document.querySelector('#plot-text ' + arguments[1]);"
            "return e ? e.getAttribute(arguments[0]) : null", attribute, selector)

    def test_three_planes_turn_with_the_arrows_and_the_sentence_and_the_legend_are_read(self):
        self.assertEqual(self.text_of("picture"), "График системы…")
        self.type_system(self.PLANES)
        self.click("picture")
        self.wait(self.shown, "no picture dialog")
        sentence = "Плоскости пересекаются в точке (1; 2; 3)"
        self.assertEqual(self.text_of("plot-sentence"), sentence)
        self.assertEqual(self.text_of("plot-caption"), "График системы")
        self.assertEqual(self.text_of("plot-legend"), "1: x + y + z = 6\n2: x - y = -1\n3: y + z = 5")
        if ENGINE == "chromium":
            self.assertEqual(self.browser.accessible_names(["plot-text"]), {"plot-text": sentence})
        self.assertEqual(self.drawn("data-unknowns"), "3")
        self.assertEqual([float(v) for v in self.drawn("data-point", "[data-point]").split()], [1, 2, 3])
        self.assertEqual(self.drawn("data-turn"), "30 20")
        self.assertEqual(self.focused(), "plot-text")
        for key, turn in ((Keys.RIGHT, "35 20"), (Keys.UP, "35 25"), (Keys.LEFT, "30 25"), (Keys.HOME, "30 20")):
            self.keys(key)
            self.wait(lambda: self.drawn("data-turn") == turn, f"the key did not turn the planes to {turn}")
        # Escape closes it; Ctrl+G, from the table of commands, opens it again.
        self.keys(Keys.ESCAPE)
        self.wait(lambda: not self.shown(), "Escape left the picture open")
        self.click_field("a0202")
        self.keys("g", modifiers=(Keys.CONTROL,))
        self.wait(self.shown, "Ctrl+G opened no picture")
        self.assertEqual(self.text_of("plot-sentence"), sentence)
        self.click("plot-close")
        self.wait(lambda: not self.shown(), "the picture stayed")

    def test_two_crossing_lines_and_a_system_without_a_picture(self):
        self.type_system({"a0101": "1", "a0102": "1", "y01": "5", "a0201": "1", "a0202": "-1", "y02": "-1"})
        self.click("picture")
        self.wait(self.shown, "no picture dialog")
        self.assertEqual(self.text_of("plot-sentence"), "Прямые пересекаются в точке (2; 3)")
        self.assertEqual(self.drawn("data-unknowns"), "2")
        self.assertEqual(self.drawn("data-point", "[data-point]"), "2 3")
        self.assertEqual(self.run_script("return document.querySelectorAll('#plot-text [data-equation]').length"), 2)
        self.assertTrue(self.enabled("plot-save"))
        # "+" zooms about the middle, an arrow moves a tenth of the view, Home goes back.
        first = [float(v) for v in self.drawn("data-view").split()]
        width = first[1] - first[0]
        self.run_script("document.getElementById('plot-text').focus()")
        self.keys("+")
        self.wait(lambda: [float(v) for v in self.drawn("data-view").split()] != first, "+ did not zoom")
        zoomed = [float(v) for v in self.drawn("data-view").split()]
        self.assertAlmostEqual(zoomed[1] - zoomed[0], width / 1.25, delta=1e-9 * width)
        self.assertAlmostEqual(zoomed[0] + zoomed[1], first[0] + first[1], delta=1e-9 * width)
        self.keys(Keys.RIGHT)
        self.wait(lambda: float(self.drawn("data-view").split()[0]) > zoomed[0], "the arrow did not move the view")
        moved = [float(v) for v in self.drawn("data-view").split()]
        self.assertAlmostEqual(moved[0] - zoomed[0], 0.1 * (zoomed[1] - zoomed[0]), delta=1e-9 * width)
        self.keys(Keys.HOME)
        self.wait(lambda: [float(v) for v in self.drawn("data-view").split()] == first, "Home did not go back")
        self.click("plot-close")
        self.wait(lambda: not self.shown(), "the picture stayed")
        self.type_into("a0102", "0")
        self.type_into("a0202", "0")
        self.click("picture")
        self.wait(lambda: self.shown() and self.text_of("plot-sentence").startswith("Рисунок"), "no reason shown")
        self.assertEqual(self.text_of("plot-sentence"),
                         "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 1 неизвестная")
        self.assertIsNone(self.drawn("data-unknowns"))
        self.assertFalse(self.enabled("plot-save"))


THREE_BY_THREE = {"a0101": "2", "a0102": "1", "a0103": "-1", "y01": "8", "a0201": "-3", "a0202": "-1", "a0203": "2",
                  "y02": "-11", "a0301": "-2", "a0302": "1", "a0303": "2", "y03": "-3"}


class practice_actions:
    """What a learner does in the practice dialog, at any width; `press` is how a button is
    pressed: a click, or from the keyboard."""
    def said(self):
        return self.text_of("practice-said")

    def cards(self):
        return self.run_script("return document.querySelectorAll('#practice-text .steps-card').length")

    def practice_shown(self):
        return self.run_script("return document.getElementById('practice').open")

    def do_a_three_by_three(self):
        """A 3 x 3 by hand from the keyboard: one wrong entry caught, a hint, an undo, the
        rest by the rule's next steps, and a right answer checked."""
        self.type_system(THREE_BY_THREE)
        self.assertEqual(self.text_of("solve-yourself"), "Решаю сам…")
        self.press("solve-yourself")
        self.wait(self.practice_shown, "no practice dialog")
        self.wait(lambda: self.focused() == "practice-operation", "the operation's line has no focus")
        self.assertEqual(self.cards(), 2)
        # The operation, then the learner's row with Y wrong: the verdict names it.
        self.keys("R2 <- 2R2 + 3R1")
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "practice-row")
        self.keys("0 1 1 | 3")
        self.keys(Keys.ENTER)
        self.wait(lambda: "неверно число 4" in self.said(), f"no wrong entry: {self.said()!r}")
        self.assertEqual(self.cards(), 3)
        self.assertEqual(self.focused(), "practice-operation")
        # A hint by the taught rule from here.
        self.press("practice-hint")
        self.wait(lambda: self.said() == "Следующий шаг методом Гаусса — Жордана: R₁ ← 1/2·R₁.", self.said())
        # A refused operation changes nothing.
        self.click_field("practice-operation")
        self.keys("R4 - R1")
        self.keys(Keys.ENTER)
        self.wait(lambda: "строки R4 нет" in self.said(), self.said())
        self.assertEqual(self.cards(), 3)
        self.assertEqual(self.run_script("return document.getElementById('practice-operation').value"), "R4 - R1")
        # Another step, undone, redone, undone.
        self.type_into("practice-operation", "R3 + R1")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.cards() == 4, "R3 + R1 not applied")
        self.press("practice-undo")
        self.wait(lambda: self.cards() == 3, "undo did not take the step back")
        self.press("practice-redo")
        self.wait(lambda: self.cards() == 4, "redo did not bring it back")
        self.press("practice-undo")
        self.wait(lambda: self.cards() == 3, "undo")
        # The rest by the rule's next step until nothing is left.
        for _ in range(12):
            self.press("practice-next")
            if "больше нет" in self.said():
                break
        self.assertIn("больше нет", self.said())
        self.assertIn("Матрица в приведённом ступенчатом виде.", self.text_of("practice-text"))
        # The rule's own cards from here, below the learner's: nothing left but the answer.
        self.press("practice-solution")
        self.wait(lambda: self.said().startswith("Решение методом Гаусса — Жордана от текущей матрицы"), self.said())
        self.assertIn("Ответ", self.text_of("practice-text"))
        # The answer: a wrong one named by its equation, then the right one.
        self.type_into("practice-answer", "2; 3; 1")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.said().startswith("Неверно. Не выполняется уравнение 1: слева 6, справа 8. Не выполняется уравнение 2:"), self.said())
        self.type_into("practice-answer", "2; 3; -1")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.said() == "Верно: это единственное решение системы.", self.said())
        self.assertEqual(self.run_script("return document.getElementById('practice-said').getAttribute('role')"), "status")



SUBSCRIPTS = str.maketrans("₀₁₂₃₄₅₆₇₈₉", "0123456789")


class practice_by_hand:
    """The learner's own arithmetic in the row's fields, as the window has it: the fields
    shown empty after each operation, a wrong entry marked, its right value on asking, the
    row filled in, a hint, an undo, and the answer checked as X₀ and the basis. `press` is
    how a button or the box is pressed, `type_in(id_, text)` how a line gets its text."""
    def entries(self):
        """The row's fields shown: each one's text, whether it is marked wrong, and whether it
        stands wholly inside the dialog across."""
        return self.run_script(
            "const d = document.getElementById('practice').getBoundingClientRect();"
            "return [...document.querySelectorAll('#practice-entry-fields input')].filter((e) => e.getClientRects().length)"
            "  .map((e) => { const r = e.getBoundingClientRect();"
            "    return [e.value, e.getAttribute('aria-invalid') === 'true', r.left >= d.left && r.right <= d.right]; })")

    def operation_opens_empty_fields(self, operation, row):
        self.type_in("practice-operation", operation)
        self.keys(Keys.ENTER)
        self.wait(lambda: self.said() == f"Сосчитайте строку {row} и введите её числа.", self.said())
        self.assertEqual(self.entries(), [["", False, True]] * 4)
        self.assertEqual(self.focused(), "")  # the first field: created by the page, it has no id
        self.assertEqual(self.run_script("return document.activeElement.getAttribute('aria-label')"), f"X[1], {row}")
        self.assertFalse(self.run_script("return document.getElementById('practice-entries').hidden"))
        # The card does not give the row away (in MathML, R₂ reads as R2).
        self.assertIn(f"Строку {row.translate(SUBSCRIPTS)} считаете вы", self.text_of("practice-text"))

    def shot(self, stage):
        shots = os.environ.get("QUORVATEX_PAGE_SHOTS")
        if shots:
            self.browser.screenshot(os.path.join(shots, f"practice2-page-{ENGINE}-{self.width}x{self.height}-{stage}.png"))

    def do_rows_by_hand(self):
        self.type_system(THREE_BY_THREE)
        self.press("solve-yourself")
        self.wait(self.practice_shown, "no practice dialog")
        self.assertTrue(self.run_script("return document.getElementById('practice-entries').hidden"))
        self.press("practice-by-hand")
        self.wait(lambda: self.run_script("return document.getElementById('practice-by-hand').checked"), "not by hand")
        self.operation_opens_empty_fields("R2 <- 2R2 + 3R1", "R₂")
        # One wrong entry: Y is 2, not 3. Named, marked, the focus on it.
        for entry in ("0", "1", "1"):
            self.keys(entry)
            self.keys(Keys.TAB)
        self.keys("3")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.said() == "В строке R₂ неверно число 4 (по порядку слева). "
                                         "Исправьте неверное или нажмите «Заполнить строку».", self.said())
        self.assertEqual(self.entries(), [["0", False, True], ["1", False, True], ["1", False, True], ["3", True, True]])
        self.assertEqual(self.run_script("return document.activeElement.getAttribute('aria-label')"), "Y, R₂")
        self.assertIn("Строку R2 считаете вы", self.text_of("practice-text"))
        self.shot("wrong-entry")
        self.press("practice-right-values")
        self.wait(lambda: self.said() == "Верные числа строки R₂: число 4 — 2.", self.said())
        # Typed again: right, the fields gone, the row on the card.
        self.run_script("const e = document.querySelectorAll('#practice-entry-fields input')[3]; e.focus(); e.select()")
        self.keys("2")
        self.assertEqual(self.entries()[3], ["2", False, True])  # the mark goes as it is typed again
        self.press("practice-check-row")
        self.wait(lambda: self.said().startswith("Строка R₂ сосчитана верно."), self.said())
        self.assertEqual(self.entries(), [])
        self.assertTrue(self.run_script("return document.getElementById('practice-right-values').hidden"))
        self.assertEqual(self.cards(), 3)
        # The next operation opens its row's fields empty again; given up on, filled in.
        self.operation_opens_empty_fields("R3 + R1", "R₃")
        self.press("practice-fill-row")
        self.wait(lambda: self.said().startswith("Строку R₃ вписала программа."), self.said())
        self.assertEqual(self.entries(), [])
        self.assertIn("Строку R3 вписала программа.", self.text_of("practice-text"))
        # A hint from here, the step undone, the hint again from the matrix before it.
        self.press("practice-hint")
        self.wait(lambda: self.said().startswith("Следующий шаг методом Гаусса — Жордана: R₁ ← 1/2·R₁."), self.said())
        self.shot("hint")
        self.press("practice-undo")
        self.wait(lambda: self.cards() == 3, "undo did not take the step back")
        self.assertEqual(self.entries(), [])
        # The rest by the rule's next steps, each row filled in.
        self.press("practice-by-hand")
        for _ in range(12):
            self.press("practice-next")
            if "больше нет" in self.said():
                break
        self.assertIn("Матрица в приведённом ступенчатом виде.", self.text_of("practice-text"))
        # The answer as X₀ (no basis: the solution is unique), then a wrong one, then right.
        self.type_in("practice-answer", "2; 3; 1")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.said() == "Неверно. Не выполняется уравнение 1: слева 6, справа 8. Не выполняется "
                                         "уравнение 2: слева -7, справа -11. Не выполняется уравнение 3: слева 1, справа -3.",
                  self.said())
        self.type_in("practice-answer", "X0 = (2; 3; -1)")
        self.press("practice-check")
        self.wait(lambda: self.said() == "Верно: это единственное решение системы.", self.said())
        self.shot("answer")

    def do_x0_and_the_basis(self):
        """A system with a free unknown: X₀ and the basis checked as columns and by name."""
        self.type_system({"a0101": "1", "a0102": "2", "y01": "3", "a0201": "2", "a0202": "4", "y02": "6"})
        self.press("solve-yourself")
        self.wait(self.practice_shown, "no practice dialog")
        for answer, said in (("3 | -2; 0 | 1", "Верно: это все решения системы."),
                             ("X0 = (3; 0)", "Это решение системы, но не все её решения: независимых векторов базиса "
                                             "в ответе — 0, а нужно — 1."),
                             ("X0 = (3; 0); v1 = (-2; 1)", "Верно: это все решения системы.")):
            self.type_in("practice-answer", answer)
            self.keys(Keys.ENTER)
            self.wait(lambda: self.said() == said, f"{answer}: {self.said()!r}")
        self.shot("x0-basis")


class solving_it_yourself(practice_actions, PageCase):
    def press(self, id_):
        self.click(id_)

    def test_a_three_by_three_by_hand_with_a_wrong_entry_a_hint_an_undo_and_the_answer(self):
        self.do_a_three_by_three()
        shots = os.environ.get("QUORVATEX_PAGE_SHOTS")
        if shots:
            self.browser.screenshot(os.path.join(shots, f"practice-page-{ENGINE}-1366x768.png"))
        # Escape closes it; Ctrl+Shift+J, from the table of commands, opens it again as it was.
        self.run_script("document.getElementById('practice-text').focus()")
        self.keys(Keys.ESCAPE)
        self.wait(lambda: not self.practice_shown(), "Escape left the dialog open")
        self.click_field("a0303")
        self.keys("j", modifiers=(Keys.CONTROL, Keys.SHIFT))
        self.wait(self.practice_shown, "Ctrl+Shift+J opened no dialog")
        self.assertGreater(self.cards(), 3)
        self.click("practice-close")


class solving_it_yourself_by_hand(practice_by_hand, practice_actions, PageCase):
    def press(self, id_):
        self.click(id_)

    def type_in(self, id_, text):
        self.type_into(id_, text)

    def test_the_row_s_fields_open_empty_after_each_operation_and_catch_a_wrong_entry(self):
        self.do_rows_by_hand()

    def test_x0_and_the_basis_are_checked_as_columns_and_by_name(self):
        self.do_x0_and_the_basis()

    def test_the_three_operations_chosen_and_any_card_gone_back_to(self):
        self.type_system(THREE_BY_THREE)
        self.click("solve-yourself")
        self.wait(self.practice_shown, "no practice dialog")
        self.assertEqual(self.run_script("return [...document.getElementById('practice-i').options].map((o) => o.text)"),
                         ["R1", "R2", "R3"])
        # Rᵢ ← Rᵢ + c·Rⱼ with i = 2, j = 1, c = 3/2, as the window's bar chooses it.
        self.choose("practice-i", "2")
        self.choose("practice-j", "1")
        self.type_into("practice-factor", "1,5")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.cards() == 3, f"not applied: {self.said()!r}")
        self.assertEqual(self.run_script("return document.getElementById('practice-cards').selectedOptions[0].text"),
                         "Шаг 1: R₂ ← R₂ + 3/2·R₁")
        # A factor 0 is refused with the window's words, nothing applied.
        self.type_into("practice-factor", "0")
        self.click("practice-apply-chosen")
        self.wait(lambda: "равен 0" in self.said(), self.said())
        self.assertEqual(self.cards(), 3)
        # The exchange takes no factor; the scale no second row.
        self.choose("practice-kind", "swap")
        self.assertFalse(self.enabled("practice-factor"))
        self.choose("practice-j", "3")
        self.click("practice-apply-chosen")
        self.wait(lambda: self.cards() == 4, "the exchange was not applied")
        self.choose("practice-kind", "scale")
        self.assertFalse(self.enabled("practice-j"))
        self.type_into("practice-factor", "-1/2")
        self.click("practice-apply-chosen")
        self.wait(lambda: self.cards() == 5, "the scale was not applied")
        names = self.run_script("return [...document.getElementById('practice-cards').options].map((o) => o.text)")
        self.assertEqual(names, ["Система", "Шаг 1: R₂ ← R₂ + 3/2·R₁", "Шаг 2: R₂ ↔ R₃", "Шаг 3: R₂ ← −1/2·R₂"])
        # Back to the first step: the two after it listed still, to go forth to again.
        self.choose("practice-cards", "1")
        self.wait(lambda: self.cards() == 3, "not back to step 1")
        self.assertEqual(self.said(), "Назад к шагу 1.")
        self.assertEqual(len(self.run_script("return [...document.getElementById('practice-cards').options]")), 4)
        self.choose("practice-cards", "3")
        self.wait(lambda: self.cards() == 5, "not forth to step 3")
        self.choose("practice-cards", "0")
        self.wait(lambda: self.cards() == 2 and self.said() == "Назад к системе.", self.said())

    def test_the_learner_s_steps_print_alone_and_copy_as_text(self):
        self.type_system(THREE_BY_THREE)
        self.click("solve-yourself")
        self.wait(self.practice_shown, "no practice dialog")
        self.type_into("practice-operation", "R2 <- 2R2 + 3R1")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.cards() == 3, "not applied")
        self.assertEqual([self.text_of(i) for i in ("practice-copy-text", "practice-print")], ["Копировать текст", "Печать…"])
        self.click("practice-copy-text")
        self.assertIn("Шаг 1\n  R₂ ← 2·R₂\n  R₂ ← R₂ + 3·R₁\n", self.clipboard())
        # The print dialog itself is the browser's: what the page is when it opens is seen here.
        self.run_script("window.print = () => { window.printedAs = document.documentElement.className;"
                        " dispatchEvent(new Event('afterprint')); }")
        self.click("practice-print")
        self.assertIn("practice-printed", self.run_script("return window.printedAs"))
        self.assertNotIn("practice-printed", self.run_script("return document.documentElement.className"))
        if ENGINE == "chromium":
            # Printed, the page is the learner's cards alone, without the dialog's controls.
            self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            try:
                shown = self.run_script(
                    "return ['grid', 'bar', 'practice-tools', 'practice-said', 'practice-text']"
                    "  .map((id) => document.getElementById(id).getClientRects().length > 0)")
                self.assertEqual(shown, [False, False, False, False, True])
                self.assertEqual(self.run_script("return document.querySelectorAll('#practice-text .steps-card').length"), 3)
            finally:
                self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


class solving_it_yourself_on_a_phone(practice_actions, PageCase):
    width, height, mobile = 390, 844, True

    # From a keyboard: the focus on the button (behind the tools' menu, opened first), then Space.
    def press(self, id_):
        self.reveal(id_)
        self.run_script("const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'nearest'}); e.focus()", id_)
        self.wait(lambda: self.focused() == id_, f"{id_} takes no focus")
        self.keys(" ")

    def test_the_dialog_is_read_and_used_without_sideways_scrolling(self):
        self.do_a_three_by_three()
        shots = os.environ.get("QUORVATEX_PAGE_SHOTS")
        if shots:
            self.browser.screenshot(os.path.join(shots, f"practice-page-{ENGINE}-390x844.png"))
        self.assertLessEqual(self.run_script(
            "const d = document.getElementById('practice'); return d.scrollWidth - d.clientWidth"), 1)
        for id_ in ("practice-operation", "practice-row", "practice-answer", "practice-check"):
            outside = self.run_script("return document.getElementById(arguments[0]).getBoundingClientRect().right - innerWidth", id_)
            self.assertLessEqual(outside, 0, id_)


class solving_it_yourself_by_touch(practice_by_hand, practice_actions, PageCase):
    """A phone's screen and fingers: every button and box tapped, every line tapped and
    typed into (Chromium's touch emulation; the other engines' drivers have no touch)."""
    width, height, mobile = 390, 844, True

    def setUp(self):
        if ENGINE != "chromium":
            self.skipTest("touch is emulated in Chromium only")
        super().setUp()

    # Every click is a finger's tap, the tools' menu opened by one first where needed.
    def click(self, id_, block="center"):
        self.reveal(id_)
        x, y = self.run_script(
            "const e = document.getElementById(arguments[0]); e.scrollIntoView({block: arguments[1]});"
            "const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]", id_, block)
        self.run_script("window.tapped = null; addEventListener('pointerup', (e) => { window.tapped = e.pointerType; }, {once: true})")
        driver = self.browser.driver
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.wait(lambda: self.run_script("return window.tapped") == "touch", f"the tap on {id_} was no touch")

    def press(self, id_):
        self.click(id_)

    def type_in(self, id_, text):
        self.click(id_)
        self.wait(lambda: self.focused() == id_, f"a tap on {id_} did not focus it")
        self.run_script("document.getElementById(arguments[0]).select()", id_)
        self.keys(text)

    def test_a_three_by_three_by_hand_with_fingers(self):
        self.do_rows_by_hand()
        self.assertLessEqual(self.run_script(
            "const d = document.getElementById('practice'); return d.scrollWidth - d.clientWidth"), 1)


class across_engines(PageCase):
    # --- fractions in the fields and systems typed as equations ---------------------------

    TEXTBOOK = {"a0101": "1/2", "a0102": "1/3", "a0201": "1", "a0202": "-1", "y01": "1", "y02": "1"}

    def test_fractions_are_a_pressed_choice_kept_with_the_page(self):
        self.click("clear-system")
        self.type_system(self.TEXTBOOK)
        self.assertEqual(self.run_script("return document.getElementById('fractions').getAttribute('aria-pressed')"), "false")
        self.click("Button1")
        self.assertEqual(self.box(), ["'1/2' is not a valid floating point value.", True])
        self.close_box()
        self.click("fractions")
        self.click("Button1")
        self.wait(lambda: self.texts(["x01", "x02"]) == ["1,60000000", "0,60000000"], "the quotients were not solved")
        # A refused fraction names its text and says what a field may hold.
        self.type_into("a0101", "1/-2")
        self.click("Button1")
        self.assertEqual(self.box(), ["'1/-2' — не число и не дробь: в поле может стоять число или дробь вида 1/3, "
                                      "-2/5, 1,5/4 (числитель, «/» и знаменатель без знака, не равный нулю, без пробелов)",
                                      True])
        self.close_box()
        # Kept with the typed work; the link carries the fractions as typed.
        self.open()
        self.assertEqual(self.run_script("return document.getElementById('fractions').getAttribute('aria-pressed')"), "true")
        self.assertEqual(self.texts(["a0101", "a0102"]), ["1/-2", "1/3"])
        self.click("share-link")
        self.assertTrue(self.clipboard().endswith("#system=1%2F-2;1%2F3;1/1;-1;1"), self.clipboard())
        # A paste carries them as typed too.
        self.put_on_clipboard("2/3\t-5/7\n")
        self.paste_into("a0301")
        self.wait(lambda: self.texts(["a0301", "a0302"]) == ["2/3", "-5/7"], "the paste did not carry the fractions")

    def equations_dialog(self, text):
        self.click("enter-equations")
        self.wait(lambda: self.run_script("return document.getElementById('equations').open"), "no equations dialog")
        self.run_script("const t = document.getElementById('equations-text'); t.value = arguments[0];"
                        "t.dispatchEvent(new Event('input'));", text)
        self.click("equations-ok")

    def test_equations_fill_the_grid_in_one_step_or_name_the_fault(self):
        self.type_system({"a0505": "7"})
        self.equations_dialog("x + y = 1\n2x + y = 3 -\n")
        self.wait(lambda: self.text_of("equations-error") == "строка 2, знак 13: ожидалось число или неизвестная",
                  "no message in the dialog")
        self.assertTrue(self.run_script("return document.getElementById('equations').open"))
        self.assertEqual(self.texts(["a0505", "a0101"]), ["7", "0,0"])
        self.click("equations-cancel")
        self.equations_dialog("2x + y − z = 8\n−3x − y + 2z = −11\n−2x + y + 2z = −3\n")
        self.wait(lambda: not self.run_script("return document.getElementById('equations').open"), "the dialog stayed")
        self.assertEqual(self.texts(["a0101", "a0102", "a0103", "y01", "a0303", "y03", "a0505"]),
                         ["2", "1", "-1", "8", "2", "-3", "0"])
        self.assertEqual(self.size(), 3)
        self.click("Button1")
        self.wait(lambda: self.text_of("status-line") == "Решение единственное: x = 2 (X[1]), y = 3 (X[2]), z = -1 (X[3]).",
                  f"the status line says {self.text_of('status-line')}")
        self.click("undo")
        self.wait(lambda: self.texts(["a0505", "a0101"]) == ["7", "0,0"], "the equations were not undone")
        # Fractions typed in equations press the choice.
        self.equations_dialog("1/2x + 1/3y = 1\nx − y = 1")
        self.wait(lambda: self.texts(["a0101", "a0102"]) == ["1/2", "1/3"], "the fractions did not come in")
        self.assertEqual(self.run_script("return document.getElementById('fractions').getAttribute('aria-pressed')"), "true")

    def test_a_link_made_here_opens_in_the_next_engine_with_the_same_272_texts(self):
        # Each engine's run hands its link to the next one: Firefox's to WebKit, WebKit's to
        # Chromium, Chromium's to Firefox. Every text its own, with what an address must escape.
        link, expected = self.link_of([[f"{'-' if c % 2 else ''}{r + 1}{c + 1},5e{c} ё/%#&+?=" for c in range(17)]
                                       for r in range(16)])
        other = browsers.PageActions()
        other.browser = browsers.open_browser(browsers.ENGINES[(browsers.ENGINES.index(ENGINE) + 1) % 3], 1366, 768)
        try:
            other.open(link)
            self.assertEqual(other.texts(SYSTEM_IDS), expected)
            self.assertEqual(other.browser.console(), [])
        finally:
            other.browser.quit()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])  # then the cases to run, if not all
