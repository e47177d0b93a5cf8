#!/usr/bin/python3
"""Plays the browser build in headless Chromium over the DevTools protocol.

Serves a folder over HTTP, opens pages of it one after another in one browser
profile (so the browser's storage survives from one page to the next, as a
reload), and for each page waits for a console line, then saves what the page
left behind:

  driver runs  (--driver SCRIPT, repeatable): driver.html?script=SCRIPT runs
               until "tarnwick-driver: exit N"; the console's JSON lines go to
               OUT/NAME.dumps, the files the script wrote under out/ to OUT/,
               the whole console to OUT/NAME.console. A run whose exit status
               is not 0 fails. With --wait-stored the run also waits until the
               progress was handed to the browser's storage.
  a play check (--play SECONDS): tarnwick.html?autostart, the time from
               opening the page to the first WebGL draw and the frame rate
               over SECONDS, printed and written to OUT/play.json, with a
               screenshot of the page (OUT/page.png).

Needs python3-websocket (Debian) and chromium. Exit status 0 when every page
did what it should.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--no-first-run",
    "--no-default-browser-check",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--remote-debugging-port=0",
]

# Counts the page's animation frames and notes the first WebGL draw, from the
# very start of every page.
PAGE_PROBE = """
window.__tarnwick = {frames: 0, firstDraw: null};
(function () {
  var raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) { window.__tarnwick.frames++; callback(t); });
  };
  ['drawArrays', 'drawElements'].forEach(function (name) {
    var original = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function () {
      if (window.__tarnwick.firstDraw === null) window.__tarnwick.firstDraw = performance.now();
      return original.apply(this, arguments);
    };
  });
})();
"""

# Reads every file under /out of the page's in-memory file system, base64.
READ_OUT = """
(function () {
  var FS = Module.FS, files = {};
  if (!FS.analyzePath('/out').exists) return files;
  FS.readdir('/out').forEach(function (name) {
    if (name === '.' || name === '..') return;
    var bytes = FS.readFile('/out/' + name), text = '';
    for (var i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    files[name] = btoa(text);
  });
  return files;
})()
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class Page:
    """One DevTools connection to a page: commands, and the console as it comes."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=5)
        self.next_id = 0
        self.console = []
        self.errors = []

    def send(self, method, params=None, timeout=60):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params or {}}))
        deadline = time.time() + timeout
        while time.time() < deadline:
            message = self.receive(deadline)
            if message and message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
        raise TimeoutError(method)

    def receive(self, deadline):
        self.ws.settimeout(max(0.05, min(1.0, deadline - time.time())))
        try:
            message = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.errors.append(text)
            self.console.append("uncaught: " + text)
        return message

    def wait_for(self, predicate, timeout):
        """Waits until predicate(console) holds; False on time-out."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if predicate(self.console):
                return True
            self.receive(deadline)
        return predicate(self.console)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def open(self, url):
        self.console = []
        self.errors = []
        self.send("Page.navigate", {"url": url})


def start_chromium(chromium, profile, width, height):
    process = subprocess.Popen(
        [chromium, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", f"--window-size={width},{height}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + 60
    while time.time() < deadline and not os.path.exists(port_file):
        if process.poll() is not None:
            raise RuntimeError("chromium exited at start")
        time.sleep(0.1)
    time.sleep(0.2)
    port = int(open(port_file).read().split()[0])
    for _ in range(100):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        pages = [t for t in targets if t.get("type") == "page"]
        if pages:
            return process, pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.1)
    raise RuntimeError("chromium shows no page")


def run_driver(page, base, script, out, wait_stored, timeout):
    name = os.path.splitext(os.path.basename(script))[0]
    page.open(f"{base}/driver.html?script={script}")
    done = page.wait_for(lambda c: any(line.startswith("tarnwick-driver: exit") for line in c), timeout)
    if done and wait_stored:
        done = page.wait_for(lambda c: any("player files stored" in line for line in c), 30)
    with open(os.path.join(out, name + ".console"), "w") as f:
        f.write("\n".join(page.console) + "\n")
    exits = [line for line in page.console if line.startswith("tarnwick-driver: exit")]
    if not exits:
        print(f"{name}: no exit line within {timeout} s (console in {name}.console)", file=sys.stderr)
        return False
    if exits[0] != "tarnwick-driver: exit 0" or page.errors:
        print(f"{name}: {exits[0]}; {len(page.errors)} uncaught errors (console in {name}.console)", file=sys.stderr)
        return False
    if not done:
        print(f"{name}: the progress never reached the browser's storage", file=sys.stderr)
        return False
    with open(os.path.join(out, name + ".dumps"), "w") as f:
        for line in page.console:
            if line.startswith("{"):
                f.write(line + "\n")
    for file_name, data in (page.evaluate(READ_OUT) or {}).items():
        with open(os.path.join(out, file_name), "wb") as f:
            f.write(base64.b64decode(data))
    return True


def run_play(page, base, seconds, out):
    start = time.time()
    page.open(f"{base}/tarnwick.html?autostart")
    first = None
    while time.time() - start < 120:
        probe = page.evaluate("window.__tarnwick") or {}
        if probe.get("firstDraw") is not None:
            first = probe["firstDraw"]
            break
        page.receive(time.time() + 0.2)
    if first is None or page.errors:
        print(f"play: no frame drawn; errors: {page.errors[:3]}", file=sys.stderr)
        return False
    frames_before = page.evaluate("window.__tarnwick.frames")
    time.sleep(seconds)
    frames_after = page.evaluate("window.__tarnwick.frames")
    shot = page.send("Page.captureScreenshot", {"format": "png"})
    with open(os.path.join(out, "page.png"), "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    figures = {"first_frame_ms": round(first), "fps": round((frames_after - frames_before) / seconds, 1)}
    with open(os.path.join(out, "play.json"), "w") as f:
        json.dump(figures, f)
    print(f"play: first frame {figures['first_frame_ms']} ms after opening the page, {figures['fps']} frames a second")
    return not page.errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--serve", required=True, help="the folder to serve (the browser build's output)")
    parser.add_argument("--out", required=True, help="where the results go")
    parser.add_argument("--driver", action="append", default=[], help="a driver script, relative to --serve")
    parser.add_argument("--wait-stored", action="append", default=[], help="driver scripts that must store progress")
    parser.add_argument("--play", type=float, default=0, help="seconds of the real game to measure")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--size", default="1024x768", help="the browser window, WxH")
    parser.add_argument("--timeout", type=float, default=300, help="seconds one driver page may take")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    width, height = (int(v) for v in args.size.split("x"))

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=args.serve))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"

    profile = tempfile.mkdtemp(prefix="tarnwick-chromium-")
    process = None
    ok = True
    try:
        process, ws_url = start_chromium(args.chromium, profile, width, height)
        page = Page(ws_url)
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": PAGE_PROBE})
        # The page's own size, as the native window's (the headless window's
        # size includes room for browser controls).
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        for script in args.driver:
            started = time.time()
            ok = run_driver(page, base, script, args.out, script in args.wait_stored, args.timeout) and ok
            print(f"{script}: {'ran' if ok else 'FAILED'} in {time.time() - started:.1f} s")
        if args.play > 0:
            ok = run_play(page, base, args.play, args.out) and ok
    finally:
        if process:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
