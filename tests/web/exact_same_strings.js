// The exact answer in the page's module against the terminal's, string for string: for
// each system of the table, exact() against quorvatex-solve --exact (its lines, or its one
// line on standard error and its status), report() against --report's report, and steps()
// against --json --steps and --steps --latex, for each method.
//   node exact_same_strings.js MODULE QUORVATEX_SOLVE
"use strict";
const { spawnSync } = require("child_process");
const path = require("path");

const [modulePath, terminal] = process.argv.slice(2, 4);

// A decimal text ("-0,125", "1,5e-3") as [BigInt digits, power of ten].
function decimal(text) {
  let [mantissa, exponent] = text.split(/[eE]/);
  let power = exponent ? Number(exponent) : 0;
  const negative = mantissa.startsWith("-");
  if (negative) mantissa = mantissa.slice(1);
  const [whole, fraction = ""] = mantissa.split(",");
  power -= fraction.length;
  const digits = BigInt(whole + fraction || "0");
  return [negative ? -digits : digits, power];
}

// The exact sum of decimal texts, written out as a decimal with the comma.
function exactSum(texts) {
  const parts = texts.map(decimal);
  const low = Math.min(...parts.map(([, p]) => p));
  let sum = 0n;
  for (const [digits, power] of parts) sum += digits * 10n ** BigInt(power - low);
  const negative = sum < 0n;
  let body = (negative ? -sum : sum).toString();
  if (low >= 0) return (negative ? "-" : "") + body + "0".repeat(low);
  body = body.padStart(-low + 1, "0");
  return (negative ? "-" : "") + body.slice(0, low) + "," + body.slice(low);
}

// A system as rows of A with their Y, in the grid's corner; the 272 texts in the solve's
// order, and the terminal's input text.
function system(rows) {
  const fields = Array(272).fill("0");
  rows.forEach(({ a, y }, i) => {
    a.forEach((text, j) => { fields[i * 16 + j] = text; });
    fields[256 + i] = y;
  });
  const input = rows.map(({ a, y }) => [...a, ...Array(16 - a.length).fill("0"), y].join(";")).join("\n") + "\n";
  return { fields, input };
}

function hilbert(n) {
  const rows = [];
  for (let i = 0; i < n; ++i) {
    const a = [];
    for (let j = 0; j < n; ++j) a.push((1 / (i + j + 1)).toExponential(16).replace(".", ","));
    rows.push({ a, y: exactSum(a) });
  }
  return rows;
}

function seeded(seed) {
  let state = BigInt(seed);
  return () => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(state >> 33n);
  };
}

// 16 x 16 of rank 8: the last 8 equations repeat the first 8, the last one off when asked.
function rankEight(consistent) {
  const next = seeded(consistent ? 7 : 8);
  const rows = [];
  for (let i = 0; i < 8; ++i) {
    const a = Array.from({ length: 16 }, () => `${next() % 199 - 99},5`);
    rows.push({ a, y: `${next() % 199 - 99},25` });
  }
  for (let i = 0; i < 8; ++i) rows.push({ ...rows[i] });
  if (!consistent) rows[15] = { a: rows[15].a, y: rows[15].y + "1" };
  return rows;
}

const table = [];
for (let n = 4; n <= 16; ++n) table.push([`hilbert ${n}`, hilbert(n)]);
table.push(["tenths", [{ a: ["0,1", "0,2"], y: "0,5" }, { a: ["0,3", "-0,1"], y: "0,1" }]]);
table.push(["off by 1e-9", [{ a: ["1", "1"], y: "1" }, { a: ["1", "1"], y: "1,000000001" }]]);
table.push(["rank 8 of 16", rankEight(true)]);
table.push(["rank 8 of 16, no solution", rankEight(false)]);
table.push(["3 x 3 in the grid", [{ a: ["2", "-1", "0"], y: "1" }, { a: ["-1", "2", "-1"], y: "0" }, { a: ["0", "-1", "2"], y: "1" }]]);
table.push(["zero column", [{ a: ["1", "0", "2"], y: "5" }, { a: ["3", "0", "4"], y: "6" }]]);
table.push(["short and long periods", [{ a: ["3", "0"], y: "1" }, { a: ["0", "7"], y: "13" }, { a: ["0", "0", "97"], y: "1" }]]);
// The largest numbers a field takes: measured and refused, never multiplied out.
table.push(["largest fields", [{ a: ["0," + "7".repeat(30000), "1e-4999"], y: "1e300" }, { a: ["0", "1"], y: "1" }]]);
table.push(["not a number", [{ a: ["1", "abc"], y: "1" }]]);

function terminalRun(args, input) {
  const r = spawnSync(terminal, ["--decimal-separator=,", ...args], { input, encoding: "utf8", maxBuffer: 1 << 26 });
  if (r.error) throw r.error;
  return r;
}

require(path.resolve(modulePath))().then(m => {
  let failures = 0;
  const check = (name, what, web, native) => {
    if (web === native) return;
    ++failures;
    console.error(`${name}, ${what}:\n  module:   ${JSON.stringify(web).slice(0, 400)}\n  terminal: ${JSON.stringify(native).slice(0, 400)}`);
  };
  for (const [name, rows] of table) {
    const { fields, input } = system(rows);
    const exact = m.exact(fields, ",");
    const run = terminalRun(["--exact"], input);
    const web = exact.kind === "solved" ? exact.x.join("\n") + "\n" : "";
    check(name, "--exact's lines", web, run.stdout);
    const noSolution = exact.kind === "message" && exact.text.startsWith("Линейная система не имеет решения");
    const status = exact.kind === "solved" ? 0 : noSolution ? 1 : 2;
    check(name, "--exact's status", status, run.status);
    if (exact.kind !== "solved") check(name, "--exact's line", exact.text, run.stderr.trim().replace(/^[AY]\[[0-9\]\[]+: /, ""));

    const report = terminalRun(["--report"], input);
    if (report.status !== 2) {
      const text = report.stdout.includes("\n\n") && report.status === 0 ? report.stdout.slice(report.stdout.indexOf("\n\n") + 2) : report.stdout;
      check(name, "--report", m.report(fields, ","), text);
    }
  }
  // The steps: the module's against --json --steps=METHOD's `steps` and --steps --latex's body.
  for (const [name, rows] of table) {
    const { fields, input } = system(rows);
    for (const [method, ...ways] of [["gauss-jordan"], ["gauss"], ["program"], ["cramer"], ["cramer", "elimination"],
                                     ["determinant", "expansion"], ["inverse"], ["inverse", "rule", "adjugate"]]) {
      const [determinantBy = "", inverseBy = ""] = ways;
      // Expansion and the adjugate stop at order 5: the terminal refuses beyond it.
      const options = [...(determinantBy ? [`--determinant-by=${determinantBy}`] : []), ...(inverseBy ? [`--inverse-by=${inverseBy}`] : [])];
      if (options.length && terminalRun(["--json", `--steps=${method}`, ...options], input).status === 2) continue;
      const web = m.steps(fields, ",", method, "fractions", determinantBy, inverseBy);
      const run = terminalRun(["--json", `--steps=${method}`, ...options], input);
      const native = run.stdout ? JSON.stringify(JSON.parse(run.stdout).steps) : "";
      check(name, `--json --steps=${method}`, JSON.stringify(JSON.parse(web.json)), native);
      const latex = terminalRun(["--steps", "--latex", `--steps=${method}`, ...options], input).stdout;
      const body = latex.slice(latex.indexOf("\\section*{"));
      // The copied body opens with the packages it needs, the ones the document loads.
      const comment = web.latex.match(/^(% .*\n)+/);
      const packages = comment ? comment[0].split("\n").slice(1, -1).map((l) => l.slice(2)) : [];
      check(name, `${method}'s LaTeX body names its packages`, packages.length === 4 && packages.every((p) => latex.includes("\n" + p + "\n")), true);
      const cards = web.latex.slice(comment ? comment[0].length : 0);
      check(name, `--steps=${method} --latex's cards`, cards.replace(/\\\[([\s\S]*?)\\\]/g, "\\stepsmatrix{$1}"), body.slice(body.indexOf("\n") + 1, body.lastIndexOf("\\end{document}")));
      if (!web.cards.length || !web.cards.every((c) => c.startsWith("<section class=\"steps-card\">")))
        check(name, `${method}'s MathML cards`, web.cards.length, "cards");
    }
  }
  console.log(`${table.length} systems, ${failures} differences`);
  process.exit(failures ? 1 : 0);
});
