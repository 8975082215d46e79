#!/usr/bin/python3
"""Lighthouse's performance of the page, beside the page as it was at an anchor commit,
built in the same run; by hand, never by the tests (the machine is shared and noisy).

Both pages are served over http from this machine; Lighthouse (npm, pinned in
tests/web/npm, installed in build/npm by `make test`) runs Debian's Chromium RUNS times for
each preset, alternating page and anchor so that the noise falls on both, and reports the
medians of the performance score and of Total Blocking Time (goals: mobile performance at
least 95 and TBT at most 200 ms; desktop performance at least 98).

Usage: bench/web_lighthouse.py [SITE-DIR (build/web)] [ANCHOR-COMMIT (a1757b4)] [RUNS (3)]
"""

import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
from lighthouse_test import lighthouse, serve  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[1]
SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "web").resolve()
ANCHOR = sys.argv[2] if len(sys.argv) > 2 else "a1757b4"
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 3


def build_anchor(folder):
    """The anchor commit's page, built from a clean tree of it into folder/site."""
    tree = folder / "tree"
    tree.mkdir()
    archive = subprocess.run(["git", "-C", str(ROOT), "archive", ANCHOR], check=True, capture_output=True).stdout
    subprocess.run(["tar", "-x", "-C", str(tree)], input=archive, check=True)
    site = folder / "site"
    environment = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(["cmake", "--preset", "web", "-B", str(folder / "build"), "-DQUORVATEX_BUILD_TESTS=OFF",
                    f"-DQUORVATEX_WEB_SITE_DIR={site}"], cwd=tree, check=True, env=environment,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(folder / "build"), "--target", "web_site", "-j", "2"],
                   cwd=tree, check=True, env=environment, stdout=subprocess.DEVNULL)
    return site


def measure(url, preset):
    options = ["--only-categories=performance"] + (["--preset=desktop"] if preset == "desktop" else [])
    report = lighthouse(url, *options)
    return (report["categories"]["performance"]["score"] * 100,
            report["audits"]["total-blocking-time"]["numericValue"],
            report["audits"]["largest-contentful-paint"]["numericValue"])


def main():
    with tempfile.TemporaryDirectory(prefix="quorvatex-anchor-") as folder:
        print(f"building the page at {ANCHOR} ...", flush=True)
        anchor_site = build_anchor(pathlib.Path(folder))
        servers = {"page": serve(SITE), ANCHOR: serve(anchor_site)}
        try:
            urls = {name: f"http://127.0.0.1:{s.server_address[1]}/index.html" for name, s in servers.items()}
            for preset in ("mobile", "desktop"):
                results = {name: [] for name in urls}
                for _ in range(RUNS):
                    for name, url in urls.items():
                        results[name].append(measure(url, preset))
                print(f"Lighthouse {preset} preset, median of {RUNS}:")
                for name, runs in results.items():
                    scores, tbts, lcps = zip(*runs)
                    print(f"  {name}: performance {statistics.median(scores):.0f} ({', '.join(f'{s:.0f}' for s in scores)}),"
                          f" TBT {statistics.median(tbts):.0f} ms ({', '.join(f'{t:.0f}' for t in tbts)}),"
                          f" LCP {statistics.median(lcps) / 1000:.2f} s")
        finally:
            for server in servers.values():
                server.shutdown()


if __name__ == "__main__":
    main()
