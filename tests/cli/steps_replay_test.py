#!/usr/bin/env python3
"""The solution steps of quorvatex-solve --json --steps, checked by an arithmetic of our own.

For a table of systems and seeded random ones: every step's operations, applied in exact
rational arithmetic (fractions.Fraction) to the previous matrix, give the matrix shown;
Gauss–Jordan ends on an independent reduced row echelon form and Gauss on an independent
echelon form by the same pivot rule; the ranks and the kind are the exact answer's; the
determinant is an independent one. The run's own steps ("program") are checked against the
run: its rank, its smallest pivot, its kind, and each of its matrices against the previous
one with the step's operations, in floating point within the 8 decimals shown. The LaTeX
of the table typesets with pdflatex, and a system of the largest fields the reader
accepts gives its plain "not written" at once.

Usage: steps_replay_test.py QUORVATEX_SOLVE
"""

import json
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

SOLVE = sys.argv[1]
failures = []
checks = 0


def check(condition, what):
    global checks
    checks += 1
    if not condition:
        failures.append(what)
    return condition


def run(text, *options, timeout=60):
    done = subprocess.run([SOLVE, "--decimal-separator=,", *options], input=text.encode(), capture_output=True,
                          timeout=timeout)
    return done


def rows_of(text):
    return [line.split(";") for line in text.split("\n") if line != ""] if text else []


def field_value(t):
    t = t.strip()
    if "/" in t:  # a fraction, where the fields allow them
        numerator, denominator = t.split("/")
        return field_value(numerator) / field_value(denominator)
    return Fraction(t.replace(",", ".")) if t else Fraction(0)


def system_in_use(text):
    """[A | Y] of the smallest top-left block holding every field that is not zero."""
    rows = rows_of(text)
    values = [[field_value(t) for t in r] for r in rows]
    m = n = 0
    for i, r in enumerate(values):
        for j, v in enumerate(r[:-1]):
            if v != 0:
                m, n = max(m, i + 1), max(n, j + 1)
        if r and r[-1] != 0:
            m = max(m, i + 1)
    # The last field of a line is Y whatever the line's length.
    out = []
    for i in range(m):
        r = values[i] if i < len(values) else []
        a = r[:-1] if r else []
        a = (a + [Fraction(0)] * n)[:n]
        out.append(a + [r[-1] if r else Fraction(0)])
    return out, m, n


def fractions_of(matrix):
    return [[Fraction(v) for v in row] for row in matrix]


def apply(matrix, op):
    m = [row[:] for row in matrix]
    if "swap" in op:
        i, j = op["swap"]
        m[i - 1], m[j - 1] = m[j - 1], m[i - 1]
    elif "scale" in op:
        i, c = op["scale"], Fraction(op["by"])
        assert c != 0, "scale by 0"
        m[i - 1] = [c * v for v in m[i - 1]]
    elif "add" in op:
        i, j, c = op["add"], op["from"], Fraction(op["times"])
        assert i != j, "add a row to itself"
        m[i - 1] = [a + c * b for a, b in zip(m[i - 1], m[j - 1])]
    else:
        raise AssertionError("unknown operation %r" % op)
    return m


def eliminate(matrix, n, jordan):
    """The taught rule: columns left to right, the first row at or below not zero."""
    m = [row[:] for row in matrix]
    r = 0
    pivots = []
    for c in range(n):
        if r == len(m):
            break
        k = next((i for i in range(r, len(m)) if m[i][c] != 0), None)
        if k is None:
            continue
        m[r], m[k] = m[k], m[r]
        p = m[r][c]
        if jordan:
            m[r] = [v / p for v in m[r]]
        for i in range(len(m)):
            if i == r or (not jordan and i < r) or m[i][c] == 0:
                continue
            f = m[i][c] / m[r][c]
            m[i] = [a - f * b for a, b in zip(m[i], m[r])]
        pivots.append(c)
        r += 1
    return m, pivots


def rank(matrix, columns):
    return len(eliminate([row[:columns] for row in matrix], columns, False)[1])


def determinant(matrix, n):
    a = [row[:n] for row in matrix]
    d = Fraction(1)
    for c in range(n):
        k = next((i for i in range(c, n) if a[i][c] != 0), None)
        if k is None:
            return Fraction(0)
        if k != c:
            a[c], a[k] = a[k], a[c]
            d = -d
        d *= a[c][c]
        for i in range(c + 1, n):
            f = a[i][c] / a[c][c]
            a[i] = [x - f * y for x, y in zip(a[i], a[c])]
    return d


def check_exact(name, text, method, *options):
    done = run(text, "--json", "--steps=" + method, *options)
    if not check(done.returncode in (0, 1), "%s %s: exit %d %s" % (name, method, done.returncode, done.stderr)):
        return
    report = json.loads(done.stdout)
    steps = report["steps"]
    if not check(steps["status"] == "computed", "%s %s: %s" % (name, method, steps)):
        return
    expected, m, n = system_in_use(text)
    check((steps["equations"], steps["unknowns"]) == (m, n), "%s %s: system in use %r" % (name, method, (m, n)))
    previous = fractions_of(steps["start"])
    check(previous == expected, "%s %s: start is not the system as typed" % (name, method))
    jordan = method == "gauss-jordan"
    for k, step in enumerate(steps["steps"]):
        before_pivot = previous
        for op in step["operations"]:
            if "swap" in op:
                before_pivot = apply(before_pivot, op)
            previous = apply(previous, op)
        shown = fractions_of(step["matrix"])
        if not check(previous == shown, "%s %s: step %d does not replay" % (name, method, k + 1)):
            return
        pr, pc = step["pivot"]["row"] - 1, step["pivot"]["column"] - 1
        check(Fraction(step["pivot"]["value"]) == before_pivot[pr][pc],
              "%s %s: step %d's pivot value" % (name, method, k + 1))
        check(pr == k, "%s %s: step %d's pivot row" % (name, method, k + 1))
        for s in step["matrix"]:
            for v in s:
                f = Fraction(v)
                check(v == (str(f.numerator) if f.denominator == 1 else "%d/%d" % (f.numerator, f.denominator)),
                      "%s %s: %s not in lowest terms" % (name, method, v))
        previous = shown
    independent, pivots = eliminate(expected, n, jordan)
    check(previous == independent, "%s %s: the last matrix is not the independent %s" %
          (name, method, "reduced row echelon form" if jordan else "echelon form"))
    check([s["pivot"]["column"] - 1 for s in steps["steps"]] == pivots, "%s %s: pivot columns" % (name, method))
    exact = report["exact"]
    check(steps["rank"] == exact["rank"] == rank(expected, n), "%s %s: rank" % (name, method))
    check(steps["augmented_rank"] == exact["augmented_rank"] == rank(expected, n + 1),
          "%s %s: augmented rank" % (name, method))
    check(steps["kind"] == exact["kind"], "%s %s: kind %s, exact %s" % (name, method, steps["kind"], exact["kind"]))
    if m == n and n > 0 and steps["rank"] == n:
        check(steps["determinant"] is not None and Fraction(steps["determinant"]) == determinant(expected, n),
              "%s %s: determinant" % (name, method))
    else:
        check(steps["determinant"] is None, "%s %s: a determinant without a square A of full rank" % (name, method))


def check_program(name, text):
    done = run(text, "--json", "--steps=program")
    report = json.loads(done.stdout)
    steps = report["steps"]
    if not check(steps["status"] == "computed", "%s program: %s" % (name, steps)):
        return
    if report["status"] == "error":
        return
    check(steps["rank"] == report["rank"], "%s program: rank %d, the run's %d" % (name, steps["rank"], report["rank"]))
    check(steps["kind"] == report["kind"], "%s program: kind" % name)
    pivots = [abs(float(s["pivot"]["value"])) for s in steps["steps"]]
    if report["smallest_pivot"] is not None:
        check(abs(min(pivots) - report["smallest_pivot"]) <= 5e-9 * (1 + report["smallest_pivot"]),
              "%s program: smallest pivot" % name)
    previous = [[float(v) for v in row] for row in steps["start"]]
    # The values shown have 8 decimals: a replay from them says something only where that
    # loses little, pivots not small and values not large (the bits of the run itself are
    # checked against its trace by steps_test).
    if min(pivots, default=1) < 1e-2 or max((abs(v) for row in previous for v in row), default=0) > 1e6:
        return
    for k, step in enumerate(steps["steps"]):
        m = [row[:] for row in previous]
        for op in step["operations"]:
            if "swap_columns" in op:
                i, j = op["swap_columns"]
                for row in m:
                    row[i - 1], row[j - 1] = row[j - 1], row[i - 1]
            elif "swap" in op:
                i, j = op["swap"]
                m[i - 1], m[j - 1] = m[j - 1], m[i - 1]
            elif "scale" in op:
                p = float(step["pivot"]["value"])
                m[op["scale"] - 1] = [v / p for v in m[op["scale"] - 1]]
            else:
                i, j, c = op["add"], op["from"], float(op["times"])
                m[i - 1] = [a + c * b for a, b in zip(m[i - 1], m[j - 1])]
        shown = [[float(v) for v in row] for row in step["matrix"]]
        size = 1 + max((abs(v) for row in previous for v in row), default=0)
        close = all(abs(a - b) <= 1e-6 * size * size for ra, rb in zip(m, shown) for a, b in zip(ra, rb))
        check(close, "%s program: step %d does not describe the run" % (name, k + 1))
        previous = shown


def lines(rows):
    return "".join(";".join(r) + "\n" for r in rows)


TABLE = {
    "the help's example": "1,5;-0,736;1;0\n0;0;-1;1,37011\n",
    "3 x 3 with fractions": "2;1;-1;1\n1;3;2;2\n3;-1;4;0\n",
    "singular 4 x 4": lines([["1", "2", "3", "4", "10"], ["2", "4", "6", "8", "20"], ["0", "1", "1", "1", "3"],
                            ["1", "3", "4", "5", "13"]]),
    "inconsistent": "1;1;2\n2;2;5\n",
    "zero column": "1;0;2;3\n0;0;1;4\n2;0;0;1\n",
    "dense 16 x 16 of integers": lines([[str(random.Random(16).randint(-9, 9)) for _ in range(17)] for _ in range(16)]),
    "Hilbert of order 6": lines([[str(27720 // (i + j + 1)) for j in range(6)] + ["1"] for i in range(6)]),
    "zero pivot": "0;1;2\n1;0;3\n",
}


def random_system(rng):
    m, n = (rng.randint(1, 7), rng.randint(1, 7)) if rng.random() < 0.8 else (rng.randint(8, 16), rng.randint(8, 16))
    pick = [lambda: str(rng.randint(-5, 5)), lambda: "0", lambda: "%d,%d" % (rng.randint(-3, 3), rng.randint(1, 99)),
            lambda: "%d,%dE%d" % (rng.randint(-9, 9), rng.randint(0, 9), rng.randint(-6, 6))]
    rows = [[rng.choice(pick)() for _ in range(n + 1)] for _ in range(m)]
    if m > 1 and rng.random() < 0.4:
        rows[-1] = [t for t in rows[0]]  # a repeated equation
    return lines(rows)


def check_latex(name, text, work):
    done = run(text, "--steps", "--latex")
    tex = os.path.join(work, "steps.tex")
    with open(tex, "wb") as f:
        f.write(done.stdout)
    typeset = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "steps.tex"], cwd=work,
                             capture_output=True, timeout=120)
    check(typeset.returncode == 0 and os.path.getsize(os.path.join(work, "steps.pdf")) > 0,
          "%s: pdflatex failed: %s" % (name, typeset.stdout.decode(errors="replace")[-1500:]))


def main():
    for name, text in TABLE.items():
        for method in ("gauss-jordan", "gauss"):
            check_exact(name, text, method)
        check_program(name, text)
    # Fractions in the fields: each equation's own denominators, rows exchanged, no solution.
    fractions = {
        "textbook": "1/2;1/3;1\n1;-1;1\n",
        "exchange_first": "0;2/3;1/6\n1/4;1,5/4;-2/5\n1/7;1e2/3;0,01\n",
        "none": "1/3;2/3;1\n2/6;4/6;1/7\n",
    }
    rng = random.Random(1729)
    for k in range(20):
        fractions["random fractions %d" % k] = lines(
            [["%d/%d" % (rng.randint(-20, 20), rng.randint(1, 12)) for _ in range(5)] for _ in range(4)])
    for name, text in fractions.items():
        for method in ("gauss-jordan", "gauss"):
            check_exact(name, text, method, "--fractions")

    rng = random.Random(2027)
    for k in range(80):
        text = random_system(rng)
        for method in ("gauss-jordan", "gauss"):
            check_exact("random %d" % k, text, method)
        check_program("random %d" % k, text)

    # The largest fields the reader accepts: the steps say why they were not written, at once.
    # 16 lines at the reader's bound of 65536 bytes, 17 fields of 3854 digits each.
    field = "9" * 1926 + "," + "1" * 1927
    huge = lines([[field] * 17 for _ in range(16)])
    check(len(huge.split("\n")[0]) <= 65536, "the largest line is beyond the reader's bound")
    done = run(huge, "--json", "--steps", timeout=30)
    steps = json.loads(done.stdout)["steps"]
    check(steps["status"] == "not_computed" and "не записаны" in steps["reason"], "largest fields: %s" % steps)
    # Short digits of the smallest exponents: a small size by the digit measure, yet every
    # value thousands of digits long; the text budget ends it.
    rng = random.Random(4999)
    tiny = lines([["%d,%07dE%d" % (rng.randint(1, 9), rng.randint(0, 9999999), rng.choice([-4999, -4990]))
                   for _ in range(17)] for _ in range(16)])
    done = run(tiny, "--json", "--steps", timeout=30)
    steps = json.loads(done.stdout)["steps"]
    check(steps["status"] in ("computed", "not_computed"), "smallest exponents: %s" % steps)
    # Bounded in memory too: the largest child so far, the program on these inputs.
    peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    check(peak_kib < 256 * 1024, "peak memory %d KiB" % peak_kib)
    # An unknown method's message lists the table of methods, whatever rows it has.
    for options, message in (
            (["--latex"], "--latex: LaTeX пишется только для шагов, вместе с --steps\n"),
            (["--steps=jordan"], "--steps=jordan: метод — gauss-jordan, gauss"),
            (["--steps", "--latex", "--json"], "--latex печатает только документ LaTeX: без --report, --json и --exact\n")):
        done = run("1;2\n", *options)
        said = done.stderr.decode()
        check(done.returncode == 2 and said.startswith(message) and said.endswith("\n") and said.count("\n") == 1,
              "%s: %r" % (options, done.stderr))

    if shutil.which("pdflatex") is None:
        failures.append("pdflatex is missing (Debian: texlive-latex-base texlive-latex-recommended texlive-lang-cyrillic)")
    else:
        # A field's text quoted in the "not written" card, LaTeX's specials and all.
        for name, text in list(TABLE.items()) + [("a bad field", "1;2\\%{€}#$_^~&\n")]:
            with tempfile.TemporaryDirectory() as work:
                check_latex(name, text, work)

    for f in failures:
        print("FAIL:", f)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
