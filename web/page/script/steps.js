// "Решение по шагам…": the solution step by step, the answer module's cards (MathML) of the
// fields as they stand, in the method and the numbers chosen, written again each time the
// window opens or a choice changes. The module computes the steps once and writes their
// cards as asked: the first at once, the rest a few at a time after, below what the reader
// sees, until all are there (Cramer's rule on a dense 16 x 16 has some 270 cards of big
// fractions). "Копировать как LaTeX" copies the LaTeX body of the same steps, so that the
// copy is always what the cards show. Printed while open, the page is these cards alone,
// all of them (page.css's print style).

const stepsButton = byId("solution-steps");
const stepsWindow = byId("steps");
const stepsText = byId("steps-text");
const stepsMethod = byId("steps-method");
const stepsNumbers = byId("steps-numbers");
const stepsDeterminantBy = byId("steps-determinant-by");
const stepsInverseBy = byId("steps-inverse-by");
// The first cards fill the window; each later task adds about two large cards, short
// enough that typing and scrolling never wait long for it.
const firstCardsBytes = 64 * 1024;
const laterCardsBytes = 48 * 1024;
// The steps the cards come from (the module's object, freed when they are replaced), and
// the task that adds the next cards.
let stepsShown = null;
let moreCards = null;
function dropSteps() {
  clearTimeout(moreCards);
  moreCards = null;
  if (stepsShown) stepsShown.delete();
  stepsShown = null;
}
function addCards(bytes) {
  stepsText.insertAdjacentHTML("beforeend", stepsShown.cards(bytes).join(""));
}
function addLaterCards() {
  moreCards = null;
  addCards(laterCardsBytes);
  if (!stepsShown.done()) moreCards = setTimeout(addLaterCards, 0);
}
// Every card there now: before printing, which prints what the page holds.
function addAllCards() {
  if (!moreCards) return;
  clearTimeout(moreCards);
  moreCards = null;
  while (!stepsShown.done()) addCards(Infinity);
}
function writeSteps() {
  // The determinant's and the inverse's choices stand beside the methods that take them.
  const ways = stepsMethod.selectedOptions[0].dataset.ways;
  byId("steps-determinant-choice").hidden = ways === "none";
  byId("steps-inverse-choice").hidden = ways !== "determinant_and_inverse";
  const steps = new state.answer.Steps(systemTexts(), separator.value, stepsMethod.value, stepsNumbers.value,
                                       stepsDeterminantBy.value, stepsInverseBy.value, fractions(), state.undo.names());
  dropSteps();
  stepsShown = steps;
  stepsText.innerHTML = steps.cards(firstCardsBytes).join("");
  if (!steps.done()) moreCards = setTimeout(addLaterCards, 0);
}
const openSteps = textWindow("steps", stepsButton);
const showSteps = () => withAnswer(() => {
  writeSteps();
  document.documentElement.classList.add("steps-shown");
  openSteps();
});
stepsWindow.addEventListener("close", () => {
  document.documentElement.classList.remove("steps-shown");
  // Opened again, it writes the steps anew.
  dropSteps();
});
for (const choice of [stepsMethod, stepsNumbers, stepsDeterminantBy, stepsInverseBy]) choice.addEventListener("change", () => withAnswer(writeSteps));
byId("steps-latex").addEventListener("click", () => {
  if (stepsShown) copyText(stepsShown.latex());
});
byId("steps-print").addEventListener("click", () => {
  addAllCards();
  window.print();
});
// The browser's own print command too.
window.addEventListener("beforeprint", () => {
  if (stepsWindow.open) addAllCards();
});
stepsButton.addEventListener("click", () => whenReady(showSteps));
commandOf["solution-steps"] = showSteps;
