// "Решение по шагам…": the solution step by step, the answer module's cards (MathML) of the
// fields as they stand, in the method and the numbers chosen, written again each time the
// window opens or a choice changes. "Копировать как LaTeX" copies the LaTeX body the same
// call gave, so that the copy is always what the cards show. Printed while open, the page is
// these cards alone (page.css's print style).

const stepsButton = byId("solution-steps");
const stepsWindow = byId("steps");
const stepsMethod = byId("steps-method");
const stepsNumbers = byId("steps-numbers");
const stepsDeterminantBy = byId("steps-determinant-by");
const stepsInverseBy = byId("steps-inverse-by");
let stepsLatex = "";
function writeSteps() {
  // The determinant's and the inverse's choices stand beside the methods that take them.
  const ways = stepsMethod.selectedOptions[0].dataset.ways;
  byId("steps-determinant-choice").hidden = ways === "none";
  byId("steps-inverse-choice").hidden = ways !== "determinant_and_inverse";
  const steps = state.answer.steps(systemTexts(), separator.value, stepsMethod.value, stepsNumbers.value,
                                   stepsDeterminantBy.value, stepsInverseBy.value, fractions(), state.undo.names());
  byId("steps-text").innerHTML = steps.cards.join("");
  stepsLatex = steps.latex;
}
const openSteps = textWindow("steps", stepsButton);
const showSteps = () => withAnswer(() => {
  writeSteps();
  document.documentElement.classList.add("steps-shown");
  openSteps();
});
stepsWindow.addEventListener("close", () => document.documentElement.classList.remove("steps-shown"));
for (const choice of [stepsMethod, stepsNumbers, stepsDeterminantBy, stepsInverseBy]) choice.addEventListener("change", () => withAnswer(writeSteps));
byId("steps-latex").addEventListener("click", () => copyText(stepsLatex));
byId("steps-print").addEventListener("click", () => window.print());
stepsButton.addEventListener("click", () => whenReady(showSteps));
commandOf["solution-steps"] = showSteps;
