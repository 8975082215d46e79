// A module as the page's site carries it, from emscripten's loader NAME.js and its NAME.wasm:
//   - NAME.js, the loader made smaller (shortened.js), and NAME.wasm (WASM, the build's)
//     beside it: what a page served over http takes, the WebAssembly compiled by the
//     browser as it streams in;
//   - NAME-file.js, the same loader carrying the same WebAssembly inside it (base64), given
//     to the loader as its bytes: what a page opened from disk takes, where a page may fetch
//     none of its own files, and what node's tests load (the very bits the site serves).
//
//   node module_forms.js LOADER WASM OUT-DIR
"use strict";
const fs = require("fs");
const path = require("path");

const [loaderPath, wasmPath, outDir] = process.argv.slice(2);
const shortened = require("./shortened.js");

const name = path.basename(loaderPath, ".js");
const exported = /^var (\w+) *=/m.exec(fs.readFileSync(loaderPath, "utf8"));
if (!exported) throw new Error(`${loaderPath}: no factory`);
const factory = exported[1];

shortened(fs.readFileSync(loaderPath, "utf8")).then((loader) => {
  const wasm = fs.readFileSync(wasmPath);
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, `${name}.js`), loader);
  if (path.resolve(wasmPath) !== path.resolve(outDir, `${name}.wasm`)) fs.writeFileSync(path.join(outDir, `${name}.wasm`), wasm);
  // The bytes decoded only when the module is made, and handed to it: it then fetches nothing.
  const carried = `${factory}=((create,text)=>(options={})=>create(Object.assign({wasmBinary:` +
    `Uint8Array.from(atob(text),(c)=>c.charCodeAt(0))},options)))(${factory},"${wasm.toString("base64")}");\n` +
    `if(typeof module==="object"&&module.exports)module.exports=${factory};\n`;
  fs.writeFileSync(path.join(outDir, `${name}-file.js`), loader + carried);
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
