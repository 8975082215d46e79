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

Cramer's rule, the inverse and the determinant, each way of working a determinant out:
every worked determinant on its own (each elimination step replayed, det D = factor · det M,
the last matrix triangular with factor times its diagonal the value; every formula, Sarrus
and expansion term made of D's entries with the right sign, the minors checked the same way;
the value an independent determinant); each Δi's matrix A with column i replaced by Y, and
Δi / Δ the exact answer; [A | E] replayed to [E | A⁻¹]; the cofactors against independent
minors; A·A⁻¹ = E and A⁻¹·Y the exact answer. Gauss–Jordan's and Gauss's fundamental system:
n − r independent vectors v with A·v = 0, and A·X₀ = Y.

Usage: steps_replay_test.py QUORVATEX_SOLVE
"""

import json
import os
import random
import re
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
    # A square A has its determinant, 0 where it is singular whatever Y gives.
    if m == n and n > 0:
        check(steps["determinant"] is not None and Fraction(steps["determinant"]) == determinant(expected, n),
              "%s %s: determinant %s" % (name, method, steps["determinant"]))
    else:
        check(steps["determinant"] is None, "%s %s: a determinant without a square A" % (name, method))


def value_of(expression, unknowns, parameters):
    """An expression of the text's cards in exact fractions: "(8 − X[2] + X[3]) / 2",
    "6 − 2·(3 − 2·t₁) − 3·t₁", with the unknowns and parameters given."""
    subscripts = str.maketrans("₀₁₂₃₄₅₆₇₈₉", "0123456789")
    python = expression.replace("−", "-").replace("·", "*").translate(subscripts)
    python = re.sub(r"X\[(\d+)\]", r"X[\1]", python)
    python = re.sub(r"t(\d+)", r"T[\1]", python)
    python = re.sub(r"(?<![\[\w])(\d+)", r"F(\1)", python)
    return eval(python, {"F": Fraction, "X": unknowns, "T": parameters})  # noqa: S307 (our own cards' text)


def cards_of(text):
    cards, card = [], None
    for line in text.split("\n"):
        if line and not line.startswith(" ") and not line.startswith("*"):
            card = {"title": line, "lines": []}
            cards.append(card)
        elif card is not None and line:
            card["lines"].append(line)
    return cards


def check_text(name, text, method):
    """The text of the cards: no step repeats a matrix without an operation; the marks
    named once, where they first show; Gauss's back substitution with the values put in,
    every form of each unknown equal to its value; det A on the answer card of a square A."""
    done = run(text, "--steps=" + method)
    cards = cards_of(done.stdout.decode())
    report = json.loads(run(text, "--json", "--steps=" + method).stdout)
    steps = report["steps"]
    if steps["status"] != "computed":
        return
    marked = [k for k, c in enumerate(cards) if c["title"].startswith("Шаг ") and any("│" in l for l in c["lines"])]
    legends = [k for k, c in enumerate(cards) for l in c["lines"] if l.startswith("  Обозначения: ")]
    check(legends == marked[:1], "%s %s: the marks named on cards %s, first marked %s" % (name, method, legends, marked[:1]))
    for c in cards:
        if c["title"].startswith("Шаг "):
            operations = [l for l in c["lines"] if "←" in l or "↔" in l]
            matrix = [l for l in c["lines"] if "│" in l]
            check(bool(operations) == bool(matrix), "%s %s: %s: a matrix without an operation" % (name, method, c["title"]))
    answer = next((c for c in cards if c["title"] == "Ответ"), cards[-1])
    m, n = steps["equations"], steps["unknowns"]
    said = [l for l in answer["lines"] if l.startswith("  Определитель A: ")]
    if m == n and n > 0:
        found = re.fullmatch(r"  Определитель A: det A = (\S+) \((.*)\)\.", said[0]) if len(said) == 1 else None
        check(found is not None and value_of(found.group(1), {}, {}) == Fraction(steps["determinant"])
              and (found.group(2) == "ранг A меньше порядка A: матрица A вырождена") == (steps["determinant"] == "0"),
              "%s %s: the last card's det A: %s" % (name, method, said))
    else:
        check(said == [], "%s %s: det A for an A not square" % (name, method))
    if method != "gauss" or steps["kind"] not in ("unique", "infinite"):
        return
    # The unknowns at parameters of our own choosing: every expression of the back
    # substitution gives the same value.
    parameters = {k: Fraction(k + 1, 7 + 2 * k) for k in range(1, 17)}
    unknowns = {}
    for line in answer["lines"]:
        found = re.fullmatch(r"  X\[(\d+)\] = (.*)", line)
        if found:
            unknowns[int(found.group(1))] = value_of(found.group(2), {}, parameters)
    back = next((c for c in cards if c["title"] == "Обратный ход"), None)
    if not check(back is not None and len(unknowns) == n, "%s: no back substitution or answer" % name):
        return
    for line in back["lines"]:
        found = re.fullmatch(r"  Из уравнения (\d+): (.*) = ([^=]*)  ⇒  X\[(\d+)\] = (.*)", line)
        if not check(found is not None or line.startswith("  Свободные неизвестные — параметры: "),
                     "%s: a line of the back substitution: %s" % (name, line)) or not found:
            continue
        left, right, unknown, forms = found.group(2), found.group(3), int(found.group(4)), found.group(5).split(" = ")
        check(value_of(left, unknowns, parameters) == value_of(right, unknowns, parameters),
              "%s: the equation does not hold: %s" % (name, line))
        values = [value_of(f, unknowns, parameters) for f in forms]
        # A negative value put in stands in parentheses: never two signs side by side.
        check(re.search(r"[·/+−] ?−", found.group(5)) is None, "%s: two signs together: %s" % (name, line))
        check(all(v == unknowns[unknown] for v in values), "%s: %s gives %s" % (name, line, values))
        # With the others put in: a form without unknowns before the value, unless the value alone.
        others = re.findall(r"X\[\d+\]", forms[0])
        check(not others or len(forms) == 3 or (len(forms) == 2 and forms[1] == found.group(5).split(" = ")[-1]),
              "%s: nothing put in: %s" % (name, line))
        if others and len(forms) == 3:
            check("X[" not in forms[1], "%s: an unknown left in %s" % (name, forms[1]))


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


def fraction_text(f):
    return str(f.numerator) if f.denominator == 1 else "%d/%d" % (f.numerator, f.denominator)


def triangular(m):
    return all(m[i][j] == 0 for i in range(len(m)) for j in range(i))


def strike(m, i, j):
    return [row[:j] + row[j + 1:] for k, row in enumerate(m) if k != i]


def multiply(a, b):
    return [[sum((a[i][k] * b[k][j] for k in range(len(b))), Fraction(0)) for j in range(len(b[0]))] for i in range(len(a))]


def inverse_of(a):
    n = len(a)
    m = [row[:] + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(a)]
    m, pivots = eliminate(m, n, True)
    return [row[n:] for row in m] if len(pivots) == n else None


def check_terms(where, d, terms, factors_expected):
    """Formula and Sarrus: each term's factors are D's entries at the rule's places, its sign the rule's."""
    got = [(t["sign"], [Fraction(v) for v in t["factors"]]) for t in terms]
    check(got == factors_expected, "%s: terms %r, the rule gives %r" % (where, got, factors_expected))


def check_determinant(where, d, way, order_checked=None):
    """One worked determinant, on its own; returns its matrix."""
    matrix = fractions_of(d["matrix"])
    n = len(matrix)
    if order_checked is not None:
        check(n == order_checked, "%s: order %d, not %d" % (where, n, order_checked))
    value = Fraction(d["value"])
    check(d["value"] == fraction_text(value), "%s: value %s not in lowest terms" % (where, d["value"]))
    check(value == determinant(matrix, n) if n else value == 1, "%s: value %s, independently %s" %
          (where, value, determinant(matrix, n) if n else 1))
    by = d["by"]
    expected_by = {"rule": "formula" if n <= 2 else "sarrus" if n == 3 else "elimination",
                   "elimination": "elimination",
                   "expansion": "formula" if n < 3 else "expansion"}[way]
    check(by == expected_by, "%s: by %s, the way %s gives %s for order %d" % (where, by, way, expected_by, n))
    a = matrix
    if by == "formula":
        rule = {0: [(1, [])], 1: [(1, [a[0][0]] if n else [])],
                2: [(1, [a[0][0], a[1][1]]), (-1, [a[0][1], a[1][0]])] if n == 2 else None}[n]
        check_terms(where, d, d["terms"], rule)
    elif by == "sarrus":
        rule = [(1, [a[0][0], a[1][1], a[2][2]]), (1, [a[0][1], a[1][2], a[2][0]]), (1, [a[0][2], a[1][0], a[2][1]]),
                (-1, [a[0][2], a[1][1], a[2][0]]), (-1, [a[0][0], a[1][2], a[2][1]]), (-1, [a[0][1], a[1][0], a[2][2]])]
        check_terms(where, d, d["terms"], rule)
    elif by == "elimination":
        previous = matrix
        factor = Fraction(1)
        for k, step in enumerate(d["steps"]):
            for op in step["operations"]:
                previous = apply(previous, op)
                if "swap" in op:
                    factor = -factor
                elif "scale" in op:
                    factor /= Fraction(op["by"])
            shown = fractions_of(step["matrix"])
            if not check(previous == shown, "%s: elimination step %d does not replay" % (where, k + 1)):
                return matrix
            check(Fraction(step["factor"]) == factor, "%s: step %d's factor %s, its operations give %s" %
                  (where, k + 1, step["factor"], factor))
            check(determinant(matrix, n) == factor * determinant(shown, n), "%s: step %d: det D is not factor · det M" %
                  (where, k + 1))
        check(triangular(previous), "%s: the last matrix is not triangular" % where)
        diagonal = factor
        for i in range(n):
            diagonal *= previous[i][i]
        check(diagonal == value, "%s: factor times the diagonal is %s, not the value" % (where, diagonal))
    elif by == "expansion":
        along, index = d["along"], d["index"] - 1
        line = [a[index][j] for j in range(n)] if along == "row" else [a[i][index] for i in range(n)]
        zeros = lambda cells: sum(1 for v in cells if v == 0)
        most = max([zeros(r) for r in a] + [zeros([r[j] for r in a]) for j in range(n)])
        check(zeros(line) == most, "%s: the %s %d has not the most zeros" % (where, along, index + 1))
        places = [(index, j) if along == "row" else (j, index) for j in range(n) if line[j] != 0]
        check(len(d["terms"]) == len(places), "%s: %d terms for %d entries not zero" % (where, len(d["terms"]), len(places)))
        total = Fraction(0)
        for t, (i, j) in zip(d["terms"], places):
            check(Fraction(t["entry"]) == a[i][j], "%s: the entry of M%d%d" % (where, i + 1, j + 1))
            check(t["sign"] == (-1) ** (i + j), "%s: the sign of M%d%d" % (where, i + 1, j + 1))
            minor = t["minor"]
            check(minor["name"] == "M%d%d" % (i + 1, j + 1), "%s: minor named %s at (%d, %d)" % (where, minor["name"], i + 1, j + 1))
            check(fractions_of(minor["matrix"]) == strike(a, i, j), "%s: %s is not D without its row and column" %
                  (where, minor["name"]))
            check_determinant(where + " " + minor["name"], minor, "rule", n - 1)
            total += t["sign"] * a[i][j] * Fraction(minor["value"])
        check(total == value, "%s: the expansion sums to %s, not the value" % (where, total))
    else:
        check(False, "%s: by %r" % (where, by))
    return matrix


def square_block(text):
    expected, m, n = system_in_use(text)
    order = max(m, n)
    a = [[expected[i][j] if i < m and j < n else Fraction(0) for j in range(order)] for i in range(order)]
    y = [expected[i][n] if i < m else Fraction(0) for i in range(order)]
    return a, y, m, n


def check_square(name, text, method, det_by, inverse_by=None):
    where = "%s %s by %s%s" % (name, method, det_by, " / " + inverse_by if inverse_by else "")
    options = ["--json", "--steps=" + method, "--determinant-by=" + det_by] + (["--inverse-by=" + inverse_by] if inverse_by else [])
    done = run(text, *options)
    a, y, m, n = square_block(text)
    order = len(a)
    if (det_by == "expansion" and order > 5) or (inverse_by == "adjugate" and order > 5):
        check(done.returncode == 2 and b"5" in done.stderr and done.stdout == b"",
              "%s: order %d is not refused: exit %d %r" % (where, order, done.returncode, done.stderr))
        return
    if not check(done.returncode in (0, 1), "%s: exit %d %s" % (where, done.returncode, done.stderr)):
        return
    report = json.loads(done.stdout)
    steps = report["steps"]
    if not check(steps["status"] == "computed", "%s: %s" % (where, steps)):
        return
    check("steps" not in steps, "%s: a steps member" % where)
    exact = report["exact"]
    check((steps["rank"], steps["augmented_rank"], steps["kind"]) == (exact["rank"], exact["augmented_rank"], exact["kind"]),
          "%s: ranks and kind against the exact answer" % where)
    dets = steps["determinants"]
    if order == 0:
        check(dets == [], "%s: determinants without unknowns" % where)
        return
    check(dets[0]["name"] == "Δ" and dets[0]["replaces"] is None, "%s: the first determinant is not Δ" % where)
    check(fractions_of(dets[0]["matrix"]) == a, "%s: Δ's matrix is not the square block" % where)
    check_determinant(where + " Δ", dets[0], det_by, order)
    delta = Fraction(dets[0]["value"])
    check(Fraction(steps["determinant"]) == delta, "%s: determinant is not Δ" % where)
    if m != n:
        check(delta == 0, "%s: a completed block with Δ = %s" % (where, delta))
    exact_x = [Fraction(v) for v in exact["x"][:order]] if exact["x"] else None
    if method == "cramer":
        if delta == 0:
            check(len(dets) == 1 and steps["x"] is None, "%s: Δ = 0 and yet Δi or x" % where)
            return
        check(len(dets) == order + 1, "%s: %d determinants for order %d" % (where, len(dets), order))
        for i in range(order):
            d = dets[i + 1]
            replaced = [row[:i] + [y[k]] + row[i + 1:] for k, row in enumerate(a)]
            check(d["name"] == "Δ%d" % (i + 1) and d["replaces"] == i + 1, "%s: Δ%d's name or column" % (where, i + 1))
            check(fractions_of(d["matrix"]) == replaced, "%s: Δ%d is not A with column %d replaced by Y" % (where, i + 1, i + 1))
            check_determinant("%s Δ%d" % (where, i + 1), d, det_by, order)
            check(Fraction(steps["x"][i]) == Fraction(d["value"]) / delta == exact_x[i],
                  "%s: X%d = Δ%d / Δ is not the exact answer" % (where, i + 1, i + 1))
    elif method == "inverse":
        check(len(dets) == 1, "%s: more than Δ" % where)
        if delta == 0:
            check(steps["inverse"] is None and steps["x"] is None and steps["check"] is None, "%s: Δ = 0 and yet A⁻¹" % where)
            return
        inverse = steps["inverse"]
        shown = fractions_of(inverse["matrix"])
        check(shown == inverse_of(a), "%s: A⁻¹ is not the independent inverse" % where)
        check(inverse["by"] == inverse_by, "%s: by %s" % (where, inverse["by"]))
        if inverse_by == "gauss-jordan":
            previous = fractions_of(inverse["start"])
            check(previous == [row + [Fraction(int(i == j)) for j in range(order)] for i, row in enumerate(a)],
                  "%s: start is not [A | E]" % where)
            for k, step in enumerate(inverse["steps"]):
                for op in step["operations"]:
                    previous = apply(previous, op)
                if not check(previous == fractions_of(step["matrix"]), "%s: [A | E] step %d does not replay" % (where, k + 1)):
                    break
            check(previous == [[Fraction(int(i == j)) for j in range(order)] + shown[i] for i in range(order)],
                  "%s: [A | E] does not end in [E | A⁻¹]" % where)
        else:
            cofactors = inverse["cofactors"]
            check(len(cofactors) == order and all(len(r) == order for r in cofactors), "%s: cofactors' shape" % where)
            for i in range(order):
                for j in range(order):
                    c = cofactors[i][j]
                    check(c["name"] == "M%d%d" % (i + 1, j + 1) and c["sign"] == (-1) ** (i + j),
                          "%s: cofactor (%d, %d)'s name or sign" % (where, i + 1, j + 1))
                    check(fractions_of(c["matrix"]) == strike(a, i, j), "%s: M%d%d's matrix" % (where, i + 1, j + 1))
                    check_determinant("%s M%d%d" % (where, i + 1, j + 1), c, det_by, order - 1)
                    check(shown[j][i] == c["sign"] * Fraction(c["value"]) / delta,
                          "%s: A⁻¹[%d][%d] is not A%d%d / Δ" % (where, j + 1, i + 1, i + 1, j + 1))
        identity = [[Fraction(int(i == j)) for j in range(order)] for i in range(order)]
        check(fractions_of(steps["check"]) == multiply(a, shown) == identity, "%s: A·A⁻¹ is not E" % where)
        check([Fraction(v) for v in steps["x"]] == [r[0] for r in multiply(shown, [[v] for v in y])] == exact_x,
              "%s: A⁻¹·Y is not the exact answer" % where)
    else:
        check(len(dets) == 1 and "x" not in steps, "%s: the determinant alone has more" % where)


def check_fundamental_system(name, text, method):
    done = run(text, "--json", "--steps=" + method)
    steps = json.loads(done.stdout)["steps"]
    if steps.get("status") != "computed":
        return
    if steps["kind"] != "infinite":
        check("particular" not in steps and "basis" not in steps, "%s %s: a basis without infinitely many" % (name, method))
        return
    expected, m, n = system_in_use(text)
    a = [row[:n] for row in expected]
    y = [row[n] for row in expected]
    x0 = [Fraction(v) for v in steps["particular"]]
    basis = [[Fraction(v) for v in b] for b in steps["basis"]]
    check(len(x0) == n and all(len(b) == n for b in basis), "%s %s: the basis' shape" % (name, method))
    check([sum((a[i][j] * x0[j] for j in range(n)), Fraction(0)) for i in range(m)] == y, "%s %s: A·X₀ is not Y" % (name, method))
    check(len(basis) == n - steps["rank"], "%s %s: %d vectors for n − r = %d" % (name, method, len(basis), n - steps["rank"]))
    for k, b in enumerate(basis):
        check(all(sum((a[i][j] * b[j] for j in range(n)), Fraction(0)) == 0 for i in range(m)),
              "%s %s: A·v%d is not 0" % (name, method, k + 1))
    check(rank(basis, n) == len(basis), "%s %s: the basis is not independent" % (name, method))


def check_square_methods(name, text):
    a, y, m, n = square_block(text)
    for way in ("rule", "elimination", "expansion"):
        for method in ("cramer", "determinant"):
            check_square(name, text, method, way)
    for inverse_by in ("gauss-jordan", "adjugate"):
        check_square(name, text, "inverse", "rule", inverse_by)
    check_square(name, text, "inverse", "expansion", "adjugate")
    for method in ("gauss-jordan", "gauss"):
        check_fundamental_system(name, text, method)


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
    "3 x 3 with fractions as decimals": "0,5;1;-0,25;1\n1;0,2;2;0,5\n3;-1;4;2,75\n",
    "singular 3 x 3": "1;2;3;6\n2;4;6;12\n1;1;1;3\n",
    "4 x 4 with zeros for the expansion": "1;0;2;0;1\n0;3;0;1;2\n2;0;0;0;3\n0;1;0;4;4\n",
    "5 x 5 with zeros": lines([["2", "0", "1", "0", "3", "1"], ["0", "1", "0", "0", "2", "2"], ["1", "0", "0", "4", "0", "3"],
                               ["0", "0", "3", "1", "0", "4"], ["5", "2", "0", "0", "1", "5"]]),
    "3 x 3 with a zero last column": "1;2;0;3\n4;5;0;6\n7;8;0;9\n",
    "dense 16 x 16 of 8-digit decimals": lines([["%d,%07d" % (random.Random(k).randint(-9, 9), random.Random(k + 1).randint(0, 9999999))
                                                 for k in range(17 * i, 17 * i + 17)] for i in range(16)]),
    "a single equation": "4;2\n",
    "Y alone": "0;5\n",
    "a textbook's 3 x 3": "2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n",
    "already in echelon form": "2;1;1;4\n0;3;1;5\n0;0;4;8\n",
}


def random_system(rng):
    m, n = (rng.randint(1, 7), rng.randint(1, 7)) if rng.random() < 0.8 else (rng.randint(8, 16), rng.randint(8, 16))
    pick = [lambda: str(rng.randint(-5, 5)), lambda: "0", lambda: "%d,%d" % (rng.randint(-3, 3), rng.randint(1, 99)),
            lambda: "%d,%dE%d" % (rng.randint(-9, 9), rng.randint(0, 9), rng.randint(-6, 6))]
    rows = [[rng.choice(pick)() for _ in range(n + 1)] for _ in range(m)]
    if m > 1 and rng.random() < 0.4:
        rows[-1] = [t for t in rows[0]]  # a repeated equation
    return lines(rows)


def check_latex(name, text, work, options=("--steps",)):
    done = run(text, *options, "--latex")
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
            check_text(name, text, method)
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
            check_text("random %d" % k, text, method)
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
    # The square methods after that measure: Cramer's 17 determinants of a dense 16 x 16 take
    # more than the huge fields' refusal, most of all under AddressSanitizer's quarantine.
    for name, text in TABLE.items():
        check_square_methods(name, text)
    # Square and nearly square random systems, small enough for every way.
    rng = random.Random(44)
    for k in range(40):
        order = rng.randint(1, 5)
        m = order if rng.random() < 0.7 else rng.randint(1, 5)
        pick = [lambda: str(rng.randint(-5, 5)), lambda: "0", lambda: "%d,%d" % (rng.randint(-3, 3), rng.randint(1, 99))]
        rows = [[rng.choice(pick)() for _ in range(order + 1)] for _ in range(m)]
        if m > 1 and rng.random() < 0.3:
            rows[-1] = rows[0][:]
        check_square_methods("square random %d" % k, lines(rows))

    # An unknown method's message lists the table of methods, whatever rows it has.
    for options, message in (
            (["--latex"], "--latex: LaTeX пишется только для шагов, вместе с --steps или --apply\n"),
            (["--steps=jordan"], "--steps=jordan: метод — gauss-jordan, gauss"),
            (["--steps", "--latex", "--json"], "--latex печатает только документ LaTeX: без --report, --json и --exact\n"),
            (["--steps=cramer", "--determinant-by=sarrus"], "--determinant-by=sarrus: способ — rule, elimination или expansion\n"),
            (["--steps=inverse", "--inverse-by=cramer"], "--inverse-by=cramer: способ — gauss-jordan или adjugate\n"),
            (["--steps=gauss", "--determinant-by=rule"],
             "--determinant-by: определители пишут только методы cramer, inverse или determinant (--steps=МЕТОД)\n"),
            (["--determinant-by=rule"],
             "--determinant-by: определители пишут только методы cramer, inverse или determinant (--steps=МЕТОД)\n"),
            (["--steps=cramer", "--inverse-by=adjugate"],
             "--inverse-by: обратную матрицу пишет только метод inverse (--steps=МЕТОД)\n")):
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
        # Every way of the square methods, on the table.
        for name, text in TABLE.items():
            order = len(square_block(text)[0])
            for options in (["--steps=cramer"], ["--steps=cramer", "--determinant-by=elimination"],
                            ["--steps=cramer", "--determinant-by=expansion"], ["--steps=inverse"],
                            ["--steps=inverse", "--inverse-by=adjugate"], ["--steps=determinant"]):
                if order > 5 and ("--determinant-by=expansion" in options or "--inverse-by=adjugate" in options):
                    continue
                with tempfile.TemporaryDirectory() as work:
                    check_latex("%s %s" % (name, " ".join(options)), text, work, options)

    for f in failures:
        print("FAIL:", f)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
