#!/usr/bin/env python3
"""app/'s rooms seen from every include in the tree.

An app/ header is reached by its room (answer/, system/, steps/, picture/, window/) from app/
as the one include root, so that a bare name cannot reach into another room; and the arrows
run down: system/ stands on the ground (grid.h) alone, answer/ and window/ on system/ and the
ground, and neither of the two on the other; steps/ and picture/ on answer/, system/ and the
ground, neither on the other, and none of the others on either.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
app = root / "app"
rooms = ("system", "answer", "steps", "picture", "window")
allowed = {
    "system": {"system"},
    "answer": {"answer", "system"},
    "steps": {"steps", "answer", "system"},
    "picture": {"picture", "answer", "system"},
    "window": {"window", "system"},
}
# Headers of the rooms by their bare names, the generated maker.h among them.
room_of = {p.name.removesuffix(".in"): p.parent.name for room in rooms for p in (app / room).glob("*.h*")}
room_of.update({p.name: p.parent.name for room in rooms for p in (app / room).glob("*.def")})
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

faults = []
for folder in ("app", "ui", "cli", "web", "bench", "tests"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in", ".def") or "build" in path.parts:
            continue
        rel = path.relative_to(root)
        for name in include.findall(path.read_text(encoding="utf-8")):
            if name in room_of:
                faults.append(f"{rel}: \"{name}\" without its room ({room_of[name]}/)")
                continue
            first = name.split("/")[0]
            if first in rooms and rel.parts[0] == "app" and len(rel.parts) > 2:
                here = rel.parts[1]
                if here in rooms and first not in allowed[here]:
                    faults.append(f"{rel}: {here}/ reaches up or across into {first}/ (\"{name}\")")
            if first in rooms and rel.parts[0] == "app" and len(rel.parts) == 2:
                faults.append(f"{rel}: the ground reaches into {first}/ (\"{name}\")")

print("\n".join(faults) if faults else "every include names its room; the arrows run down")
sys.exit(1 if faults else 0)
