#!/usr/bin/env python3
"""docs/steps.md describes every method of the table of methods (app/steps/methods.def):
its name as --steps takes it and its caption as the window offers it.

Usage: methods_docs_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
rows = re.findall(r'^STEPS_METHOD\(\w+, "([^"]+)", "([^"]+)"', (root / "app/steps/methods.def").read_text(encoding="utf-8"), re.M)
docs = (root / "docs/steps.md").read_text(encoding="utf-8")
faults = [f"docs/steps.md: no `{name}` «{caption}»" for name, caption in rows if f"`{name}`, «{caption}»" not in docs]
if not rows:
    faults.append("app/steps/methods.def: no rows read")
print("\n".join(faults) if faults else f"docs/steps.md describes the {len(rows)} methods")
sys.exit(1 if faults else 0)
