"""axe-core (npm, pinned in tests/web/npm, installed in build/npm) run in the page as it is.

axe_violations(browser) audits the page's current state (start, help open, a message box,
...) in any engine of browsers.py and gives one line per violation: the rule and the
elements it found, so that a failure names what to mend.
"""

import os
import pathlib

NPM = pathlib.Path(os.environ.get("QUORVATEX_NPM",
                                  pathlib.Path(__file__).resolve().parents[2] / "build" / "npm"))
AXE = NPM / "node_modules" / "axe-core" / "axe.min.js"

_source = None


def axe_violations(browser):
    global _source
    if _source is None:
        _source = AXE.read_text(encoding="utf-8")
    # Loaded by the driver, as part of its own script: the page's policy runs no script from
    # elsewhere and makes no text into code (WebKit applies that even to a driver's eval).
    return browser.run(
        "if (!window.axe) {" + _source + "\n}"
        "return axe.run(document, {resultTypes: ['violations'], preload: false}).then((r) => r.violations.map((v) =>"
        " v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))")
