#!/usr/bin/python3
"""The page's size choice on a phone and on a computer, and a system opened, saved, copied and
shared as a link, in headless Chromium, used as a person uses them (real keys, clicks, the
clipboard, the file picker, a download, an address typed in).

The helpers are page_test.py's: the same browser, the same waits, each case a first visit.

Usage: page_features_test.py INDEX_HTML [CASE ...]
"""

import os
import pathlib
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402

INDEX = pathlib.Path(sys.argv[1]).resolve()
URL = INDEX.as_uri()
WAIT_SECONDS = 20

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


def shown_ids(n):
    """The fields of size n in tab order: A row by row, Y, X."""
    return ([f"a{r:02}{c:02}" for r in range(1, n + 1) for c in range(1, n + 1)]
            + [f"y{r:02}" for r in range(1, n + 1)] + [f"x{r:02}" for r in range(1, n + 1)])


def system(given, rest="0"):
    """All 272 A and Y texts: the given ones, the rest `rest`."""
    return [given.get(id_, rest) for id_ in SYSTEM_IDS]


def start_browser(width, height, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="quorvatex-page-features-")
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-extensions",
                     "--no-first-run", "--lang=ru", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(WAIT_SECONDS)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    set_viewport(driver, width, height)
    return driver


def set_viewport(driver, width, height, mobile=False):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile})


class PageCase(unittest.TestCase):
    driver = None
    width, height, mobile = 1366, 768, False

    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="quorvatex-downloads-")
        cls.driver = start_browser(cls.width, cls.height, cls.downloads)
        set_viewport(cls.driver, cls.width, cls.height, cls.mobile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    # Every case starts as a first visit: nothing kept from the one before.
    def setUp(self):
        self.open()
        self.driver.execute_script("localStorage.clear()")
        self.open()

    def open(self, url=URL):
        self.driver.get("about:blank")
        self.driver.get(url)
        self.wait(lambda d: d.execute_script("return document.documentElement.dataset.state") == "ready",
                  "the page did not become ready")

    def wait(self, condition, what):
        try:
            return WebDriverWait(self.driver, WAIT_SECONDS).until(condition)
        except TimeoutException:
            self.fail(what)

    def element(self, id_):
        return self.driver.find_element(By.ID, id_)

    def texts(self, ids):
        return self.driver.execute_script(
            "return arguments[0].map((id) => document.getElementById(id).value)", ids)

    def shown(self):
        """The ids of the fields shown, in document order."""
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#grid input')].filter((i) => i.getClientRects().length).map((i) => i.id)")

    def size(self):
        return int(Select(self.element("size")).first_selected_option.get_attribute("value"))

    def offered_sizes(self):
        return self.driver.execute_script(
            "return [...document.getElementById('size').options].filter((o) => !o.disabled).map((o) => Number(o.value))")

    def choose_size(self, n):
        Select(self.element("size")).select_by_value(str(n))

    def focused(self):
        return self.driver.execute_script("return document.activeElement.id")

    def keys(self, *keys, modifiers=()):
        browsers.send_keys(self.driver, keys, modifiers)

    def click_field(self, id_):
        field = self.element(id_)
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'center'})", field)
        field.click()

    def type_into(self, id_, text):
        self.click_field(id_)
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys(text)

    def type_system(self, texts):
        for id_, text in texts.items():
            self.type_into(id_, text)
        self.assertEqual(self.texts(list(texts)), list(texts.values()))

    def put_on_clipboard(self, text):
        self.driver.execute_script(
            "const t = document.createElement('textarea'); t.id = 'scratch'; t.value = arguments[0];"
            "document.body.append(t); t.focus();", text)
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys("c", modifiers=(Keys.CONTROL,))
        self.driver.execute_script("document.getElementById('scratch').remove()")

    def clipboard(self):
        """What a real Ctrl+V into a scratch text area gives; the focus goes back where it was."""
        self.driver.execute_script(
            "window.focusBefore = document.activeElement;"
            "const t = document.createElement('textarea'); t.id = 'scratch';"
            "document.body.append(t); t.focus();")
        self.keys("v", modifiers=(Keys.CONTROL,))
        return self.driver.execute_script(
            "const t = document.getElementById('scratch'); const text = t.value; t.remove();"
            "if (window.focusBefore) window.focusBefore.focus(); return text")

    def paste_into(self, id_):
        self.click_field(id_)
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys("v", modifiers=(Keys.CONTROL,))

    def box(self):
        """The open message box: (text, stop icon shown)."""
        self.wait(lambda d: d.execute_script("return document.getElementById('box').open"), "no message box")
        return self.driver.execute_script(
            "return [document.getElementById('box-text').textContent,"
            " getComputedStyle(document.getElementById('box-stop')).display !== 'none']")

    def close_box(self):
        self.keys(Keys.ENTER)
        self.wait(lambda d: not d.execute_script("return document.getElementById('box').open"),
                  "the message box did not close")

    def drop(self, id_, text, file_name=None):
        self.driver.execute_script(
            "const data = new DataTransfer();"
            "if (arguments[2]) data.items.add(new File([arguments[1]], arguments[2], {type: 'text/plain'}));"
            "else data.setData('text/plain', arguments[1]);"
            "const target = document.getElementById(arguments[0]);"
            "for (const type of ['dragenter', 'dragover', 'drop'])"
            "  target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: data}));",
            id_, text, file_name)

    # The browser's file picker, given a file as a person picks one.
    def open_file(self, path):
        self.element("open-system-file").send_keys(str(path))

    def walk_the_tab_order(self, steps):
        """The ids focused by Tab from the first field, each with whether it stood wholly in
        sight: inside the grid's area and below Button1's strip."""
        d = self.driver
        self.click_field("a0101")
        d.execute_script(
            "window.walked = [];"
            "document.addEventListener('focusin', (event) => {"
            "  const sheet = document.getElementById('sheet').getBoundingClientRect();"
            "  const strip = document.getElementById('solve-strip').getBoundingClientRect();"
            "  const r = event.target.getBoundingClientRect();"
            "  const inSight = event.target.localName !== 'input' || (r.left >= sheet.left && r.right <= sheet.right"
            "    && r.top >= strip.bottom && r.bottom <= Math.min(sheet.bottom, visualViewport.height));"
            "  window.walked.push([event.target.id, inSight]);"
            "});")
        chain = ActionChains(d)
        for _ in range(steps):
            chain.send_keys(Keys.TAB)
        chain.perform()
        return d.execute_script("return window.walked")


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
return before.content === JSON.stringify(sentence) && inside(clip, sheet)
  && button.scrollWidth <= button.clientWidth && button.scrollHeight <= button.clientHeight;
"""


class on_a_phone(PageCase):
    width, height, mobile = 390, 844, True

    def test_a_3_by_3_system_typed_with_enter_and_read_without_sideways_scrolling(self):
        d = self.driver
        for width, height in ((360, 640), (390, 844), (430, 932)):
            with self.subTest(width=width):
                set_viewport(d, width, height, True)
                self.setUp()
                # A first visit on a phone shows size 3.
                self.assertEqual(self.size(), 3)
                self.assertEqual(self.shown(), shown_ids(3))
                # Typed as on a phone: a field, its text, Enter to the next one in tab order.
                self.click_field("a0101")
                for text in ["1,5", "-0,736", "1", "0", "0", "-1", "0", "0", "0", "0", "1,37011", "0"]:
                    self.keys("a", modifiers=(Keys.CONTROL,))
                    self.keys(text, Keys.ENTER)
                self.assertEqual(self.focused(), "x01")
                self.keys(Keys.ENTER, Keys.ENTER, Keys.ENTER)
                self.assertEqual(self.focused(), "Button1")
                self.element("Button1").click()
                self.wait(lambda d: self.texts(X_IDS[:3]) == HELP_ANSWER, f"X is {self.texts(X_IDS[:3])}")
                measures = d.execute_script(
                    "const fields = [...document.querySelectorAll('#grid input')].filter((i) => !i.hidden);"
                    "return {page: document.documentElement.scrollWidth - innerWidth,"
                    " sheet: document.getElementById('sheet').scrollWidth - document.getElementById('sheet').clientWidth,"
                    " outside: fields.filter((i) => { const r = i.getBoundingClientRect();"
                    "   return r.left < 0 || r.right > innerWidth; }).map((i) => i.id),"
                    " low: fields.filter((i) => i.getBoundingClientRect().height < 44).map((i) => i.id),"
                    " small: fields.filter((i) => parseFloat(getComputedStyle(i).fontSize) < 16).map((i) => i.id),"
                    " cut: fields.filter((i) => i.scrollWidth > i.clientWidth).map((i) => i.id)}")
                self.assertEqual(measures, {"page": 0, "sheet": 0, "outside": [], "low": [], "small": [], "cut": []})
                self.assertTrue(d.execute_script(BUTTON1_READABLE))

    def test_a_window_narrowed_to_a_phone_and_widened_again_lays_the_grid_out_for_each(self):
        # The page opens at 16 with the places the build wrote, which are a wide screen's.
        d = self.driver
        set_viewport(d, 1366, 768, False)
        self.setUp()
        place = ("const r = (id) => document.getElementById(id).getBoundingClientRect();"
                 "return ['a0101', 'a0102', 'a0201', 'y01', 'x01'].map((id) => [Math.round(r(id).left), Math.round(r(id).top)])"
                 ".concat([document.getElementById('Button1').dataset.shows])")
        wide = d.execute_script(place)
        set_viewport(d, 390, 844, True)
        self.wait(lambda d: d.execute_script(place)[-1] == "sentence", "Button1 kept its caption")
        (a11, a12, a21, y1, x1, _) = d.execute_script(place)
        # A phone's cells: each row's fields side by side, A, then Y, then X; the next row below.
        self.assertEqual(len({a11[1], a12[1], y1[1], x1[1]}), 1)
        self.assertLess(a11[0], a12[0])
        self.assertLess(a12[0], y1[0])
        self.assertLess(y1[0], x1[0])
        self.assertGreater(a21[1], a11[1])
        self.assertEqual(self.size(), 16)
        set_viewport(d, 1366, 768, False)
        self.wait(lambda d: d.execute_script(place) == wide, "the wide places did not come back")

    def test_button1_the_help_and_the_boxes_are_read_whole_at_every_width(self):
        d = self.driver
        for width, height, mobile in ((360, 640, True), (520, 800, True), (700, 900, True), (701, 900, False),
                                      (1000, 700, False), (1366, 768, False)):
            with self.subTest(width=width):
                set_viewport(d, width, height, mobile)
                self.setUp()
                for size in (self.size(), 16, 1):
                    self.choose_size(size)
                    self.assertTrue(d.execute_script(BUTTON1_READABLE), f"Button1 at size {size}")
                # The help wraps its lines, or scrolls them inside itself; it stays on screen.
                self.element("Button3").click()
                self.wait(lambda d: d.execute_script("return document.getElementById('help').open"), "no help")
                help_ = d.execute_script(
                    "const help = document.getElementById('help').getBoundingClientRect();"
                    "const text = document.getElementById('help-text');"
                    "const t = text.getBoundingClientRect();"
                    "return {inside: help.left >= 0 && help.right <= innerWidth && help.bottom <= innerHeight,"
                    " textInside: t.right <= help.right + 0.5 && t.bottom <= help.bottom + 0.5,"
                    " reachable: text.scrollWidth <= text.clientWidth || getComputedStyle(text).overflowX === 'auto'}")
                self.assertEqual(help_, {"inside": True, "textInside": True, "reachable": True})
                if width <= 700:
                    self.assertTrue(d.execute_script(
                        "const t = document.getElementById('help-text'); return t.scrollWidth <= t.clientWidth"))
                self.element("help-close").click()
                # The error display with a long text of one word.
                self.type_into("a0101", "9" * 60 + "x")
                self.element("Button1").click()
                self.assertEqual(self.box(), ["'" + "9" * 60 + "x' is not a valid floating point value.", True])
                self.assertTrue(d.execute_script(
                    "const box = document.getElementById('box').getBoundingClientRect();"
                    "const text = document.getElementById('box-text');"
                    "return box.left >= 0 && box.right <= innerWidth && text.scrollWidth <= text.clientWidth"))
                self.close_box()

    def test_the_focused_field_stays_in_sight_above_a_keyboard(self):
        d = self.driver
        # A phone's keyboard takes the lower half of the screen: the page is then this high.
        for size in (3, 16):
            with self.subTest(size=size):
                set_viewport(d, 390, 420, True)
                self.setUp()
                self.choose_size(size)
                ids = shown_ids(size)
                walked = self.walk_the_tab_order(len(ids))
                self.assertEqual([id_ for id_, _ in walked], ids[1:] + ["Button1"])
                self.assertEqual([id_ for id_, seen in walked if not seen], [])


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
        Select(self.element("separator")).select_by_value(".")
        self.assertEqual(self.size(), 10)
        self.assertEqual(self.offered_sizes(), list(range(10, 17)))

    def test_a_paste_a_drop_and_an_undo_that_reach_beyond_the_size_enlarge_it(self):
        self.choose_size(2)
        cases = [
            # what, done how, the size after, the fields to check and their texts
            ("a block of zeros to row 5", lambda: (self.put_on_clipboard("0\t0\t0\n" * 4), self.paste_into("a0201")),
             5, {"a0503": "0", "a0504": "0"}),
            ("its undo", lambda: self.element("undo").click(), 5, {"a0503": "0", "a0201": "0,0"}),
            ("a Y column to row 9", lambda: (self.put_on_clipboard("1\n2\n3\n4\n5\n"), self.paste_into("y05")),
             9, {"y05": "1", "y09": "5"}),
            ("a dropped file", lambda: self.drop("a0101", "1;2\n" + "\n" * 10 + "0;0;0;0;0;0;0;0;0;0;0;3\n", "big.txt"),
             12, {"a0101": "1", "y01": "2", "y08": "0", "a1211": "0", "y12": "3"}),
        ]
        for what, do, size, expected in cases:
            with self.subTest(what):
                do()
                self.wait(lambda d: self.texts(list(expected)) == list(expected.values()),
                          f"{what}: {self.texts(list(expected))}")
                self.assertEqual(self.size(), size)
                self.assertEqual(self.shown(), shown_ids(size))
        # The drop's undo brings back nonzero texts beyond a size chosen since: it grows.
        self.element("clear-system").click()
        self.choose_size(1)
        self.click_field("a0101")
        self.keys("z", modifiers=(Keys.CONTROL,))
        self.wait(lambda d: self.texts(["y12"]) == ["3"], "the clear was not undone")
        self.assertEqual(self.size(), 12)

    def test_the_size_is_kept_with_the_typed_work(self):
        self.choose_size(4)
        self.type_into("a0404", "3")
        self.open()
        self.assertEqual(self.size(), 4)
        self.assertEqual(self.shown(), shown_ids(4))
        self.assertEqual(self.texts(["a0404", "a0101", "a0505"]), ["3", "0,0", "0"])
        self.driver.execute_script("localStorage.clear()")
        self.open()
        self.assertEqual(self.size(), 16)

    def test_ids_labels_names_and_tab_order_stay_at_a_smaller_size(self):
        d = self.driver
        self.choose_size(5)
        walked = self.walk_the_tab_order(len(shown_ids(5)) + 2)
        self.assertEqual([id_ for id_, _ in walked], shown_ids(5)[1:] + ["Button1", "Button2", "Button3"])
        self.assertEqual([id_ for id_, seen in walked if not seen], [])
        labels = d.execute_script(
            "return Object.fromEntries([...document.querySelectorAll('#grid input')].filter((i) => !i.hidden)"
            ".map((i) => [i.id, i.labels[0].textContent]))")
        self.assertEqual(labels, {id_: LABELS[id_] for id_ in shown_ids(5)})
        d.execute_cdp_cmd("Accessibility.enable", {})
        nodes = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        names = [node.get("name", {}).get("value") for node in nodes
                 if node.get("role", {}).get("value") == "textbox" and not node.get("ignored")]
        self.assertEqual(names, [LABELS[id_] for id_ in shown_ids(5)])
        self.assertEqual(d.execute_script("return document.getElementById('size-caption').textContent"), "Размер системы")
        self.assertTrue(d.execute_script(
            "return document.getElementById('size').labels[0].contains(document.getElementById('size-caption'))"))


class keeping_and_sharing(PageCase):
    def written_file(self):
        path = pathlib.Path(self.downloads) / "система.txt"
        self.wait(lambda d: path.exists() and path.stat().st_size > 0, "nothing was downloaded")
        time.sleep(0.2)  # the download's last bytes
        text = path.read_text(encoding="utf-8")
        path.unlink()
        return text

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
        self.assertEqual(self.element("open-system").text, "Открыть систему…")
        self.type_system({"a0101": "9", "x01": "5"})
        self.open_file(good)
        self.wait(lambda d: self.texts(SYSTEM_IDS) == system(HELP_EXAMPLE), "the picked file did not fill A and Y")
        self.assertEqual(self.texts(["x01"]), ["5"])
        self.element("undo").click()
        self.wait(lambda d: self.texts(["a0101", "a0102"]) == ["9", "0,0"], "the open was not undone")
        self.open_file(bad)
        self.assertEqual(self.box(), ["строка 17: больше 16 уравнений.", True])
        self.close_box()
        self.assertEqual(self.texts(["a0101", "a0102"]), ["9", "0,0"])
        self.open_file(good)  # the same file once more
        self.wait(lambda d: self.texts(["a0101"]) == ["1,5"], "the same file was not opened again")

    def test_save_and_copy_write_the_window_s_text_and_refuse_as_the_window(self):
        self.assertEqual([self.element(id_).text for id_ in ("save-system", "copy-system")],
                         ["Сохранить систему…", "Копировать систему"])
        self.type_system(HELP_EXAMPLE)
        self.element("save-system").click()
        saved = self.written_file()
        self.assertEqual(saved, self.lines(";"))
        self.assertTrue(saved.startswith("1,5;-0,736;1;0,0;"))
        self.element("copy-system").click()
        self.assertEqual(self.clipboard(), self.lines("\t"))
        # What was saved, opened again, gives the same texts.
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvatex-saved-"))
        (folder / "система.txt").write_text(saved, encoding="utf-8")
        before = self.texts(SYSTEM_IDS)
        self.element("clear-system").click()
        self.open_file(folder / "система.txt")
        self.wait(lambda d: self.texts(SYSTEM_IDS) == before, "the saved system did not read back")
        for tool, verb in (("save-system", "записать в файл"), ("copy-system", "скопировать в составе системы"),
                           ("share-link", "передать в ссылке")):
            with self.subTest(tool):
                self.put_on_clipboard("unchanged")
                self.type_into("a0203", "1;2")
                self.element(tool).click()
                self.assertEqual(self.box(), [f"Поле A [2][3] содержит знак, который нельзя {verb}: ';'", True])
                self.close_box()
                self.assertEqual(self.clipboard(), "unchanged")
        self.assertFalse((pathlib.Path(self.downloads) / "система.txt").exists())

    def test_the_window_s_keys_save_copy_and_open(self):
        self.type_system(HELP_EXAMPLE)
        self.click_field("a0303")
        self.keys("s", modifiers=(Keys.CONTROL,))
        self.assertEqual(self.written_file(), self.lines(";"))
        self.keys("s", modifiers=(Keys.CONTROL, Keys.SHIFT))
        self.assertEqual(self.clipboard(), self.lines("\t"))
        self.assertEqual(self.focused(), "a0303")
        # Ctrl+O opens the browser's file picker: headless, it is cancelled at once.
        self.driver.execute_script(
            "window.picked = false;"
            "document.getElementById('open-system-file').addEventListener('click', () => { window.picked = true; })")
        self.keys("o", modifiers=(Keys.CONTROL,))
        self.wait(lambda d: d.execute_script("return window.picked"), "Ctrl+O opened no file picker")

    def test_a_link_opened_fills_a_and_y_as_one_undo_step_and_leaves_the_address(self):
        d = self.driver
        self.assertEqual(self.element("share-link").text, "Ссылка на систему")
        self.element("clear-system").click()
        self.type_system(HELP_EXAMPLE)
        self.element("share-link").click()
        link = self.clipboard()
        self.assertEqual(link, f"{URL}#{HELP_LINK}")
        # Elsewhere, later: other work in the page, then the link opened.
        self.type_system({"a0101": "7", "a0909": "8"})
        self.open(link)
        self.assertEqual(self.texts(SYSTEM_IDS), system(HELP_EXAMPLE))
        self.assertEqual(d.current_url, URL)  # the fragment is gone from the address
        self.assertNotIn("system=", d.execute_script("return JSON.stringify(localStorage)"))
        self.element("undo").click()
        self.wait(lambda d: self.texts(["a0101", "a0909", "a0102"]) == ["7", "8", "-0,736"],
                  "the link was not undone")
        # A reload shows the typed work, not the link's system again.
        self.open()
        self.assertEqual(self.texts(["a0101", "a0909"]), ["7", "8"])
        # A link put into the address of the open page: the same.
        d.get(link)
        self.wait(lambda d: self.texts(SYSTEM_IDS) == system(HELP_EXAMPLE), "the link in the open page was not read")
        self.wait(lambda d: d.current_url == URL, f"the address is {d.current_url}")

    def test_a_link_opened_on_a_phone_sets_the_size_to_fit(self):
        set_viewport(self.driver, 390, 844, True)
        try:
            self.setUp()
            self.assertEqual(self.size(), 3)
            self.open(f"{URL}#system=1;0;0;0;0;2/////0;0;0;0;5;6")
            self.assertEqual(self.size(), 6)
            self.assertEqual(self.texts(["a0101", "y01", "a0605", "y06", "a0606"]), ["1", "2", "5", "6", "0"])
        finally:
            set_viewport(self.driver, self.width, self.height)

    def test_a_link_the_reader_refuses_changes_nothing(self):
        self.type_system({"a0101": "7"})
        typed = self.texts(SYSTEM_IDS)
        too_long = "system=" + ("1" * 65536 + "/") * 16 + "1"
        cases = [
            ("system=" + "1/" * 17, "строка 17: больше 16 уравнений."),
            ("system=" + ";".join(str(i) for i in range(1, 19)), "строка 1: больше 17 полей (16 элементов A и Y)"),
            ("system=" + "1" * 65537, "строка 1: длиннее 65536 байт."),
            (too_long, "строка 17: больше 16 уравнений."),  # past the whole bound the reader applies
        ]
        for fragment, message in cases:
            with self.subTest(message, length=len(fragment)):
                self.open(f"{URL}#{fragment}")
                self.assertEqual(self.box(), [message, True])
                self.close_box()
                self.assertEqual(self.texts(SYSTEM_IDS), typed)
                self.assertEqual(self.driver.current_url, URL)
                self.assertFalse(self.element("undo").is_enabled())
        # A fragment that is no system is left alone.
        self.open(f"{URL}#top")
        self.assertFalse(self.driver.execute_script("return document.getElementById('box').open"))
        self.assertEqual(self.texts(SYSTEM_IDS), typed)

    def test_a_link_s_texts_are_only_ever_texts(self):
        d = self.driver
        markup = '<img src=x onerror="window.ran=1">'
        self.open(f"{URL}#system={urllib.parse.quote(markup, safe='')};1")
        self.assertEqual(self.texts(["a0101", "y01"]), [markup, "1"])
        self.assertIsNone(d.execute_script("return window.ran"))
        self.assertEqual(d.execute_script("return document.querySelectorAll('img').length"), 0)

    def test_a_dense_system_of_8_digit_numbers_makes_a_short_link_that_gives_the_same_texts(self):
        cells = [[f"-{1234 + r * 17 + c},{5678 + r + c}" for c in range(17)] for r in range(16)]
        self.put_on_clipboard("".join("\t".join(row) + "\n" for row in cells))
        self.paste_into("a0101")
        expected = [cells[r][c] for r in range(16) for c in range(16)] + [cells[r][16] for r in range(16)]
        self.wait(lambda d: self.texts(SYSTEM_IDS) == expected, "the block was not pasted")
        self.element("share-link").click()
        link = self.clipboard()
        self.assertLess(len(link.encode()) - len(URL.encode()), 3100)
        self.element("clear-system").click()
        self.open(link)
        self.assertEqual(self.texts(SYSTEM_IDS), expected)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[2:])  # then the cases to run, if not all
