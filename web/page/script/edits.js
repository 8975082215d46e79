// The edits: the typed work kept, pastes, drops, files and links into the grid, and the
// block undo (the module's).

// The kept work, the separator and the size are in the fields and choices already: the
// first paint's script put them there.

// The typed work and its size, as they are now.
function save() {
  storage.set(storageKey, JSON.stringify(inputs.map((input) => input.value)));
  storage.set(sizeKey, String(state.order));
  storage.set(sizeNoteKey, sizeNote.textContent);
}
const systemTexts = () => fields.map((input) => input.value);

// One undo step for every block change (paste, drop, clear), until the next edit: the
// module's block undo decides which fields change and what comes back ({index, text} in
// the solve's order). ownSize: a system that comes whole (a link, a file, a drop) shows at
// its own size, the smallest that shows all of it, be it smaller or larger than before.
const make = (changes) => changes.forEach(({ index, text }) => { fields[index].value = text; });
// names: the unknowns' letters of a system typed as equations (the module keeps them with
// the block undo until the next block change or undo).
function applyBlock(changes, reach = 0, ownSize = false, names = []) {
  const made = state.undo.applyNamed(systemTexts(), changes, names);
  if (made.length === 0) return;
  make(made);
  fieldsChanged();
  undoButton.disabled = false;
  if (ownSize) showSize(state.m.systemOrder(systemTexts(), separator.value, fractions()));
  else fitSize(reach);
  save();
}
function undo() {
  const back = state.undo.undo();
  if (back.length === 0) return false;
  make(back);
  fieldsChanged();
  undoButton.disabled = !state.undo.pending();
  fitSize();
  save();
  return true;
}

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
  const outcome = state.m.paste(clipboard, at.row, at.column);
  if (outcome.kind === "ordinary") ordinaryPaste(input, outcome.text, selection);
  else if (outcome.kind === "block") applyBlock(outcome.cells, outcome.reach);
  else showBox(outcome.text, false);
}

function fillSystem(outcome) {
  if (!outcome) return;
  if (outcome.kind === "system") applyBlock(outcome.fields.map((text, index) => ({ index, text })), 0, true);
  else showBox(outcome.text, true);
}

// A file is read in pieces, and no further than the reader wants: a huge one stops
// being read once it has more lines than a system may have.
async function readFile(file) {
  const reader = new state.m.SystemReader(file.name);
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

// A compressed link's data is base64url (RFC 4648) of raw DEFLATE: the module's format,
// the browser's compression. Pieces of whole quanta, so that they join.
const base64Piece = 3 * 8192;
function base64url(bytes) {
  let text = "";
  for (let at = 0; at < bytes.length; at += base64Piece)
    text += btoa(String.fromCharCode(...bytes.subarray(at, at + base64Piece)));
  return text.replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
}
function fromBase64url(text) {
  if (/[^A-Za-z0-9_-]/.test(text)) throw new TypeError("no base64url");
  const binary = atob(text.replaceAll("-", "+").replaceAll("_", "/").padEnd(Math.ceil(text.length / 4) * 4, "="));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}
async function compressedLinkData(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  return base64url(new Uint8Array(await new Response(stream).arrayBuffer()));
}
// Inflated a piece at a time, and no further than the module's reader wants: a short link
// that would inflate to gigabytes costs no more than a real system. Data that does not
// inflate whole (altered, cut short) is the module's damaged link.
async function compressedLinkSystem(data) {
  const reader = new state.m.LinkReader();
  let out = null;
  try {
    const inflate = new DecompressionStream("deflate-raw");
    const writer = inflate.writable.getWriter();
    out = inflate.readable.getReader();
    (async () => {
      const piece = 4 * base64Piece / 3;
      for (let at = 0; at < data.length; at += piece) await writer.write(fromBase64url(data.slice(at, at + piece)));
      await writer.close();
    })().catch((error) => writer.abort(error).catch(() => {}));
    while (reader.wantsMore()) {
      const { done, value } = await out.read();
      if (done) break;
      reader.append(value);
    }
    return reader.finish();
  } catch {
    return reader.damaged();
  } finally {
    reader.delete();
    if (out) out.cancel().catch(() => {});
  }
}

// A link's system, read by the module's reader only (the fragment is anyone's text),
// then taken out of the address, so that a reload shows the typed work and the kept
// work never holds it. A refused one changes no field.
async function openLink() {
  const hash = location.hash;
  let outcome = state.m.linkSystem(hash);
  if (outcome.kind === "none") return;
  history.replaceState(history.state, "", location.href.split("#")[0]);
  if (outcome.kind === "compressed") outcome = await compressedLinkSystem(hash.slice(outcome.from));
  fillSystem(outcome);
}
// "Очистить A и Y": "0" in every A and Y field, X untouched, the focus where it was.
function clearSystem() {
  const cleared = state.m.clearedText();
  applyBlock(fields.map((_, index) => ({ index, text: cleared })));
}

grid.addEventListener("input", (event) => {
  if (!state.ready) {  // the module reads the fields as they are when it takes over
    state.typedEarly = true;
    return;
  }
  if (state.undo.pending()) {
    state.undo.forget();
    undoButton.disabled = true;
  }
  if (results.includes(event.target)) fitResults();
  else fieldsChanged();
  offerSizes();
  save();
});

// "Вставить систему" (Ctrl+Shift+V): the paste that key gives, read as a dropped text is
// (the whole of A and Y, one undo step), so that no browser asks leave to read the clipboard.
// Chromium gives that key its paste twice: the second of one key press is dropped.
let systemPasteKey = "";
document.addEventListener("keydown", (event) => {
  if (!event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey || event.code !== "KeyV") return;
  systemPasteKey = "armed";
  setTimeout(() => { systemPasteKey = ""; });  // the paste comes within the key's own task
}, true);

grid.addEventListener("paste", (event) => {
  const input = event.target;
  if (!inputs.includes(input) || !event.clipboardData) return;
  if (systemPasteKey) {
    event.preventDefault();
    if (systemPasteKey === "used") return;
    systemPasteKey = "used";
    const text = event.clipboardData.getData("text/plain");
    whenReady(() => fillSystem(state.m.readText(text)));
    return;
  }
  if (state.ready && place.get(input).column === null) return;  // X: the field's own paste
  event.preventDefault();
  const clipboard = event.clipboardData.getData("text/plain");
  if (state.ready) paste(input, clipboard, null);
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
    whenReady(() => fillSystem(state.m.readText(text)));
  }
});
// "Открыть систему…": the browser's file picker; the file is read as a dropped one.
picker.addEventListener("change", () => {
  const file = picker.files && picker.files[0];
  picker.value = "";
  if (file) whenReady(async () => fillSystem(await readFile(file)));
});
window.addEventListener("hashchange", () => whenReady(openLink));
