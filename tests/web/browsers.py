"""The three browser engines behind one small interface, for the page's tests and audits.

Chromium through Debian's chromedriver, WebKit through Debian's WebKitWebDriver (its
MiniBrowser, under a private Xvfb), both with python3-selenium; Firefox ESR headless
through WebDriver BiDi, spoken directly over its WebSocket (Debian has no geckodriver).
Every engine gets a fresh, empty profile. A test sees only what a person does: it loads a
page, runs a script to read it, clicks at a place and presses keys; elements are named by
their ids, never handed across.

Each engine also collects what its console says about the page (errors and warnings), so
that a test can require a clean console.
"""

import glob
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

ENGINES = ("chromium", "firefox", "webkit")
TIMEOUT_SECONDS = 30

# A script's result always crosses as JSON text: the same values from every engine.
WRAP = ("function(...args) {"
        " return Promise.resolve((function() { %s }).apply(null, args))"
        "  .then((r) => JSON.stringify(r === undefined ? null : r)); }")


def open_browser(engine, width, height):
    kind = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine]
    browser = kind()
    try:
        browser.set_viewport(width, height)
    except BaseException:
        browser.quit()
        raise
    return browser


def send_keys(driver, keys, modifiers=()):
    """Keys typed through a selenium driver, with the modifiers held down around them."""
    from selenium.webdriver.common.action_chains import ActionChains
    chain = ActionChains(driver)
    for modifier in modifiers:
        chain.key_down(modifier)
    chain.send_keys(*keys)
    for modifier in reversed(modifiers):
        chain.key_up(modifier)
    chain.perform()


class Browser:
    name = ""
    # The narrowest viewport the engine gives (WebKitGTK's window will not be narrower).
    min_width = 0

    def run(self, body, *args):
        """Runs `body` (a function body using arguments[i] and return, may return a promise)
        in the page; its result, as JSON gives it."""
        raise NotImplementedError

    def click_at(self, x, y):
        raise NotImplementedError

    def keys(self, keys, modifiers=()):
        raise NotImplementedError

    def accessible_names(self, ids):
        """{id: accessible name} as the engine's accessibility tree has them."""
        raise NotImplementedError

    def set_files(self, id_, path):
        """The file input `id_` given the file at `path`, as a person picks it in the dialog."""
        raise NotImplementedError

    def choose(self, id_, value):
        """The option `value` of the drop-down list `id_` chosen as a person chooses it."""
        raise NotImplementedError

    def manifest(self):
        """The web manifest as the engine read it ({"errors": [...], "data": text}), or None
        where the engine offers no way to ask."""
        return None

    def wait(self, condition, seconds=TIMEOUT_SECONDS):
        end = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                return None
            time.sleep(0.05)


# ---------------------------------------------------------------- selenium (Chromium, WebKit)

class SeleniumBrowser(Browser):
    driver = None

    def set_files(self, id_, path):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, id_).send_keys(str(path))

    # A click on the option in the list (WebKitGTK's driver loses key presses on a list).
    def choose(self, id_, value):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import Select
        Select(self.driver.find_element(By.ID, id_)).select_by_value(value)

    def get(self, url):
        self.driver.get(url)

    def run(self, body, *args):
        text = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(" + (WRAP % body) + ").apply(null, [...arguments].slice(0, -1)).then(done,"
            " (e) => done(JSON.stringify({__error: String(e && e.stack || e)})));", *args)
        value = json.loads(text)
        if isinstance(value, dict) and "__error" in value:
            raise RuntimeError(value["__error"])
        return value

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def click_at(self, x, y):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        action = ActionBuilder(self.driver)
        action.pointer_action.move_to_location(int(x), int(y))
        action.pointer_action.click()
        action.perform()

    def keys(self, keys, modifiers=()):
        send_keys(self.driver, keys, modifiers)

    def tabs(self):
        return list(self.driver.window_handles)

    def current_tab(self):
        return self.driver.current_window_handle

    def switch_to(self, tab):
        self.driver.switch_to.window(tab)

    def close_tab(self):
        self.driver.close()

    def url(self):
        return self.driver.current_url

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumBrowser):
    name = "chromium"

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        self.profile = tempfile.mkdtemp(prefix="quorvatex-chromium-")
        # On a loaded machine Chromium now and then gives a page opened from a file an empty
        # storage of its own, gone with the page: what the page kept is not there, and what it
        # keeps then is lost (a page that writes a number and reads it back on the next load
        # misses it about half the time under load, never over http). With file pages given
        # their one origin it keeps them as it keeps a site's. The page chooses its ways by
        # the address's scheme, never by what a file page may fetch, so nothing else changes;
        # Firefox and WebKit load it from a file as they do by default.
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-extensions",
                         "--no-first-run", "--lang=ru", f"--user-data-dir={self.profile}",
                         "--allow-file-access-from-files"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(TIMEOUT_SECONDS)
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def set_viewport(self, width, height, mobile=False):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile})

    def console(self):
        return [f"{entry['level']}: {entry['message']}" for entry in self.driver.get_log("browser")
                if entry["level"] in ("WARNING", "SEVERE")]

    def accessible_names(self, ids):
        d = self.driver
        d.execute_cdp_cmd("Accessibility.enable", {})
        nodes = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        document = d.execute_cdp_cmd("DOM.getDocument", {"depth": -1, "pierce": False})["root"]
        by_node = {}
        pending = [document]
        while pending:
            node = pending.pop()
            attributes = node.get("attributes", [])
            if "id" in attributes[::2]:
                by_node[node["backendNodeId"]] = attributes[attributes.index("id") + 1]
            pending.extend(node.get("children", []))
        named = {}
        for node in nodes:
            if not node.get("ignored") and "backendDOMNodeId" in node:
                named.setdefault(by_node.get(node["backendDOMNodeId"]), node.get("name", {}).get("value"))
        return {id_: named.get(id_) for id_ in ids}

    def manifest(self):
        read = self.wait(lambda: (lambda m: m if m.get("url") else None)(
            self.driver.execute_cdp_cmd("Page.getAppManifest", {})))
        return read and {"errors": read["errors"], "data": read["data"]}

    def quit(self):
        super().quit()
        shutil.rmtree(self.profile, ignore_errors=True)


class Xvfb:
    """A private X display for a browser that needs one."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1200x24",
                                         "-nolisten", "tcp"], pass_fds=[write],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            piece = os.read(read, 16)
            if not piece:
                raise RuntimeError("Xvfb did not start")
            number += piece
        os.close(read)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


class WebKit(SeleniumBrowser):
    name = "webkit"
    min_width = 447
    # Debian's webkit2gtk-driver brings it, in the architecture's library folder.
    MINIBROWSER = (glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser") or ["MiniBrowser"])[0]

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        self.x = Xvfb()
        self.profile = tempfile.mkdtemp(prefix="quorvatex-webkit-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        self.environment = self.home("driven")
        with open(os.path.join(self.environment["XDG_CONFIG_HOME"], "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
            dirs.write(f'XDG_DOWNLOAD_DIR="{self.downloads}"\n')
        self.loaded = set()
        self.said = []
        options = Options()
        options.binary_location = self.MINIBROWSER
        options.add_argument("--automation")
        saved = dict(os.environ)
        os.environ.clear()
        os.environ.update(self.environment)  # selenium 4.8's WebKitGTK service takes the process's environment
        try:
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options,
                                              service_log_path=os.devnull)
        except BaseException:
            self.x.stop()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        finally:
            os.environ.clear()
            os.environ.update(saved)
        self.driver.set_script_timeout(TIMEOUT_SECONDS)

    def home(self, name):
        """The environment of a MiniBrowser with a home of its own in the profile's folder: an
        empty profile, with its settings where GLib looks for them (the download folder)."""
        home = os.path.join(self.profile, name)
        config = os.path.join(home, ".config")
        os.makedirs(config)
        # WEBKIT_DISABLE_COMPOSITING_MODE: WebKit draws without OpenGL. Under Xvfb its only
        # GL is Mesa's software driver (llvmpipe), which now and then crashes the web process
        # from WebKit's compositing and painting threads (a SIGSEGV in swrast_dri.so or
        # libLLVM), on no page in particular; the driver then drops the session.
        return dict(os.environ, DISPLAY=self.x.display, LANG="ru_RU.UTF-8", NO_AT_BRIDGE="1", HOME=home,
                    WEBKIT_DISABLE_COMPOSITING_MODE="1",
                    XDG_CONFIG_HOME=config, XDG_CACHE_HOME=os.path.join(home, ".cache"),
                    XDG_DATA_HOME=os.path.join(home, ".local", "share"))

    def get(self, url):
        address = url.split("#")[0]
        if address not in self.loaded:
            self.loaded.add(address)
            self.said += self.load_messages(address)
        from selenium.common.exceptions import WebDriverException
        try:
            super().get(url)
        except WebDriverException:
            # Now and then WebKitWebDriver fails a navigation with no message at all; the
            # same address asked again loads.
            super().get(url)
        # Now and then the driver answers before it can find elements in the new page (it
        # then fails any command on one, "Could not parse element info"): it is asked until
        # it can.
        self.wait(self.finds_elements, 10)

    def finds_elements(self):
        from selenium.common.exceptions import WebDriverException
        from selenium.webdriver.common.by import By
        try:
            return bool(self.driver.find_elements(By.CSS_SELECTOR, "html"))
        except WebDriverException:
            return False

    def load_messages(self, url):
        """What WebKit's console says while it loads the page, errors and warnings.

        A view under automation writes nothing of its console anywhere, so each address the
        tests open is loaded once more by a MiniBrowser of its own, whose console is read
        through WebKit's remote inspector until the page has loaded; the browser is then
        ended. (What a browser writes of its console as it quits would also hold what quitting
        causes: the page's module, asked for just after the load, cut off on its way.)"""
        import websocket
        port = free_port()
        environment = dict(self.home(f"load-{len(self.loaded)}"), WEBKIT_INSPECTOR_HTTP_SERVER=f"127.0.0.1:{port}")
        browser = subprocess.Popen([self.MINIBROWSER, url], env=environment, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            path = self.wait(lambda: inspectable_page(port, url, browser))
            if not path:
                raise RuntimeError(f"WebKit's inspector offered no page {url}")
            connection = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=TIMEOUT_SECONDS,
                                                     suppress_origin=True)
            try:
                inspector = WebInspector(connection)
                inspector.call("Console.enable")  # the messages said so far come first
                loaded = f"location.href.split('#')[0] === {json.dumps(url)} && document.readyState === 'complete'"
                if not self.wait(lambda: inspector.evaluate(loaded)):
                    raise RuntimeError(f"WebKit did not load {url}")
                return [f"{m.get('url')}:{m.get('line')}:{m.get('column')}: CONSOLE {m.get('source')} {m['level']}: "
                        f"{m.get('text')}" for m in inspector.messages if m.get("level") in ("warning", "error")]
            finally:
                connection.close()
        finally:
            browser.kill()
            browser.wait()

    def set_viewport(self, width, height, mobile=False):
        # The window's size less its frame is the page's; the frame is measured, then made up for.
        asked = [max(width, self.min_width), height]
        window = asked
        for _ in range(3):
            inner = self.resize_window(*window)
            if inner == asked:
                return
            window = [window[0] + asked[0] - inner[0], window[1] + asked[1] - inner[1]]
        raise RuntimeError(f"WebKit's page is {inner[0]} x {inner[1]}, not the {asked[0]} x {asked[1]} asked for")

    def resize_window(self, width, height):
        """The page's size once the window is `width` x `height`."""
        if self.driver.get_window_size() != {"width": width, "height": height}:
            # The driver answers before the page has its new size: it is read once the page
            # has had its resize event.
            self.run("window.quorvatexResized = false;"
                     "addEventListener('resize', () => { window.quorvatexResized = true; }, {once: true})")
            self.driver.set_window_size(width, height)
            self.wait(lambda: self.run("return window.quorvatexResized"), 10)
        return self.run("return [innerWidth, innerHeight]")

    def console(self):
        said, self.said = self.said, []
        return said

    def accessible_names(self, ids):
        from selenium.webdriver.common.by import By
        return {id_: self.driver.find_element(By.ID, id_).accessible_name for id_ in ids}

    def quit(self):
        try:
            super().quit()
        finally:
            self.x.stop()
            shutil.rmtree(self.profile, ignore_errors=True)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def inspectable_page(port, url, browser):
    """The WebSocket path of the page at `url` that WebKit's remote inspector on `port` offers."""
    import html
    import urllib.request
    if browser.poll() is not None:
        raise RuntimeError(f"MiniBrowser ended ({browser.returncode}) before its page could be inspected")
    try:
        listing = urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=TIMEOUT_SECONDS).read().decode()
    except OSError:
        return None
    for address, path in re.findall(r'class="targeturl">([^<]*)</div>.*?\'(/socket/\d+/\d+/WebPage)\'', listing, re.S):
        if html.unescape(address).split("#")[0] == url:
            return path
    return None


class WebInspector:
    """WebKit's remote inspector protocol, spoken to one page through its Target domain."""

    def __init__(self, connection):
        self.connection = connection
        self.target = None
        self.next_id = 0
        self.messages = []
        while self.target is None:
            self.receive()

    def receive(self):
        """The next message; the page's own (its answers and events) unwrapped, None for others."""
        message = json.loads(self.connection.recv())
        method = message.get("method")
        if method == "Target.targetCreated":
            self.target = message["params"]["targetInfo"]["targetId"]
        elif method == "Target.didCommitProvisionalTarget":
            self.target = message["params"]["newTargetId"]
        elif method == "Target.dispatchMessageFromTarget":
            inner = json.loads(message["params"]["message"])
            if inner.get("method") == "Console.messageAdded":
                self.messages.append(inner["params"]["message"])
            return inner
        return None

    def call(self, method, params=None):
        while True:
            self.next_id += 1
            target = self.target
            self.connection.send(json.dumps({"id": self.next_id, "method": "Target.sendMessageToTarget", "params": {
                "targetId": target, "message": json.dumps({"id": self.next_id, "method": method, "params": params or {}})}}))
            # A page that moves to another process mid-call answers nothing more from the old
            # one: the call is made again to the new.
            while self.target == target:
                answer = self.receive()
                if answer and answer.get("id") == self.next_id:
                    if "error" in answer:
                        raise RuntimeError(f"{method}: {answer['error']}")
                    return answer.get("result", {})

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"].get("value")


# ---------------------------------------------------------------- Firefox over WebDriver BiDi

class Firefox(Browser):
    name = "firefox"

    def __init__(self):
        import websocket
        self.profile = tempfile.mkdtemp(prefix="quorvatex-firefox-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            # Warnings of the engine's own (a deprecated feature, a policy) reach the console
            # only; this pref copies them to standard error, where they are collected.
            prefs.write('user_pref("browser.dom.window.dump.enabled", true);\n'
                        'user_pref("intl.accept_languages", "ru");\n'
                        'user_pref("browser.shell.checkDefaultBrowser", false);\n'
                        # A download goes straight to the profile's folder, asking nothing.
                        'user_pref("browser.download.folderList", 2);\n'
                        f'user_pref("browser.download.dir", {json.dumps(self.downloads)});\n'
                        'user_pref("browser.download.useDownloadDir", true);\n'
                        'user_pref("browser.download.always_ask_before_handling_new_types", false);\n'
                        'user_pref("browser.download.alwaysOpenPanel", false);\n')
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            errors="replace", env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
        address = None
        for line in self.process.stderr:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                address = found.group(1)
                break
        if not address:
            self.process.kill()
            raise RuntimeError("Firefox offered no WebDriver BiDi")
        self.warnings = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read_stderr, daemon=True).start()
        self.socket = websocket.create_connection(address + "/session", suppress_origin=True,
                                                  timeout=TIMEOUT_SECONDS * 4)
        self.next_id = 0
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded"]})
        # The first tab, opened with the browser, never takes the focus in a headless window
        # (no focus events: the page's own scrolling to a focused field would go untested);
        # a tab opened now does.
        first = self.send("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]
        self.context = self.send("browsingContext.create", {"type": "tab"})["context"]
        self.send("browsingContext.close", {"context": first})

    def _read_stderr(self):
        for line in self.process.stderr:
            # Only what the page caused: the browser's own scripts live at chrome: and resource:,
            # and an error of no source at all is none of the page's (Firefox writes one now and
            # then when a tab opened to an address beyond this closed network fails; what the
            # page's scripts throw also reaches the log events above).
            found = re.match(r"JavaScript (warning|error): (\S*), line", line)
            if found and found.group(2) and not found.group(2).startswith(("chrome:", "resource:", "moz-")):
                with self.lock:
                    self.warnings.append(line.strip())

    def send(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]
            if message.get("method") == "log.entryAdded":
                entry = message["params"]
                if entry.get("level") in ("warn", "error"):
                    with self.lock:
                        self.warnings.append(f"{entry['level']}: {entry.get('text')}")

    def get(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})
        # The tab in front, as a person's is: a page in a background tab gets no focus events.
        self.send("browsingContext.activate", {"context": self.context})

    def run(self, body, *args):
        result = self.send("script.callFunction", {
            "functionDeclaration": "function(text) { return (" + (WRAP % body) + ").apply(null, JSON.parse(text)); }",
            "arguments": [{"type": "string", "value": json.dumps(list(args))}],
            "target": {"context": self.context}, "awaitPromise": True, "userActivation": True})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError(f"{details.get('text')}\n{json.dumps(details.get('stackTrace'))[:2000]}")
        return json.loads(result["result"]["value"])

    def screenshot(self, path):
        import base64
        data = self.send("browsingContext.captureScreenshot", {"context": self.context})["data"]
        with open(path, "wb") as image:
            image.write(base64.b64decode(data))

    def perform(self, actions):
        self.send("input.performActions", {"context": self.context, "actions": actions})
        self.send("input.releaseActions", {"context": self.context})

    def click_at(self, x, y):
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(y)},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def keys(self, keys, modifiers=()):
        presses = [{"type": "keyDown", "value": m} for m in modifiers]
        for text in keys:
            for key in text:
                presses += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        presses += [{"type": "keyUp", "value": m} for m in reversed(modifiers)]
        self.perform([{"type": "key", "id": "keyboard", "actions": presses}])

    def set_viewport(self, width, height, mobile=False):
        self.send("browsingContext.setViewport",
                  {"context": self.context, "viewport": {"width": width, "height": height}, "devicePixelRatio": 1})

    def console(self):
        time.sleep(0.2)  # the error stream is read beside the tests
        with self.lock:
            said, self.warnings = self.warnings, []
        return said

    def accessible_names(self, ids):
        names = {}
        for id_ in ids:
            label = self.run("const e = document.getElementById(arguments[0]);"
                             "return e.labels && e.labels.length ? e.labels[0].textContent : e.textContent", id_)
            found = self.send("browsingContext.locateNodes", {
                "context": self.context, "locator": {"type": "accessibility", "value": {"name": " ".join(label.split())}}})
            named = [n for n in found["nodes"] if n["value"].get("attributes", {}).get("id") == id_]
            names[id_] = " ".join(label.split()) if named else None
        return names

    # With the arrow keys on the closed list, as from the keyboard.
    def choose(self, id_, value):
        options = self.run(
            "const s = document.getElementById(arguments[0]); s.focus();"
            "return [[...s.options].map((o) => o.value), s.selectedIndex]", id_)
        steps = options[0].index(value) - options[1]
        if steps:
            self.keys([(Keys.DOWN if steps > 0 else Keys.UP) * abs(steps)])

    def set_files(self, id_, path):
        found = self.send("browsingContext.locateNodes", {
            "context": self.context, "locator": {"type": "css", "value": f"#{id_}"}})["nodes"]
        self.send("input.setFiles", {"context": self.context, "element": {"sharedId": found[0]["sharedId"]},
                                     "files": [str(path)]})

    def tabs(self):
        return [c["context"] for c in self.send("browsingContext.getTree", {"maxDepth": 0})["contexts"]]

    def current_tab(self):
        return self.context

    def switch_to(self, tab):
        self.context = tab
        self.send("browsingContext.activate", {"context": self.context})

    def close_tab(self):
        self.send("browsingContext.close", {"context": self.context})

    def url(self):
        for c in self.send("browsingContext.getTree", {"maxDepth": 0})["contexts"]:
            if c["context"] == self.context:
                return c["url"]
        return None

    def quit(self):
        try:
            self.send("session.end", {})
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


# ---------------------------------------------------------------- what a person does on the page

class Keys:
    """WebDriver's key codes, as selenium names them (every engine here takes them)."""
    CONTROL = "\ue009"
    SHIFT = "\ue008"
    TAB = "\ue004"
    ENTER = "\ue007"
    DELETE = "\ue017"
    BACKSPACE = "\ue003"
    DOWN = "\ue015"
    UP = "\ue013"
    LEFT = "\ue012"
    RIGHT = "\ue014"
    HOME = "\ue011"
    ESCAPE = "\ue00c"


class EngineCrashes:
    """For a unittest case whose class holds its browser in `browser` and opens it again with
    `open_browser_again()`: a case that failed because the engine's own process died under it
    (WebKitGTK 2.50's web process now and then segfaults inside JavaScriptCore on a loaded
    machine, at one address, whatever the case does) is said on standard error and run once
    more on a fresh browser; any other failure stands as it is, and so does a second crash."""

    def run(self, result=None):
        if result is None:
            return super().run(result)
        before = len(result.failures), len(result.errors)
        super().run(result)
        failed = (len(result.failures), len(result.errors)) != before
        if not failed or self.browser_alive():
            return result
        del result.failures[before[0]:]
        del result.errors[before[1]:]
        print(f"\n{type(self).browser.name}'s process died during {self.id()}: the case runs again on a fresh browser",
              file=sys.stderr, flush=True)
        try:
            type(self).browser.quit()
        except Exception:  # noqa: BLE001 (what is left of a dead browser)
            pass
        type(self).open_browser_again()
        return super().run(result)

    def browser_alive(self):
        try:
            return self.run_script("return 1") == 1
        except Exception:  # noqa: BLE001 (each engine's driver has errors of its own)
            return False


class PageActions:
    """The page used as a person uses it, in whichever engine `self.browser` is: the one copy
    of the tests' typing, clicking, clipboard, drop and file helpers. A step waits for what it
    expects, never for a fixed time; one that waits in vain raises AssertionError(what)."""

    browser = None
    WAIT_SECONDS = 20

    def run_script(self, body, *args):
        return self.browser.run(body, *args)

    def wait(self, condition, what):
        value = self.browser.wait(condition, self.WAIT_SECONDS)
        if not value:
            raise AssertionError(what)
        return value

    def open(self, url):
        # WebKit's driver may answer before the old page is gone: the new one is the page
        # without the old one's mark, and a script run while neither is there finds none.
        try:
            here = self.run_script("window.quorvatexLeft = true; return location.href")
        except Exception:  # noqa: BLE001 (no page yet; each engine's driver has errors of its own)
            here = None
        self.browser.get(url)
        # An address that differs from the page's only in a fragment stays in the same
        # document (the page answers its hashchange): no new page will come.
        if here is not None and "#" in url and here.split("#")[0] == url.split("#")[0]:
            self.run_script("delete window.quorvatexLeft")

        def ready():
            try:
                return self.run_script("return !window.quorvatexLeft && document.documentElement.dataset.state === 'ready'")
            except Exception:  # noqa: BLE001
                return False
        if not self.browser.wait(ready, self.WAIT_SECONDS):
            # What the engine shows then, so that a failure on a loaded machine says where it stood.
            try:
                where = self.run_script("return [location.href, document.readyState, document.documentElement.dataset.state,"
                                        " Boolean(window.quorvatexLeft)]")
            except Exception as error:  # noqa: BLE001
                where = repr(error)
            raise AssertionError(f"the page did not become ready: {where}; console: {self.browser.console()}")

    def texts(self, ids):
        return self.run_script("return arguments[0].map((id) => document.getElementById(id).value)", ids)

    def focused(self):
        return self.run_script("return document.activeElement.id")

    def keys(self, *keys, modifiers=()):
        self.browser.keys(keys, modifiers)

    def enabled(self, id_):
        return not self.run_script("return document.getElementById(arguments[0]).disabled", id_)

    def text_of(self, id_):
        return self.run_script("return document.getElementById(arguments[0]).textContent", id_)

    # A tool behind the phone's menu is reached as a person reaches it: the menu opened first.
    def reveal(self, id_):
        if self.run_script(
                "const e = document.getElementById(arguments[0]), toggle = document.getElementById('tools-toggle');"
                "return e.closest('#tools') !== null && e.getClientRects().length === 0"
                " && toggle.getClientRects().length > 0", id_):
            self.click("tools-toggle")
            self.wait(lambda: self.run_script("return document.getElementById(arguments[0]).getClientRects().length > 0",
                                              id_), f"the menu did not show {id_}")
            return True
        return False

    # Bring the element wholly into sight, then click its middle: once it stands still for a
    # frame and is what is at that point, as a person clicks what they see (on a loaded
    # machine a headless engine may still be scrolling or laying out when asked, and a click
    # then lands beside the element or nowhere).
    def click(self, id_, block="nearest"):
        self.reveal(id_)
        at = None
        for _ in range(20):
            x, y, hit = self.run_script(
                "const e = document.getElementById(arguments[0]);"
                "e.scrollIntoView({block: arguments[1], inline: arguments[1]});"
                "return new Promise((done) => {"
                "  const measure = () => {"
                "    const r = e.getBoundingClientRect();"
                "    const x = r.left + Math.min(r.width, innerWidth - r.left) / 2, y = r.top + r.height / 2;"
                "    const there = document.elementFromPoint(x, y);"
                "    done([x, y, there !== null && (there === e || e.contains(there))]);"
                "  };"
                # A page that draws no frame (hidden) is measured a little later all the same.
                "  requestAnimationFrame(() => requestAnimationFrame(measure));"
                "  setTimeout(measure, 250);"
                "});", id_, block)
            if hit and at == (x, y):
                break
            at = (x, y)
        self.browser.click_at(*at)

    def click_field(self, id_):
        self.click(id_, "center")
        # A person types once the caret is there, and clicks again when a click went astray
        # (on a loaded machine a headless engine now and then loses one while it scrolls).
        if not self.browser.wait(lambda: self.focused() == id_, 2):
            self.click(id_, "center")
        self.wait(lambda: self.focused() == id_, f"a click on {id_} did not focus it")

    def choose(self, id_, value):
        opened = self.reveal(id_)
        self.browser.choose(id_, value)
        self.wait(lambda: self.run_script("return document.getElementById(arguments[0]).value", id_) == value,
                  f"{value} was not chosen in {id_}")
        # A choice leaves the phone's menu open (arrow keys step through it); a person who
        # opened it for the choice closes it again to have the grid back.
        if opened and self.run_script("return document.getElementById('bar').classList.contains('tools-open')"):
            self.click("tools-toggle")

    def type_into(self, id_, text):
        self.click_field(id_)
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys(text if text else Keys.BACKSPACE)

    def type_system(self, texts):
        for id_, text in texts.items():
            self.type_into(id_, text)
        if self.texts(list(texts)) != list(texts.values()):
            raise AssertionError(f"typed {list(texts.values())}, the fields hold {self.texts(list(texts))}")

    # A real clipboard, filled by a real Ctrl+C in a scratch text area that is gone again.
    def put_on_clipboard(self, text):
        self.run_script(
            "const t = document.createElement('textarea'); t.id = 'scratch'; t.value = arguments[0];"
            "document.body.append(t); t.focus();", text)
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys("c", modifiers=(Keys.CONTROL,))
        self.run_script("document.getElementById('scratch').remove()")

    def clipboard(self):
        """What a real Ctrl+V into a scratch text area gives; the focus goes back where it was."""
        self.run_script(
            "window.focusBefore = document.activeElement;"
            "const t = document.createElement('textarea'); t.id = 'scratch';"
            "document.body.append(t); t.focus();")
        self.keys("v", modifiers=(Keys.CONTROL,))
        return self.run_script(
            "const t = document.getElementById('scratch'); const text = t.value; t.remove();"
            "if (window.focusBefore) window.focusBefore.focus(); return text")

    def paste_into(self, id_):
        self.click_field(id_)
        self.keys("a", modifiers=(Keys.CONTROL,))
        self.keys("v", modifiers=(Keys.CONTROL,))

    def box(self):
        """The open message box: (caption, text, stop icon shown, its buttons, modal)."""
        self.wait(lambda: self.run_script("return document.getElementById('box').open"), "no message box")
        return self.run_script(
            "const box = document.getElementById('box');"
            "return [box.querySelector('h2').textContent, document.getElementById('box-text').textContent,"
            " getComputedStyle(document.getElementById('box-stop')).display !== 'none',"
            " [...box.querySelectorAll('button')].map((b) => b.textContent), box.matches(':modal')]")

    def close_box(self):
        """Closes the box with Enter, as a person does, and returns once the page has handled
        its close: the box is shut at once, but its "close" event comes in a task of its own,
        and the page's handler gives the focus back to where it was before the box. A step
        taken in between (a scratch area focused for a paste) would lose the focus to it."""
        self.run_script(
            "window.quorvatexBoxClosed = false;"
            "document.getElementById('box').addEventListener('close',"
            " () => { window.quorvatexBoxClosed = true; }, {once: true})")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.run_script("return window.quorvatexBoxClosed"), "the message box did not close")

    # A drop from outside the page, as the browser delivers it: a file or a text.
    def drop(self, id_, text, file_name=None):
        self.run_script(
            "const data = new DataTransfer();"
            "if (arguments[2]) data.items.add(new File([arguments[1]], arguments[2], {type: 'text/plain'}));"
            "else data.setData('text/plain', arguments[1]);"
            "const target = document.getElementById(arguments[0]);"
            "for (const type of ['dragenter', 'dragover', 'drop'])"
            "  target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: data}));",
            id_, text, file_name)

    # The browser's file picker, given a file as a person picks one.
    def open_file(self, path):
        self.browser.set_files("open-system-file", path)

    def downloaded(self, name):
        """The text of the file the page downloaded under `name`, once whole; the file is gone then."""
        folder = self.browser.downloads
        path = os.path.join(folder, name)
        # An engine writes a download beside it under another name until it is whole.
        self.wait(lambda: os.listdir(folder) == [name] and os.path.getsize(path) > 0, f"{name} was not downloaded")
        with open(path, encoding="utf-8", newline="") as file:
            text = file.read()
        os.unlink(path)
        return text
