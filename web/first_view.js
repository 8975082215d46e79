// The page's first view, written by the build from the module itself, so that a browser
// draws the window before the module has arrived and every text and place still has its
// one home in app/:
//   - index.html: web/page/index.html with each name in double braces replaced, by the
//     module's pageTexts() text of that name or by the first view's markup (the fields and
//     labels, the size choice's sizes, the first sizes, what Button1 draws, the steps'
//     method choice from the table of methods), and each
//     {{command:NAME}} by that command's button from the module's table (pageCommands(): every
//     command the page offers, each placed once);
//   - its style: web/page/page.css, then the window's measures as custom properties and
//     every field's place at the first size; and its script, the files of web/page/script/
//     joined in the order of scriptParts (each a job of the page; state.js says which): both
//     written into the page (nothing else is asked for before the first paint) and allowed
//     by their hashes in the page's policy, which allows no other style and no other script
//     in it.
// The first size is the window's on a wide screen and a smaller one on a phone (the
// module's firstSystemOrder): the places are the wide screen's, the cells of the phone's
// grid its own, and the fields beyond the phone's size are hidden (a wide screen's style
// shows them until the module has taken over).
//
// The steps' method choice comes from the answer's module, which holds the table of methods:
// the first module has no steps to offer.
//
//   node first_view.js MODULE ANSWER-MODULE PAGE-DIR SITE-DIR
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const [modulePath, answerModulePath, pageDir, siteDir] = process.argv.slice(2);

// The page's script by job, in the order it runs: the first holds the shared state.
const scriptParts = ["state.js", "boxes.js", "layout.js", "edits.js", "commands.js", "steps.js", "picture.js", "practice.js", "equations.js",
                     "loading.js"];

const escaped = (text) =>
  String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;" })[c]);

// Each field's and label's place on a wide screen, and its cell on a phone where the phone
// shows it (layout.js's placeField sets the same properties when the size changes): a rule for
// each value, naming every field or label that has it, since most share theirs with a row
// or a column.
function placeRules(places) {
  const byValue = new Map();
  for (const [selector, properties] of places) {
    for (const [property, value] of Object.entries(properties)) {
      const declaration = `${property}:${value}`;
      if (!byValue.has(declaration)) byValue.set(declaration, []);
      byValue.get(declaration).push(selector);
    }
  }
  return [...byValue].map(([declaration, selectors]) => `${selectors.join(",")}{${declaration}}`);
}

function firstView(m) {
  const wide = m.layout(m.firstSystemOrder(false));
  const phoneOrder = m.firstSystemOrder(true);
  const phone = m.layout(phoneOrder);
  const initial = escaped(m.initialText());
  const grid = [];
  const places = [];
  if (!wide.every((at) => at.shown)) throw new Error("a wide screen's first view is the window's whole grid");
  wide.forEach((at, i) => {
    // Hidden: beyond the phone's first size (the wide screen's style shows it until the
    // module takes over).
    const marks = phone[i].shown ? "" : " hidden";
    // A label goes by its field's id with an "l" before it: a rule by id is the one a browser
    // finds at once among hundreds.
    grid.push(`<label id=l${at.id} for=${at.id}${marks}>${escaped(at.label)}</label>` +
              `<input id=${at.id}${at.index === null ? " class=result" : ""} value="${initial}"${marks}>`);
    const cell = phone[i].shown ? { "--row": phone[i].row, "--cell": phone[i].cell } : {};
    places.push([`#${at.id}`, { left: `${at.left}px`, top: `${at.top}px`, ...cell }],
                [`#l${at.id}`, { left: `${at.labelLeft}px`, top: `${at.labelTop}px`, ...cell }]);
  });
  const rules = placeRules(places);
  const wideOrder = m.firstSystemOrder(false);
  const extent = m.gridExtent(wideOrder);
  const measures = m.windowMeasures();
  const px = (n) => `${n}px`;
  const root = {
    "--field-width": px(measures.fieldWidth), "--field-height": px(measures.fieldHeight),
    "--label-height": px(measures.labelHeight), "--button-height": px(measures.buttonHeight),
    "--buttons-left": px(measures.buttonsLeft),
    "--button2-width": px(measures.button2Width), "--button3-width": px(measures.button3Width),
    "--grid-width": px(extent.width), "--grid-height": px(extent.height),
    "--button1-width": px(extent.button1Width), "--order": String(phoneOrder),
  };
  const css = [
    `:root{${Object.entries(root).map(([name, value]) => `${name}:${value}`).join(";")}}`,
    ...rules,
  ].join("\n") + "\n";
  const markup = {
    grid: grid.join("\n"),
    sizes: m.systemOrders().map((n) => `<option value="${n}"${n === wideOrder ? " selected" : ""}>${n}</option>`).join(""),
    // The first sizes, for the script to open at before the module arrives.
    firstView: `data-first-order="${wideOrder}" data-phone-first-order="${phoneOrder}"`,
    button1: `data-shows="${m.button1ShowsCaption(wideOrder, false) ? "caption" : "sentence"}"`,
  };
  return { css, markup };
}

// The page's, the style's and the script's comments are for their readers, not for the
// browser. The script's are found by a JavaScript parser (acorn, which emscripten's own
// tools load), never by a pattern that a string could fool.
const withoutComments = {
  html: (text) => text.replace(/[ \t]*<!--[\s\S]*?-->\n?/g, ""),
  css: (text) => text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\n\s*\n/g, "\n"),
  js(text) {
    const comments = [];
    require("acorn").parse(text, { ecmaVersion: "latest", onComment: comments });
    let code = "";
    let at = 0;
    for (const comment of comments) {
      code += text.slice(at, comment.start);
      at = comment.end;
    }
    return (code + text.slice(at)).replace(/^[ \t]*\n/gm, "");
  },
};
const hashSource = (text) => `'sha256-${crypto.createHash("sha256").update(text).digest("base64")}'`;

// A command's button, from the module's table (pageCommands): its name as its id, its
// caption, its keys as a menu shows them (title) and as assistive technology names them.
// The block undo's starts disabled: there is nothing to undo yet.
function commandButton(command) {
  const keys = command.keys ? ` title="${escaped(command.keys)}" aria-keyshortcuts="${escaped(command.ariaKeys)}"` : "";
  const disabled = command.name === "undo" ? " disabled" : "";
  // A choice that stays on is a toggle button; the script presses it as the page kept it.
  const pressed = command.name === "fractions" ? ' aria-pressed="false"' : "";
  return `<button type="button" id="${command.name}"${keys}${disabled}${pressed}>${escaped(command.caption)}</button>`;
}

function fill(template, texts, markup, commands) {
  const placed = new Set();
  const html = withoutComments.html(template).replace(/\{\{command:([\w-]+)\}\}/g, (_, name) => {
    const command = commands.find((c) => c.name === name);
    if (!command) throw new Error(`index.html: the page offers no command named ${name}`);
    if (placed.has(name)) throw new Error(`index.html: ${name} placed twice`);
    placed.add(name);
    return commandButton(command);
  });
  const unplaced = commands.filter((c) => !placed.has(c.name)).map((c) => c.name);
  if (unplaced.length) throw new Error(`index.html: no place for the commands ${unplaced.join(", ")}`);
  return html.replace(/\{\{(\w+)\}\}/g, (_, name) => {
    if (name in markup) return markup[name];
    if (name in texts) return escaped(texts[name]);
    throw new Error(`index.html: the module has no text named ${name}`);
  });
}

Promise.all([require(path.resolve(modulePath))(), require(path.resolve(answerModulePath))()]).then(([m, answer]) => {
  const { css, markup } = firstView(m);
  markup.style = withoutComments.css(fs.readFileSync(path.join(pageDir, "page.css"), "utf8")) + css;
  markup.styleHash = hashSource(markup.style);
  // The jobs in one function of their own: their names are the page's alone.
  const parts = scriptParts.map((name) => withoutComments.js(fs.readFileSync(path.join(pageDir, "script", name), "utf8")));
  markup.script = `"use strict";\n(() => {\n${parts.join("")}})();\n`;
  markup.scriptHash = hashSource(markup.script);
  // The steps' method choice, from the table of methods.
  markup.stepsMethodOptions = answer.stepsMethods().map((method) =>
    `<option value="${escaped(method.name)}" data-ways="${escaped(method.ways)}">${escaped(method.caption)}</option>`).join("");
  // The choices beside the methods that take them, from their tables.
  const ways = answer.stepsWays();
  const options = (list) => list.map((way) => `<option value="${escaped(way.name)}">${escaped(way.caption)}</option>`).join("");
  markup.stepsDeterminantOptions = options(ways.determinant);
  markup.stepsInverseOptions = options(ways.inverse);
  markup.practiceMethodOptions = answer.practiceMethods().map((method) =>
    `<option value="${escaped(method.name)}">${escaped(method.caption)}</option>`).join("");
  const html = fill(fs.readFileSync(path.join(pageDir, "index.html"), "utf8"), m.pageTexts(), markup, m.pageCommands());
  fs.mkdirSync(siteDir, { recursive: true });
  fs.writeFileSync(path.join(siteDir, "index.html"), html);
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
