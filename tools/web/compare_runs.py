#!/usr/bin/python3
"""Compares what the browser driver left (cdp_run.py's OUT) with the native
driver's run of the same scripts: the dumped game state must be equal and the
screenshots may differ in at most a given share of their pixels.

  compare_runs.py --web OUT --native NATIVE_OUT --runs play,reload --shots menu,level1,lobby

NATIVE_OUT holds NAME.dumps (the native driver's standard output: one JSON
line a dump) and the same screenshots. A pixel differs when any channel
differs by more than --tolerance (SwiftShader and Mesa round and filter
differently by a level or two). Prints a line per comparison; exit status 1
when any fails.
"""
import argparse
import json
import os
import sys

import numpy
from PIL import Image

# The state both builds must agree on: scene, the game's counters, the stored
# progress and which objects are shown where.
def essentials(dump):
    objects = [(o["name"], o["shown"], o.get("frame"), o.get("value"), o.get("text"), o.get("picture"))
               for o in dump.get("objects", [])]
    return {
        "scene": dump.get("scene"),
        "entered": dump.get("entered"),
        "game": dump.get("game"),
        "progress_file": dump.get("progress_file"),
        "objects": objects,
    }


def read_dumps(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.startswith("{")]


def compare_dumps(name, web, native):
    if len(web) != len(native):
        print(f"{name}: {len(web)} dumps in the browser, {len(native)} natively")
        return False
    ok = True
    for i, (w, n) in enumerate(zip(web, native)):
        ew, en = essentials(w), essentials(n)
        for key in ew:
            if ew[key] != en[key]:
                ok = False
                print(f"{name}: dump {i + 1} differs in {key}:\n  browser {ew[key]}\n  native  {en[key]}")
    if ok:
        print(f"{name}: {len(web)} dumps equal")
    return ok


def compare_shots(name, web_path, native_path, tolerance, share):
    w = numpy.asarray(Image.open(web_path).convert("RGB"), dtype=numpy.int16)
    n = numpy.asarray(Image.open(native_path).convert("RGB"), dtype=numpy.int16)
    if w.shape != n.shape:
        print(f"{name}: sizes differ, browser {w.shape[1]}x{w.shape[0]}, native {n.shape[1]}x{n.shape[0]}")
        return False
    differ = (numpy.abs(w - n).max(axis=2) > tolerance)
    fraction = differ.mean()
    ok = fraction <= share
    print(f"{name}: {100 * fraction:.3f} % of pixels differ (at most {100 * share:.2f} %)")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--web", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--runs", default="")
    parser.add_argument("--shots", default="")
    parser.add_argument("--tolerance", type=int, default=8)
    parser.add_argument("--share", type=float, default=0.005)
    args = parser.parse_args()
    ok = True
    for name in filter(None, args.runs.split(",")):
        ok = compare_dumps(name, read_dumps(os.path.join(args.web, name + ".dumps")),
                           read_dumps(os.path.join(args.native, name + ".dumps"))) and ok
    for name in filter(None, args.shots.split(",")):
        ok = compare_shots(name, os.path.join(args.web, name + ".png"), os.path.join(args.native, name + ".png"),
                           args.tolerance, args.share) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
