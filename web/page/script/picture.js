// "График системы…": the picture of the fields' system, the answer module's SVG (the one
// quorvatex-solve --plot writes), drawn again at each change of the view. Lines zoom (the
// wheel, "+" and "−") and move (a drag, the arrows); planes turn (the arrows, a drag with a
// mouse, a pen or a finger); Home or "Исходный вид" goes back to the first view. The module
// says by how much, and zooms and moves the view as the window does.

const pictureButton = byId("picture");
const pictureText = byId("plot-text");
let pictureTurn = null;
let pictureView = null;  // lines: the view shown; null for the first
let picture = null;
function drawPicture() {
  if (!pictureTurn) pictureTurn = state.answer.pictureFirstTurn();
  picture = state.answer.picture(systemTexts(), separator.value, pictureTurn[0], pictureTurn[1], pictureView, fractions());
  pictureTurn = picture.turn;
  pictureText.innerHTML = picture.svg;
  byId("plot-sentence").textContent = [picture.sentence, ...picture.notes].join("\n");
  byId("plot-legend").textContent = picture.legend.join("\n");
  const hints = { 2: pictureText.dataset.linesHint, 3: pictureText.dataset.planesHint };
  pictureText.title = hints[picture.unknowns] ?? "";
  for (const id of ["plot-save", "plot-copy"]) byId(id).disabled = picture.unknowns === 0;
  byId("plot-reset").hidden = picture.unknowns === 0;
}
const openPicture = textWindow("plot", pictureButton);
const showPicture = () => withAnswer(() => {
  pictureTurn = null;
  pictureView = null;
  drawPicture();
  openPicture();
});
const drawn = (count) => picture && picture.unknowns === count;
function turnPicture(azimuth, elevation) {
  pictureTurn = [pictureTurn[0] + azimuth, pictureTurn[1] + elevation];
  withAnswer(drawPicture);
}
function zoomPicture(factor, at) {
  const v = picture.view;
  const [x, y] = at ?? [(v[0] + v[1]) / 2, (v[2] + v[3]) / 2];
  pictureView = state.answer.pictureZoomed(v, factor, x, y, picture.firstView);
  withAnswer(drawPicture);
}
function movePicture(right, up) {
  pictureView = state.answer.pictureMoved(picture.view, right, up);
  withAnswer(drawPicture);
}
function resetPicture() {
  pictureTurn = null;
  pictureView = null;
  withAnswer(drawPicture);
}
// Where on the plane a point of the screen lies: through the drawing's own data-area and
// data-view, whatever the SVG's scale on the page.
function planePoint(clientX, clientY) {
  const svg = pictureText.querySelector("svg");
  const at = new DOMPoint(clientX, clientY).matrixTransform(svg.getScreenCTM().inverse());
  const [left, top, width, height] = svg.dataset.area.split(" ").map(Number);
  const [xmin, xmax, ymin, ymax] = picture.view;
  return [xmin + ((at.x - left) / width) * (xmax - xmin), ymax - ((at.y - top) / height) * (ymax - ymin)];
}
pictureText.addEventListener("keydown", (event) => {
  if (!picture || picture.unknowns === 0) return;
  const lines = drawn(2);
  const step = lines ? picture.moveStep : picture.turnStep;
  const by = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, step], ArrowDown: [0, -step] }[event.key];
  const zoom = { "+": picture.zoomStep, "=": picture.zoomStep, "-": 1 / picture.zoomStep, "−": 1 / picture.zoomStep }[event.key];
  if (event.key === "Home") resetPicture();
  else if (by) (lines ? movePicture : turnPicture)(...by);
  else if (zoom && lines) zoomPicture(zoom);
  else return;
  event.preventDefault();
});
pictureText.addEventListener("wheel", (event) => {
  if (!drawn(2) || event.deltaY === 0) return;
  event.preventDefault();
  zoomPicture(event.deltaY < 0 ? picture.zoomStep : 1 / picture.zoomStep, planePoint(event.clientX, event.clientY));
}, { passive: false });
let dragFrom = null;
pictureText.addEventListener("pointerdown", (event) => {
  dragFrom = [event.clientX, event.clientY];
  pictureText.setPointerCapture(event.pointerId);
  pictureText.focus({ preventScroll: true });
});
pictureText.addEventListener("pointermove", (event) => {
  if (!dragFrom || !picture || picture.unknowns === 0) return;
  const [fromX, fromY] = dragFrom;
  dragFrom = [event.clientX, event.clientY];
  if (drawn(2)) {
    // The plane follows the pointer: what was under it stays under it.
    const [x0, y0] = planePoint(fromX, fromY);
    const [x1, y1] = planePoint(event.clientX, event.clientY);
    const [xmin, xmax, ymin, ymax] = picture.view;
    movePicture((x0 - x1) / (xmax - xmin), (y0 - y1) / (ymax - ymin));
  } else {
    const box = pictureText.getBoundingClientRect();
    turnPicture(((event.clientX - fromX) / Math.max(box.width, 1)) * picture.dragTurn,
                ((event.clientY - fromY) / Math.max(box.height, 1)) * picture.dragTurn);
  }
});
for (const end of ["pointerup", "pointercancel"]) pictureText.addEventListener(end, () => { dragFrom = null; });
byId("plot-reset").addEventListener("click", resetPicture);
byId("plot-copy").addEventListener("click", () => { if (picture) copyText(picture.svg); });
byId("plot-save").addEventListener("click", (event) => {
  if (picture) download(picture.svg, "image/svg+xml", event.currentTarget.dataset.fileName);
});
pictureButton.addEventListener("click", () => whenReady(showPicture));
commandOf.picture = showPicture;
