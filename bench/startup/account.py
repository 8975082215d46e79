#!/usr/bin/env python3
"""The start-up account's tables, from what account.sh recorded for each program.

Time: each perf sample of the main thread is given to a phase by the frames on its call
chain (the most specific phase found wins); it is also counted under every cross-cutting
topic whose pattern any frame matches. Figures are CPU milliseconds per start up to the
first frame (samples / rate / starts), so they leave out waiting for the X server.
Memory: resident KiB at the first frame, by mapping (heap, anonymous, each library, fonts,
the program), medians over the starts.

    account.py RATE STARTS DIR NAME...    (DIR/NAME.perf.txt, DIR/NAME.smaps.*)
"""
import glob
import os
import re
import statistics
import sys
from collections import Counter

OTHER_MAIN = "other in main"
# (phase, pattern): a later phase is more specific than an earlier one.
PHASES = [
    ("process start: loader, relocations, static init", None),
    ("QApplication: platform plugin, X connection", r"QApplicationPrivate::init|QGuiApplicationPrivate::init"),
    ("Qt translation (qtbase_ru)", r"QTranslator::load|QCoreApplication::installTranslator"),
    ("icon", r"set_desktop_identity"),
    ("main window: TForm1 other", r"TForm1::TForm1"),
    ("main window: 288 labels", r"TLabel::|QLabel::"),
    ("main window: 288 fields", r"TEdit::|QLineEdit::"),
    ("main window: buttons, Button1's caption", r"add_button|TButton::|QPushButton::"),
    ("main window: grid filters and actions", r"grid_entry::grid_entry"),
    ("help window: TForm2 other", r"TForm2::TForm2"),
    ("help window: its text", r"setPlainText|QTextEdit::|QTextDocument"),
    ("show: window creation, polish", r"TApplication::Run|QWidget::show|QWidgetPrivate::setVisible"),
    ("event loop: expose, first paint", r"QCoreApplication::exec|QEventLoop::exec"),
]
TOPICS = [
    ("style (creation, polish)", r"QStyleFactory::create|QApplication::style\(|::polish\("),
    ("fontconfig", r"libfontconfig"),
    ("font database, font engines", r"QFontDatabase|QFontEngine|QFreetypeFace"),
    ("text shaping (HarfBuzz)", r"shapeText|libharfbuzz"),
    ("accessibility", r"QAccessible"),
    ("event filters", r"eventFilter"),
    ("palette and font copies", r"QPalette|setPalette|QWidgetPrivate::resolveFont|QWidget::setFont"),
    ("window icon to the X server", r"QXcbWindow::setWindowIcon"),
    ("PNG decoding, image plugins", r"libpng|QImageReader"),
    ("raster fill of the backing store", r"QRasterPaintEngine::fillRect|qt_memfill"),
    ("page faults", r"exc_page_fault"),
    ("malloc and free", r"_int_malloc|_int_free|malloc_consolidate"),
]


def read_samples(path):
    """Yields (is_main_thread, frames innermost first) per sample of `perf script`."""
    header, frames = None, []
    with open(path, errors="replace") as text:
        for line in text:
            if not line.strip():
                continue
            if not line.startswith("\t"):  # a sample's header; its frames are indented by a tab
                if header is not None:
                    yield header, frames
                pid, _, tid = line.split()[0].partition("/")
                header, frames = pid == tid, []
            else:
                frames.append(line.strip())
    if header is not None:
        yield header, frames


def classify(frames):
    if not any(re.search(r" main \(", f) for f in frames):
        return PHASES[0][0]
    best = None
    for frame in frames:
        for rank, (name, pattern) in enumerate(PHASES[1:], start=1):
            if re.search(pattern, frame) and (best is None or rank > best):
                best = rank
    return PHASES[best][0] if best else OTHER_MAIN


def time_account(path):
    phases, topics = Counter(), Counter()
    for main_thread, frames in read_samples(path):
        if not main_thread:
            phases["other threads (xcb reader, D-Bus)"] += 1
            continue
        phases[classify(frames)] += 1
        chain = "\n".join(frames)
        for name, pattern in TOPICS:
            if re.search(pattern, chain):
                topics[name] += 1
    return phases, topics


def mapping_name(path):
    name = os.path.basename(path) if path else "[anon]"
    return re.sub(r"\.so[.0-9]*$", ".so", name)


def memory_account(pattern):
    runs = []
    for path in sorted(glob.glob(pattern)):
        rss, name = Counter(), None
        with open(path) as text:
            for line in text:
                parts = line.split()
                if re.match(r"^[0-9a-f]+-[0-9a-f]+$", parts[0]):
                    name = mapping_name(parts[5] if len(parts) > 5 else "")
                elif parts[0] == "Rss:":
                    rss[name] += int(parts[1])
        runs.append(rss)
    keys = set().union(*runs) if runs else set()
    return {k: statistics.median(r[k] for r in runs) for k in keys}


def main():
    rate, starts, folder, names = float(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    ms = 1000.0 / rate / starts
    accounts = [time_account(os.path.join(folder, n + ".perf.txt")) for n in names]
    width = max(12, *(len(n) for n in names))
    head = "".join(f" {n:>{width}}" for n in names)

    print(f"CPU ms per start up to the first frame ({starts} starts each, perf at {rate:.0f} Hz)")
    print(f"{'phase':<50}{head}")
    rows = [n for n, _ in PHASES] + [OTHER_MAIN, "other threads (xcb reader, D-Bus)"]
    for row in rows:
        print(f"  {row:<48}" + "".join(f" {a[0][row] * ms:>{width}.1f}" for a in accounts))
    print(f"  {'total':<48}" + "".join(f" {sum(a[0].values()) * ms:>{width}.1f}" for a in accounts))
    print(f"{'across phases (main thread)':<50}{head}")
    for row, _ in TOPICS:
        print(f"  {row:<48}" + "".join(f" {a[1][row] * ms:>{width}.1f}" for a in accounts))

    memories = [memory_account(os.path.join(folder, n + ".smaps.*")) for n in names]
    if all(memories):
        print(f"resident KiB at the first frame, medians{'':<10}{head}")
        keys = set().union(*memories)
        spread = lambda k: max(m.get(k, 0) for m in memories) - min(m.get(k, 0) for m in memories)
        shown = sorted((k for k in keys if spread(k) >= 16), key=lambda k: -spread(k))
        for key in shown:
            print(f"  {key:<48}" + "".join(f" {m.get(key, 0):>{width}.0f}" for m in memories))
        print(f"  {'everything else':<48}" +
              "".join(f" {sum(v for k, v in m.items() if k not in shown):>{width}.0f}" for m in memories))
        print(f"  {'total':<48}" + "".join(f" {sum(m.values()):>{width}.0f}" for m in memories))


if __name__ == "__main__":
    main()
