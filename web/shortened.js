// A script made smaller by Debian's terser (node-terser): its local names shortened and its
// code compressed (constant conditions folded, dead code dropped, statements joined), with
// its outside untouched: what it offers (a module's factory, its own properties, a page's
// calls) keeps its names, no top-level name is dropped or renamed, and no rewrite that
// assumes more than the language promises ("unsafe" ones) is made. A promise of the text.
// The build's tools share it (module_forms.js, first_view.js).
"use strict";
const terser = require("terser");

module.exports = async (text) => {
  const { code } = await terser.minify(text, {
    ecma: 2020,
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false },
  });
  return code + "\n";
};
