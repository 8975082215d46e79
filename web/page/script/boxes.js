// The message boxes and the text windows (the help, the solution report).

// The message boxes: the error display (stop icon) and the plain one, both modal.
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

// The help and the solution report: windows at the right, below the buttons, beside the
// grid's first columns, which stay usable. The focus goes to the text, and back to where
// it was (else to the button that opens it) when the window is closed.
function textWindow(name, opener, textOf = null) {
  const dialog = byId(name);
  const text = byId(`${name}-text`);
  let focusBefore = null;
  const close = () => {
    dialog.close();
    (focusBefore && focusBefore.isConnected && focusBefore !== document.body ? focusBefore : opener).focus();
    focusBefore = null;
  };
  byId(`${name}-close`).addEventListener("click", close);
  dialog.addEventListener("keydown", (event) => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    close();
  });
  return () => {
    if (textOf) text.textContent = textOf();
    dialog.style.setProperty("--text-window-top", `${byId("bar").getBoundingClientRect().bottom + 4}px`);
    if (!dialog.open) {
      focusBefore = document.activeElement;
      dialog.show();
    }
    text.focus({ preventScroll: true });
  };
}

// "Сведения о решении": the module's report of the fields as they stand, computed each
// time it is asked for, changing no field.
const reportButton = byId("solution-report");
const showHelp = textWindow("help", byId("Button3"));
const openReport = textWindow("report", reportButton, () => state.answer.report(systemTexts(), separator.value, fractions()));
const showReport = () => withAnswer(openReport);
