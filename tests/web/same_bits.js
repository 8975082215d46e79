// Same bits: the web module's solve() and reader against the native x87 build, byte for
// byte. The native program (same_bits_native) draws the systems: every solve_command fuzz
// input, then seeded random ones; it solves them all in one process, and this script
// solves the same with the module. The reader's corpus is read by both too.
//   node same_bits.js MODULE NATIVE SOLVE_CORPUS READER_CORPUS [SEED] [COUNT]
"use strict";
const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const [modulePath, native, solveCorpus, readerCorpus] = process.argv.slice(2, 6);
const seed = process.argv[6] || "20261215";
const count = process.argv[7] || "10000";
const US = "\x1f";

function run(args, input) {
  const r = spawnSync(native, args, { input, maxBuffer: 1 << 30, encoding: "utf8" });
  if (r.error || r.status !== 0) {
    console.error(`${native} ${args.join(" ")} failed: ${r.error || r.stderr}`);
    process.exit(1);
  }
  if (r.stderr) process.stderr.write(r.stderr);
  return r.stdout;
}

function outcomeLine(label, outcome) {
  if (outcome.kind === "solved") return [label, "solved", ...outcome.x].join(US);
  return [label, outcome.kind, outcome.text].join(US);
}

// Lines that differ, by label, at most a few shown.
function compare(what, web, nativeLines) {
  let differ = 0;
  if (web.length !== nativeLines.length) {
    console.error(`${what}: ${web.length} outcomes in the module, ${nativeLines.length} native`);
    return 1;
  }
  for (let i = 0; i < web.length; ++i) {
    if (web[i] === nativeLines[i]) continue;
    if (++differ <= 5) console.error(`${what} differs:\n  wasm:   ${JSON.stringify(web[i])}\n  native: ${JSON.stringify(nativeLines[i])}`);
  }
  return differ;
}

function tally(lines) {
  const kinds = {};
  for (const line of lines) { const k = line.split(US)[1]; kinds[k] = (kinds[k] || 0) + 1; }
  return Object.entries(kinds).map(([k, n]) => `${n} ${k}`).join(", ");
}

require(path.resolve(modulePath))().then(m => {
  let failures = 0;

  // The systems.
  const records = run(["systems", seed, count, solveCorpus]).split("\n").filter(l => l);
  const web = records.map(record => {
    const parts = record.split(US);
    const [label, separator] = parts;
    const fields = parts.slice(2, 2 + 272);
    return outcomeLine(label, m.solve(fields, separator));
  });
  const nativeLines = run(["solve"], records.join("\n") + "\n").split("\n").filter(l => l);
  failures += compare("solve", web, nativeLines);
  console.log(`solve: ${records.length} systems compared (${tally(nativeLines)})`);

  // The reader's corpus, each file handed over in chunks as a page reads a dropped file,
  // and the system it gives solved with ",".
  const files = fs.readdirSync(readerCorpus).sort().map(f => path.join(readerCorpus, f));
  const read = [];
  for (const file of files) {
    const label = path.basename(file);
    const bytes = fs.readFileSync(file);
    const reader = new m.SystemReader(label);
    for (let at = 0; reader.wantsMore() && at < bytes.length; at += 4096)
      reader.append(new Uint8Array(bytes.buffer, bytes.byteOffset + at, Math.min(4096, bytes.length - at)));
    const result = reader.finish();
    reader.delete();
    if (result.kind === "system") {
      read.push([label, "system", ...result.fields].join(US));
      read.push(outcomeLine(label, m.solve(result.fields, ",")));
    } else {
      read.push([label, result.kind, result.text].join(US));
    }
  }
  const nativeRead = run(["read", ...files]).split("\n").filter(l => l);
  failures += compare("reader", read, nativeRead);
  console.log(`reader: ${files.length} files compared`);

  if (failures) {
    console.error(`${failures} outcomes differ`);
    process.exit(1);
  }
});
