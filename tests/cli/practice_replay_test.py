#!/usr/bin/env python3
"""A learner's own steps (quorvatex-solve --apply … --json), replayed in exact fractions.

For a table of sessions (the help's example done by hand in another order than the taught
one, a 3 x 3 with fractions, a system with a free unknown, an inconsistent one) and seeded
random operation sequences on seeded systems, typed in the notations a learner uses:
every matrix follows from the one before by the step's operations; each typed row's
verdicts are those of its entries against the exact row; the echelon and reduced forms are
recognised exactly when reached, with ranks, kind and an answer that solves the system;
--hint is the taught rule's next operation from the current matrix; --check on right,
partial, wrong and malformed answers; refused operations are refused with their message,
standard output empty, exit status 2.

Usage: practice_replay_test.py QUORVATEX_SOLVE
"""

import json
import re
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import steps_replay_test as oracle  # noqa: E402  (its exact arithmetic: apply, eliminate, rank)

SOLVE = sys.argv[1]
failures = []
checks = 0


def check(condition, what):
    global checks
    checks += 1
    if not condition:
        failures.append(what)
    return condition


def run(text, *options):
    done = subprocess.run([SOLVE, "--decimal-separator=,", *options], input=text.encode(), capture_output=True,
                          timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def form_of(m, n):
    """'reduced', 'echelon' or 'none', reading A's columns."""
    previous, zero_seen, reduced = -1, False, True
    for i, row in enumerate(m):
        lead = next((j for j in range(n) if row[j] != 0), None)
        if lead is None:
            zero_seen = True
            continue
        if zero_seen or lead <= previous:
            return "none"
        previous = lead
        if row[lead] != 1 or any(m[k][lead] != 0 for k in range(len(m)) if k != i):
            reduced = False
    return "reduced" if reduced else "echelon"


def next_operation(m, n, jordan):
    """The taught rule's first operation that changes something, as the JSON writes it."""
    m = [row[:] for row in m]
    r = 0
    for c in range(n):
        if r == len(m):
            return None
        k = next((i for i in range(r, len(m)) if m[i][c] != 0), None)
        if k is None:
            continue
        if k != r:
            return {"swap": [r + 1, k + 1]}
        p = m[r][c]
        if jordan and p != 1:
            return {"scale": r + 1, "by": str(1 / p)}
        for i in range(len(m)):
            if i == r or (not jordan and i < r) or m[i][c] == 0:
                continue
            return {"add": i + 1, "from": r + 1, "times": str(-m[i][c] / p)}
        r += 1
    return None


def same_operation(a, b):
    if a is None or b is None:
        return a is b
    if a.keys() != b.keys():
        return False
    return all(Fraction(a[k]) == Fraction(b[k]) if isinstance(a[k], str) else a[k] == b[k] for k in a)


def number_text(v, style):
    """A number as a learner types it: integer, a comma decimal where it ends, or p/q."""
    if v.denominator == 1:
        return str(v.numerator)
    power = next((p for p in range(1, 7) if 10 ** p % v.denominator == 0), None)
    if style == "decimal" and power is not None:
        whole, part = divmod(int(abs(v) * 10 ** power), 10 ** power)
        return ("-" if v < 0 else "") + "%d,%0*d" % (whole, power, part)
    return "%d/%d" % (v.numerator, v.denominator)


def operation_text(op, rng):
    """One operation in one of the notations a card prints or a learner types."""
    minus = rng.choice(["-", "−"])
    times = rng.choice(["", "*", "·"])
    row = lambda i: rng.choice(["R%d" % i, "R" + "".join("₀₁₂₃₄₅₆₇₈₉"[int(d)] for d in str(i))])
    if "swap" in op:
        return "%s %s %s" % (row(op["swap"][0]), rng.choice(["<->", "↔"]), row(op["swap"][1]))
    if "scale" in op:
        c = Fraction(op["by"])
        i = op["scale"]
        if c.numerator == 1 and c.denominator > 1 and rng.random() < 0.5:
            return "%s / %d" % (row(i), c.denominator)
        text = number_text(c, rng.choice(["fraction", "decimal"]))
        return rng.choice(["%s * %s" % (row(i), text), "%s %s %s%s%s" % (row(i), rng.choice(["<-", "←"]), text, times, row(i))])
    i, j, c = op["add"], op["from"], Fraction(op["times"])
    sign = "+" if c > 0 else minus
    magnitude = abs(c)
    factor = "" if magnitude == 1 else number_text(magnitude, rng.choice(["fraction", "decimal"])) + times
    combination = "%s %s %s%s" % (row(i), sign, factor, row(j))
    return rng.choice([combination, "%s %s %s" % (row(i), rng.choice(["<-", "←"]), combination)])


def replay(name, text, ops_text, expected_status=None):
    """Runs --apply, checks every step and the standing; the JSON's last matrix."""
    status, out, err = run(text, "--apply", ops_text, "--json")
    if not check(status in (0, 1), "%s: exit %d, %s" % (name, status, err.strip())):
        return None
    if expected_status is not None:
        check(status == expected_status, "%s: exit %d, expected %d" % (name, status, expected_status))
    steps = json.loads(out)["steps"]
    start, m, n = oracle.system_in_use(text)
    check(oracle.fractions_of(steps["start"]) == start, "%s: start" % name)
    current = start
    any_wrong = False
    for k, step in enumerate(steps["steps"]):
        check(1 <= len(step["operations"]) <= 2, "%s: step %d has %d operations" % (name, k + 1, len(step["operations"])))
        for op in step["operations"]:
            current = oracle.apply(current, op)
        check(oracle.fractions_of(step["matrix"]) == current, "%s: step %d's matrix" % (name, k + 1))
        if "typed" in step:
            row = step["operations"][0].get("scale") or step["operations"][0].get("add") or step["operations"][0]["swap"][0]
            exact = current[row - 1]
            check(len(step["typed"]) == len(exact), "%s: step %d typed entries" % (name, k + 1))
            for entry, value in zip(step["typed"], exact):
                right = Fraction(entry["text"].replace(",", ".").replace("−", "-")) == value
                check(entry["right"] == right, "%s: step %d entry %r" % (name, k + 1, entry["text"]))
                any_wrong = any_wrong or not right
    check(status == (1 if any_wrong else 0), "%s: exit %d with wrong entries %s" % (name, status, any_wrong))
    form = form_of(current, n)
    check(steps["form"] == form, "%s: form %s, expected %s" % (name, steps["form"], form))
    if form != "none":
        r, ra = oracle.rank(current, n), oracle.rank(current, n + 1)
        check((steps["rank"], steps["augmented_rank"]) == (r, ra), "%s: ranks" % name)
        kind = "none" if r < ra else ("unique" if r == n else "infinite")
        check(steps["kind"] == kind, "%s: kind %s, expected %s" % (name, steps["kind"], kind))
        if kind == "unique":
            x = [Fraction(v) for v in steps["x"]]
            check(all(sum(a * b for a, b in zip(row[:n], x)) == row[n] for row in start), "%s: x solves" % name)
        if kind == "infinite":
            x0 = [Fraction(v) for v in steps["particular"]]
            basis = [[Fraction(v) for v in b] for b in steps["basis"]]
            check(all(sum(a * b for a, b in zip(row[:n], x0)) == row[n] for row in start), "%s: particular" % name)
            check(all(sum(a * b for a, b in zip(row[:n], v)) == 0 for row in start for v in basis), "%s: basis" % name)
            check(len(basis) == n - r and oracle.rank(basis, n) == n - r, "%s: basis spans" % name)
    else:
        check("rank" not in steps, "%s: ranks before a form" % name)
    for method, jordan in (("gauss-jordan", True), ("gauss", False)):
        status, out, err = run(text, "--apply", ops_text, "--hint=" + method, "--json")
        hint = json.loads(out)["hint"]
        check(same_operation(hint, next_operation(current, n, jordan)),
              "%s: hint %s %r, expected %r" % (name, method, hint, next_operation(current, n, jordan)))
    return current


def typed_row(values, wrong_at=None):
    texts = [number_text(v + (1 if j == wrong_at else 0), "fraction") for j, v in enumerate(values)]
    return " ".join(texts[:-1]) + " | " + texts[-1]


TABLE = [
    # name, system, operations, expected status
    ("help's example by hand", "1,5;-0,736;1;0\n0;0;-1;1,37011\n",
     "R1 + R2; R2 * -1 = 0 0 1 | -1,37011; R1 / 1,5", 0),
    ("3 x 3 with fractions", "2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n",
     "R2 ← 2R2 + 3R1 = 0 1 1 | 2; R3 + R1 = 0 2 1 | 5; R3 - 2R2 = 0 0 -1 | 1; R₃ · -1; R1 - R2; "
     "R1 <- R1 + 2R3 = 2 0 0 | 5; R2 − R3; R1 * 1/2", 1),
    ("a free unknown", "1;2;-1;3\n2;4;1;3\n3;6;0;6\n", "R2 - 2R1; R3 - 3R1 = 0 0 3 | -3; R3 - R2; R2 / 3; R1 + R2", 0),
    ("inconsistent", "1;1;2\n2;2;5\n", "R2 - 2R1 = 0 0 | 1", 0),
    ("decimals, nothing applied", "0,5;1;0;1\n0;0,25;1;2\n1;0;0,2;3\n", "", 0),
]


def main():
    for name, text, ops, expected in TABLE:
        replay(name, text, ops, expected)
        # The taught rule, step by step through --hint and the rest: it ends in its form.
        start, m, n = oracle.system_in_use(text)
        applied, current = [], start
        for _ in range(3 * m * n + 2):
            op = next_operation(current, n, True)
            if op is None:
                break
            applied.append(operation_text(op, random.Random(len(applied))))
            current = oracle.apply(current, op)
        final = replay(name + ", the taught rule", text, "; ".join(applied))
        check(final is None or form_of(final, n) == "reduced", "%s: the taught rule ends reduced" % name)

    rng = random.Random(45)
    for case in range(60):
        m, n = rng.randint(1, 5), rng.randint(1, 5)
        matrix = [[Fraction(rng.choice([0, 1, -1, 2, -3, 5, 7])) for _ in range(n + 1)] for _ in range(m)]
        matrix[-1][0] = matrix[-1][0] or Fraction(1)
        matrix[0][n - 1] = matrix[0][n - 1] or Fraction(-2)
        text = "".join(";".join(str(v) for v in row) + "\n" for row in matrix)
        current, ops = matrix, []
        for _ in range(rng.randint(1, 8)):
            kind = rng.choice(["swap", "scale", "add"])
            i = rng.randint(1, m)
            if kind == "swap" and m > 1:
                j = rng.choice([r for r in range(1, m + 1) if r != i])
                op = {"swap": [i, j]}
            elif kind == "add" and m > 1:
                j = rng.choice([r for r in range(1, m + 1) if r != i])
                op = {"add": i, "from": j, "times": str(Fraction(rng.choice([1, -1, 2, -3, 5]), rng.choice([1, 1, 2, 3, 4])))}
            else:
                op = {"scale": i, "by": str(Fraction(rng.choice([1, -1, 2, -3, 5]), rng.choice([1, 2, 3, 4, 5])))}
            current = oracle.apply(current, op)
            written = operation_text(op, rng)
            if rng.random() < 0.4:
                row = op.get("scale") or op.get("add") or op["swap"][0]
                written += " = " + typed_row(current[row - 1], rng.choice([None, None, rng.randrange(n + 1)]))
            ops.append(written)
        replay("random %d: %s" % (case, "; ".join(ops)), text, rng.choice(["; ", "\n"]).join(ops))

    check_answers()
    check_refusals()
    print("%d checks" % checks)
    for f in failures[:40]:
        print("FAIL:", f)
    return 1 if failures else 0


def check_answers():
    cases = [
        # system, answer, verdict (None: unreadable), text the message names
        ("2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n", "2; 3; -1", "right"),
        ("2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n", "2\n3\n−1", "right"),
        ("2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n", "2; 3; 1", "wrong"),
        ("2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n", "X[1] = 2; X[2] = 3; X[3] = -1", "right"),
        ("2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n", "none", "wrong"),
        ("3;0;1\n0;2;1\n", "1/3; 0,5", "right"),
        ("1;2;3\n2;4;6\n", "X[1] = 3 - 2t1; X[2] = t1", "right"),
        ("1;2;3\n2;4;6\n", "x1 = 1 - 2·t₁; x₂ = 1 + t1", "right"),
        ("1;2;3\n2;4;6\n", "3; 0", "particular"),
        # Two parameters where two are needed, but along one line: not all the solutions.
        ("1;2;-1;3\n", "X[1] = 3 - 2t1 - 4t2; X[2] = t1 + 2t2; X[3] = 0", "particular"),
        ("1;2;-1;3\n", "X[1] = 3 - 2t1 + t2; X[2] = t1; X[3] = t2", "right"),
        # One parameter too many, the solutions still all of them.
        ("1;2;-1;3\n2;4;1;3\n", "X[1] = 2 - 2t1 - 2t2; X[2] = t1 + t2; X[3] = -1", "right"),
        ("1;2;-1;3\n2;4;1;3\n", "X[1] = 2 - 2t1; X[2] = t1; X[3] = -1", "right"),
        ("1;2;3\n2;4;6\n", "X[1] = 3 - 2t1; X[2] = t1 + 1", "wrong"),
        ("1;2;3\n2;4;6\n", "X[1] = 3 - t1; X[2] = t1", "wrong"),
        ("1;1;2\n2;2;5\n", "нет решений", "right"),
        ("1;1;2\n2;2;5\n", "1; 1", "wrong"),
        ("1;2;3\n2;4;6\n", "3; abc", None, "abc"),
        ("1;2;3\n2;4;6\n", "3", None, "значений 1"),
        ("1;2;3\n2;4;6\n", "X[1] = 3 - 2t1", None, "X[2]"),
        ("1;2;3\n2;4;6\n", "X[1] = 3 - 2q1; X[2] = q1", None, "q1"),
        ("1;2;3\n2;4;6\n", "X[5] = 1; X[1] = 1; X[2] = 1", None, "X[5]"),
        # X₀ and the basis, as columns and by name, judged as X₀ + t1·v1 + … is.
        ("1;2;3\n2;4;6\n", "3 | -2; 0 | 1", "right"),
        ("1;2;3\n2;4;6\n", "1 -4\n1 2", "right"),
        ("1;2;3\n2;4;6\n", "3 | 0; 0 | 0", "particular"),
        ("1;2;3\n2;4;6\n", "3 | -1; 0 | 1", "wrong"),
        ("1;2;-1;3\n", "X0 = (3; 0; 0); v1 = (-2; 1; 0); v2 = (1; 0; 1)", "right"),
        ("1;2;-1;3\n", "X0 = (3; 0; 0); v1 = (-2; 1; 0); v2 = (-4; 2; 0)", "particular"),
        ("1;2;-1;3\n", "X₀\n  3\n  0\n  0\nv₁\n  −2\n   1\n   0\nv₂\n  1\n  0\n  1\n", "right"),
        ("1;2;-1;3\n", "X0 = (3; 0; 1); v1 = (-2; 1; 0)", "wrong"),
        ("1;2;3\n2;4;6\n", "X0 = (3; 0); v1 = (-2; 1; 5)", None, "«v1»: чисел 3"),
        ("1;2;3\n2;4;6\n", "3 | -2; 0", None, "«0»: чисел 1"),
        ("1;2;3\n2;4;6\n", "X0 = (3; 0); v1 = (-2; y)", None, "«y»"),
    ]
    for system, answer, verdict, *named in cases:
        start, m, n = oracle.system_in_use(system)
        status, out, err = run(system, "--check", answer, "--json")
        name = "--check %r" % answer
        if verdict is None:
            check(status == 2 and out == "" and named[0] in err, "%s: exit %d, %r" % (name, status, err))
            continue
        if not check(status == (0 if verdict == "right" else 1), "%s: exit %d %s" % (name, status, err)):
            continue
        c = json.loads(out)["check"]
        check(c["verdict"] == verdict, "%s: %s, expected %s" % (name, c["verdict"], verdict))
        check(c["needed"] == n - oracle.rank(start, n), "%s: needed" % name)
        vectors = vectors_typed(answer, n)
        if vectors is None and (answer[0].isdigit() or answer[0] == "−"):
            x = [Fraction(v.strip().replace(",", ".").replace("−", "-")) for v in answer.replace("\n", ";").split(";")]
            for e, row in zip(c["equations"], start):
                left = sum(a * b for a, b in zip(row[:n], x))
                check(Fraction(e["left"]) == left and Fraction(e["right"]) == row[n] and e["holds"] == (left == row[n]),
                      "%s: equation %d" % (name, e["row"]))
        if vectors is not None:
            x0, basis = vectors
            holds = all(sum(a * b for a, b in zip(row[:n], x0)) == row[n] and
                        all(sum(a * b for a, b in zip(row[:n], v)) == 0 for v in basis) for row in start)
            spans = oracle.rank([v + [Fraction(0)] for v in basis], n) == n - oracle.rank(start, n) if basis else n == oracle.rank(start, n)
            expected = "wrong" if not holds else "right" if spans else "particular"
            check(c["verdict"] == expected and c["parameters"] == len(basis), "%s: replayed %s" % (name, expected))
        status_text, out_text, _ = run(system, "--check", answer)
        check(status_text == status and out_text.strip() != "", "%s: the words" % name)
    # @FILE
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "practice_answer_%d.txt" % os.getpid())
    with open(path, "w") as f:
        f.write("X[1] = 3 - 2t1\nX[2] = t1\n")
    status, out, err = run("1;2;3\n2;4;6\n", "--check", "@" + path)
    os.unlink(path)
    check(status == 0 and out.startswith("Верно"), "--check @FILE: %d %r %r" % (status, out, err))


def vectors_typed(answer, n):
    """X₀ and the basis of an answer typed as columns or by name, read here on their own;
    None for another form."""
    number = lambda t: Fraction(t.replace(",", ".").replace("−", "-"))
    text = answer.replace("₀", "0").replace("₁", "1").replace("₂", "2")
    if re.match(r"\s*[Xx]0\b", text):
        blocks = {}
        for name, body in re.findall(r"([Xxv]\d+)\s*=?\s*\(?([^Xxv]*)", text):
            blocks[int(name[1:])] = [number(t) for t in re.split(r"[\s;()]+", body) if t]
        return blocks[0], [blocks[k] for k in range(1, len(blocks))]
    rows = [re.split(r"[\s|]+", item.strip()) for item in re.split(r"[;\n]", answer) if item.strip()]
    if not rows or len(rows[0]) < 2 or "=" in answer:
        return None
    try:
        columns = [[number(r[k]) for r in rows] for k in range(len(rows[0]))]
    except (ValueError, IndexError):
        return None
    return columns[0], columns[1:]


def check_refusals():
    system = "2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n"
    cases = [
        ("R2 * 0", "равен 0"), ("R2 + 0R1", "равен 0"), ("R4 - R1", "строки R4 нет"), ("R2 - 2R2", "её саму"),
        ("R1 <-> R1", "с ней самой"), ("R2 / 0", "на 0"), ("R2 x 3", "«x»"), ("R2 -", "не закончена"),
        ("R2 ← 2R1", "нет самой строки R2"), ("R2 + R1 + R3", "больше двух строк"), ("R0 <-> R1", "строки R0 нет"),
        ("R1 <-> R2; R2 - R1 = 1 2", "введено: 2"), ("R2 - R1 = 1 2 3 q", "«q»"), ("R1 <-> R2; R9 + R1", "операция 2"),
        ("2 - R1", "нужна строка"),
    ]
    for ops, named in cases:
        status, out, err = run(system, "--apply", ops)
        check(status == 2 and out == "" and named in err and "«" in err,
              "refusal %r: exit %d, out %r, err %r" % (ops, status, out, err))


if __name__ == "__main__":
    sys.exit(main())
