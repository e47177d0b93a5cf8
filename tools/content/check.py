#!/usr/bin/env python3
"""Checks a generated Data/ tree against what the generator promises.

    python3 tools/content/check.py Data

Exit status 0 when every check passes; otherwise each failure is printed and
the status is 1.
"""

import os
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
DEBIAN_PYTHON = "/usr/bin/python3"

try:
    import numpy as np
    from PIL import Image
except ImportError:
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and \
            os.path.exists(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
    raise

sys.path.insert(0, HERE)
import manifest  # noqa: E402

TOLERANCE = 0.10
MAX_PEAK_DBFS = -1.0


class Report:
    def __init__(self):
        self.failures = []

    def expect(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok


def check_pictures(data, r):
    for rel in manifest.picture_paths():
        path = os.path.join(data, rel)
        if not r.expect(os.path.isfile(path), f"missing picture {rel}"):
            continue
        with Image.open(path) as img:
            r.expect(img.mode == "RGBA", f"{rel}: mode {img.mode}, expected RGBA")
            nominal = manifest.nominal_size(rel)
            if r.expect(nominal is not None, f"{rel}: no intended size known"):
                for got, want, axis in zip(img.size, nominal, "xy"):
                    r.expect(abs(got - want) <= TOLERANCE * want,
                             f"{rel}: {axis} size {got}, intended about {want}")


def check_pairs(data, r):
    def load(rel):
        return Image.open(os.path.join(data, rel)).convert("RGBA")

    for a, b in manifest.MUST_DIFFER:
        if os.path.isfile(os.path.join(data, a)) and os.path.isfile(os.path.join(data, b)):
            same = np.array_equal(np.asarray(load(a)), np.asarray(load(b)))
            r.expect(not same, f"{a} and {b} should differ but are identical")
    for alias, original in manifest.ALIASES.items():
        pa, pb = os.path.join(data, alias), os.path.join(data, original)
        if os.path.isfile(pa) and os.path.isfile(pb):
            with open(pa, "rb") as fa, open(pb, "rb") as fb:
                r.expect(fa.read() == fb.read(), f"{alias} should be the same file as {original}")


def check_spy_details(data, r):
    """The spy differs from the crowd by a small detail of shape, in the crowd's colours."""
    level = manifest.PAIR_DIFF_LEVEL
    for a, b in manifest.SPY_DETAIL_PAIRS:
        pa, pb = os.path.join(data, a), os.path.join(data, b)
        if not (os.path.isfile(pa) and os.path.isfile(pb)):
            continue
        crowd = np.asarray(Image.open(pa).convert("RGBA")).astype(np.int16)
        spy = np.asarray(Image.open(pb).convert("RGBA")).astype(np.int16)
        if not r.expect(crowd.shape == spy.shape, f"{a} and {b} differ in size"):
            continue
        differs = np.abs(crowd - spy).max(axis=2) > level
        share = differs.mean()
        r.expect(manifest.PAIR_DIFF_MIN <= share <= manifest.PAIR_DIFF_MAX,
                 f"{b}: {100 * share:.2f} % of the pixels differ from {a}, "
                 f"expected {100 * manifest.PAIR_DIFF_MIN:g} to {100 * manifest.PAIR_DIFF_MAX:g} %")
        # colours of the spy's differing, visible pixels, against every visible colour of the crowd
        shown = spy[differs & (spy[..., 3] > 128)][:, :3]
        palette = np.unique(crowd[crowd[..., 3] > 128][:, :3], axis=0)
        if len(shown) == 0 or len(palette) == 0:
            continue
        new = sum(1 for p in shown if np.abs(palette - p).max(axis=1).min() > level)
        r.expect(new <= manifest.PAIR_NEW_COLOUR_MAX * len(shown),
                 f"{b}: {new} of its {len(shown)} differing pixels show colours {a} does not have; "
                 f"the spy should differ in shape, not colour")


def check_transparency(data, r):
    for rel in manifest.OPAQUE:
        path = os.path.join(data, rel)
        if os.path.isfile(path):
            lo = Image.open(path).getchannel("A").getextrema()[0]
            r.expect(lo == 255, f"{rel}: should be opaque, lowest alpha {lo}")
    win = manifest.LOBBY_WINDOW
    path = os.path.join(data, win["path"])
    if os.path.isfile(path):
        a = np.asarray(Image.open(path).getchannel("A"))
        cx, cy = win["centre"]
        w, h = win["size"]
        inner = a[cy - h // 2 + 16:cy + h // 2 - 16, max(0, cx - w // 2 + 16):cx + w // 2 - 16]
        r.expect(inner.max() == 0, f"{win['path']}: preview window not fully transparent")
        r.expect(a[20, 402] == 255 and a[580, 780] == 255,
                 f"{win['path']}: should be opaque outside the preview window")


def check_cursor(data, r):
    path = os.path.join(data, "Image/Mouse/cursor_down8.png")
    if os.path.isfile(path):
        a = np.asarray(Image.open(path).getchannel("A"))
        r.expect(a[:3, :3].max() > 128, "cursor: its tip should be at the top-left corner")


def check_feet(data, r):
    """Characters stand on the bottom edge, where their mirrored shadow meets them."""
    for rel in manifest.picture_paths():
        if manifest.nominal_size(rel) == (160, 200) and "/Level19/" not in rel:
            path = os.path.join(data, rel)
            if os.path.isfile(path):
                a = np.asarray(Image.open(path).getchannel("A"))
                r.expect(a[-3:].max() > 128, f"{rel}: feet do not reach the bottom edge")


def check_sounds(data, r):
    for rel in manifest.sound_paths():
        path = os.path.join(data, rel)
        if not r.expect(os.path.isfile(path) and os.path.getsize(path) > 0,
                        f"missing sound {rel}"):
            continue
        if rel.endswith(".wav"):
            with wave.open(path) as w:
                r.expect(w.getframerate() == 44100, f"{rel}: rate {w.getframerate()}")
                r.expect(w.getsampwidth() == 2, f"{rel}: {8 * w.getsampwidth()}-bit")
                x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
            peak = np.max(np.abs(x.astype(np.int32))) / 32768.0
            r.expect(0 < peak < 10 ** (MAX_PEAK_DBFS / 20),
                     f"{rel}: peak {peak:.3f} not between silence and {MAX_PEAK_DBFS} dBFS")
        else:
            with open(path, "rb") as f:
                head = f.read(4)
            # an MP3 stream starts with an ID3 tag or a frame sync
            r.expect(head[:3] == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0),
                     f"{rel}: not an MP3 stream")


def check_fonts(data, r):
    for rel in list(manifest.FONTS) + [manifest.FONT_LICENCE[0]]:
        r.expect(os.path.isfile(os.path.join(data, rel)), f"missing {rel}")
    for folder in manifest.FOLDERS:
        r.expect(os.path.isdir(os.path.join(data, folder)), f"missing folder {folder}/")


def check_icon(data, r):
    path = os.path.join(data, manifest.ICON_SVG)
    if not r.expect(os.path.isfile(path), f"missing {manifest.ICON_SVG}"):
        return
    import xml.etree.ElementTree as ET
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        r.expect(False, f"{manifest.ICON_SVG}: not XML ({e})")
        return
    r.expect(root.tag == "{http://www.w3.org/2000/svg}svg", f"{manifest.ICON_SVG}: not an SVG")
    box = root.get("viewBox", "").split()
    r.expect(len(box) == 4 and box[2] == box[3], f"{manifest.ICON_SVG}: view box not square")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    data = argv[1]
    r = Report()
    for check in (check_pictures, check_pairs, check_spy_details, check_transparency, check_cursor,
                  check_feet, check_sounds, check_fonts, check_icon):
        check(data, r)
    for f in r.failures:
        print("FAIL", f)
    print(f"content check: {'ok' if not r.failures else f'{len(r.failures)} problem(s)'}")
    return 1 if r.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
