// "График системы…": the picture of the fields' system, the answer module's SVG (the one
// quorvatex-solve --plot writes), drawn again at each turn. Three unknowns turn by the
// arrows, by dragging with a mouse, a pen or a finger, and back to the first view by Home
// or "Исходный вид"; the module says by how much.

const pictureButton = byId("picture");
const pictureText = byId("plot-text");
let pictureTurn = null;
let picture = null;
function drawPicture() {
  if (!pictureTurn) pictureTurn = state.answer.pictureFirstTurn();
  picture = state.answer.picture(systemTexts(), separator.value, pictureTurn[0], pictureTurn[1]);
  pictureTurn = picture.turn;
  pictureText.innerHTML = picture.svg;
  byId("plot-sentence").textContent = [picture.sentence, ...picture.notes].join("\n");
  byId("plot-legend").textContent = picture.legend.join("\n");
  pictureText.title = picture.unknowns === 3 ? pictureText.dataset.planesHint : "";
  for (const id of ["plot-save", "plot-copy"]) byId(id).disabled = picture.unknowns === 0;
  // Lines keep their one view on the page: the first view's button is for turned planes.
  byId("plot-reset").hidden = picture.unknowns !== 3;
}
const openPicture = textWindow("plot", pictureButton);
const showPicture = () => withAnswer(() => {
  pictureTurn = null;
  drawPicture();
  openPicture();
});
function turnPicture(azimuth, elevation) {
  if (!picture || picture.unknowns !== 3) return;
  pictureTurn = [pictureTurn[0] + azimuth, pictureTurn[1] + elevation];
  withAnswer(drawPicture);
}
function resetPicture() {
  pictureTurn = null;
  withAnswer(drawPicture);
}
pictureText.addEventListener("keydown", (event) => {
  if (event.key === "Home") {
    event.preventDefault();
    resetPicture();
    return;
  }
  const step = picture ? picture.turnStep : 0;
  const by = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, step], ArrowDown: [0, -step] }[event.key];
  if (!by) return;
  event.preventDefault();
  turnPicture(...by);
});
let dragFrom = null;
pictureText.addEventListener("pointerdown", (event) => {
  dragFrom = [event.clientX, event.clientY];
  pictureText.setPointerCapture(event.pointerId);
  pictureText.focus({ preventScroll: true });
});
pictureText.addEventListener("pointermove", (event) => {
  if (!dragFrom || !picture) return;
  const box = pictureText.getBoundingClientRect();
  const turn = picture.dragTurn;
  const [dx, dy] = [event.clientX - dragFrom[0], event.clientY - dragFrom[1]];
  dragFrom = [event.clientX, event.clientY];
  turnPicture((dx / Math.max(box.width, 1)) * turn, (dy / Math.max(box.height, 1)) * turn);
});
for (const end of ["pointerup", "pointercancel"]) pictureText.addEventListener(end, () => { dragFrom = null; });
byId("plot-reset").addEventListener("click", resetPicture);
byId("plot-copy").addEventListener("click", () => { if (picture) copyText(picture.svg); });
byId("plot-save").addEventListener("click", (event) => {
  if (picture) download(picture.svg, "image/svg+xml", event.currentTarget.dataset.fileName);
});
pictureButton.addEventListener("click", () => whenReady(showPicture));
commandOf.picture = showPicture;
