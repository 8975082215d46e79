// The size and the layout: the fields' places, the size shown and what follows it.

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

// Tab and Shift+Tab go through the shown fields in the module's order for the size (below
// 16 an equation at a time, Y after its A), and a phone's Enter key (and the computer's)
// to the next one, the last X's to Button1. Past either end Tab is the browser's own. Until
// the module has taken over, the markup's order stands.
function nextField(input, step) {
  if (state.tabOrder.length > 0) return state.tabOrder[state.tabOrder.indexOf(input) + step];
  const shown = inputs.filter((field) => field.getClientRects().length > 0);
  return shown[shown.indexOf(input) + step];
}
grid.addEventListener("keydown", (event) => {
  if (event.isComposing || event.altKey || event.ctrlKey || event.metaKey || !inputs.includes(event.target)) return;
  // WebKitGTK names Shift+Tab's key "Unidentified"; its code is Tab's.
  const tab = event.key === "Tab" || event.code === "Tab";
  // The next field's text selected, as Tab selects it, so that what is typed replaces it.
  const moveTo = (next) => {
    next.focus();
    if (next.localName === "input") next.select();
  };
  if (tab && state.tabOrder.includes(event.target)) {
    const next = nextField(event.target, event.shiftKey ? -1 : 1);
    if (!next) return;
    event.preventDefault();
    moveTo(next);
    return;
  }
  if (tab || event.key !== "Enter" || event.shiftKey) return;
  event.preventDefault();
  moveTo(nextField(event.target, 1) || button1);
});

// A click or a tap into an A or Y field that holds the untouched "0,0" selects it, so that
// what is typed replaces it rather than joining it ("0,02"); a drag that selected part of a
// text keeps its own selection. After the click's task: WebKit puts the caret down after
// the click event, when the click was into a selection.
grid.addEventListener("click", (event) => {
  const input = event.target;
  if (!inputs.includes(input) || results.includes(input)) return;
  setTimeout(() => {
    if (document.activeElement !== input || input.value !== input.defaultValue) return;
    if (input.selectionStart === input.selectionEnd) input.select();
  });
});

// A field at its place for the order shown: the window's pixels, or, on a phone, its cell
// among the shown columns (the style sheet chooses); beyond the order it is hidden. The
// first paint's script sets the same properties for the fields it makes (first_paint.js).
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

// The size choice offers no size that would hide a field which does not read as zero, and
// says why in the line under it.
const sizeNote = byId("size-note");
function offerSizes() {
  const texts = systemTexts();
  const smallest = state.m.systemOrder(texts, separator.value, fractions());
  for (const option of sizeChoice.options) option.disabled = Number(option.value) < smallest;
  const why = smallest > 1 ? state.m.sizesNotOffered(texts, separator.value, fractions()) : "";
  if (sizeNote.textContent !== why) sizeNote.textContent = why;
  sizeNote.hidden = why === "";
  return smallest;
}
// What Button1 draws, and where that is its sentence, its name: audits read no drawn-only text.
function nameButton1(phone = onPhone()) {
  const caption = state.m.button1ShowsCaption(state.order, phone);
  button1.dataset.shows = caption ? "caption" : "sentence";
  if (caption) button1.removeAttribute("aria-label");
  else button1.setAttribute("aria-label", button1.dataset.sentence);
}
// X readable whole: below the window's own size and on a phone its column is as wide as its
// longest text, measured in the fields' own font (the first paint's script measures the same
// way). The fields' font and frame, which no size changes: read while the style is still
// the one drawn (the takeover reads them before it changes anything, so that nothing asks
// the browser to style the whole grid an extra time).
const resultsLook = () => firstView.resultsLook(results[0]);
function fitResults(look = resultsLook()) {
  firstView.fitResults(look, results.filter((input) => !input.hidden).map((input) => input.value), state.extent);
}
// The fields at the size n (entries: its layout, where the fields still stand where the
// build put them for it; only which of them are shown is set then); the sheet's measures
// follow the shown fields (look: resultsLook(), when read before).
function showSize(n, entries = null, phone = onPhone(), look = undefined) {
  state.order = n;
  if (entries) {
    for (const at of entries) {
      const input = byId(at.id);
      // Only what changes: a field restyled is the takeover's main cost on a phone.
      if (input.hidden !== !at.shown) input.hidden = labels.get(input).hidden = !at.shown;
      place.set(input, at);
    }
  } else {
    state.m.layout(n).forEach((at) => placeField(byId(at.id), at));
  }
  state.extent = state.m.gridExtent(n);
  state.tabOrder = state.m.tabOrder(n).map(byId);
  const sheetStyle = byId("sheet").style;
  sheetStyle.setProperty("--grid-height", `${state.extent.height}px`);
  sheetStyle.setProperty("--button1-width", `${state.extent.button1Width}px`);
  sheetStyle.setProperty("--order", String(n));
  fitResults(look);
  sizeChoice.value = String(n);
  offerSizes();
  nameButton1(phone);
}
// Whatever a change brought beyond the size enlarges it to fit (reach: a paste's).
function fitSize(reach = 0) {
  const fitting = state.m.fittingSystemOrder(state.order, offerSizes(), reach);
  if (fitting !== state.order) showSize(fitting);
}
// The fields beyond the size hold zero: the one text that reads as zero with either
// separator, so that switching it hides nothing.
function clearBeyondSize() {
  const cleared = state.m.clearedText();
  fields.forEach((input) => {
    if (!place.get(input).shown && input.value !== cleared) input.value = cleared;
  });
}

function chooseSize(n) {
  showSize(state.m.fittingSystemOrder(n, state.m.systemOrder(systemTexts(), separator.value, fractions())));
  clearBeyondSize();
  save();
}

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
// Turning a phone or resizing a window may change the layout, and with it Button1 (every
// field has its place in either layout).
window.addEventListener("resize", () => {
  if (!state.ready) return;
  nameButton1();
  // The phone's layout draws the fields in another font size.
  fitResults();
});
