#!/usr/bin/python3
"""Lighthouse (npm, pinned in tests/web/npm) on the page served over http: accessibility,
best practices and SEO must each score 100. Those three categories decide by rules, not by
timing, so they are the same on every run; performance is measured in bench/, never here.

The one audit allowed to fail is robots-txt, and only because the page's own policy keeps
Lighthouse from reading robots.txt (connect-src admits no address but data:): docs/page-build.md
says why the policy stays so.

Usage: lighthouse_test.py SITE-DIR [NPM-DIR (build/npm)]
"""

import functools
import http.server
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import threading

NPM = pathlib.Path(os.environ.get("QUORVATEX_NPM", pathlib.Path(__file__).resolve().parents[2] / "build" / "npm"))
CATEGORIES = ("accessibility", "best-practices", "seo")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def lighthouse(url, *options):
    """Lighthouse's report (a dict) for url, with Debian's Chromium."""
    with tempfile.TemporaryDirectory(prefix="quorvatex-lighthouse-") as folder:
        report = pathlib.Path(folder) / "report.json"
        subprocess.run(
            [str(NPM / "node_modules" / ".bin" / "lighthouse"), url, "--quiet", "--output=json",
             f"--output-path={report}", "--chrome-flags=--headless=new --no-sandbox --disable-gpu --lang=ru",
             *options],
            check=True, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
        return json.loads(report.read_text(encoding="utf-8"))


def failed_audits(report, category):
    """The audits of a category that lost points: [(id, Lighthouse's title and reason)]."""
    audits = report["audits"]
    return [(ref["id"], f"{audits[ref['id']]['title']} ({audits[ref['id']].get('explanation') or ''})")
            for ref in report["categories"][category]["auditRefs"]
            if ref["weight"] > 0 and audits[ref["id"]]["score"] is not None and audits[ref["id"]]["score"] < 1]


def allowed(audit, reason):
    return audit == "robots-txt" and "unable to download" in reason


def main():
    global NPM
    if len(sys.argv) > 2:
        NPM = pathlib.Path(sys.argv[2])
    server = serve(pathlib.Path(sys.argv[1]).resolve())
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        failures = 0
        for preset in ("mobile", "desktop"):
            options = [f"--only-categories={','.join(CATEGORIES)}"]
            if preset == "desktop":
                options.append("--preset=desktop")
            report = lighthouse(url, *options)
            for category in CATEGORIES:
                score = round(report["categories"][category]["score"] * 100)
                lost = failed_audits(report, category)
                print(f"{preset} {category}: {score}" + "".join(
                    f"\n  {audit}: {reason}" + (" (allowed: the page's policy)" if allowed(audit, reason) else "")
                    for audit, reason in lost))
                failures += any(not allowed(audit, reason) for audit, reason in lost)
        print(f"{6 - failures} passed, {failures} failed")
        return 1 if failures else 0
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
