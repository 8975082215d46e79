// The page's first view, written by the build from the module itself, so that a browser
// draws the window before the module has arrived and every text and place still has its
// one home in app/:
//   - index.html, the first document, as small as the first paint allows: web/page/index.html
//     with each name in double braces replaced, by the module's pageTexts() text of that name
//     or by the build's markup (the size choice's sizes, what Button1 draws, the steps'
//     method choice from the table of methods), and each
//     {{command:NAME}} by that command's button from the module's table (pageCommands(): every
//     command the page offers, each placed once); its style, web/page/page.css with the
//     window's measures as custom properties; and the first paint's script
//     (script/first_paint.js) after the grid's table `view`: every field's name, label and
//     place at the full size, how Y and X move and which fields show at each smaller one,
//     each size's measures and the size a visit opens at, all read from the module here;
//   - page.js, what comes right after the first paint: the message boxes and text windows of
//     index.html (taken out of the first document: none is drawn before it is asked for), their
//     style (web/page/windows.css) and the page's script, the files of web/page/script/ joined
//     in the order of scriptParts (each a job of the page; state.js says which).
// The first document's style and script and the later style are allowed by their hashes in
// the page's policy, which allows no other style and no script in the page but its own files.
//
// Both scripts made smaller (shortened.js): each is one function of its
// own, so that every name in it is local. The steps' method choice comes from the answer's
// module, which holds the table of methods: the first module has no steps to offer.
//
//   node first_view.js MODULE ANSWER-MODULE PAGE-DIR SITE-DIR
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const [modulePath, answerModulePath, pageDir, siteDir] = process.argv.slice(2);
const shortened = require("./shortened.js");

// The page's script by job, in the order it runs: the first holds the shared state.
const scriptParts = ["state.js", "boxes.js", "layout.js", "edits.js", "commands.js", "steps.js", "picture.js", "practice.js", "equations.js",
                     "loading.js"];

const escaped = (text) =>
  String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;" })[c]);

// The grid's table for the first paint (script/first_paint.js reads it): each field by the
// module's layout at the full size, in the markup's order; for every smaller size how far
// Y and X move (left in pixels, and among a phone's cells) and which fields it shows; each
// size's measures and what Button1 draws there; the size a visit opens at, for each kept
// size (0: none) on a wide screen and on a phone, and the kept sizes as the page stores
// them. The script only reads it; whatever the module's layout does that this table cannot
// say stops the build here.
function gridTable(m) {
  const orders = m.systemOrders();
  const full = Math.max(...orders);
  const layout = m.layout(full);
  if (!layout.every((at) => at.shown)) throw new Error("the full size shows every field");
  const results = layout.filter((at) => at.index === null);
  if (results.some((at) => at.width !== results[0].width)) throw new Error("X's fields are of one width");
  const table = {
    ids: layout.map((at) => at.id), labels: layout.map((at) => at.label), initial: m.initialText(),
    left: layout.map((at) => at.left), top: layout.map((at) => at.top),
    labelLeft: layout.map((at) => at.labelLeft), labelTop: layout.map((at) => at.labelTop),
    row: layout.map((at) => at.row), cell: layout.map((at) => at.cell),
    result: layout.map((at) => (at.index === null ? 1 : 0)), resultWidth: results[0].width,
    moves: layout.map(() => 0), need: layout.map(() => full),
    orders: [null], openings: [[], []], keptSizes: {},
  };
  const moves = new Map();  // a field → how far it moves at each size: [left, cell]
  for (const n of orders) {
    const sized = m.layout(n);
    const shift = [];
    sized.forEach((at, i) => {
      const base = layout[i];
      if (at.id !== base.id || at.top !== base.top || at.labelTop !== base.labelTop || at.row !== base.row ||
          at.labelLeft - base.labelLeft !== at.left - base.left) {
        throw new Error(`${at.id} at size ${n}: the first paint moves a field sideways only`);
      }
      const by = [base.left - at.left, base.cell - at.cell];
      if (by[0] !== 0 || by[1] !== 0) {
        if (shift.length === 0) shift.push(...by);
        if (by[0] !== shift[0] || by[1] !== shift[1]) throw new Error(`size ${n}: the fields that move move alike`);
        moves.set(i, true);
      }
      if (at.shown && n < table.need[i]) table.need[i] = n;
    });
    const extent = m.gridExtent(n);
    table.orders[n] = {
      shift: shift[0] || 0, cellShift: shift[1] || 0, width: extent.width, height: extent.height,
      button1Width: extent.button1Width, xWidens: extent.xWidens,
      caption: [m.button1ShowsCaption(n, false), m.button1ShowsCaption(n, true)],
    };
    table.keptSizes[String(n)] = m.keptSystemOrder(String(n));
  }
  for (const i of moves.keys()) table.moves[i] = 1;
  // A size shows a field from its least size on: the table keeps that least size only.
  for (const n of orders) {
    m.layout(n).forEach((at, i) => {
      if (at.shown !== (table.need[i] <= n)) throw new Error(`${at.id}: shown at size ${n} but not at a larger one`);
    });
  }
  for (const phone of [false, true]) {
    table.openings[phone ? 1 : 0] = [0, ...orders].map((kept) => m.openingSystemOrder(kept || null, phone, 1));
  }
  return table;
}

// The window's measures for the style sheet.
function measuresRule(m) {
  const measures = m.windowMeasures();
  const px = (n) => `${n}px`;
  const root = {
    "--field-width": px(measures.fieldWidth), "--field-height": px(measures.fieldHeight),
    "--label-height": px(measures.labelHeight), "--button-height": px(measures.buttonHeight),
    "--buttons-left": px(measures.buttonsLeft),
    "--button2-width": px(measures.button2Width), "--button3-width": px(measures.button3Width),
  };
  return `:root{${Object.entries(root).map(([name, value]) => `${name}:${value}`).join(";")}}\n`;
}

function firstView(m) {
  const wideOrder = m.firstSystemOrder(false);
  return {
    sizes: m.systemOrders().map((n) => `<option value="${n}"${n === wideOrder ? " selected" : ""}>${n}</option>`).join(""),
    button1: `data-shows="${m.button1ShowsCaption(wideOrder, false) ? "caption" : "sentence"}"`,
  };
}

// The page's, the style's and the script's comments are for their readers, not for the
// browser. The script's are found by a JavaScript parser (acorn, which emscripten's own
// tools load), never by a pattern that a string could fool.
const withoutComments = {
  html: (text) => text.replace(/[ \t]*<!--[\s\S]*?-->\n?/g, ""),
  // And no blank a browser needs: none of the page's values holds a run of blanks or one
  // beside these marks.
  css: (text) => text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\s+/g, " ").replace(/\s*([{};,>])\s*/g, "$1")
    .replace(/:\s+/g, ":").trim() + "\n",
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

// The message boxes and text windows: taken out of the first document for page.js to put back
// where they stood, at the body's end.
function takeDialogs(html) {
  const dialogs = [];
  const rest = html.replace(/<dialog\b[\s\S]*?<\/dialog>\n?/g, (dialog) => {
    dialogs.push(dialog);
    return "";
  });
  return { rest, dialogs: dialogs.join("") };
}

const readPage = (name) => fs.readFileSync(path.join(pageDir, name), "utf8");
const script = (name) => withoutComments.js(readPage(path.join("script", name)));
// Each in one function of its own: its names are its own.
// A syntax newer than terser reads leaves the script whole, as the browser runs it either
// way; the build says so, since the page is then larger.
const wrapped = async (code) => {
  const whole = `"use strict";\n(() => {\n${code}})();\n`;
  try {
    return await shortened(whole);
  } catch (error) {
    console.warn(`first_view.js: a script left unshortened (${error.message})`);
    return whole;
  }
};

Promise.all([require(path.resolve(modulePath))(), require(path.resolve(answerModulePath))()]).then(async ([m, answer]) => {
  const markup = firstView(m);
  markup.style = withoutComments.css(readPage("page.css")) + measuresRule(m);
  markup.styleHash = hashSource(markup.style);
  markup.firstScript = await wrapped(`const view = ${JSON.stringify(gridTable(m))};\n${script("first_paint.js")}`);
  markup.firstScriptHash = hashSource(markup.firstScript);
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
  const windowsStyle = withoutComments.css(readPage("windows.css"));
  markup.windowsStyleHash = hashSource(windowsStyle);
  const filled = fill(readPage("index.html"), m.pageTexts(), markup, m.pageCommands());
  const { rest, dialogs } = takeDialogs(filled);
  // The windows first, with their style, then the jobs, which find them there.
  const later = `document.body.insertAdjacentHTML("beforeend", ${JSON.stringify(dialogs)});\n` +
    `const windowsStyle = document.createElement("style");\nwindowsStyle.textContent = ${JSON.stringify(windowsStyle)};\n` +
    "document.head.append(windowsStyle);\n";
  fs.mkdirSync(siteDir, { recursive: true });
  fs.writeFileSync(path.join(siteDir, "index.html"), rest);
  fs.writeFileSync(path.join(siteDir, "page.js"), await wrapped(later + scriptParts.map(script).join("")));
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
