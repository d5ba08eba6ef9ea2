#!/usr/bin/env python3
"""Fails when a tracked source file includes a header of a layer above its own.

The layers are those of docs/architecture.md. Each tracked C or C++ file belongs to the first
layer whose folder holds it; an include of a repository header ("folder/.../x.h") is allowed
when it stays in the file's own layer or goes to one the layer may build on. Known crossings,
each with its reason, are listed in KNOWN and are the only ones let through.
"""

import pathlib
import re
import subprocess
import sys

# (layer, folder) in the order files are matched: a more specific folder before its parent.
LAYERS = [
    ("base", "platform/base/"),
    ("win", "platform/win/"),
    ("net", "platform/net/"),
    ("com", "platform/com/"),
    ("vb", "platform/vb/"),
    ("ado", "platform/ado/"),
    ("ui", "platform/ui/"),
    ("opc", "platform/office/opc/"),
    ("office-common", "platform/office/common/"),
    ("drawingml", "platform/office/drawingml/"),
    ("excel", "platform/office/excel/"),
    ("word", "platform/office/word/"),
    ("powerpoint", "platform/office/powerpoint/"),
    ("frontpage", "platform/office/frontpage/"),
    ("netdb", "netdb/"),
    ("engine", "grading/engine/"),
    ("controls", "grading/"),
    ("client", "client/"),
    ("browsim", "browsim/"),
    ("tools", "tools/"),
]

# What each layer may include besides itself; a layer's allowance takes in that of every layer
# it names, so each line names only the layers right below.
BUILDS_ON = {
    "base": [],
    "win": ["base"],
    "net": ["base"],
    "com": ["win"],
    "vb": ["com"],
    "ado": ["com"],
    "ui": ["win"],
    "opc": ["win"],
    "office-common": ["opc"],
    "drawingml": ["office-common"],
    "excel": ["drawingml", "vb"],
    "word": ["excel"],
    "powerpoint": ["drawingml", "vb"],
    "frontpage": ["vb"],
    "netdb": ["ado"],
    "engine": ["excel", "vb"],
    "controls": ["engine", "word", "powerpoint", "frontpage", "netdb", "ado", "ui"],
    "client": ["ado", "net", "ui", "vb", "office-common"],
    "browsim": ["netdb", "ui"],
    "tools": ["client", "browsim", "controls"],
}

# Allowances that are not handed on to the layers above: the client loads the controls by class
# id, and only its tests reach their test writers.
DIRECT = {
    "client": ["controls"],
}

# (file, included header): crossings that are there today and are to be moved, with the reason
# they are tolerated until then.
KNOWN = {
    ("browsim/frame/net_grade_dlg.h", "client/grading/controls/ping_net.h"):
        "the network control's wrapper still lives in the client; it moves below both programs",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    for name, folder in LAYERS:
        if path.startswith(folder):
            return name
    return None


def allowed(name, seen=None):
    seen = set() if seen is None else seen
    if name not in seen:
        seen.add(name)
        for lower in BUILDS_ON[name]:
            allowed(lower, seen)
    return seen


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    files = subprocess.run(
        ["git", "ls-files", "-z", "--", "*.c", "*.cc", "*.cpp", "*.h", "*.hpp", "*.in"],
        cwd=root, check=True, capture_output=True).stdout.decode().split("\0")
    crossings, used = [], set()
    for path in filter(None, files):
        source = layer_of(path)
        if source is None:
            continue
        may = allowed(source) | set(DIRECT.get(source, []))
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is None or target in may:
                continue
            if (path, match.group(1)) in KNOWN:
                used.add((path, match.group(1)))
                continue
            crossings.append(f"{path}:{number}: the {source} layer includes {match.group(1)} "
                             f"of the {target} layer above it")
    stale = [f"check-layers: known crossing {f} -> {h} is gone; remove it from KNOWN"
             for f, h in KNOWN if (f, h) not in used]
    for message in crossings + stale:
        print(message, file=sys.stderr)
    if crossings:
        print("check-layers: a layer may include only itself and the layers it builds on "
              "(docs/architecture.md)", file=sys.stderr)
    return 1 if crossings or stale else 0


if __name__ == "__main__":
    sys.exit(main())
