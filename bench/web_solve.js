// One solve() call of the web module in node (the page's Button1 without the page): the
// dense random system, 272 texts in, 16 texts out, marshalling included. Beside it, in the
// same run, the native solve_command on a system of the same kind (bench_solve_click's
// BM_solve_command_dense_random). Run by hand, never by the tests:
//   node bench/web_solve.js build/web/quorvatex.js [build/default/bench/bench_solve_click]
"use strict";
const path = require("path");
const { spawnSync } = require("child_process");

const [modulePath, nativeBench] = process.argv.slice(2);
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

require(path.resolve(modulePath))().then(m => {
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
