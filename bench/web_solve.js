// One solve() call of the web module in node (the page's Button1 without the page): the
// dense random system, 272 texts in, 16 texts out, marshalling included. Beside it, in the
// same run, the native solve_command on a system of the same kind (bench_solve_click's
// BM_solve_command_dense_random). Then the exact answer: exact() (the report's 64-bit
// solve and the exact one, as the page asks for them) against solve() on the same dense
// system of 8-significant-digit decimals, and on the largest system the digit budget
// admits (272 integers of 4000 / 16 digits; bench_solver has the native rows of both), and
// the Gauss–Jordan steps in fractions of the 8-digit system (steps(), all its forms in one call),
// and beside them Cramer's rule by elimination and the inverse by Gauss–Jordan; then, as the
// steps dialog asks, the steps made (new Steps) and their first 64 KB of cards written.
// Run by hand, never by the tests:
//   node bench/web_solve.js build/web/quorvatex-file.js [build/default/bench/bench_solve_click]
//                           [build/web/quorvatex-answer-file.js (beside the first)]
"use strict";
const path = require("path");
const { spawnSync } = require("child_process");

const [modulePath, nativeBench, answerPath] = process.argv.slice(2);
// exact() and steps() are the answer's module's (the page's second).
const answerModule = answerPath || path.join(path.dirname(modulePath), "quorvatex-answer-file.js");
const rounds = 15;
const callsPerRound = 2000;

// Every field set, with a dominant diagonal so that the system has one solution; six
// decimals and the comma, as bench_solve_click draws its own.
function denseRandom() {
  let state = 16n;
  const next = () => {  // a 64-bit linear congruential generator, top 53 bits
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(state >> 11n) / 2 ** 53;
  };
  const fields = [];
  for (let i = 0; i < 272; ++i) {
    let v = next() * 2000 - 1000;
    if (i < 256 && Math.floor(i / 16) === i % 16) v += v < 0 ? -20000 : 20000;
    fields.push(v.toFixed(6).replace(".", ","));
  }
  return fields;
}

const median = values => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Random digits from a seeded generator, as bench_solver draws its own.
function digitSource(seed) {
  let state = BigInt(seed);
  return () => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(state >> 33n) % 10;
  };
}

function eightDigitSystem() {
  const digit = digitSource(8);
  const fields = [];
  for (let i = 0; i < 272; ++i) {
    let text = (digit() % 2 ? "-" : "") + String(1 + digit() % 9);
    for (let k = 1; k < 8; ++k) text += (k === 4 ? "," : "") + String(digit());
    fields.push(text);
  }
  return fields;
}

function largestAdmittedSystem() {
  const digit = digitSource(16);
  const fields = [];
  for (let i = 0; i < 272; ++i) {
    let text = String(1 + digit() % 9);
    while (text.length < 4000 / 16) text += String(digit());
    fields.push(text);
  }
  return fields;
}

// Median milliseconds of one call over `rounds` rounds of `calls` calls, after a warm-up.
function timeCalls(call, rounds, calls) {
  for (let i = 0; i < calls; ++i) call();
  const perCall = [];
  for (let r = 0; r < rounds; ++r) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) call();
    perCall.push(Number(process.hrtime.bigint() - start) / calls / 1e6);
  }
  return median(perCall);
}

Promise.all([modulePath, answerModule].map((file) => require(path.resolve(file))()))
  .then(([first, answer]) => Object.assign({}, first, { exact: answer.exact, steps: answer.steps, Steps: answer.Steps })).then(m => {
  const fields = denseRandom();
  const outcome = m.solve(fields, ",");
  if (outcome.kind !== "solved") throw new Error(`the dense system gives ${JSON.stringify(outcome)}`);
  for (let i = 0; i < 2000; ++i) m.solve(fields, ",");  // warm-up: the engine's tiers
  const perCall = [];
  for (let r = 0; r < rounds; ++r) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < callsPerRound; ++i) m.solve(fields, ",");
    perCall.push(Number(process.hrtime.bigint() - start) / callsPerRound / 1000);
  }
  console.log(`wasm solve() in node, dense system: median ${median(perCall).toFixed(1)} µs per call ` +
              `(${rounds} rounds of ${callsPerRound}; min ${Math.min(...perCall).toFixed(1)}, max ${Math.max(...perCall).toFixed(1)})`);

  const eight = eightDigitSystem();
  if (m.exact(eight, ",").kind !== "solved") throw new Error("the 8-digit system has no exact X");
  console.log(`8-significant-digit dense system: exact() median ${timeCalls(() => m.exact(eight, ","), 15, 20).toFixed(2)} ms, ` +
              `solve() ${timeCalls(() => m.solve(eight, ","), 15, 200).toFixed(3)} ms`);
  const gaussJordan = timeCalls(() => m.steps(eight, ",", "gauss-jordan", "fractions", "", ""), 7, 3);
  console.log(`8-significant-digit dense system: steps() Gauss–Jordan in fractions median ${gaussJordan.toFixed(1)} ms`);
  // Cramer's rule by elimination and the inverse by Gauss–Jordan on [A | E], beside it.
  for (const [method, determinantBy, inverseBy] of [["cramer", "elimination", ""], ["inverse", "rule", "gauss-jordan"]]) {
    const took = timeCalls(() => m.steps(eight, ",", method, "fractions", determinantBy, inverseBy), 5, 1);
    console.log(`8-significant-digit dense system: steps() ${method} median ${took.toFixed(1)} ms, ` +
                `${(took / gaussJordan).toFixed(1)} x the Gauss–Jordan steps`);
  }
  for (const [method, determinantBy, inverseBy] of [["gauss-jordan", "", ""], ["cramer", "elimination", ""], ["inverse", "rule", "gauss-jordan"]]) {
    const took = timeCalls(() => {
      const steps = new m.Steps(eight, ",", method, "fractions", determinantBy, inverseBy, false, []);
      steps.cards(64 * 1024);
      steps.delete();
    }, 7, 1);
    console.log(`8-significant-digit dense system: new Steps() ${method} and its first cards median ${took.toFixed(1)} ms`);
  }
  const largest = largestAdmittedSystem();
  if (m.exact(largest, ",").kind !== "solved") throw new Error("the largest admitted system has no exact X");
  console.log(`largest admitted system: exact() median ${timeCalls(() => m.exact(largest, ","), 5, 1).toFixed(0)} ms, ` +
              `solve() ${timeCalls(() => m.solve(largest, ","), 5, 20).toFixed(3)} ms`);

  if (!nativeBench) return;
  const run = spawnSync(nativeBench, ["--benchmark_filter=BM_solve_command_dense_random$", "--benchmark_repetitions=15",
                                      "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                        { encoding: "utf8", env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  if (run.status !== 0) throw new Error(`${nativeBench}: ${run.stderr}`);
  const nativeMedian = JSON.parse(run.stdout).benchmarks.find(b => b.aggregate_name === "median");
  const nativeMicro = nativeMedian.real_time / (nativeMedian.time_unit === "ns" ? 1000 : 1);
  console.log(`native solve_command (x87), dense system: median ${nativeMicro.toFixed(1)} µs; ` +
              `wasm / native ${(median(perCall) / nativeMicro).toFixed(2)}`);
});
