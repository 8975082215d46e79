#!/usr/bin/python3
"""The web page's size and speed in headless Chromium; run by hand, never by the tests.

- the page's files, and two sums of them, uncompressed and with gzip -9: the first load,
  what one visit over http fetches before Button1 can solve (as Chromium fetched it: the
  files asked for before the page marks its module ready; goal: at most 300 KB, 100 KB with
  gzip -9), and the whole, what a visit that uses everything fetches over http (every file
  but the forms for file://, NAME-file.js; goal: at most 650 KB);
- from navigation to a page that takes a click on Button1, median of LOADS loads from
  file://, beside an anchor loaded in the same run: a page with the same 288 labelled inputs
  and no script. For both it is the first paint with content: the build wrote the window
  into the page, which takes a click from then on and carries it out once the module has
  taken over (the moment it marks "quorvatex-ready", also reported); the anchor shows its
  inputs as soon as it is laid out;
- a click on Button1 to X filled, for a dense 16 x 16 system: the click's handler, from the
  click to the 16 texts in the X fields, median of CLICKS clicks;
- over http, the first request of the solution report to its window open, the answer's
  module fetched and compiled on the way (goal: within 500 ms), median of LOADS fresh visits;
- the steps dialog on the dense 16 x 16 of 8-significant-digit decimals (bench/web_solve.js's),
  the answer's module loaded: from a change of the method to the frame that paints the first
  cards (goal: within 500 ms for Cramer's rule and the inverse), and to the last card added,
  for Cramer's rule, the inverse and beside them the Gauss–Jordan steps, median of ROUNDS
  rounds, the methods in turn.

Usage: bench/web_page.py [SITE-DIR (build/web)] [LOADS (15)] [CLICKS (201)] [ROUNDS (5)]
"""

import functools
import gzip
import http.server
import pathlib
import random
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait



def anchor_page(folder):
    """The same 288 inputs with their labels and ids, no script, no style sheet."""
    names = ([(f"a{r:02}{c:02}", f"A [{r}][{c}]") for r in range(1, 17) for c in range(1, 17)]
             + [(f"y{r:02}", f"Y[{r}]") for r in range(1, 17)] + [(f"x{r:02}", f"X[{r}]") for r in range(1, 17)])
    fields = "\n".join(f'<label for="{i}">{n}</label><input id="{i}" value="0,0">' for i, n in names)
    page = folder / "anchor.html"
    page.write_text('<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>anchor</title></head>'
                    f'<body><button id="Button1">solve</button>\n{fields}\n</body></html>', encoding="utf-8")
    return page.as_uri()


def dense_system():
    """Every field given, with a dominant diagonal so that the system has one solution."""
    rng = random.Random(16)
    texts = []
    for i in range(272):
        v = rng.uniform(-1000.0, 1000.0)
        if i < 256 and i // 16 == i % 16:
            v += -20000 if v < 0 else 20000
        texts.append(f"{v:.6f}".replace(".", ","))
    return texts


def eight_digit_system():
    """bench/web_solve.js's dense system of 8-significant-digit decimals, from the same seed."""
    state = 8

    def digit():
        nonlocal state
        state = (state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (state >> 33) % 10
    texts = []
    for _ in range(272):
        text = ("-" if digit() % 2 else "") + str(1 + digit() % 9)
        for k in range(1, 8):
            text += ("," if k == 4 else "") + str(digit())
        texts.append(text)
    return texts


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-extensions", "--no-first-run",
                     f"--user-data-dir={tempfile.mkdtemp(prefix='quorvatex-bench-')}", "--window-size=1366,768"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def load_ms(driver, url, marked=True):
    """Milliseconds from navigation to the first paint with content, and to the page's mark
    (marked: the page marks when its module has taken over; the anchor has none)."""
    driver.get(url)
    return WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "const paint = performance.getEntriesByName('first-contentful-paint')[0];"
        "const ready = performance.getEntriesByName('quorvatex-ready')[0];"
        "return paint && (ready || !arguments[0]) ? [paint.startTime, ready ? ready.startTime : null] : null",
        marked))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def sizes(site, names):
    """(KB, KB with gzip -9) of the site's files named."""
    paths = [site / name for name in names]
    return (sum(p.stat().st_size for p in paths) / 1024,
            sum(len(gzip.compress(p.read_bytes(), compresslevel=9)) for p in paths) / 1024)


def whole_names(site):
    """Every file a visit over http may fetch: all but the forms a page opened from disk takes."""
    return sorted(str(p.relative_to(site)) for p in site.rglob("*")
                  if p.is_file() and not p.name.endswith("-file.js"))


def first_load_names(driver, site):
    """The files one fresh visit over http fetched before the page marked its module ready."""
    server = serve(site)
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/"
        driver.get(url + "index.html")
        names = WebDriverWait(driver, 30).until(lambda d: d.execute_script(
            "const ready = performance.getEntriesByName('quorvatex-ready')[0];"
            "return ready ? performance.getEntriesByType('resource').filter((e) => e.startTime < ready.startTime)"
            "  .map((e) => e.name) : null"))
        return sorted({"index.html"} | {n[len(url):].split("?")[0].split("#")[0] for n in names
                                        if n.startswith(url)})
    finally:
        server.shutdown()
        server.server_close()


def report_ms(driver, site, loads):
    """From a click on the report's tool, on a fresh visit over http with the module ready,
    to its window open with its text, the answer's module fetched on the way."""
    server = serve(site)
    times = []
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        for _ in range(loads):
            driver.get("about:blank")
            driver.get(url)
            WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                "return document.documentElement.dataset.state === 'ready'"))
            times.append(driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "const dialog = document.getElementById('report'), text = document.getElementById('report-text');"
                "const start = performance.now();"
                "document.getElementById('solution-report').click();"
                "const look = () => dialog.open && text.textContent ? done(performance.now() - start)"
                "  : requestAnimationFrame(look);"
                "look();"))
    finally:
        server.shutdown()
        server.server_close()
    return times


# From a change of the method to the frame after the one that shows the first cards (the
# page writes them in the change's own task), and to the last card added: no card added for
# a second after it.
STEPS_TIMES = """
const done = arguments[arguments.length - 1];
const text = document.getElementById('steps-text'), method = document.getElementById('steps-method');
let last = 0;
const watch = new MutationObserver(() => { last = performance.now(); });
watch.observe(text, {childList: true});
const start = performance.now();
method.value = arguments[0];
method.dispatchEvent(new Event('change'));
const written = text.querySelectorAll('.steps-card').length;
requestAnimationFrame(() => setTimeout(() => {
  const first = performance.now() - start;
  const settled = () => {
    if (performance.now() - last < 1000) return setTimeout(settled, 100);
    watch.disconnect();
    done([first, last - start, written, text.querySelectorAll('.steps-card').length]);
  };
  settled();
}));
"""


def steps_ms(driver, page_url, rounds):
    """{method: [(first cards ms, last card ms, first cards, all cards)]} on the dense 8-digit
    system, the methods in turn in each round."""
    driver.get(page_url)
    WebDriverWait(driver, 30).until(lambda d: d.execute_script("return document.documentElement.dataset.state === 'ready'"))
    driver.execute_script(
        "const ids = [...document.querySelectorAll('#grid input')].map((i) => i.id).slice(0, 272);"
        "ids.forEach((id, i) => { document.getElementById(id).value = arguments[0][i]; });"
        "document.getElementById('solution-steps').click();", eight_digit_system())
    WebDriverWait(driver, 60).until(lambda d: d.execute_script(
        "return document.documentElement.dataset.answer === 'ready' && document.getElementById('steps').open"))
    driver.set_script_timeout(300)
    methods = ("gauss-jordan", "cramer", "inverse")
    times = {m: [] for m in methods}
    driver.execute_async_script(STEPS_TIMES, "cramer")  # warm-up
    for _ in range(rounds):
        for m in methods:
            times[m].append(driver.execute_async_script(STEPS_TIMES, m))
    return times


def main():
    # web_lighthouse.py imports this file for its sizes: the arguments are read here only.
    global SITE, LOADS, CLICKS
    SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web").resolve()
    LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    CLICKS = int(sys.argv[3]) if len(sys.argv) > 3 else 201
    ROUNDS = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    files = sorted(p for p in SITE.rglob("*") if p.is_file())
    print("page files:")
    for p in files:
        print(f"  {p.relative_to(SITE)}: {p.stat().st_size / 1024:.1f} KB,"
              f" {len(gzip.compress(p.read_bytes(), compresslevel=9)) / 1024:.1f} KB with gzip -9")
    total, packed = sizes(SITE, whole_names(SITE))
    print(f"  the whole over http: {total:.1f} KB (goal: at most 650 KB), {packed:.1f} KB with gzip -9")

    page_url = (SITE / "index.html").as_uri()
    driver = browser()
    try:
        first = first_load_names(driver, SITE)
        total, packed = sizes(SITE, first)
        print(f"  the first load over http ({', '.join(first)}): {total:.1f} KB (goal: at most 300 KB),"
              f" {packed:.1f} KB with gzip -9 (goal: at most 100 KB)")
        with tempfile.TemporaryDirectory() as folder:
            anchor_url = anchor_page(pathlib.Path(folder))
            load_ms(driver, page_url)  # warm the file cache of both
            load_ms(driver, anchor_url, False)
            page, ready, anchor = [], [], []
            for _ in range(LOADS):  # alternated, so that the machine's noise falls on both
                paint, mark = load_ms(driver, page_url)
                page.append(paint)
                ready.append(mark)
                anchor.append(load_ms(driver, anchor_url, False)[0])
        p, a = statistics.median(page), statistics.median(anchor)
        print(f"navigation to a page that takes a click on Button1, median of {LOADS} loads from file://:")
        print(f"  page: {p:.1f} ms (min {min(page):.1f}, max {max(page):.1f}; goal: at most 300 ms);"
              f" module and grid ready at {statistics.median(ready):.1f} ms")
        print(f"  anchor, 288 inputs and no script: {a:.1f} ms (min {min(anchor):.1f}, max {max(anchor):.1f})")
        print(f"  ratio: {p / a:.2f}")

        load_ms(driver, page_url)
        times = driver.execute_script(
            "const [texts, clicks] = arguments;"
            "const ids = [...document.querySelectorAll('#grid input')].map((i) => i.id).slice(0, 272);"
            "ids.forEach((id, i) => { document.getElementById(id).value = texts[i]; });"
            "const button = document.getElementById('Button1'), x = document.getElementById('x16');"
            "const times = [];"
            "for (let n = 0; n < clicks; ++n) {"
            "  x.value = '';"
            "  const start = performance.now();"
            "  button.click();"
            "  if (x.value === '') throw new Error('X was not filled');"
            "  times.push(performance.now() - start);"
            "}"
            # The browser's clock ticks in 0.1 ms here: the mean of one long run beside it.
            "const start = performance.now();"
            "for (let n = 0; n < clicks; ++n) button.click();"
            "times.push((performance.now() - start) / clicks);"
            "return times;", dense_system(), CLICKS)
        mean = times.pop()
        print(f"a click on Button1 to X filled, dense 16 x 16 system, median of {CLICKS} clicks:")
        print(f"  {statistics.median(times):.3f} ms (first {times[0]:.3f} ms, mean of a run {mean:.3f} ms;"
              " goal: at most 2 ms)")
        first = driver.execute_script("return document.getElementById('x01').value")
        print(f"  X[1] = {first}")

        times = report_ms(driver, SITE, LOADS)
        print(f"the solution report's first request to its window open over http, median of {LOADS} visits:")
        print(f"  {statistics.median(times):.1f} ms (min {min(times):.1f}, max {max(times):.1f};"
              " goal: at most 500 ms)")

        times = steps_ms(driver, page_url, ROUNDS)
        print(f"the steps dialog, dense 16 x 16 of 8-digit decimals, a change of the method, median of {ROUNDS}:")
        anchor = statistics.median(t[0] for t in times["gauss-jordan"])
        for method, runs in times.items():
            first = statistics.median(t[0] for t in runs)
            print(f"  {method}: first cards ({runs[0][2]}) painted after {first:.0f} ms"
                  f" (min {min(t[0] for t in runs):.0f}, max {max(t[0] for t in runs):.0f};"
                  f" {first / anchor:.1f} x Gauss–Jordan's{'' if method == 'gauss-jordan' else '; goal: at most 500 ms'}),"
                  f" the last of {runs[0][3]} after {statistics.median(t[1] for t in runs):.0f} ms")
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
