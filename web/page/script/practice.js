// "Решаю сам…": the learner's own row operations on the fields' system as it stood when the
// dialog was opened. The answer module replays the list of operations (each perhaps with
// the learner's row, "R2 - 2R1 = 0 -3 5 | 1") on every change and gives the cards, the
// words and the hint; the page keeps only that list, a mark beside each item ("open": the
// learner works its row out in the row's fields; "filled": the learner had it filled in)
// and the items undone. Enter in the operation's or the row's line applies; Enter in a
// field of the row checks it; Enter in the answer's line checks the answer. Printed from
// its button (or while it is open), the page is the learner's cards alone.

const practiceButton = byId("solve-yourself");
const practiceWindow = byId("practice");
const practiceText = byId("practice-text");
const practiceSaid = byId("practice-said");
const practiceMethod = byId("practice-method");
const practiceOperation = byId("practice-operation");
const practiceRow = byId("practice-row");
const practiceAnswer = byId("practice-answer");
const practiceByHand = byId("practice-by-hand");
const practiceEntries = byId("practice-entries");
const practiceEntryFields = byId("practice-entry-fields");
const practiceRightValues = byId("practice-right-values");
const practiceCards = byId("practice-cards");
const practiceKind = byId("practice-kind");
const practiceI = byId("practice-i");
const practiceJ = byId("practice-j");
const practiceFactor = byId("practice-factor");
// undone: [item, mark, its name in the list of cards], the last undone last.
const practice = { fields: null, separator: ",", items: [], marks: [], undone: [], latex: "", text: "", last: null };

// The list of cards: the system, every step in effect, then the steps undone (to redo up to
// them), as the window lists them; the card in view chosen.
function listPracticeCards(r) {
  const names = [practiceCards.dataset.start, ...r.stepNames, ...practice.undone.map((u) => u[2]).reverse()];
  practiceCards.replaceChildren(...names.map((name, k) => {
    const option = new Option(name, String(k));
    if (k > practice.items.length) option.className = "practice-undone";
    return option;
  }));
  practiceCards.value = String(practice.items.length);
  // The rows of the chosen operation, as many as the system has.
  for (const choice of [practiceI, practiceJ]) {
    if (choice.options.length === r.rows) continue;
    const was = choice.value;
    choice.replaceChildren(...Array.from({ length: r.rows }, (_, k) => new Option(`R${k + 1}`, String(k + 1))));
    if (was && Number(was) <= r.rows) choice.value = was;
  }
}

// The last step's row as the learner works it out: one empty field per entry while it
// awaits the learner, a typed entry kept (and marked when wrong) until it is typed again.
function showPracticeRow(r) {
  practiceEntries.hidden = !r.open;
  practiceRightValues.hidden = !r.typed.includes(false);
  if (!r.open) {
    practiceEntryFields.replaceChildren();
    return;
  }
  const fields = Array.from(practiceEntryFields.children);
  const fresh = fields.length !== r.columns || practiceEntryFields.dataset.step !== String(practice.items.length);
  if (fresh) {
    practiceEntryFields.replaceChildren(...r.entryNames.map((name) => {
      const entry = document.createElement("input");
      entry.autocomplete = "off";
      entry.spellcheck = false;
      entry.setAttribute("aria-label", name);
      entry.placeholder = name.split(",")[0];
      return entry;
    }));
    practiceEntryFields.dataset.step = String(practice.items.length);
  }
  Array.from(practiceEntryFields.children).forEach((entry, j) => {
    if (j < r.typed.length && !r.typed[j]) entry.setAttribute("aria-invalid", "true");
    else entry.removeAttribute("aria-invalid");
  });
}

function replayPractice(extraCards = []) {
  const r = state.answer.practice(practice.fields, practice.separator, practice.items, practiceMethod.value, practice.marks);
  // An item refused is not kept: the list is what applies.
  practice.items = practice.items.slice(0, r.steps);
  practice.marks = practice.marks.slice(0, r.steps);
  practiceText.innerHTML = r.cards.join("") + extraCards.join("");
  practice.latex = r.latex || "";
  practice.text = r.text || "";
  practice.last = r;
  byId("practice-undo").disabled = practice.items.length === 0;
  byId("practice-redo").disabled = practice.undone.length === 0;
  if (!r.rowRefused) showPracticeRow(r);
  if (r.stepNames) listPracticeCards(r);
  return r;
}
function sayPractice(text) {
  practiceSaid.textContent = text;
}
function applyPractice(item, byHand = false) {
  practice.items.push(item);
  practice.marks.push(byHand ? "open" : "");
  const r = replayPractice();
  if (r.refused) {
    sayPractice(r.refused);
    return false;
  }
  practice.undone = [];
  replayPractice();
  sayPractice(r.said);
  if (r.open) practiceEntryFields.firstElementChild.focus();
  else if (practiceText.lastElementChild) practiceText.lastElementChild.scrollIntoView({ block: "end" });
  return true;
}
function applyTyped() {
  const operation = practiceOperation.value.trim();
  if (!operation) return;
  const row = practiceRow.value.trim();
  const byHand = practiceByHand.checked && !row;
  if (applyPractice(row ? `${operation} = ${row}` : operation, byHand)) {
    practiceOperation.value = "";
    practiceRow.value = "";
    if (practice.last.open) return;
  }
  practiceOperation.focus();
}
// The row's fields checked: the last item takes the row typed; one that cannot be read
// leaves the operation as it was, with the reason.
function checkPracticeRow() {
  if (!practice.last || !practice.last.open) return;
  const at = practice.items.length - 1;
  const operation = practice.items[at].split("=")[0].trim();
  const entries = Array.from(practiceEntryFields.children, (entry) => entry.value.trim() || "?");
  practice.items[at] = `${operation} = ${entries.join(" ")}`;
  const r = replayPractice();
  if (r.rowRefused) {
    practice.items[at] = operation;
    replayPractice();
    sayPractice(r.refused);
    return;
  }
  sayPractice(r.said);
  if (r.open) {
    const wrong = r.typed.indexOf(false);
    const entry = practiceEntryFields.children[wrong < 0 ? 0 : wrong];
    entry.focus();
    entry.select();
  } else {
    practiceOperation.focus();
  }
}
const openPracticeWindow = textWindow("practice", practiceButton);
const showPractice = () => withAnswer(() => {
  const fields = systemTexts();
  if (!practice.fields || fields.join("\n") !== practice.fields.join("\n") || separator.value !== practice.separator) {
    practice.fields = fields;
    practice.separator = separator.value;
    practice.items = [];
    practice.marks = [];
    practice.undone = [];
  }
  sayPractice(replayPractice().said);
  document.documentElement.classList.add("practice-shown");
  openPracticeWindow();
  practiceOperation.focus();
});
practiceWindow.addEventListener("close", () => document.documentElement.classList.remove("practice-shown"));
byId("practice-apply").addEventListener("click", () => withAnswer(applyTyped));
for (const line of [practiceOperation, practiceRow])
  line.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    withAnswer(applyTyped);
  });
practiceEntryFields.addEventListener("keydown", (event) => {
  if (event.key !== "Enter") return;
  event.preventDefault();
  withAnswer(checkPracticeRow);
});
// A wrong entry is marked until it is typed again.
practiceEntryFields.addEventListener("input", (event) => event.target.removeAttribute("aria-invalid"));
byId("practice-check-row").addEventListener("click", () => withAnswer(checkPracticeRow));
practiceRightValues.addEventListener("click", () => withAnswer(() => {
  if (practice.last) sayPractice(practice.last.rightValues);
}));
byId("practice-fill-row").addEventListener("click", () => withAnswer(() => {
  if (!practice.last || !practice.last.open) return;
  practice.marks[practice.marks.length - 1] = "filled";
  practice.items[practice.items.length - 1] = practice.items[practice.items.length - 1].split("=")[0].trim();
  sayPractice(replayPractice().said);
  practiceOperation.focus();
}));
function undoPractice() {
  practice.undone.push([practice.items.pop(), practice.marks.pop(), practice.last.stepNames[practice.items.length]]);
}
function redoPractice() {
  const [item, mark] = practice.undone.pop();
  practice.items.push(item);
  practice.marks.push(mark);
}
byId("practice-undo").addEventListener("click", () => withAnswer(() => {
  if (practice.items.length === 0) return;
  undoPractice();
  sayPractice(replayPractice().said);
}));
byId("practice-redo").addEventListener("click", () => withAnswer(() => {
  if (practice.undone.length === 0) return;
  redoPractice();
  sayPractice(replayPractice().said);
}));
// Back (or forth) to any card of the list.
practiceCards.addEventListener("change", () => withAnswer(() => {
  const k = Number(practiceCards.value);
  while (practice.items.length > k) undoPractice();
  while (practice.items.length < k && practice.undone.length > 0) redoPractice();
  const r = replayPractice();
  sayPractice(k === 0 ? practiceCards.dataset.backStart : `${practiceCards.dataset.backStep}${k}.`);
  return r;
}));
// One of the three chosen, its rows and factor: the factor waits where the kind has none.
function chosenKindChanged() {
  practiceJ.disabled = practiceKind.value === "scale";
  practiceFactor.disabled = practiceKind.value === "swap";
}
practiceKind.addEventListener("change", chosenKindChanged);
chosenKindChanged();
function applyChosen() {
  const chosen = state.answer.practiceChosen(practice.fields, practice.separator, practiceKind.value, Number(practiceI.value),
                                             Number(practiceJ.value), practiceFactor.value.trim());
  if (chosen.refused) {
    sayPractice(chosen.refused);
    return;
  }
  if (applyPractice(chosen.item, practiceByHand.checked) && !practice.last.open) practiceFactor.focus();
}
byId("practice-apply-chosen").addEventListener("click", () => withAnswer(applyChosen));
practiceFactor.addEventListener("keydown", (event) => {
  if (event.key !== "Enter") return;
  event.preventDefault();
  withAnswer(applyChosen);
});
byId("practice-hint").addEventListener("click", () => withAnswer(() => sayPractice(replayPractice().hint)));
byId("practice-next").addEventListener("click", () => withAnswer(() => {
  const r = replayPractice();
  if (r.next) applyPractice(r.next, practiceByHand.checked);
  else sayPractice(r.hint);
}));
byId("practice-solution").addEventListener("click", () => withAnswer(() => {
  const rest = state.answer.practiceSolution(practice.fields, practice.separator, practice.items, practiceMethod.value,
                                             practice.marks);
  replayPractice(rest.cards);
  sayPractice(rest.said);
}));
const checkPracticeAnswer = () => withAnswer(() => {
  sayPractice(state.answer.practiceCheck(practice.fields, practice.separator, practiceAnswer.value).words);
});
byId("practice-check").addEventListener("click", checkPracticeAnswer);
practiceAnswer.addEventListener("keydown", (event) => {
  if (event.key !== "Enter") return;
  event.preventDefault();
  checkPracticeAnswer();
});
practiceMethod.addEventListener("change", () => withAnswer(() => replayPractice()));
byId("practice-latex").addEventListener("click", () => copyText(practice.latex));
byId("practice-copy-text").addEventListener("click", () => copyText(practice.text));
// Printed from here, the learner's cards alone, even with the steps' window open beside.
byId("practice-print").addEventListener("click", () => {
  const root = document.documentElement;
  const steps = root.classList.contains("steps-shown");
  root.classList.remove("steps-shown");
  root.classList.add("practice-printed");
  // Some engines print after print() returns: the page is put back once printed.
  window.addEventListener("afterprint", () => {
    root.classList.remove("practice-printed");
    if (steps) root.classList.add("steps-shown");
  }, { once: true });
  window.print();
});
practiceButton.addEventListener("click", () => whenReady(showPractice));
commandOf["solve-yourself"] = showPractice;
