// The first paint. The page's markup is the window's frame and its buttons; this script,
// written into the page right after them (web/first_view.js puts the grid's table `view`
// before it, from the module: the fields' names, labels and places, the sizes and what each
// shows), makes the fields this screen shows at the size the page opens at, with the kept
// texts, before the browser draws anything, so that a returning visitor's kept size is the
// one drawn first; the rest of the grid right after the first paint, from the same table,
// each field at its place in the markup's order, so that nothing drawn moves and Tab only
// ever meets fields that are there. Then it asks for the page's script (page.js), which asks
// for the module and takes over from what this one leaves (`quorvatexFirstView`): typing
// stays in its fields, a paste, a drop or a click given meanwhile waits for it there.

const byId = (id) => document.getElementById(id);
// The browser's storage may be off or full; the page then works without it.
const storage = {
  get(key) {
    try { return window.localStorage.getItem(key); } catch { return null; }
  },
  set(key, value) {
    try { window.localStorage.setItem(key, value); } catch { /* not kept: nothing to do */ }
  },
};
// The typed work, the separator, the size and why the smaller sizes are not offered (the
// module's sentence, kept with the work so that the line under the choice is drawn at once).
const keys = { fields: "quorvatex.fields", separator: "quorvatex.separator", size: "quorvatex.size",
               sizeNote: "quorvatex.size-note", fractions: "quorvatex.fractions" };

const app = byId("app");
const grid = byId("grid");
const sheet = byId("sheet");
const button1 = byId("Button1");
const count = view.ids.length;

// A phone's on-screen keyboard covers the lower part of the page without making it
// smaller (what every engine does by default): the page keeps to the part still seen, so
// that the grid scrolls above the keyboard and the focused field stays in sight; from the
// first paint on, so that the page's height is the same before and after the takeover. In the
// page's own pixels: a pinch-zoom leaves the page as it is.
if (window.visualViewport) {
  const seen = window.visualViewport;
  const follow = () => {
    const height = Math.min(window.innerHeight, Math.round(seen.height * seen.scale));
    document.documentElement.style.setProperty("--seen-height", `${height}px`);
  };
  seen.addEventListener("resize", follow);
  follow();
}

// The typed work as it was left; a kept work of another shape is no work.
const keptTexts = (() => {
  try {
    const texts = JSON.parse(storage.get(keys.fields));
    if (Array.isArray(texts) && texts.length === count && texts.every((t) => typeof t === "string")) return texts;
  } catch { /* unreadable: start afresh */ }
  return null;
})();
byId("separator").value = storage.get(keys.separator) === "." ? "." : ",";
byId("fractions").setAttribute("aria-pressed", String(storage.get(keys.fractions) === "true"));

// The style sheet decides where the phone's layout begins.
const kind = getComputedStyle(app).getPropertyValue("--layout").trim();
const phone = kind === "phone";
// The size kept with the typed work (the module's reading of it, as the build wrote it),
// else the first; the module checks it against the fields once it is there.
const keptSize = storage.get(keys.size);
const kept = keptTexts && Object.hasOwn(view.keptSizes, keptSize) ? view.keptSizes[keptSize] : 0;
const order = view.openings[phone ? 1 : 0][kept];
const sized = view.orders[order];

// A field's place at that size: the window's pixels, and its cell among the shown columns
// on a phone (the style sheet chooses); Y and X stand beside A's last shown column.
const shown = (i) => view.need[i] <= order;
function placed(i) {
  const shift = view.moves[i] ? sized.shift : 0;
  return {
    left: view.left[i] - shift, top: view.top[i], labelLeft: view.labelLeft[i] - shift, labelTop: view.labelTop[i],
    row: view.row[i], cell: view.cell[i] - (view.moves[i] ? sized.cellShift : 0),
  };
}
// What the screen shows: on a wide screen the fields that start within it (the grid is
// below the buttons, so this is some rows more than drawn); on a phone every shown field,
// whose columns share the screen and widen by their labels.
const onScreen = (i) => {
  if (phone) return true;
  const at = placed(i);
  return at.left < window.innerWidth && at.top < window.innerHeight;
};

const made = new Array(count).fill(null);
function make(i) {
  const id = view.ids[i];
  const at = placed(i);
  const label = document.createElement("label");
  label.id = `l${id}`;
  label.htmlFor = id;
  label.textContent = view.labels[i];
  const input = document.createElement("input");
  input.id = id;
  if (view.result[i]) input.className = "result";
  input.defaultValue = view.initial;
  if (keptTexts) input.value = keptTexts[i];
  for (const [element, left, top] of [[label, at.labelLeft, at.labelTop], [input, at.left, at.top]]) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    element.style.setProperty("--row", String(at.row));
    element.style.setProperty("--cell", String(at.cell));
    element.hidden = !shown(i);
  }
  made[i] = [label, input];
  return made[i];
}

// X readable whole: below the window's own size and on a phone its column is as wide as its
// longest text, measured in the fields' own font (the page's script measures it again after
// every change: layout.js).
const measure = document.createElement("canvas").getContext("2d");
function resultsLook(result) {
  const style = getComputedStyle(result);
  return {
    font: `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`,
    // The frame as the engine draws it: besides the borders, Firefox keeps a few pixels of a
    // field's width from its text.
    frame: result.offsetWidth - result.clientWidth + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight),
  };
}
// The sheet's measures for the X texts shown (extent: the module's gridExtent of the size).
function fitResults(look, texts, extent) {
  measure.font = look.font;
  const widest = Math.max(0, ...texts.map((text) => measure.measureText(text).width));
  // A pixel to spare: a caret at the text's end shifts nothing.
  const width = Math.ceil(widest + look.frame) + 1;
  sheet.style.setProperty("--x-width", `${width}px`);
  const wider = extent.xWidens ? Math.max(0, width - view.resultWidth) : 0;
  sheet.style.setProperty("--grid-width", `${extent.width + wider}px`);
  app.classList.toggle("x-widens", extent.xWidens);
}

const firstPaint = document.createDocumentFragment();
for (let i = 0; i < count; i++) {
  if (shown(i) && onScreen(i)) firstPaint.append(...make(i));
}
grid.append(firstPaint);
sheet.style.setProperty("--grid-height", `${sized.height}px`);
sheet.style.setProperty("--grid-width", `${sized.width}px`);
sheet.style.setProperty("--button1-width", `${sized.button1Width}px`);
sheet.style.setProperty("--order", String(order));
app.classList.toggle("x-widens", sized.xWidens);
const caption = sized.caption[phone ? 1 : 0];
button1.dataset.shows = caption ? "caption" : "sentence";
if (!caption) button1.setAttribute("aria-label", button1.dataset.sentence);
byId("size").value = String(order);
const sizeNote = keptTexts ? storage.get(keys.sizeNote) : null;
if (sizeNote) {
  byId("size-note").textContent = sizeNote;
  byId("size-note").hidden = false;
}
// Kept X texts may be wider than a field: measured before the first paint, so that X does not
// widen after it. The untouched "0,0" never is.
const keptResults = keptTexts ? made.filter((m, i) => m && view.result[i] && !m[1].hidden).map((m) => m[1]) : [];
if (keptResults.some((input) => input.value !== view.initial)) {
  fitResults(resultsLook(keptResults[0]), keptResults.map((input) => input.value), sized);
}
made[0][1].focus();

// Until the page's script has taken over: what it would otherwise miss. Typing stays in its
// fields; a paste into A or Y is the module's (a block fills many fields), so it waits, as a
// drop does; a click on a command waits too. Chromium gives Ctrl+Shift+V's paste twice: the
// second of one key press is dropped.
const early = [];
let typed = false;
let systemPasteKey = "";
const listeners = {
  input(event) {
    if (grid.contains(event.target)) typed = true;
  },
  keydown(event) {
    if (!event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey || event.code !== "KeyV") return;
    systemPasteKey = "armed";
    setTimeout(() => { systemPasteKey = ""; });
  },
  paste(event) {
    const input = event.target;
    if (!grid.contains(input) || input.localName !== "input" || !event.clipboardData) return;
    if (systemPasteKey === "used") {
      event.preventDefault();
      return;
    }
    const system = systemPasteKey === "armed";
    if (!system && input.classList.contains("result")) return;  // X: the field's own paste
    if (system) systemPasteKey = "used";
    event.preventDefault();
    early.push({ kind: system ? "system-paste" : "paste", input, text: event.clipboardData.getData("text/plain"),
                 selection: [input.selectionStart, input.selectionEnd] });
  },
  dragover: (event) => event.preventDefault(),
  dragenter: (event) => event.preventDefault(),
  drop(event) {
    const data = event.dataTransfer;
    if (!data) return;
    event.preventDefault();
    if (data.types.includes("Files")) {
      if (data.files.length === 1) early.push({ kind: "drop", file: data.files[0] });
    } else if (data.types.includes("text/plain")) {
      early.push({ kind: "drop", text: data.getData("text/plain") });
    }
  },
  click(event) {
    const button = event.target.closest && event.target.closest("button");
    if (button && button.id && button.id !== "Button2" && app.contains(button)) early.push({ kind: "click", button });
  },
};
for (const [name, listener] of Object.entries(listeners)) document.addEventListener(name, listener, true);

// The rest of the grid, in the markup's order around what is drawn: a field made later
// stands before the next one made already, so that Tab's order is the markup's throughout.
function completeGrid() {
  let next = null;
  for (let i = count - 1; i >= 0; i--) {
    if (made[i]) {
      next = made[i][0];
      continue;
    }
    const [label, input] = make(i);
    grid.insertBefore(label, next);
    grid.insertBefore(input, label.nextSibling);
    next = label;
  }
}

// What the page's script takes over from here: the elements made, the size drawn, and what
// was done before it came, once; from then on its own listeners answer.
window.quorvatexFirstView = {
  view, storage, keys, keptTexts, order, resultsLook, fitResults,
  takeOver() {
    for (const [name, listener] of Object.entries(listeners)) document.removeEventListener(name, listener, true);
    delete window.quorvatexFirstView;
    return { typed, early: early.splice(0) };
  },
};

// The page's script is asked for once the window has been drawn, in a task of its own, so
// that nothing it brings delays the window's first paint or the load: after the first paint
// with content where the browser tells (a request begun before it counts towards it in a
// browser's own measure of the page), else the frame after the load; a hidden page, which
// draws no frame, asks a little later, and a page that never says it painted, later still.
// The rest of the grid is made in that task, after the request: the script runs in a later
// one, with the grid whole.
function loadPage() {
  const script = document.createElement("script");
  script.src = "page.js";
  script.addEventListener("error", () => {
    document.documentElement.dataset.state = "failed";
    console.error(new Error(`${script.src} did not load`));
  });
  document.head.append(script);
  completeGrid();
}
let asked = false;
const askOnce = () => {
  if (!asked) loadPage();
  asked = true;
};
const afterPaint = () => setTimeout(askOnce);
const afterLoad = () => {
  const hidden = document.visibilityState === "hidden";
  const types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
  if (hidden || !types || !types.includes("paint")) {
    requestAnimationFrame(afterPaint);
    setTimeout(askOnce, 200);
    return;
  }
  setTimeout(askOnce, 1000);
  const painted = () => performance.getEntriesByName("first-contentful-paint").length > 0;
  if (painted()) return afterPaint();
  const watch = new PerformanceObserver(() => {
    if (!painted()) return;
    watch.disconnect();
    afterPaint();
  });
  watch.observe({ type: "paint" });
};
if (document.readyState === "complete") afterLoad();
else window.addEventListener("load", afterLoad, { once: true });
