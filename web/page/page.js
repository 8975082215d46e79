// The main window in a browser. The build wrote the window into the page from the module
// (its texts, and its places at the size a first visit shows), so that it is drawn before
// the module arrives; this script then loads the module, which takes over: every text it
// shows later and every rule that decides one (the solve, a paste's block, a dropped system,
// the size shown, what Button1 draws) are the module's. The script only moves texts between
// the fields and the module, and keeps the typed work. Fields take typing at once; a
// command given before the module is ready waits for it and is carried out then.
"use strict";

(() => {
  const storageKey = "quorvatex.fields";
  const separatorKey = "quorvatex.separator";
  const sizeKey = "quorvatex.size";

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

  const app = byId("app");
  const grid = byId("grid");
  const inputs = [...grid.querySelectorAll("input")];  // the markup's: A, Y and X in tab order
  const separator = byId("separator");
  const sizeChoice = byId("size");
  const button1 = byId("Button1");
  const undoButton = byId("undo");
  const box = byId("box");
  const picker = byId("open-system-file");

  // The style sheet decides where the phone's layout begins; the script asks it.
  const layoutKind = () => getComputedStyle(app).getPropertyValue("--layout").trim();
  const onPhone = () => layoutKind() === "phone";

  let m = null;  // the module, once it has arrived
  let ready = false;  // once it has taken over
  const waiting = [];  // commands given before that, in order
  function whenReady(command) {
    if (ready) command();
    else waiting.push(command);
  }

  // ------------------------------------------------------------ at once, without the module

  // Asked first, while the style is the one the first paint computed.
  const firstOrder = onPhone() ? app.dataset.phoneFirstOrder : app.dataset.firstOrder;
  // A field's keyboard, set when it is touched or focused, before its keyboard opens (288
  // fields changed at the start would each be styled again). No inputmode: a phone's
  // numeric keyboards each lack the minus sign, the comma or the "E" of an exponent
  // somewhere; only the text keyboard offers them all. Enter says "next" and moves on.
  const prepareKeyboard = (event) => {
    const input = event.target;
    if (input.localName !== "input" || input.enterKeyHint === "next") return;
    input.autocomplete = "off";
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("autocorrect", "off");
    input.enterKeyHint = "next";
  };
  grid.addEventListener("pointerdown", prepareKeyboard);
  grid.addEventListener("focusin", prepareKeyboard);
  separator.value = storage.get(separatorKey) === "." ? "." : ",";
  // The typed work as it was left comes back into the fields at once; a kept work of another
  // shape is no work.
  const keptTexts = (() => {
    try {
      const texts = JSON.parse(storage.get(storageKey));
      if (Array.isArray(texts) && texts.length === inputs.length && texts.every((t) => typeof t === "string"))
        return texts;
    } catch { /* unreadable: start afresh */ }
    return null;
  })();
  if (keptTexts) inputs.forEach((input, i) => { input.value = keptTexts[i]; });
  sizeChoice.value = firstOrder;
  inputs[0].focus();

  // A phone's Enter key (and the computer's) moves to the next shown field in tab order,
  // the last X's to Button1.
  grid.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing || event.altKey || event.ctrlKey || event.metaKey ||
        event.shiftKey || !inputs.includes(event.target)) return;
    event.preventDefault();
    const shown = inputs.filter((input) => input.getClientRects().length > 0);
    const next = shown[shown.indexOf(event.target) + 1];
    (next || button1).focus();
  });

  // The message boxes: the error display (stop icon) and the plain one, both modal.
  let focusBeforeBox = null;
  function showBox(text, stop) {
    box.classList.toggle("plain", !stop);
    box.setAttribute("role", stop ? "alertdialog" : "dialog");
    byId("box-text").textContent = text;
    focusBeforeBox = document.activeElement;
    box.showModal();
    byId("box-ok").focus();
  }
  box.addEventListener("close", () => {
    if (focusBeforeBox && focusBeforeBox.isConnected) focusBeforeBox.focus();
    focusBeforeBox = null;
  });

  // The help and the solution report: windows at the right, below the buttons, beside the
  // grid's first columns, which stay usable. The focus goes to the text, and back to where
  // it was (else to the button that opens it) when the window is closed.
  function textWindow(name, opener, textOf = null) {
    const dialog = byId(name);
    const text = byId(`${name}-text`);
    let focusBefore = null;
    const close = () => {
      dialog.close();
      (focusBefore && focusBefore.isConnected && focusBefore !== document.body ? focusBefore : opener).focus();
      focusBefore = null;
    };
    byId(`${name}-close`).addEventListener("click", close);
    dialog.addEventListener("keydown", (event) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      close();
    });
    return () => {
      if (textOf) text.textContent = textOf();
      dialog.style.setProperty("--text-window-top", `${byId("bar").getBoundingClientRect().bottom + 4}px`);
      if (!dialog.open) {
        focusBefore = document.activeElement;
        dialog.show();
      }
      text.focus({ preventScroll: true });
    };
  }

  // ------------------------------------------------------------ with the module

  const fields = [];   // the A and Y inputs, in the solve's order
  const results = [];  // the X inputs, by row
  const place = new Map();  // input → its entry of the module's layout()
  const labels = new Map();  // input → its label
  for (const label of grid.querySelectorAll("label")) labels.set(byId(label.htmlFor), label);
  let undoSteps = [];  // block changes, each a list of [input, text before]
  let order = 0;  // the size shown: A[1..order][1..order], Y and X[1..order]
  // The layout ("wide" or "phone") for which alone the fields still stand where the build
  // put them, or null once every place is the script's.
  let placedOnlyFor = null;

  // A field at its place for the order shown: the window's pixels, or, on a phone, its cell
  // among the shown columns (the style sheet chooses); beyond the order it is hidden. The
  // build writes the same properties for the first view (web/first_view.js).
  function placeField(input, at) {
    const label = labels.get(input);
    for (const [element, left, top] of [[label, at.labelLeft, at.labelTop], [input, at.left, at.top]]) {
      element.style.left = `${left}px`;
      element.style.top = `${top}px`;
      element.style.setProperty("--row", String(at.row));
      element.style.setProperty("--cell", String(at.cell));
      element.hidden = !at.shown;
    }
    place.set(input, at);
  }

  // The typed work and its size, as they are now.
  function save() {
    storage.set(storageKey, JSON.stringify(inputs.map((input) => input.value)));
    storage.set(sizeKey, String(order));
  }
  const systemTexts = () => fields.map((input) => input.value);

  // The size choice offers no size that would hide a field which does not read as zero.
  function offerSizes() {
    const smallest = m.systemOrder(systemTexts(), separator.value);
    for (const option of sizeChoice.options) option.disabled = Number(option.value) < smallest;
    return smallest;
  }
  // What Button1 draws, and where that is its sentence, its name: audits read no drawn-only text.
  function nameButton1(phone = onPhone()) {
    const caption = m.button1ShowsCaption(order, phone);
    button1.dataset.shows = caption ? "caption" : "sentence";
    if (caption) button1.removeAttribute("aria-label");
    else button1.setAttribute("aria-label", button1.dataset.sentence);
  }
  // X readable whole: below the window's own size and on a phone its column is as wide as its
  // longest text, measured in the fields' own font.
  const measure = document.createElement("canvas").getContext("2d");
  let extent = null;  // the module's gridExtent() of the size shown
  function fitResults() {
    const style = getComputedStyle(results[0]);
    measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    let widest = 0;
    for (const input of results) {
      if (!input.hidden) widest = Math.max(widest, measure.measureText(input.value).width);
    }
    // The frame as the engine draws it: besides the borders, Firefox keeps a few pixels
    // of a field's width from its text.
    const frame = results[0].offsetWidth - results[0].clientWidth + parseFloat(style.paddingLeft) +
      parseFloat(style.paddingRight);
    // A pixel to spare: a caret at the text's end shifts nothing.
    const width = Math.ceil(widest + frame) + 1;
    const sheetStyle = byId("sheet").style;
    sheetStyle.setProperty("--x-width", `${width}px`);
    const wider = extent.xWidens ? Math.max(0, width - place.get(results[0]).width) : 0;
    sheetStyle.setProperty("--grid-width", `${extent.width + wider}px`);
    app.classList.toggle("x-widens", extent.xWidens);
  }
  // The fields at the size n (entries: its layout, where the fields still stand where the
  // build put them for it; only which of them are shown is set then); the sheet's measures
  // follow the shown fields.
  function showSize(n, entries = null, phone = onPhone()) {
    order = n;
    if (entries) {
      for (const at of entries) {
        const input = byId(at.id);
        // Only what changes: a field restyled is the takeover's main cost on a phone.
        if (input.hidden !== !at.shown) input.hidden = labels.get(input).hidden = !at.shown;
        place.set(input, at);
      }
    } else {
      m.layout(n).forEach((at) => placeField(byId(at.id), at));
      placedOnlyFor = null;
      grid.classList.remove("first-view");
    }
    extent = m.gridExtent(n);
    const sheetStyle = byId("sheet").style;
    sheetStyle.setProperty("--grid-height", `${extent.height}px`);
    sheetStyle.setProperty("--button1-width", `${extent.button1Width}px`);
    sheetStyle.setProperty("--order", String(n));
    fitResults();
    sizeChoice.value = String(n);
    offerSizes();
    nameButton1(phone);
  }
  // Whatever a change brought beyond the size enlarges it to fit (reach: a paste's).
  function fitSize(reach = 0) {
    const fitting = m.fittingSystemOrder(order, offerSizes(), reach);
    if (fitting !== order) showSize(fitting);
  }
  // The fields beyond the size hold zero: the one text that reads as zero with either
  // separator, so that switching it hides nothing.
  function clearBeyondSize() {
    const cleared = m.clearedText();
    fields.forEach((input) => {
      if (!place.get(input).shown && input.value !== cleared) input.value = cleared;
    });
  }

  // One undo step for every block change (paste, drop, clear), until the next edit.
  // ownSize: a system that comes whole (a link, a file, a drop) shows at its own size, the
  // smallest that shows all of it, be it smaller or larger than before.
  function applyBlock(changes, reach = 0, ownSize = false) {
    const before = [];
    for (const [input, text] of changes) {
      if (input.value === text) continue;
      before.push([input, input.value]);
      input.value = text;
    }
    if (before.length === 0) return;
    undoSteps.push(before);
    undoButton.disabled = false;
    if (ownSize) showSize(m.systemOrder(systemTexts(), separator.value));
    else fitSize(reach);
    save();
  }
  function undo() {
    const step = undoSteps.pop();
    if (!step) return false;
    for (const [input, text] of step) input.value = text;
    undoButton.disabled = undoSteps.length === 0;
    fitSize();
    save();
    return true;
  }

  function solve() {
    const outcome = m.solve(systemTexts(), separator.value);
    if (outcome.kind === "solved") {
      outcome.x.forEach((text, row) => { results[row].value = text; });
      fitResults();
      save();
    } else {
      showBox(outcome.text, outcome.kind === "error");
    }
  }

  // "Сведения о решении": the module's report of the fields as they stand, computed each
  // time it is asked for, changing no field.
  const reportButton = byId("solution-report");
  const showHelp = textWindow("help", byId("Button3"));
  const showReport = textWindow("report", reportButton, () => m.report(systemTexts(), separator.value));

  // The field's own paste, of the text the module leaves: one step of its own undo. A paste
  // made before the module was ready goes where the caret was then.
  function ordinaryPaste(input, text, selection = null) {
    if (!selection && text === "" && input.selectionStart === input.selectionEnd) return;
    if (selection || !document.execCommand("insertText", false, text)) {
      const [start, end] = selection || [input.selectionStart, input.selectionEnd];
      input.setRangeText(text, start, end, "end");
      input.dispatchEvent(new Event("input", { bubbles: true }));
    }
  }
  function paste(input, clipboard, selection) {
    const at = place.get(input);
    if (at.column === null) {  // X: the field's own paste
      ordinaryPaste(input, clipboard, selection);
      return;
    }
    const outcome = m.paste(clipboard, at.row, at.column);
    if (outcome.kind === "ordinary") ordinaryPaste(input, outcome.text, selection);
    else if (outcome.kind === "block") applyBlock(outcome.cells.map((c) => [fields[c.index], c.text]), outcome.reach);
    else showBox(outcome.text, false);
  }

  function fillSystem(outcome) {
    if (!outcome) return;
    if (outcome.kind === "system") applyBlock(fields.map((input, i) => [input, outcome.fields[i]]), 0, true);
    else showBox(outcome.text, true);
  }

  // A file is read in pieces, and no further than the reader wants: a huge one stops
  // being read once it has more lines than a system may have.
  async function readFile(file) {
    const reader = new m.SystemReader(file.name);
    let chunks = null;
    try {
      chunks = file.stream().getReader();
      while (reader.wantsMore()) {
        const { done, value } = await chunks.read();
        if (done) break;
        reader.append(value);
      }
      return reader.finish();
    } catch (error) {
      // The file went away, or is no file (a folder): said as the window says it.
      return reader.unreadable(error && error.message ? String(error.message) : String(error));
    } finally {
      reader.delete();
      if (chunks) chunks.cancel().catch(() => {});
    }
  }

  // A text on the clipboard, from a click or a key.
  function copyText(text) {
    const put = (event) => {
      event.clipboardData.setData("text/plain", text);
      event.preventDefault();
    };
    document.addEventListener("copy", put, { once: true, capture: true });
    const copied = document.execCommand("copy");
    document.removeEventListener("copy", put, { capture: true });
    if (!copied && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  }
  // "Копировать столбец X": the X texts as the fields show them, one a line.
  function copySolution() {
    copyText(m.solutionText(results.map((input) => input.value)));
  }
  // The window's writer, and its refusal in the error display.
  function written(outcome, use) {
    if (outcome.kind === "text") use(outcome.text);
    else showBox(outcome.text, true);
  }
  // "Сохранить систему…": the window's file, downloaded under the name its dialog suggests.
  function saveSystem() {
    written(m.systemFileText(systemTexts()), (text) => {
      const url = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = m.suggestedFileName();
      link.hidden = true;
      document.body.append(link);
      link.click();
      link.remove();
      // Some browsers start reading the download only after the click returns.
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    });
  }
  // "Копировать систему": as the window copies it, for a spreadsheet or a paste at A [1][1].
  function copySystem() {
    written(m.systemClipboardText(systemTexts()), copyText);
  }
  // "Ссылка на систему": this page's own address with the system in its fragment.
  function shareLink() {
    written(m.systemLink(systemTexts()), (fragment) => copyText(`${location.href.split("#")[0]}#${fragment}`));
  }
  // A link's system, read by the module's reader only (the fragment is anyone's text),
  // then taken out of the address, so that a reload shows the typed work and the kept
  // work never holds it. A refused one changes no field.
  function openLink() {
    const outcome = m.linkSystem(location.hash);
    if (outcome.kind === "none") return;
    history.replaceState(history.state, "", location.href.split("#")[0]);
    fillSystem(outcome);
  }
  // "Очистить A и Y": "0" in every A and Y field, X untouched, the focus where it was.
  function clearSystem() {
    const cleared = m.clearedText();
    applyBlock(fields.map((input) => [input, cleared]));
  }
  function chooseSize(n) {
    showSize(m.fittingSystemOrder(n, m.systemOrder(systemTexts(), separator.value)));
    clearBeyondSize();
    save();
  }

  // ------------------------------------------------------------ every command, from the start

  let typedEarly = false;
  grid.addEventListener("input", (event) => {
    if (!ready) {  // the module reads the fields as they are when it takes over
      typedEarly = true;
      return;
    }
    if (undoSteps.length) {
      undoSteps = [];
      undoButton.disabled = true;
    }
    if (results.includes(event.target)) fitResults();
    offerSizes();
    save();
  });
  sizeChoice.addEventListener("change", () => {
    const n = Number(sizeChoice.value);
    whenReady(() => chooseSize(n));
  });
  separator.addEventListener("change", () => {
    storage.set(separatorKey, separator.value);
    whenReady(() => fitSize());
  });
  button1.addEventListener("click", () => whenReady(solve));
  // At once, within the click: a browser opens a new tab only then.
  byId("Button2").addEventListener("click", (event) => {
    window.open(event.currentTarget.dataset.address, "_blank", "noopener,noreferrer");
  });
  byId("Button3").addEventListener("click", () => whenReady(showHelp));
  reportButton.addEventListener("click", () => whenReady(showReport));

  grid.addEventListener("paste", (event) => {
    const input = event.target;
    if (!inputs.includes(input) || !event.clipboardData) return;
    if (ready && place.get(input).column === null) return;  // X: the field's own paste
    event.preventDefault();
    const clipboard = event.clipboardData.getData("text/plain");
    if (ready) paste(input, clipboard, null);
    else {
      const selection = [input.selectionStart, input.selectionEnd];
      waiting.push(() => paste(input, clipboard, selection));
    }
  });

  // A drag from outside fills the grid wherever it is dropped; a drag between the page's
  // own fields stays the fields' own.
  let draggingOwn = false;
  document.addEventListener("dragstart", () => { draggingOwn = true; });
  document.addEventListener("dragend", () => { draggingOwn = false; });
  const droppable = (data) =>
    data && (data.types.includes("Files") || data.types.includes("text/plain"));
  const onDrag = (event) => {
    if (draggingOwn || !droppable(event.dataTransfer)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
  };
  document.addEventListener("dragenter", onDrag);
  document.addEventListener("dragover", onDrag);
  document.addEventListener("drop", (event) => {
    if (draggingOwn) return;
    const data = event.dataTransfer;
    if (!droppable(data)) return;
    event.preventDefault();
    // What was dropped is taken now: the drop's data is gone once the event is over.
    if (data.types.includes("Files")) {
      if (data.files.length !== 1) return;
      const file = data.files[0];
      whenReady(async () => fillSystem(await readFile(file)));
    } else {
      const text = data.getData("text/plain");
      whenReady(() => fillSystem(m.readText(text)));
    }
  });
  // "Открыть систему…": the browser's file picker; the file is read as a dropped one.
  picker.addEventListener("change", () => {
    const file = picker.files && picker.files[0];
    picker.value = "";
    if (file) whenReady(async () => fillSystem(await readFile(file)));
  });
  window.addEventListener("hashchange", () => whenReady(openLink));

  // The tools leave the focus in the field it was in, as the window's menu does.
  const tools = [["copy-x", copySolution], ["clear-system", clearSystem], ["undo", undo], ["save-system", saveSystem],
                 ["copy-system", copySystem], ["share-link", shareLink]];
  for (const [id, command] of tools) {
    byId(id).addEventListener("pointerdown", (event) => event.preventDefault());
    byId(id).addEventListener("click", () => whenReady(command));
  }
  byId("open-system").addEventListener("click", () => picker.click());

  // The window's keys: Ctrl+Shift+C, Ctrl+Shift+Delete, Ctrl+O, Ctrl+S, Ctrl+Shift+S and Ctrl+I
  // anywhere in it, Ctrl+Z in a field while a block change can be undone. Keys by place,
  // whatever the layout.
  document.addEventListener("keydown", (event) => {
    if (box.open || event.altKey || !(event.ctrlKey || event.metaKey)) return;
    let command = null;
    if (event.shiftKey && event.code === "KeyC") command = copySolution;
    else if (event.shiftKey && event.code === "Delete") command = clearSystem;
    else if (!event.shiftKey && event.code === "KeyI") command = showReport;
    else if (event.code === "KeyS") command = event.shiftKey ? copySystem : saveSystem;
    else if (!event.shiftKey && event.code === "KeyO") {
      event.preventDefault();
      picker.click();
    } else if (!event.shiftKey && event.code === "KeyZ" && place.has(event.target) && undoSteps.length) {
      command = undo;
    }
    if (!command) return;
    event.preventDefault();
    whenReady(command);
  });

  // The focused field in sight, also when a phone's keyboard takes half the screen.
  byId("sheet").addEventListener("focusin", (event) => {
    if (inputs.includes(event.target)) event.target.scrollIntoView({ block: "nearest", inline: "nearest" });
  });
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", () => {
      const focused = document.activeElement;
      if (inputs.includes(focused)) focused.scrollIntoView({ block: "nearest", inline: "nearest" });
    });
  }
  // Turning a phone or resizing a window may change the layout, and with it Button1 and,
  // while the build's places stand, the fields' places.
  window.addEventListener("resize", () => {
    if (!ready) return;
    if (placedOnlyFor && placedOnlyFor !== layoutKind()) showSize(order);
    else nameButton1();
    // The phone's layout draws the fields in another font size.
    fitResults();
  });

  // A phone's on-screen keyboard covers the lower part of the page without making it
  // smaller (what every engine does by default): the page keeps to the part still seen, so
  // that the grid scrolls above the keyboard and the focused field stays in sight. In the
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

  // The module takes over: the fields by its layout, the size kept or the first, never
  // hiding a field that is not zero; then, in a task of its own so that the page answers in
  // between, a link's system and what was asked meanwhile. At the size this screen's first
  // view shows (the common case), the build's places stand.
  async function start(module) {
    m = module;
    const kind = layoutKind();
    const phone = kind === "phone";
    const first = Number(phone ? app.dataset.phoneFirstOrder : app.dataset.firstOrder);
    const entries = m.layout(first);
    for (const at of entries) (at.index === null ? results : fields).push(byId(at.id));
    const kept = keptTexts ? m.keptSystemOrder(storage.get(sizeKey) || "") : null;
    const opening = m.openingSystemOrder(kept, phone, m.systemOrder(systemTexts(), separator.value));
    if (opening === first) placedOnlyFor = kind;
    showSize(opening, opening === first ? entries : null, phone);
    await new Promise((resolve) => setTimeout(resolve));
    byId("help-text").textContent = m.pageTexts().helpText;
    clearBeyondSize();
    if (typedEarly) {
      offerSizes();
      save();
    }
    ready = true;
    document.documentElement.dataset.state = "ready";
    performance.mark("quorvatex-ready");
    openLink();
    while (waiting.length) waiting.shift()();
  }

  // The module (some 350 KB) is asked for once the page has loaded and been drawn (the
  // frame after the load; a hidden page, which draws no frame, asks a little later), in a
  // task of its own, so that nothing it brings delays the window's first paint or the load.
  function loadModule() {
    const failed = (error) => {
      document.documentElement.dataset.state = "failed";
      console.error(error);
    };
    const script = document.createElement("script");
    script.src = "quorvatex.js";
    script.addEventListener("load", () => createQuorvatex().then(start, failed));
    script.addEventListener("error", () => failed(new Error(`${script.src} did not load`)));
    document.head.append(script);
  }
  let asked = false;
  const askOnce = () => {
    if (!asked) loadModule();
    asked = true;
  };
  const afterLoad = () => {
    requestAnimationFrame(() => setTimeout(askOnce));
    setTimeout(askOnce, 200);
  };
  if (document.readyState === "complete") afterLoad();
  else window.addEventListener("load", afterLoad, { once: true });

  // Served from a site, the page is installable and keeps its files for use offline. From
  // a file it has them already, and a browser refuses both there.
  if (location.protocol === "https:" || location.protocol === "http:") {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
    if ("serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("service-worker.js").catch(() => {});
    }
  }
})();
