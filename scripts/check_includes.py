#!/usr/bin/env python3
"""Fails on any #include in src/ that runs upward or sideways across the layers (src/README.md).

Usage: scripts/check_includes.py [BUILD/compile_commands.json]

The translation units come from compile_commands.json, the headers from a walk of src/. Each
include is resolved the way the compiler resolves it for that file's target (the including file's
own folder first, then the target's include roots), so the check knows which folder it names. A
file may include its own folder, a folder of a lower rank in its own layer and any folder of a lower
layer. tests/ and bench/ are not checked: they may reach into every layer.
Exit status: 0 when every include keeps the rule, 1 when one does not, 2 when the input is unusable.
"""

import json
import re
import shlex
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

# Lower layers first; a layer may include every layer before it.
LAYERS = ["core", "decode", "ui", "cli"]

# Folder ranks within each layer: a folder may include its own folder and those of a lower rank.
# The decoding and command-line layers are one folder each, their files sitting directly in src/decode
# and src/cli.
RANKS = {
    "core": {"text": 0, "colour": 1, "files": 1, "work": 1, "state": 2, "picture": 2, "conversion": 2, "design": 2,
             "dialogs": 2, "chart": 3, "launch": 3},
    "decode": {"": 0},
    "ui": {"base": 0, "image_reader": 1, "dialogs": 1, "chart": 2, "main_window": 3, "design_view": 3, "app": 4},
    "cli": {"": 0},
}

# Each layer's include roots, in the order the compiler searches them. A target may be compiled with
# fewer of them (the command line's Qt Core part sees no ui root), never with others.
INCLUDE_ROOTS = {
    "core": [SRC / "core"],
    "decode": [SRC, SRC / "core"],
    "ui": [SRC / "ui", SRC, SRC / "core"],
    "cli": [SRC, SRC / "ui", SRC / "core"],
}

HEADER_SUFFIXES = {".hpp", ".h", ".hh", ".hxx", ".ipp", ".inl"}
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rel(path):
    try:
        return str(path.relative_to(ROOT))
    except ValueError:
        return str(path)


def place(path):
    """The (layer, folder) a file under src/ sits in, or None when it is outside every layer."""
    try:
        parts = path.relative_to(SRC).parts
    except ValueError:
        return None
    if len(parts) < 2 or parts[0] not in LAYERS:
        return None
    folder = parts[1] if len(parts) > 2 else ""
    return parts[0], folder


def describe(layer, folder):
    return f"{layer}/{folder}" if folder else layer


def includes(path):
    """Yields (line number, bracket, name) for each #include outside comments."""
    in_comment = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            text = ""
            i = 0
            while i < len(line):
                if in_comment:
                    end = line.find("*/", i)
                    if end < 0:
                        i = len(line)
                    else:
                        in_comment = False
                        i = end + 2
                elif line.startswith("/*", i):
                    in_comment = True
                    i += 2
                elif line.startswith("//", i):
                    break
                else:
                    text += line[i]
                    i += 1
            match = INCLUDE_RE.match(text)
            if match:
                yield number, match.group(1), match.group(2)


def resolve(including, bracket, name, layer):
    """The file the compiler would open, or None. Angle includes skip the including folder."""
    candidates = ([including.parent] if bracket == '"' else []) + INCLUDE_ROOTS[layer]
    for directory in candidates:
        target = directory / name
        if target.is_file():
            return target.resolve()
    return None


def check_include(path, own, bracket, name):
    """None when the include keeps the rule, else why it does not."""
    layer, folder = own
    if name.startswith(("core/", "ui/")):
        return "names a layer folder; the include roots already point inside src/core and src/ui"
    if ".." in Path(name).parts:
        return "climbs with '..'; name the folder from the include root instead"
    target = resolve(path, bracket, name, layer)
    if target is None:
        if bracket == "<":
            return None  # a system or library header
        # Named from a higher layer's root, it cannot compile here; say where it points.
        elsewhere = resolve(path, bracket, name, LAYERS[-1])
        there = place(elsewhere) if elsewhere else None
        if there and LAYERS.index(there[0]) > LAYERS.index(layer):
            return f"runs upward: the {layer} layer may not include the {there[0]} layer ({rel(elsewhere)})"
        roots = ", ".join(rel(r) for r in INCLUDE_ROOTS[layer])
        return f"does not resolve from {rel(path.parent)} or the {layer} include roots ({roots})"
    there = place(target)
    if there is None:
        return f"resolves to {rel(target)}, outside every layer"
    t_layer, t_folder = there
    if t_folder not in RANKS[t_layer]:
        return f"resolves into {describe(*there)}, a folder the include rule does not know"
    if LAYERS.index(t_layer) < LAYERS.index(layer):
        return None
    if LAYERS.index(t_layer) > LAYERS.index(layer):
        return f"runs upward: the {layer} layer may not include the {t_layer} layer ({rel(target)})"
    if t_folder == folder:
        return None
    own_rank, t_rank = RANKS[layer][folder], RANKS[layer][t_folder]
    if t_rank < own_rank:
        return None
    way = "sideways" if t_rank == own_rank else "upward"
    return (f"runs {way}: {describe(layer, folder)} (rank {own_rank}) may not include "
            f"{describe(t_layer, t_folder)} (rank {t_rank})")


def command_arguments(entry):
    if "arguments" in entry:
        return entry["arguments"]
    return shlex.split(entry.get("command", ""))


def project_include_dirs(entry):
    """The -I folders under src/ a translation unit is compiled with, in order."""
    args = command_arguments(entry)
    directory = Path(entry.get("directory", "."))
    found = []
    i = 0
    while i < len(args):
        arg = args[i]
        value = None
        if arg in ("-I", "-iquote") and i + 1 < len(args):
            value = args[i + 1]
            i += 1
        elif arg.startswith("-I"):
            value = arg[2:]
        i += 1
        if value is not None:
            d = (directory / value).resolve()
            if d == SRC or SRC in d.parents:
                found.append(d)
    return found


def in_order_within(dirs, roots):
    """True when dirs are some of roots, in the same order."""
    rest = iter(roots)
    return all(any(d == r for r in rest) for d in dirs)


def translation_units(database):
    try:
        with open(database, encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError) as error:
        print(f"check_includes: cannot read {database}: {error}", file=sys.stderr)
        sys.exit(2)
    units = {}
    for entry in entries:
        path = (Path(entry.get("directory", ".")) / entry["file"]).resolve()
        if place(path) is not None:
            units[path] = entry
    return units


def main(argv):
    database = Path(argv[1]) if len(argv) > 1 else ROOT / "build" / "compile_commands.json"
    if len(argv) > 2 or database.name in ("-h", "--help"):
        print(__doc__.strip())
        return 2
    units = translation_units(database)
    if not units:
        print(f"check_includes: {database} lists no file under {rel(SRC)}/", file=sys.stderr)
        return 2

    problems = []
    # A target compiled with more roots than the map gives could reach a higher layer unnoticed.
    for path, entry in sorted(units.items()):
        layer = place(path)[0]
        dirs = project_include_dirs(entry)
        if not in_order_within(dirs, INCLUDE_ROOTS[layer]):
            shown = ", ".join(rel(d) for d in dirs) or "none"
            wanted = ", ".join(rel(d) for d in INCLUDE_ROOTS[layer])
            problems.append(f"{rel(path)}:1: compiled with include roots {shown}; the {layer} layer has {wanted}")

    files = set(units)
    files.update(p.resolve() for p in SRC.rglob("*") if p.suffix in HEADER_SUFFIXES and p.is_file())
    count = 0
    for path in sorted(files):
        own = place(path)
        if own is None:
            continue
        if own[1] not in RANKS[own[0]]:
            problems.append(f"{rel(path)}:1: {describe(*own)} is not a folder of the include rule "
                            "(add it to src/README.md and scripts/check_includes.py)")
            continue
        for number, bracket, name in includes(path):
            count += 1
            why = check_include(path, own, bracket, name)
            if why:
                open_, close = ('"', '"') if bracket == '"' else ("<", ">")
                problems.append(f"{rel(path)}:{number}: #include {open_}{name}{close} {why}")

    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} problem(s) in {len(files)} files")
        return 1
    print(f"check_includes: {count} includes in {len(files)} files keep the layer rule")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
