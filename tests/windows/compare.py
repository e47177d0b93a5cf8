#!/usr/bin/env python3
"""Plays each driver script of this folder with the Linux driver and with the
Windows driver (under Wine), then compares what both saw.

For every dump: scene, fade, the game's lives/hints/flags, the progress file,
the sounds (playing, paused) and every object's shown flag, position, alpha and
animation frame must agree (numbers within a small tolerance, since the two C
libraries round transcendental functions differently). Screenshots of the same
moment may differ in at most 0.1 % of their pixels.

A script may start with "# progress: N" (the progress file before the run) and
"# args: ..." (extra driver arguments). Prints a Markdown table; exit status 0
when everything agrees, 1 otherwise.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_DIFFERING_PIXELS = 0.001
NUMBER_TOLERANCE = 1e-3


def read_header(path):
    progress, args = None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                break
            text = line[1:].strip()
            if text.startswith("progress:"):
                progress = text.split(":", 1)[1].strip()
            elif text.startswith("args:"):
                args = text.split(":", 1)[1].split()
    return progress, args


def make_root(parent, data, progress):
    """A working folder whose Data/ links the content and holds its own Text/."""
    root = os.path.join(parent, "root")
    os.makedirs(os.path.join(root, "Data", "Text"))
    for part in ("Image", "Sound", "Font"):
        os.symlink(os.path.join(data, part), os.path.join(root, "Data", part))
    if progress is not None:
        with open(os.path.join(root, "Data", "Text", "Level.txt"), "w") as f:
            f.write(progress)
    return root


def dumps_of(text):
    out = []
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("{"):
            out.append(json.loads(line))
    return out


def same_value(a, b):
    if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None:
        return a == b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= NUMBER_TOLERANCE * max(1.0, abs(a), abs(b))
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same_value(x, y) for x, y in zip(a, b))
    return a == b


def state_of(dump):
    """The parts of a dump both builds must agree on, as (label, value) pairs."""
    pairs = [(k, dump.get(k)) for k in ("scene", "entered", "fading", "progress_file")]
    pairs += [("game." + k, v) for k, v in sorted((dump.get("game") or {}).items())]
    for key, sound in sorted((dump.get("sounds") or {}).items()):
        pairs.append(("sound " + key, (sound.get("playing"), sound.get("paused"))))
    for obj in dump.get("objects") or []:
        name = obj.get("name")
        for k in ("shown", "position", "alpha", "frame"):
            pairs.append(("object %s.%s" % (name, k), obj.get(k)))
    return pairs


def compare_dumps(linux, windows):
    """A list of differences (empty when the runs agree)."""
    problems = []
    if len(linux) != len(windows):
        problems.append("%d dumps on Linux, %d on Windows" % (len(linux), len(windows)))
    for i, (a, b) in enumerate(zip(linux, windows)):
        sa, sb = state_of(a), state_of(b)
        la, lb = [k for k, _ in sa], [k for k, _ in sb]
        if la != lb:
            missing = sorted(set(la) ^ set(lb))
            problems.append("dump %d: different keys: %s" % (i, ", ".join(missing[:5])))
            continue
        for (key, va), (_, vb) in zip(sa, sb):
            if not same_value(va, vb):
                problems.append("dump %d: %s: Linux %r, Windows %r" % (i, key, va, vb))
    return problems


def differing_share(a_path, b_path):
    a = Image.open(a_path).convert("RGB")
    b = Image.open(b_path).convert("RGB")
    if a.size != b.size:
        return 1.0
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    return diff.histogram()[255] / float(a.size[0] * a.size[1])


def run_script(script, args, work):
    progress, extra = read_header(script)
    runs = {}
    for side, command in (("linux", [args.linux_driver]), ("windows", args.wine + [args.windows_driver])):
        parent = os.path.join(work, os.path.basename(script) + "." + side)
        os.makedirs(parent)
        root = make_root(parent, args.data, progress)
        out = open(os.path.join(parent, "stdout"), "w+")
        err = open(os.path.join(parent, "stderr"), "w+")
        cmd = command + ["--root", root, "--script", script] + extra
        runs[side] = (subprocess.Popen(cmd, stdout=out, stderr=err), out, err, root)
    result = {}
    for side, (proc, out, err, root) in runs.items():
        status = proc.wait(timeout=600)
        out.seek(0)
        err.seek(0)
        result[side] = (status, dumps_of(out.read()), err.read().strip(), root)
    return result


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--linux-driver", required=True)
    p.add_argument("--windows-driver", required=True)
    p.add_argument("--data", required=True, help="the content's Data folder")
    p.add_argument("--wine", default="wine", help="the command that runs a Windows program")
    p.add_argument("--keep", help="copy screenshots and dumps here")
    args = p.parse_args()
    args.wine = args.wine.split()
    args.data = os.path.abspath(args.data)

    scripts = sorted(os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".txt"))
    failed = False
    rows = []
    with tempfile.TemporaryDirectory(prefix="tarnwick-compare-") as work:
        for script in scripts:
            name = os.path.basename(script)[:-4]
            start = time.time()
            r = run_script(script, args, work)
            seconds = time.time() - start
            (ls, ld, le, lroot), (ws, wd, we, wroot) = r["linux"], r["windows"]
            problems = []
            if ls != 0:
                problems.append("Linux driver exit %d: %s" % (ls, le[-300:]))
            if ws != 0:
                problems.append("Windows driver exit %d: %s" % (ws, we[-300:]))
            problems += compare_dumps(ld, wd)
            shots = []
            for f in sorted(os.listdir(lroot)):
                if not f.endswith(".png"):
                    continue
                other = os.path.join(wroot, f)
                if not os.path.exists(other):
                    problems.append("no Windows screenshot " + f)
                    continue
                share = differing_share(os.path.join(lroot, f), other)
                shots.append("%s %.3f %%" % (f, share * 100))
                if share > MAX_DIFFERING_PIXELS:
                    problems.append("%s: %.3f %% of pixels differ" % (f, share * 100))
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                    shutil.copy(os.path.join(lroot, f), os.path.join(args.keep, "linux-" + f))
                    shutil.copy(other, os.path.join(args.keep, "windows-" + f))
            values = sum(len(state_of(d)) for d in ld)
            rows.append((name, len(ld), values, ", ".join(shots) or "-", "equal" if not problems else "DIFFERENT",
                         seconds))
            for line in problems[:20]:
                print("%s: %s" % (name, line), file=sys.stderr)
            failed = failed or bool(problems)

    print("| script | dumps | values compared | screenshot (pixels differing) | state | seconds |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| %s | %d | %d | %s | %s | %.1f |" % row)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
