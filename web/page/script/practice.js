// "Решаю сам…": the learner's own row operations on the fields' system as it stood when the
// dialog was opened. The answer module replays the list of operations (each perhaps with
// the learner's row, "R2 - 2R1 = 0 -3 5 | 1") on every change and gives the cards, the
// words and the hint; the page keeps only that list and the operations undone. Enter in
// the operation's or the row's line applies; Enter in the answer's line checks it.

const practiceButton = byId("solve-yourself");
const practiceText = byId("practice-text");
const practiceSaid = byId("practice-said");
const practiceMethod = byId("practice-method");
const practiceOperation = byId("practice-operation");
const practiceRow = byId("practice-row");
const practiceAnswer = byId("practice-answer");
const practice = { fields: null, separator: ",", items: [], undone: [], latex: "" };

function replayPractice(extraCards = []) {
  const r = state.answer.practice(practice.fields, practice.separator, practice.items, practiceMethod.value);
  // An item refused is not kept: the list is what applies.
  practice.items = practice.items.slice(0, r.steps);
  practiceText.innerHTML = r.cards.join("") + extraCards.join("");
  practice.latex = r.latex || "";
  byId("practice-undo").disabled = practice.items.length === 0;
  byId("practice-redo").disabled = practice.undone.length === 0;
  return r;
}
function sayPractice(text) {
  practiceSaid.textContent = text;
}
function applyPractice(item) {
  practice.items.push(item);
  const r = replayPractice();
  if (r.refused) {
    sayPractice(r.refused);
    return false;
  }
  practice.undone = [];
  replayPractice();
  sayPractice(r.said);
  practiceText.lastElementChild?.scrollIntoView({ block: "end" });
  return true;
}
function applyTyped() {
  const operation = practiceOperation.value.trim();
  if (!operation) return;
  const row = practiceRow.value.trim();
  if (applyPractice(row ? `${operation} = ${row}` : operation)) {
    practiceOperation.value = "";
    practiceRow.value = "";
  }
  practiceOperation.focus();
}
const openPracticeWindow = textWindow("practice", practiceButton);
const showPractice = () => withAnswer(() => {
  const fields = systemTexts();
  if (!practice.fields || fields.join("\n") !== practice.fields.join("\n") || separator.value !== practice.separator) {
    practice.fields = fields;
    practice.separator = separator.value;
    practice.items = [];
    practice.undone = [];
  }
  sayPractice(replayPractice().said);
  openPracticeWindow();
  practiceOperation.focus();
});
byId("practice-apply").addEventListener("click", () => withAnswer(applyTyped));
for (const line of [practiceOperation, practiceRow])
  line.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    withAnswer(applyTyped);
  });
byId("practice-undo").addEventListener("click", () => withAnswer(() => {
  if (practice.items.length === 0) return;
  practice.undone.push(practice.items.pop());
  sayPractice(replayPractice().said);
}));
byId("practice-redo").addEventListener("click", () => withAnswer(() => {
  if (practice.undone.length === 0) return;
  practice.items.push(practice.undone.pop());
  sayPractice(replayPractice().said);
}));
byId("practice-hint").addEventListener("click", () => withAnswer(() => sayPractice(replayPractice().hint)));
byId("practice-next").addEventListener("click", () => withAnswer(() => {
  const r = replayPractice();
  if (r.next) applyPractice(r.next);
  else sayPractice(r.hint);
}));
byId("practice-solution").addEventListener("click", () => withAnswer(() => {
  const rest = state.answer.practiceSolution(practice.fields, practice.separator, practice.items, practiceMethod.value);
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
practiceButton.addEventListener("click", () => whenReady(showPractice));
commandOf["solve-yourself"] = showPractice;
