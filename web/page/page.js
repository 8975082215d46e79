// The main window in a browser. Every text the user reads and every rule that decides one
// (the solve, a paste's block, a dropped system) comes from the module; this script only
// moves texts between the fields and the module, and keeps the typed work.
"use strict";

(() => {
  const storageKey = "quorvatex.fields";
  const separatorKey = "quorvatex.separator";
  const sizeKey = "quorvatex.size";
  // The style sheet's narrow layout starts below this width; a first visit there shows a
  // small system (see start()).
  const narrowScreen = "(max-width: 700px)";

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

  function start(m) {
    const fields = [];   // the 272 A and Y inputs, in the solve's order
    const results = [];  // X[1] … X[16]
    const place = new Map();  // input → its entry of the module's layout()
    const labels = new Map();  // input → its label
    let undoSteps = [];  // block changes, each a list of [input, text before]
    let order = 16;  // the size choice: A[1..order][1..order], Y and X[1..order] shown

    // A field at its place for the order shown: the window's pixels, or, on a narrow
    // screen, its cell among the shown columns (the style sheet chooses); beyond the order
    // it is hidden.
    function placeField(input, label, at) {
      label.style.left = `${at.labelLeft}px`;
      label.style.top = `${at.labelTop}px`;
      input.style.left = `${at.left}px`;
      input.style.top = `${at.top}px`;
      label.style.gridArea = `${2 * at.row + 1} / ${at.cell + 1}`;
      input.style.gridArea = `${2 * at.row + 2} / ${at.cell + 1}`;
      label.hidden = !at.shown;
      input.hidden = !at.shown;
      place.set(input, at);
    }

    // Every field where the window has it, in tab order (the buttons stand above the grid).
    function addField(parent, at) {
      const label = document.createElement("label");
      label.htmlFor = at.id;
      label.textContent = at.label;
      const input = document.createElement("input");
      input.type = "text";
      input.id = at.id;
      // No inputmode: a phone's numeric keyboards each lack the minus sign, the comma or
      // the "E" of an exponent somewhere; only the text keyboard offers them all.
      input.autocomplete = "off";
      input.spellcheck = false;
      input.setAttribute("autocapitalize", "off");
      input.setAttribute("autocorrect", "off");
      // A phone's Enter key says "next" and moves on (see below).
      input.enterKeyHint = "next";
      placeField(input, label, at);
      labels.set(input, label);
      parent.append(label, input);
      if (at.index === null) input.classList.add("result");
      (at.index === null ? results : fields).push(input);
    }

    const separator = byId("separator");
    separator.value = storage.get(separatorKey) === "." ? "." : ",";

    // The typed work as it was left, and its size; a first visit shows the window's start,
    // at 16 as the window on a wide screen. A phone shows 3 at first: the help's example is
    // a 3 x 3 system, most systems typed by hand are that small, and 3 columns of A, then Y
    // and X, fit the narrowest phone (360 px) with X readable whole and fields big enough
    // to touch. A larger size is one choice away, and kept.
    const keptTexts = (() => {
      try {
        const texts = JSON.parse(storage.get(storageKey));
        if (Array.isArray(texts) && texts.every((t) => typeof t === "string")) return texts;
      } catch { /* unreadable: start afresh */ }
      return null;
    })();
    const keptSize = Number(storage.get(sizeKey));
    const firstSize = window.matchMedia(narrowScreen).matches ? 3 : 16;
    order = keptTexts && Number.isInteger(keptSize) && keptSize >= 1 && keptSize <= 16 ? keptSize : firstSize;
    // One layout at the size to start with, in the common case; a kept work of another
    // shape is no work, and kept fields beyond its size that are not zero enlarge it.
    let startLayout = m.layout(order);
    let startTexts = keptTexts;
    if (!startTexts || startTexts.length !== startLayout.length) {
      startTexts = Array(startLayout.length).fill(m.initialText());
      if (order !== firstSize) startLayout = m.layout(order = firstSize);
    }
    const needed = m.systemOrder(startTexts.filter((_, i) => startLayout[i].index !== null), separator.value);
    if (needed > order) startLayout = m.layout(order = needed);

    const grid = byId("grid");
    const built = document.createDocumentFragment();
    for (const at of startLayout) addField(built, at);
    const all = fields.concat(results);
    all.forEach((input, i) => { input.value = startTexts[i]; });
    grid.append(built);

    document.title = m.caption();
    byId("caption").textContent = m.caption();
    byId("Button1").firstElementChild.textContent = m.button1Caption();
    // A narrower Button1 (a smaller size, a phone) shows its sentence once, wrapped.
    byId("Button1").dataset.sentence = m.button1Sentence();
    byId("open-system").textContent = m.openSystemCaption();
    byId("save-system").textContent = m.saveSystemCaption();
    byId("copy-system").textContent = m.copySystemCaption();
    byId("share-link").textContent = m.shareLinkCaption();
    byId("size-caption").textContent = m.systemOrderCaption();
    byId("Button2").textContent = m.button2Caption();
    byId("Button3").textContent = m.button3Caption();
    byId("copy-x").textContent = m.copySolutionCaption();
    byId("clear-system").textContent = m.clearSystemCaption();
    byId("help-caption").textContent = m.helpWindowCaption();
    byId("help-text").textContent = m.helpText();

    // The typed work and its size, as they are now.
    function save() {
      storage.set(storageKey, JSON.stringify(all.map((input) => input.value)));
      storage.set(sizeKey, String(order));
    }
    const systemTexts = () => fields.map((input) => input.value);

    // The size choice offers no size that would hide a field which does not read as zero.
    const sizeChoice = byId("size");
    for (let n = 1; n <= 16; ++n) sizeChoice.add(new Option(String(n), String(n)));
    function offerSizes() {
      const smallest = m.systemOrder(systemTexts(), separator.value);
      for (const option of sizeChoice.options) option.disabled = Number(option.value) < smallest;
      return smallest;
    }
    // The fields at the size n; the sheet's measures follow the shown fields.
    // Where Button1 draws its sentence once instead of its caption (a size below 16, a
    // phone), that sentence is its name: audits read no drawn-only text.
    const button1 = byId("Button1");
    const narrow = window.matchMedia(narrowScreen);
    function nameButton1() {
      if (order < 16 || narrow.matches) button1.setAttribute("aria-label", m.button1Sentence());
      else button1.removeAttribute("aria-label");
    }
    narrow.addEventListener("change", nameButton1);
    // X readable whole: below size 16 (the window's own layout) and on a phone its column is
    // as wide as its longest text, measured in the fields' own font.
    let gridRight = 0;
    const measure = document.createElement("canvas").getContext("2d");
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
      const fieldWidth = place.get(results[0]).width;
      const sheetStyle = byId("sheet").style;
      sheetStyle.setProperty("--x-width", `${width}px`);
      sheetStyle.setProperty("--grid-width", `${gridRight + 16 + (order < 16 ? Math.max(0, width - fieldWidth) : 0)}px`);
    }
    // The phone's layout draws the fields in another font size.
    narrow.addEventListener("change", fitResults);
    function showSize(n, entries = null) {
      order = n;
      if (!entries) {
        entries = m.layout(n);
        entries.forEach((at, i) => placeField(all[i], labels.get(all[i]), at));
      }
      let right = 0;
      let bottom = 0;
      let yRight = 0;
      for (const at of entries) {
        if (!at.shown) continue;
        right = Math.max(right, at.left + at.width);
        bottom = Math.max(bottom, at.top + at.height);
        if (at.column === 16) yRight = at.left + at.width;
      }
      const sheetStyle = byId("sheet").style;
      gridRight = right;
      sheetStyle.setProperty("--grid-height", `${bottom + 17}px`);
      // Button1 reaches to Y's right edge, as in the window.
      sheetStyle.setProperty("--button1-width", `${yRight - 24}px`);
      sheetStyle.setProperty("--order", String(n));
      byId("app").dataset.size = String(n);
      fitResults();
      sizeChoice.value = String(n);
      offerSizes();
      nameButton1();
    }
    // Whatever a change brought beyond the size enlarges it to fit (reach: a paste's last
    // row or column, counted from 1).
    function fitSize(reach = 0) {
      const needed = Math.max(reach, offerSizes());
      if (needed > order) showSize(needed);
    }
    showSize(order, startLayout);
    // The fields beyond the size hold zero: the one text that reads as zero with either
    // separator, so that switching it hides nothing.
    function clearBeyondSize() {
      const cleared = m.clearedText();
      fields.forEach((input) => {
        if (!place.get(input).shown && input.value !== cleared) input.value = cleared;
      });
    }
    clearBeyondSize();
    sizeChoice.addEventListener("change", () => {
      const n = Number(sizeChoice.value);
      showSize(Math.max(n, m.systemOrder(systemTexts(), separator.value)));
      clearBeyondSize();
      save();
    });

    separator.addEventListener("change", () => {
      storage.set(separatorKey, separator.value);
      fitSize();
    });

    // The message boxes: the error display (stop icon) and the plain one, both modal.
    const box = byId("box");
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

    // One undo step for every block change (paste, drop, clear), until the next edit.
    const undoButton = byId("undo");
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
    grid.addEventListener("input", (event) => {
      if (results.includes(event.target)) fitResults();
      if (undoSteps.length) {
        undoSteps = [];
        undoButton.disabled = true;
      }
      offerSizes();
      save();
    });

    // A phone's Enter key (and the computer's) moves to the next field in tab order, the
    // last X's to Button1.
    grid.addEventListener("keydown", (event) => {
      if (event.key !== "Enter" || event.isComposing || event.altKey || event.ctrlKey || event.metaKey ||
          event.shiftKey || !place.has(event.target)) return;
      event.preventDefault();
      const shown = all.filter((input) => !input.hidden);
      const next = shown[shown.indexOf(event.target) + 1];
      (next || byId("Button1")).focus();
    });

    byId("Button1").addEventListener("click", () => {
      const outcome = m.solve(systemTexts(), separator.value);
      if (outcome.kind === "solved") {
        outcome.x.forEach((text, row) => { results[row].value = text; });
        fitResults();
        save();
      } else {
        showBox(outcome.text, outcome.kind === "error");
      }
    });
    byId("Button2").addEventListener("click", () => {
      window.open(m.webAddress(), "_blank", "noopener,noreferrer");
    });

    const help = byId("help");
    byId("Button3").addEventListener("click", () => {
      help.style.setProperty("--help-top", `${byId("bar").getBoundingClientRect().bottom + 4}px`);
      if (!help.open) help.show();
      byId("help-text").focus({ preventScroll: true });
    });
    const closeHelp = () => {
      help.close();
      byId("Button3").focus();
    };
    byId("help-close").addEventListener("click", closeHelp);
    help.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        closeHelp();
      }
    });

    // "Сведения о решении": the module's report of the fields as they stand, beside the grid
    // like the help; computed each time it is asked for, changing no field.
    const report = byId("report");
    const reportButton = byId("solution-report");
    reportButton.textContent = m.solutionReportWindowCaption();
    byId("report-caption").textContent = m.solutionReportWindowCaption();
    let focusBeforeReport = null;
    function showReport() {
      byId("report-text").textContent = m.report(fields.map((input) => input.value), separator.value);
      report.style.setProperty("--help-top", `${byId("bar").getBoundingClientRect().bottom + 4}px`);
      if (!report.open) {
        focusBeforeReport = document.activeElement;
        report.show();
      }
      byId("report-text").focus({ preventScroll: true });
    }
    const closeReport = () => {
      report.close();
      (focusBeforeReport && focusBeforeReport.isConnected ? focusBeforeReport : reportButton).focus();
    };
    reportButton.addEventListener("click", showReport);
    byId("report-close").addEventListener("click", closeReport);
    report.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        closeReport();
      }
    });

    // The field's own paste, of the text the module leaves: one step of its own undo.
    function ordinaryPaste(input, text) {
      if (text === "" && input.selectionStart === input.selectionEnd) return;
      if (!document.execCommand("insertText", false, text)) {
        input.setRangeText(text, input.selectionStart, input.selectionEnd, "end");
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }
    }
    grid.addEventListener("paste", (event) => {
      const at = place.get(event.target);
      if (!at || at.column === null || !event.clipboardData) return;  // X: the field's own paste
      event.preventDefault();
      const outcome = m.paste(event.clipboardData.getData("text/plain"), at.row, at.column);
      if (outcome.kind === "ordinary") ordinaryPaste(event.target, outcome.text);
      else if (outcome.kind === "block") {
        let reach = 0;
        for (const cell of outcome.cells) {
          const to = place.get(fields[cell.index]);
          reach = Math.max(reach, to.row + 1, to.column === 16 ? 0 : to.column + 1);
        }
        applyBlock(outcome.cells.map((c) => [fields[c.index], c.text]), reach);
      }
      else showBox(outcome.text, false);
    });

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
    document.addEventListener("drop", async (event) => {
      if (draggingOwn) return;
      const data = event.dataTransfer;
      if (!droppable(data)) return;
      event.preventDefault();
      if (data.types.includes("Files")) {
        if (data.files.length !== 1) return;
        fillSystem(await readFile(data.files[0]));
      } else {
        fillSystem(m.readText(data.getData("text/plain")));
      }
    });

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
    // "Копировать столбец X": the 16 texts as the fields show them, one a line.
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
    // "Открыть систему…": the browser's file picker; the file is read as a dropped one.
    const picker = byId("open-system-file");
    picker.addEventListener("change", async () => {
      const file = picker.files && picker.files[0];
      picker.value = "";
      if (file) fillSystem(await readFile(file));
    });

    // A link's system, read by the module's reader only (the fragment is anyone's text),
    // then taken out of the address, so that a reload shows the typed work and the kept
    // work never holds it. A refused one changes no field.
    function openLink() {
      const outcome = m.linkSystem(location.hash);
      if (outcome.kind === "none") return;
      history.replaceState(history.state, "", location.href.split("#")[0]);
      fillSystem(outcome);
    }
    window.addEventListener("hashchange", openLink);
    // "Очистить A и Y": "0" in every A and Y field, X untouched, the focus where it was.
    function clearSystem() {
      const cleared = m.clearedText();
      applyBlock(fields.map((input) => [input, cleared]));
    }

    const copyButton = byId("copy-x");
    const clearButton = byId("clear-system");
    // The tools leave the focus in the field it was in, as the window's menu does.
    for (const tool of [copyButton, clearButton, undoButton, byId("save-system"), byId("copy-system"),
                        byId("share-link")]) {
      tool.addEventListener("pointerdown", (event) => event.preventDefault());
    }
    copyButton.addEventListener("click", copySolution);
    clearButton.addEventListener("click", clearSystem);
    undoButton.addEventListener("click", undo);
    byId("open-system").addEventListener("click", () => picker.click());
    byId("save-system").addEventListener("click", saveSystem);
    byId("copy-system").addEventListener("click", copySystem);
    byId("share-link").addEventListener("click", shareLink);

    // The window's keys: Ctrl+Shift+C, Ctrl+Shift+Delete, Ctrl+O, Ctrl+S, Ctrl+Shift+S and Ctrl+I
    // anywhere in it, Ctrl+Z in a field while a block change can be undone. Keys by place,
    // whatever the layout.
    document.addEventListener("keydown", (event) => {
      if (box.open || event.altKey || !(event.ctrlKey || event.metaKey)) return;
      if (event.shiftKey && event.code === "KeyC") {
        event.preventDefault();
        copySolution();
      } else if (event.shiftKey && event.code === "Delete") {
        event.preventDefault();
        clearSystem();
      } else if (!event.shiftKey && event.code === "KeyO") {
        event.preventDefault();
        picker.click();
      } else if (!event.shiftKey && event.code === "KeyI") {
        event.preventDefault();
        showReport();
      } else if (event.code === "KeyS") {
        event.preventDefault();
        if (event.shiftKey) copySystem();
        else saveSystem();
      } else if (!event.shiftKey && event.code === "KeyZ" && place.has(event.target) && undoSteps.length) {
        event.preventDefault();
        undo();
      }
    });

    // The focused field in sight, also when a phone's keyboard takes half the screen.
    const sheet = byId("sheet");
    sheet.addEventListener("focusin", (event) => {
      if (place.has(event.target)) event.target.scrollIntoView({ block: "nearest", inline: "nearest" });
    });
    if (window.visualViewport) {
      window.visualViewport.addEventListener("resize", () => {
        const focused = document.activeElement;
        if (place.has(focused)) focused.scrollIntoView({ block: "nearest", inline: "nearest" });
      });
    }

    byId("app").hidden = false;
    fields[0].focus();
    openLink();
    performance.mark("quorvatex-ready");
    document.documentElement.dataset.state = "ready";
  }

  // A phone's on-screen keyboard covers the lower part of the page without making it
  // smaller (what every engine does by default): the page keeps to the part still seen, so
  // that the grid scrolls above the keyboard and the focused field stays in sight. In the
  // page's own pixels: a pinch-zoom leaves the page as it is.
  function keepToTheSeenHeight() {
    const seen = window.visualViewport;
    if (!seen) return;
    const follow = () => {
      const height = Math.min(window.innerHeight, Math.round(seen.height * seen.scale));
      document.documentElement.style.setProperty("--seen-height", `${height}px`);
    };
    seen.addEventListener("resize", follow);
    follow();
  }
  keepToTheSeenHeight();

  createQuorvatex().then(start, (error) => {
    document.documentElement.dataset.state = "failed";
    console.error(error);
  });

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
