#!/usr/bin/python3
"""What `cmake --install` puts on a system, checked with the desktop's own validators.

Installs the build into a temporary DESTDIR and checks that exactly the expected files
arrive (no test, no benchmark), that every icon has the size its folder names, and that
the desktop entry, the metainfo and the man pages pass desktop-file-validate,
appstreamcli (pedantic) and man --warnings without an error or a warning, and that every
document a man page names is installed.

Usage: install_test.py BUILD_DIR APPLICATION_ID
"""

import gzip
import os
import re
import struct
import subprocess
import sys
import tempfile

BUILD_DIR, APP_ID = sys.argv[1], sys.argv[2]


def configured(name, default):
    """A setting the build was configured with."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    return default


# The man pages name their files under the prefix.
PREFIX = configured("CMAKE_INSTALL_PREFIX", "/usr/local")
LIBDIR = configured("CMAKE_INSTALL_LIBDIR", "lib")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
MAN_PAGES = ("man/man1/quorvatex.1.gz", "man/man1/quorvatex-solve.1.gz",
             "man/ru/man1/quorvatex.1.gz", "man/ru/man1/quorvatex-solve.1.gz")
# The README's links and the man pages point into docs/.
USER_DOCS = ("window", "report", "files", "terminal", "json", "page", "steps", "picture", "practice")
EXPECTED = {
    "bin/quorvatex",
    "bin/quorvatex-solve",
    # Qt's print support, loaded by the window program when it first prints.
    f"{LIBDIR}/quorvatex/quorvatex-print.so",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "share/doc/quorvatex/README.md",
    "share/doc/quorvatex/LICENSE",
    *(f"share/doc/quorvatex/docs/{doc}.md" for doc in USER_DOCS),
    *(f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES),
    *(f"share/{page}" for page in MAN_PAGES),
}


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def run(argv, **options):
    return subprocess.run(argv, capture_output=True, text=True, timeout=60, **options)


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="install-") as destdir:
        installed = run(["cmake", "--install", BUILD_DIR, "--prefix", PREFIX],
                        env=dict(os.environ, DESTDIR=destdir))
        if installed.returncode != 0:
            print(installed.stdout, installed.stderr)
            return 1
        root = destdir + PREFIX
        found = {os.path.relpath(os.path.join(folder, name), root)
                 for folder, _, names in os.walk(destdir) for name in names}
        for path in sorted(found - EXPECTED):
            failures.append(f"installed but not expected: {path}")
        for path in sorted(EXPECTED - found):
            failures.append(f"not installed: {path}")

        for size in ICON_SIZES:
            path = f"{root}/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
            if os.path.exists(path) and png_size(path) != (size, size):
                failures.append(f"the {size} px icon is {png_size(path)}")

        def quiet(what, argv, noise=lambda line: True, env=None, output_is_report=True):
            """argv must succeed, and print no line that `noise` accepts (on standard
            error only, when standard output is the product rather than a report)."""
            result = run(argv, env=env)
            report = (result.stdout if output_is_report else "") + result.stderr
            lines = [line for line in report.splitlines() if noise(line)]
            if result.returncode != 0 or lines:
                failures.append(f"{what} (exit {result.returncode}):\n  " + "\n  ".join(lines))

        # Not even a hint: one main category.
        quiet("desktop-file-validate",
              ["desktop-file-validate", f"{root}/share/applications/{APP_ID}.desktop"])
        quiet("appstreamcli validate",
              ["appstreamcli", "validate", "--no-net", "--pedantic", "--no-color",
               f"{root}/share/metainfo/{APP_ID}.metainfo.xml"],
              noise=lambda line: line.startswith(("E:", "W:")))
        for page in MAN_PAGES:
            # man's own hyphenation and adjustment warnings count too: it prints nothing
            # at all for a clean page.
            quiet(f"man --warnings {page}", ["man", "--warnings", "-l", f"{root}/share/{page}"],
                  env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat"),
                  output_is_report=False)

        # A man page that names a document names one that is installed; the JSON's schema
        # lives only in its document, so its man pages must name it.
        doc_dir = f"{PREFIX}/share/doc/quorvatex/"
        for page in MAN_PAGES:
            path = f"{root}/share/{page}"
            if not os.path.exists(path):
                continue
            with gzip.open(path, "rt", encoding="utf-8") as source:
                named = set(re.findall(re.escape(doc_dir) + r"[\w./]*", source.read()))
            if "quorvatex-solve" in page and doc_dir + "docs/json.md" not in named:
                failures.append(f"{page} does not name {doc_dir}docs/json.md")
            for doc in sorted(named):
                if not os.path.exists(destdir + doc):
                    failures.append(f"{page} names {doc}, which is not installed")

    for failure in failures:
        print("FAILED:", failure)
    print("install:", "all checks passed" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
