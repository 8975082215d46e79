#!/usr/bin/python3
"""Runs a program on a screen of its own under a real window manager.

Starts Xvfb with one screen of the given size on a display number it picks free itself,
starts openbox on it and waits until openbox has taken over the screen, then runs the
program there (Qt's xcb platform, the rest of the environment as given) and returns its
exit status. Every process it starts is ended before it returns, and a step that does
not come within its time fails instead of hanging.

Usage: on_x_server.py WIDTHxHEIGHT PROGRAM [ARGUMENT ...]
"""

import os
import select
import shlex
import signal
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 20
PROGRAM_SECONDS = 240


class Timeout(Exception):
    pass


def read_line(stream, what):
    ready, _, _ = select.select([stream], [], [], STEP_SECONDS)
    if not ready:
        raise Timeout(f"waited {STEP_SECONDS} s for {what}")
    return stream.readline().strip()


def end(process):
    """Ends a process started in a group of its own, and whatever it started."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(5)
            return
        except subprocess.TimeoutExpired:
            continue


def main():
    screen, program = sys.argv[1], sys.argv[2:]
    started = []
    try:
        with tempfile.TemporaryDirectory(prefix="on-x-server-") as folder:
            try:
                base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": folder,
                        "XDG_RUNTIME_DIR": folder, "XDG_CONFIG_HOME": folder, "XDG_CACHE_HOME": folder}
                x_server = subprocess.Popen(
                    ["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", f"{screen}x24"],
                    env=base, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                    start_new_session=True)
                started.append(x_server)
                display = ":" + read_line(x_server.stdout, "Xvfb's display number")

                # openbox runs its startup command once it manages the screen: windows
                # mapped before that would be placed by nobody.
                ready = os.path.join(folder, "window-manager-ready")
                window_manager = subprocess.Popen(
                    ["openbox", "--sm-disable", "--startup", "touch " + shlex.quote(ready)],
                    env=dict(base, DISPLAY=display), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, start_new_session=True)
                started.append(window_manager)
                deadline = time.monotonic() + STEP_SECONDS
                while not os.path.exists(ready):
                    if window_manager.poll() is not None:
                        raise Timeout(f"openbox ended with {window_manager.returncode}")
                    if time.monotonic() > deadline:
                        raise Timeout(f"waited {STEP_SECONDS} s for openbox")
                    time.sleep(0.05)

                env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=folder)
                env.pop("WAYLAND_DISPLAY", None)
                tested = subprocess.Popen(program, env=env, start_new_session=True)
                started.append(tested)
                try:
                    return tested.wait(PROGRAM_SECONDS)
                except subprocess.TimeoutExpired:
                    raise Timeout(f"{program[0]} ran longer than {PROGRAM_SECONDS} s")
            finally:
                for process in reversed(started):
                    end(process)
    except Timeout as error:
        print("FAILED:", error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
