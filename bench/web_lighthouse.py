#!/usr/bin/python3
"""Lighthouse's performance of the page, beside the page as it was at an anchor commit,
built in the same run; by hand, never by the tests (the machine is shared and noisy).

Both pages are served over http from this machine, each twice: as a plain static host
serves it, and with gzip (every file gzip -9, for a client that accepts it). Lighthouse
(npm, pinned in tests/web/npm, installed in build/npm by `make test`) runs Debian's Chromium
RUNS times for each preset and serving, alternating page and anchor so that the noise falls
on both, and reports the medians of the performance score, of Total Blocking Time, of
Largest Contentful Paint and of what the load fetched (Lighthouse's total byte weight: the
first load, plain or gzip-served as it was served; goals: mobile, gzip-served, performance
100, TBT at most 50 ms, LCP at most 0.8 s; served plainly, performance 100, TBT at most 50 ms,
LCP at most 1.0 s; desktop 100; the first load at most 300 KB, 100 KB with gzip -9). Before
them, each site's first load and whole from its files, plain and gzip -9 (bench/web_page.py).

Usage: bench/web_lighthouse.py [SITE-DIR (build/web)] [ANCHOR-COMMIT (HEAD~1)] [RUNS (3)]
"""

import functools
import gzip
import http.server
import mimetypes
import os
import pathlib
import threading
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
from lighthouse_test import QuietHandler, lighthouse, serve  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[1]
SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "web").resolve()
ANCHOR = sys.argv[2] if len(sys.argv) > 2 else "HEAD~1"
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


class GzipHandler(QuietHandler):
    """Every file gzip -9 to a client that accepts it, as a host that compresses serves it."""

    def do_GET(self):
        path = pathlib.Path(self.translate_path(self.path))
        if not path.is_file() or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().do_GET()
        body = gzip.compress(path.read_bytes(), compresslevel=9)
        self.send_response(200)
        self.send_header("Content-Type", mimetypes.guess_type(path.name)[0] or "application/octet-stream")
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def serve_gzip(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(GzipHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def measure(url, preset):
    options = ["--only-categories=performance"] + (["--preset=desktop"] if preset == "desktop" else [])
    report = lighthouse(url, *options)
    return (report["categories"]["performance"]["score"] * 100,
            report["audits"]["total-blocking-time"]["numericValue"],
            report["audits"]["largest-contentful-paint"]["numericValue"],
            report["audits"]["total-byte-weight"]["numericValue"])


def print_sizes(sites):
    """Each site's first load (as Chromium fetched it over http) and whole, from its files."""
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
    import web_page  # noqa: E402
    driver = web_page.browser()
    try:
        for name, site in sites.items():
            first = web_page.first_load_names(driver, site)
            for what, names in (("first load", first), ("whole", web_page.whole_names(site))):
                plain, packed = web_page.sizes(site, names)
                print(f"  {name}: {what} {plain:.1f} KB, {packed:.1f} KB with gzip -9", flush=True)
    finally:
        driver.quit()


def main():
    with tempfile.TemporaryDirectory(prefix="quorvatex-anchor-") as folder:
        print(f"building the page at {ANCHOR} ...", flush=True)
        anchor_site = build_anchor(pathlib.Path(folder))
        sites = {"page": SITE, ANCHOR: anchor_site}
        print("sizes over http:", flush=True)
        print_sizes(sites)
        servers = {(name, serving): (serve if serving == "plain" else serve_gzip)(site)
                   for name, site in sites.items() for serving in ("plain", "gzip")}
        try:
            urls = {key: f"http://127.0.0.1:{s.server_address[1]}/index.html" for key, s in servers.items()}
            for serving in ("plain", "gzip"):
                for preset in ("mobile", "desktop"):
                    results = {name: [] for name in sites}
                    for _ in range(RUNS):
                        for name in sites:
                            results[name].append(measure(urls[name, serving], preset))
                    print(f"Lighthouse {preset} preset, served {serving}, median of {RUNS}:", flush=True)
                    for name, runs in results.items():
                        scores, tbts, lcps, weights = zip(*runs)
                        print(f"  {name}: performance {statistics.median(scores):.0f}"
                              f" ({', '.join(f'{s:.0f}' for s in scores)}),"
                              f" TBT {statistics.median(tbts):.0f} ms ({', '.join(f'{t:.0f}' for t in tbts)}),"
                              f" LCP {statistics.median(lcps) / 1000:.2f} s"
                              f" ({', '.join(f'{t / 1000:.2f}' for t in lcps)}),"
                              f" fetched {statistics.median(weights) / 1024:.1f} KB", flush=True)
        finally:
            for server in servers.values():
                server.shutdown()


if __name__ == "__main__":
    main()
