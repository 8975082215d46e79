// The main window in a browser. The build wrote the window's frame into the page from the
// module (its texts), and the first paint's script (first_paint.js, in the page) made its
// fields at the size the page opens at, so that it is drawn before the module arrives;
// this script (page.js, which that one asks for) then loads the module, which takes over: every text it
// shows later and every rule that decides one (the solve, a paste's block, a dropped system,
// the size shown, what Button1 draws, the block undo) are the module's. The script only
// moves texts between the fields and the module, and keeps the typed work. Fields take
// typing at once; a command given before the module is ready waits for it and is carried
// out then.
//
// The script by job, each its own file, joined in this order by the build into page.js
// (web/first_view.js, inside one function, in strict mode): this one,
// the page's elements and the one shared state; boxes.js, the message boxes and the text
// windows; layout.js, the size and the layout; edits.js, the edits and the block undo;
// commands.js, the commands and their keys; steps.js, the solution step by step; picture.js,
// the picture of the system; practice.js, solving it yourself; loading.js, the modules'
// loading. What one job
// keeps for itself is its own; what several read is in `state` below.

const byId = (id) => document.getElementById(id);

// What the first paint's script made and kept, and what was done before this script came.
const firstView = window.quorvatexFirstView;
const { view, storage, keptTexts } = firstView;
const { fields: storageKey, separator: separatorKey, size: sizeKey, sizeNote: sizeNoteKey, fractions: fractionsKey } = firstView.keys;
const beforeUs = firstView.takeOver();

const app = byId("app");
const grid = byId("grid");
const inputs = view.ids.map(byId);  // A, Y and X in the markup's order: Tab's at the full size
const separator = byId("separator");
// «Дроби в полях», a toggle button: pressed, a field may hold a fraction ("1/3").
const fractionsButton = byId("fractions");
const fractions = () => fractionsButton.getAttribute("aria-pressed") === "true";
const sizeChoice = byId("size");
const button1 = byId("Button1");
const undoButton = byId("undo");
const box = byId("box");
const picker = byId("open-system-file");

// The style sheet decides where the phone's layout begins; the script asks it.
const layoutKind = () => getComputedStyle(app).getPropertyValue("--layout").trim();
const onPhone = () => layoutKind() === "phone";

// What several jobs read and change.
const state = {
  m: null,  // the first module, once it has arrived
  answer: null,  // the answer's module, once it has arrived (loading.js)
  ready: false,  // once it has taken over
  undo: null,  // the module's BlockUndo, from then on
  order: 0,  // the size shown: A[1..order][1..order], Y and X[1..order]
  extent: null,  // the module's gridExtent() of the size shown
  typedEarly: beforeUs.typed,  // typed into before the module took over
  tabOrder: [],  // the shown fields in the order Tab visits them (the module's tabOrder)
};

const waiting = [];  // commands given before the module took over, in order
function whenReady(command) {
  if (state.ready) command();
  else waiting.push(command);
}

const fields = [];   // the A and Y inputs, in the solve's order
const results = [];  // the X inputs, by row
const place = new Map();  // input → its entry of the module's layout()
const labels = new Map();  // input → its label
for (const label of grid.querySelectorAll("label")) labels.set(byId(label.htmlFor), label);
