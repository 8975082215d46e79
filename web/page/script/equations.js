// «Ввести уравнения…»: a system typed as equations, read by the answer module's reader. OK
// fills the whole of A and Y as a dropped system does (one step of the block undo, at the
// system's own size), keeping the letters as the unknowns' names; a coefficient typed as a
// fraction presses «Дроби в полях», so that the fields read it. A refused text keeps the
// dialog open with the reader's message and the cursor where it points.

const equationsDialog = byId("equations");
const equationsText = byId("equations-text");
const equationsError = byId("equations-error");
const equationsButton = byId("enter-equations");
let focusBeforeEquations = null;

// The cursor where the reader's refusal points (line and column from 1, in characters; the
// text box counts UTF-16 units).
function cursorAt(refusal) {
  if (!refusal.line) return;
  const lines = equationsText.value.split("\n");
  const line = refusal.line - 1;
  if (line >= lines.length) return;
  let at = 0;
  for (let i = 0; i < line; i += 1) at += lines[i].length + 1;
  at += [...lines[line]].slice(0, refusal.column - 1).join("").length;
  equationsText.setSelectionRange(at, at);
}

function fillFromEquations() {
  const read = state.answer.readEquations(equationsText.value, separator.value);
  if (read.kind === "error") {
    equationsError.textContent = read.text;
    equationsText.focus();
    cursorAt(read);
    return false;
  }
  if (read.fractions && !fractions()) {
    fractionsButton.setAttribute("aria-pressed", "true");
    storage.set(fractionsKey, "true");
  }
  applyBlock(read.texts.map((text, index) => ({ index, text })), 0, true, read.names);
  return true;
}

function showEquations() {
  equationsError.textContent = "";
  focusBeforeEquations = document.activeElement;
  equationsDialog.showModal();
  equationsText.focus();
}
byId("equations-form").addEventListener("submit", (event) => {
  event.preventDefault();
  withAnswer(() => {
    if (fillFromEquations()) equationsDialog.close();
  });
});
byId("equations-cancel").addEventListener("click", () => equationsDialog.close());
equationsText.addEventListener("input", () => { equationsError.textContent = ""; });
equationsDialog.addEventListener("close", () => {
  if (focusBeforeEquations && focusBeforeEquations.isConnected) focusBeforeEquations.focus();
  focusBeforeEquations = null;
});
equationsButton.addEventListener("click", () => whenReady(showEquations));
commandOf["enter-equations"] = showEquations;
