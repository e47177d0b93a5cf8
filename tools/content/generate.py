#!/usr/bin/env python3
"""Writes the game's whole Data/ tree: pictures, sounds and fonts.

    python3 tools/content/generate.py --out Data [--driver PATH] [--sheet FILE] [--force]

The output depends only on the files in this folder and the Debian font files
it reads, so it is skipped when a stamp in the output folder says those have
not changed since the last run and every promised file is still there.
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = ".generated"
DEBIAN_PYTHON = "/usr/bin/python3"


def source_hash():
    h = hashlib.sha256()
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".py"):
            h.update(name.encode())
            with open(os.path.join(HERE, name), "rb") as f:
                h.update(f.read())
    # the fonts this generator draws with or copies
    nanum = "/usr/share/fonts/truetype/nanum"
    for name in ("NanumGothic.ttf", "NanumGothicBold.ttf", "NanumSquareRoundB.ttf",
                 "NanumSquareRoundR.ttf"):
        path = os.path.join(nanum, name)
        h.update(name.encode())
        if os.path.exists(path):
            st = os.stat(path)
            h.update(f"{st.st_size}:{int(st.st_mtime)}".encode())
    return h.hexdigest()


def up_to_date(out):
    try:
        with open(os.path.join(out, STAMP), encoding="utf-8") as f:
            stamp = json.load(f)
    except (OSError, ValueError):
        return False
    if stamp.get("hash") != source_hash():
        return False
    return all(os.path.exists(os.path.join(out, p)) for p in stamp.get("files", []))


def ensure_imaging():
    """Pillow and NumPy come from Debian; re-run under Debian's Python if the
    interpreter on PATH cannot see them."""
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and \
                os.path.exists(DEBIAN_PYTHON):
            os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
        raise


# -- workers (run in a process pool) -------------------------------------------------

def _save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    assert img.mode == "RGBA", path
    img.save(path, format="PNG", compress_level=6)


def draw_picture(args):
    out, rel = args
    sys.path.insert(0, HERE)
    import manifest
    img = manifest.picture_builders()[rel]()
    _save_png(img, os.path.join(out, rel))
    return rel


def make_sound(args):
    out, rel = args
    sys.path.insert(0, HERE)
    import audio
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if rel in audio.EFFECTS:
        audio.write_wav(path, audio.EFFECTS[rel]())
        return rel
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        audio.write_wav(wav, audio.MUSIC[rel]())
        subprocess.run(["lame", "--silent", "--noreplaygain", "-q", "2", "-b", "128", "-m", "m",
                        wav, path], check=True)
    return rel


def run_task(task):
    kind, args = task
    return draw_picture(args) if kind == "picture" else make_sound(args)


# -- the contact sheet ------------------------------------------------------------------

def contact_sheet(out, paths, sheet_path):
    from PIL import Image, ImageDraw

    from canvas import FONT_ROUND_REGULAR, font
    label_font = font(FONT_ROUND_REGULAR, 13)
    cell_max = 300
    tiles = []
    for rel in paths:
        img = Image.open(os.path.join(out, rel)).convert("RGBA")
        w, h = img.size
        k = min(1.0, cell_max / max(w, h))
        if k < 1.0:
            img = img.resize((max(1, int(w * k)), max(1, int(h * k))), Image.LANCZOS)
        tiles.append((rel, (w, h), img))
    width = 1600
    x = y = 0
    row_h = 0
    placed = []
    for rel, size, img in tiles:
        cw = max(img.width, 150) + 10
        ch = img.height + 34
        if x + cw > width:
            x, y, row_h = 0, y + row_h, 0
        placed.append((x, y, rel, size, img))
        x += cw
        row_h = max(row_h, ch)
    sheet = Image.new("RGBA", (width, y + row_h), (236, 236, 240, 255))
    d = ImageDraw.Draw(sheet)
    for x, y, rel, size, img in placed:
        # a checkerboard behind each picture shows its transparency
        for cy in range(0, img.height, 10):
            for cx in range(0, img.width, 10):
                if (cx // 10 + cy // 10) % 2:
                    d.rectangle((x + 5 + cx, y + 5 + cy, x + 5 + min(cx + 9, img.width - 1),
                                 y + 5 + min(cy + 9, img.height - 1)), fill=(214, 214, 222, 255))
        sheet.alpha_composite(img, (x + 5, y + 5))
        short = rel.replace("Image/", "")
        d.text((x + 5, y + img.height + 8), short, font=label_font, fill=(30, 30, 40, 255))
        d.text((x + 5, y + img.height + 21), f"{size[0]}x{size[1]}", font=label_font,
               fill=(110, 110, 120, 255))
    os.makedirs(os.path.dirname(os.path.abspath(sheet_path)), exist_ok=True)
    sheet.convert("RGB").save(sheet_path, format="PNG")


# -- main ---------------------------------------------------------------------------------

def generate(out, sheet_path):
    sys.path.insert(0, HERE)
    import manifest

    pictures = sorted(manifest.picture_builders())
    sounds = manifest.sound_paths()
    # music first: it is the slowest work
    tasks = [("sound", (out, rel)) for rel in reversed(sounds)]
    tasks += [("picture", (out, rel)) for rel in pictures]
    workers = max(1, min(4, os.cpu_count() or 1))
    if workers > 1:
        import multiprocessing
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            done = pool.map(run_task, tasks, chunksize=1)
    else:
        done = [run_task(t) for t in tasks]
    for alias, original in manifest.ALIASES.items():
        os.makedirs(os.path.dirname(os.path.join(out, alias)), exist_ok=True)
        shutil.copyfile(os.path.join(out, original), os.path.join(out, alias))
        done.append(alias)
    for rel, src in list(manifest.FONTS.items()) + [manifest.FONT_LICENCE]:
        os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
        shutil.copyfile(src, os.path.join(out, rel))
        done.append(rel)
    import icon
    with open(os.path.join(out, manifest.ICON_SVG), "w", encoding="utf-8") as f:
        f.write(icon.svg())
    done.append(manifest.ICON_SVG)
    for folder in manifest.FOLDERS:
        os.makedirs(os.path.join(out, folder), exist_ok=True)
    if sheet_path:
        contact_sheet(out, sorted(p for p in done if p.endswith(".png")), sheet_path)
    return done


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default="Data", help="the Data folder to write")
    ap.add_argument("--driver", help="the game's test driver: lobby previews are screenshots of the game")
    ap.add_argument("--sheet", default="out/contact_sheet.png",
                    help="where to write the contact sheet of every picture")
    ap.add_argument("--force", action="store_true", help="regenerate even when up to date")
    args = ap.parse_args(argv)

    out = os.path.abspath(args.out)
    if not args.force and up_to_date(out):
        print(f"content: {args.out} is up to date")
        return update_previews(out, args)
    ensure_imaging()
    start = time.time()
    os.makedirs(out, exist_ok=True)
    stamp_path = os.path.join(out, STAMP)
    if os.path.exists(stamp_path):
        os.remove(stamp_path)
    done = generate(out, args.sheet)
    with open(stamp_path, "w", encoding="utf-8") as f:
        json.dump({"hash": source_hash(), "files": sorted(done)}, f, ensure_ascii=False,
                  indent=0)
    print(f"content: wrote {len(done)} files to {args.out} in {time.time() - start:.1f} s"
          + (f"; contact sheet {args.sheet}" if args.sheet else ""))
    return update_previews(out, args)


def update_previews(out, args):
    """Lobby previews need the built game; they follow the content and the driver."""
    if not args.driver:
        return 0
    if not os.path.exists(args.driver):
        print(f"content: no driver at {args.driver}; lobby previews left out")
        return 0
    import previews
    if not args.force and previews.up_to_date(out, args.driver):
        return 0
    ensure_imaging()
    start = time.time()
    written = previews.make_previews(out, args.driver)
    print(f"content: {len(written)} lobby previews from the game in {time.time() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
