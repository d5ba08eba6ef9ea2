#!/usr/bin/env python3
"""Fails when a tracked source file includes a header, or a CMake target links a library, of a
layer above its own.

The layers are those of docs/architecture.md. Each tracked C or C++ file belongs to the first
layer whose folder holds it; an include of a repository header ("folder/.../x.h") is allowed
when it stays in the file's own layer or goes to one the layer may build on. Known crossings,
each with its reason, are listed in KNOWN and are the only ones let through. A target belongs to
the layer of the folder whose CMakeLists.txt defines it, and may link the targets of the same
layers.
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
    ("grading", "grading/"),
    ("controls", "controls/"),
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
    "grading": ["engine", "word", "powerpoint", "frontpage", "netdb", "ado", "ui"],
    "controls": ["com"],
    "client": ["controls", "ado", "net", "ui", "vb", "office-common"],
    "browsim": ["controls", "netdb", "ui"],
    "tools": ["client", "browsim", "grading"],
}

# Allowances that are not handed on to the layers above: the client loads the grading controls by
# class id, and only its tests reach their test writers.
DIRECT = {
    "client": ["grading"],
}

# (file, included header): crossings that are there today and are to be moved, with the reason
# they are tolerated until then.
KNOWN = {}

# (CMakeLists.txt, linked target): the links of the same crossings.
KNOWN_LINKS = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# The commands that define a target (its name first) and those that link one (the target first,
# or, in our helpers, the libraries after LIBS).
DEFINE = re.compile(r"\b(add_library|add_executable|kirv_add_test|kirv_add_control|kirv_add_fuzzer)"
                    r"\s*\(\s*([A-Za-z0-9_]+)")
LINK = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)")
HELPER_LIBS = re.compile(r"\bkirv_add_(?:test|control|fuzzer)\s*\(([^)]*)\)")
HELPER_KEYWORDS = {"SOURCES", "LIBS", "LABEL", "TIMEOUT", "FIXTURE", "CONVERTER", "SECONDS",
                   "SEEDS"}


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


def cmake_links(root):
    """(file, target, layer, linked target) for every link between targets of the repository."""
    files = subprocess.run(["git", "ls-files", "-z", "--", "CMakeLists.txt", "*/CMakeLists.txt"],
                           cwd=root, check=True, capture_output=True).stdout.decode().split("\0")
    texts = {}
    for path in filter(None, files):
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        texts[path] = re.sub(r"#[^\n]*", "", text)
    layer_by_target = {}
    for path, text in texts.items():
        folder = str(pathlib.PurePosixPath(path).parent) + "/"
        for match in DEFINE.finditer(text):
            layer_by_target[match.group(2)] = layer_of(folder)
    links = []
    for path, text in texts.items():
        for match in LINK.finditer(text):
            words = match.group(1).split()
            links += [(path, words[0], w) for w in words[1:]]
        for match in HELPER_LIBS.finditer(text):
            words = match.group(1).split()
            section = None
            for w in words[1:]:
                if w in HELPER_KEYWORDS:
                    section = w
                elif section == "LIBS":
                    links.append((path, words[0], w))
    return [(path, target, layer_by_target[target], lib, layer_by_target[lib])
            for path, target, lib in links
            if layer_by_target.get(target) and layer_by_target.get(lib)]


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
    for path, target, source, lib, layer in cmake_links(root):
        if layer in allowed(source) | set(DIRECT.get(source, [])):
            continue
        if (path, lib) in KNOWN_LINKS:
            used.add((path, lib))
        else:
            crossings.append(f"{path}: {target} of the {source} layer links {lib} of the {layer} "
                             f"layer above it")
    stale = [f"check-layers: known crossing {f} -> {h} is gone; remove it from KNOWN"
             for f, h in KNOWN if (f, h) not in used]
    stale += [f"check-layers: known link {f} -> {t} is gone; remove it from KNOWN_LINKS"
              for f, t in KNOWN_LINKS if (f, t) not in used]
    for message in crossings + stale:
        print(message, file=sys.stderr)
    if crossings:
        print("check-layers: a layer may include or link only itself and the layers it builds on "
              "(docs/architecture.md)", file=sys.stderr)
    return 1 if crossings or stale else 0


if __name__ == "__main__":
    sys.exit(main())
