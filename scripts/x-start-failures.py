#!/usr/bin/env python3
"""Reads a ctest JUnit report and sorts its failed tests: those whose output
shows that the connection to the X server failed at start-up (a rare hazard
with many GL clients on one Xvfb) or that LeakSanitizer's own tracer crashed
while stopping the threads of an exiting program (a fault of the checker, not
of the program: no leak report was made), and every other failure.

Prints a ctest -R expression matching the X start-up failures only, and exits
0 when every failure is of that kind (they may be run once more), 1 when any
other test failed (the run fails as it is), 2 when the report is unreadable.
"""
import re
import sys
import xml.etree.ElementTree as ET

# What a test prints when it could not talk to the X server at start-up.
X_START_FAILURES = (
    # The engine, when SDL could not reach the display named by DISPLAY.
    "no display to open the game window on",
    "Maximum number of clients reached",
    "cannot open display",
    "Can't open display",
    "XIO:  fatal IO error",
    "No available video device",
    # LeakSanitizer's thread-stopping tracer crashed at a program's exit.
    "LeakSanitizer has encountered a fatal error",
)


def main():
    try:
        cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
    except (OSError, ET.ParseError, IndexError) as error:
        print(f"x-start-failures: {error}", file=sys.stderr)
        return 2
    retry, real = [], []
    for case in cases:
        if case.get("status") != "fail":
            continue
        output = "".join(node.text or "" for node in case.iter("system-out"))
        (retry if any(marker in output for marker in X_START_FAILURES) else real).append(case.get("name"))
    for name in real:
        print(f"x-start-failures: {name} failed", file=sys.stderr)
    for name in retry:
        print(f"x-start-failures: {name} lost its X connection at start-up or its leak checker crashed; it runs once more", file=sys.stderr)
    if real:
        return 1
    if retry:
        print("^(" + "|".join(re.escape(name) for name in retry) + ")$")
    return 0


if __name__ == "__main__":
    sys.exit(main())
