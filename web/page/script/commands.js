// The commands and their keys: Button1, the buttons and the tools, the window's keys.

function solve() {
  const texts = systemTexts();
  const outcome = state.m.solve(texts, separator.value, fractions());
  if (outcome.kind === "solved") {
    outcome.x.forEach((text, row) => { results[row].value = text; });
    fitResults();
    save();
  } else {
    showBox(outcome.text, outcome.kind === "error");
  }
  // After no solution or an error X keeps its texts, drawn pale: they are no answer to
  // the system in the fields, until a solve gives X again.
  app.classList.toggle("x-dimmed", outcome.kind !== "solved");
  tellStatus(texts, separator.value, fractions());
}

// The status line under Button1, the window's: after each solve the answer's module (the
// first solve brings it, after the click) says what kind of answer X is; once a field of A
// or Y changes, that X belongs to the system as it was. A sentence that arrives after
// such a change is not shown.
const statusLine = byId("status-line");
let statusTurn = 0;
function tellStatus(texts, decimalSeparator, fractionsOn) {
  const turn = ++statusTurn;
  withAnswer(() => {
    if (turn !== statusTurn) return;
    statusLine.textContent = state.answer.statusLine(texts, decimalSeparator, fractionsOn, state.undo.names());
    statusLine.dataset.current = "yes";
  });
}
function fieldsChanged() {
  statusTurn += 1;
  if (statusLine.dataset.current !== "yes") return;
  statusLine.dataset.current = "no";
  statusLine.textContent = app.classList.contains("x-dimmed") ? state.m.dimmedXText() : state.m.staleStatusText();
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
  copyText(state.m.solutionText(results.map((input) => input.value)));
}
// The window's writer, and its refusal in the error display.
function written(outcome, use) {
  if (outcome.kind === "text") use(outcome.text);
  else showBox(outcome.text, true);
}
// A text downloaded as a file of that type and name.
function download(text, type, name) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // Some browsers start reading the download only after the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
// "Сохранить систему…": the window's file, downloaded under the name its dialog suggests.
function saveSystem() {
  written(state.m.systemFileText(systemTexts()),
          (text) => download(text, "text/plain;charset=utf-8", state.m.suggestedFileName()));
}
// "Копировать систему": as the window copies it, for a spreadsheet or a paste at A [1][1].
function copySystem() {
  written(state.m.systemClipboardText(systemTexts()), copyText);
}
// A text on the clipboard that is made after the click (a promise of the text, or of null
// for none): handed to the clipboard within the click, which is the only time WebKit lets
// a page write to it.
function copyTextLater(made) {
  const blob = made.then((text) => (text === null ? Promise.reject(new Error("nothing to copy"))
    : new Blob([text], { type: "text/plain" })));
  const late = () => blob.then((b) => b.text()).then(copyText, () => {});
  if (window.ClipboardItem && navigator.clipboard && navigator.clipboard.write) {
    navigator.clipboard.write([new ClipboardItem({ "text/plain": blob })]).catch(late);
  } else {
    late();
  }
}
// "Ссылка на систему": this page's own address with the system in its fragment: the plain
// one where it opens everywhere, else the compressed one, as the module chooses from
// their lengths; for a system too large for either, the module's message instead.
function shareLink() {
  const outcome = state.m.systemLink(systemTexts());
  if (outcome.kind !== "text") return written(outcome);
  const address = `${location.href.split("#")[0]}#`;
  const plain = address + outcome.text;
  if (state.m.sharedLink(plain.length, null).kind === "plain") return copyText(plain);
  const made = (window.CompressionStream ? compressedLinkData(outcome.bytes) : Promise.reject(new Error("no compression")))
    .then((data) => address + state.m.inputBounds().compressedLinkPrefix + data, () => null)
    .then((compressed) => {
      // None made (no compression here): as if no shorter than the plain one.
      const form = state.m.sharedLink(plain.length, compressed === null ? plain.length : compressed.length);
      if (form.kind === "compressed") return compressed;
      showBox(form.text, false);
      return null;
    });
  copyTextLater(made);
}

sizeChoice.addEventListener("change", () => {
  const n = Number(sizeChoice.value);
  whenReady(() => chooseSize(n));
});
separator.addEventListener("change", () => {
  storage.set(separatorKey, separator.value);
  whenReady(() => fitSize());
});
// The fields now mean other numbers: a field out of sight that reads as one comes in sight,
// and the last answer belongs to the old reading.
fractionsButton.addEventListener("pointerdown", (event) => event.preventDefault());
fractionsButton.addEventListener("click", () => {
  fractionsButton.setAttribute("aria-pressed", String(!fractions()));
  storage.set(fractionsKey, String(fractions()));
  whenReady(() => {
    fitSize();
    fieldsChanged();
  });
});
button1.addEventListener("click", () => whenReady(solve));
// At once, within the click: a browser opens a new tab only then.
byId("Button2").addEventListener("click", (event) => {
  window.open(event.currentTarget.dataset.address, "_blank", "noopener,noreferrer");
});
byId("Button3").addEventListener("click", () => whenReady(showHelp));
reportButton.addEventListener("click", () => whenReady(showReport));

// On a phone the tools are a menu (page.css): its button opens and closes it; a command
// chosen there closes it before it runs, so that a window it opens has the screen, and so
// does a field taking the focus, so that the grid has it while one types.
const bar = byId("bar");
const toolsToggle = byId("tools-toggle");
function showTools(open) {
  bar.classList.toggle("tools-open", open);
  toolsToggle.setAttribute("aria-expanded", String(open));
}
showTools(false);
toolsToggle.addEventListener("click", () => showTools(!bar.classList.contains("tools-open")));
byId("tools").addEventListener("click", (event) => {
  if (event.target.closest("button")) showTools(false);
}, true);
grid.addEventListener("focusin", () => showTools(false));

// The tools by their command's name (its button's id). They leave the focus in the field it
// was in, as the window's menu does; the file picker opens at once, within the click or the
// key (a browser opens it only then).
const openPicker = () => picker.click();
const tools = { "copy-x": copySolution, "clear-system": clearSystem, "undo": undo, "save-system": saveSystem,
                "copy-system": copySystem, "share-link": shareLink };
for (const [id, command] of Object.entries(tools)) {
  byId(id).addEventListener("pointerdown", (event) => event.preventDefault());
  byId(id).addEventListener("click", () => whenReady(command));
}
byId("open-system").addEventListener("click", openPicker);
const atOnce = { "open-system": openPicker };
const commandOf = { ...tools, "solution-report": showReport };

// The window's keys, as the build wrote them on the tools from the module's table of
// commands (their aria-keyshortcuts): anywhere in the page, the block undo's only in a field
// while a block change can be undone. Keys by place, whatever the layout: a letter is its
// key's code without "Key".
const keyed = [...byId("tools").querySelectorAll("[aria-keyshortcuts]")].map((button) => {
  const names = button.getAttribute("aria-keyshortcuts").split("+");
  const key = names.pop();
  return { id: button.id, ctrl: names.includes("Control"), shift: names.includes("Shift"),
           code: key.length === 1 ? `Key${key}` : key };
});
document.addEventListener("keydown", (event) => {
  if (box.open || event.altKey || !(event.ctrlKey || event.metaKey)) return;
  const hit = keyed.find((k) => k.ctrl && k.shift === event.shiftKey && k.code === event.code);
  if (!hit) return;
  if (hit.id === "undo" && !(place.has(event.target) && state.undo.pending())) return;
  event.preventDefault();
  if (atOnce[hit.id]) atOnce[hit.id]();
  else whenReady(commandOf[hit.id]);
});
