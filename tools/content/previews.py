"""Lobby previews: real screenshots of the tutorial and of every level in play,
taken with the game's test driver and squeezed to the preview size.

The lobby draws a preview at scale (0.6, 1.0), so a 4:3 screenshot is stored
stretched 1/0.6 in x (534 x 240) and comes back to 4:3 on screen.
"""

import hashlib
import json
import os
import shutil
import subprocess
import tempfile

PREVIEW_SIZE = (534, 240)
SCENES = ["Level%d" % n for n in range(20)]  # "Level0" is the tutorial
STAMP = ".previews"


def _stamp_value(out, driver):
    h = hashlib.sha256()
    st = os.stat(driver)
    h.update(f"{st.st_size}:{int(st.st_mtime)}".encode())
    with open(os.path.join(out, ".generated"), "rb") as f:
        h.update(f.read())
    with open(__file__, "rb") as f:
        h.update(f.read())
    return h.hexdigest()


def _targets(out):
    return [os.path.join(out, "Image", "Lobby", "LobbyScreen", f"{i}.png") for i in range(20)]


def up_to_date(out, driver):
    try:
        with open(os.path.join(out, STAMP), encoding="utf-8") as f:
            if json.load(f).get("hash") != _stamp_value(out, driver):
                return False
    except (OSError, ValueError):
        return False
    return all(os.path.exists(p) for p in _targets(out))


def make_previews(out, driver):
    """Runs the driver once over every scene; returns the files written."""
    from PIL import Image

    out = os.path.abspath(out)
    driver = os.path.abspath(driver)
    work = tempfile.mkdtemp(prefix="tarnwick-previews")
    try:
        data = os.path.join(work, "Data")
        os.makedirs(os.path.join(data, "Text"))
        for part in ("Image", "Sound", "Font"):
            os.symlink(os.path.join(out, part), os.path.join(data, part))
        lines = ["move -100 -100"]  # keep the pointer out of the pictures
        for i, scene in enumerate(SCENES):
            lines += [f"scene {scene}", "frames 100", f"screenshot {work}/{i}.png"]
        lines.append("quit")
        script = os.path.join(work, "previews.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        command = [driver, "--root", work, "--script", script]
        if not os.environ.get("DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", TARNWICK_NO_MESSAGEBOX="1")
        subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL)
        written = []
        for i, target in enumerate(_targets(out)):
            shot = Image.open(os.path.join(work, f"{i}.png")).convert("RGBA")
            shot.resize(PREVIEW_SIZE, Image.LANCZOS).save(target, optimize=False)
            written.append(target)
        with open(os.path.join(out, STAMP), "w", encoding="utf-8") as f:
            json.dump({"hash": _stamp_value(out, driver)}, f)
        return written
    finally:
        shutil.rmtree(work, ignore_errors=True)
