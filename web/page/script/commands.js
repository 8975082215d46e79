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
  statusLine.textContent = state.m.staleStatusText();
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
// "Сохранить систему…": the window's file, downloaded under the name its dialog suggests.
function saveSystem() {
  written(state.m.systemFileText(systemTexts()), (text) => {
    const url = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = state.m.suggestedFileName();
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
  written(state.m.systemClipboardText(systemTexts()), copyText);
}
// "Ссылка на систему": this page's own address with the system in its fragment.
function shareLink() {
  written(state.m.systemLink(systemTexts()), (fragment) => copyText(`${location.href.split("#")[0]}#${fragment}`));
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
