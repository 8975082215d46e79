// A script with its local names shortened, by emscripten's own copy of terser (which its
// tools use to print JavaScript: no download): only local names change, so that what it
// offers outside (a module's factory, its own properties, a page's calls) keeps its names.
// The build's tools share it (module_forms.js, first_view.js).
"use strict";
const path = require("path");
const acorn = require("acorn");

module.exports = (terserPath) => {
  const terser = require(path.resolve(terserPath));
  return (text) => {
    const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(text, { ecmaVersion: "latest" }));
    tree.figure_out_scope({});
    tree.compute_char_frequency({});
    tree.mangle_names({});
    return tree.print_to_string({ beautify: false }) + "\n";
  };
};
