// The main window in a browser. Every text the user reads and every rule that decides one
// (the solve, a paste's block, a dropped system) comes from the module; this script only
// moves texts between the fields and the module, and keeps the typed work.
"use strict";

(() => {
  const storageKey = "quorvatex.fields";
  const separatorKey = "quorvatex.separator";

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
    let undoSteps = [];  // block changes, each a list of [input, text before]

    // Every field where the window has it, in tab order (the buttons stand above the grid).
    function addField(parent, at) {
      const label = document.createElement("label");
      label.htmlFor = at.id;
      label.textContent = at.label;
      label.style.left = `${at.labelLeft}px`;
      label.style.top = `${at.labelTop}px`;
      const input = document.createElement("input");
      input.type = "text";
      input.id = at.id;
      // No inputmode: a phone's numeric keyboards each lack the minus sign, the comma or
      // the "E" of an exponent somewhere; only the text keyboard offers them all.
      input.autocomplete = "off";
      input.spellcheck = false;
      input.setAttribute("autocapitalize", "off");
      input.setAttribute("autocorrect", "off");
      input.style.left = `${at.left}px`;
      input.style.top = `${at.top}px`;
      parent.append(label, input);
      place.set(input, at);
      (at.index === null ? results : fields).push(input);
    }

    const grid = byId("grid");
    const built = document.createDocumentFragment();
    for (const at of m.layout()) addField(built, at);
    grid.append(built);
    const all = fields.concat(results);

    document.title = m.caption();
    byId("caption").textContent = m.caption();
    byId("Button1").firstElementChild.textContent = m.button1Caption();
    byId("Button2").textContent = m.button2Caption();
    byId("Button3").textContent = m.button3Caption();
    byId("copy-x").textContent = m.copySolutionCaption();
    byId("clear-system").textContent = m.clearSystemCaption();
    byId("help-caption").textContent = m.helpWindowCaption();
    byId("help-text").textContent = m.helpText();

    // The typed work, as it was left; a first visit shows the window's start.
    function save() {
      storage.set(storageKey, JSON.stringify(all.map((input) => input.value)));
    }
    function restore() {
      try {
        const kept = JSON.parse(storage.get(storageKey));
        if (Array.isArray(kept) && kept.length === all.length && kept.every((t) => typeof t === "string")) {
          all.forEach((input, i) => { input.value = kept[i]; });
          return;
        }
      } catch { /* unreadable: start afresh */ }
      const initial = m.initialText();
      for (const input of all) input.value = initial;
    }
    restore();

    const separator = byId("separator");
    separator.value = storage.get(separatorKey) === "." ? "." : ",";
    separator.addEventListener("change", () => storage.set(separatorKey, separator.value));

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
    function applyBlock(changes) {
      const before = [];
      for (const [input, text] of changes) {
        if (input.value === text) continue;
        before.push([input, input.value]);
        input.value = text;
      }
      if (before.length === 0) return;
      undoSteps.push(before);
      undoButton.disabled = false;
      save();
    }
    function undo() {
      const step = undoSteps.pop();
      if (!step) return false;
      for (const [input, text] of step) input.value = text;
      undoButton.disabled = undoSteps.length === 0;
      save();
      return true;
    }
    grid.addEventListener("input", () => {
      if (undoSteps.length) {
        undoSteps = [];
        undoButton.disabled = true;
      }
      save();
    });

    byId("Button1").addEventListener("click", () => {
      const outcome = m.solve(fields.map((input) => input.value), separator.value);
      if (outcome.kind === "solved") {
        outcome.x.forEach((text, row) => { results[row].value = text; });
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
      else if (outcome.kind === "block") applyBlock(outcome.cells.map((c) => [fields[c.index], c.text]));
      else showBox(outcome.text, false);
    });

    function fillSystem(outcome) {
      if (!outcome) return;
      if (outcome.kind === "system") applyBlock(fields.map((input, i) => [input, outcome.fields[i]]));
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

    // "Копировать столбец X": the 16 texts as the fields show them, one a line.
    function copySolution() {
      const text = m.solutionText(results.map((input) => input.value));
      const put = (event) => {
        event.clipboardData.setData("text/plain", text);
        event.preventDefault();
      };
      document.addEventListener("copy", put, { once: true, capture: true });
      const copied = document.execCommand("copy");
      document.removeEventListener("copy", put, { capture: true });
      if (!copied && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    }
    // "Очистить A и Y": "0" in every A and Y field, X untouched, the focus where it was.
    function clearSystem() {
      const cleared = m.clearedText();
      applyBlock(fields.map((input) => [input, cleared]));
    }

    const copyButton = byId("copy-x");
    const clearButton = byId("clear-system");
    // The tools leave the focus in the field it was in, as the window's menu does.
    for (const tool of [copyButton, clearButton, undoButton]) {
      tool.addEventListener("pointerdown", (event) => event.preventDefault());
    }
    copyButton.addEventListener("click", copySolution);
    clearButton.addEventListener("click", clearSystem);
    undoButton.addEventListener("click", undo);

    // The window's keys: Ctrl+Shift+C and Ctrl+Shift+Delete anywhere in it, Ctrl+Z in a
    // field while a block change can be undone. Keys by place, whatever the layout.
    document.addEventListener("keydown", (event) => {
      if (box.open || event.altKey || !(event.ctrlKey || event.metaKey)) return;
      if (event.shiftKey && event.code === "KeyC") {
        event.preventDefault();
        copySolution();
      } else if (event.shiftKey && event.code === "Delete") {
        event.preventDefault();
        clearSystem();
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
    performance.mark("quorvatex-ready");
    document.documentElement.dataset.state = "ready";
  }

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
