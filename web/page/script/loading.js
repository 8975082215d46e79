// The modules' loading: the first, which takes over the page, and the answer's.

// The module takes over: the fields by its layout, the size kept or the first, never
// hiding a field that is not zero; then a link's system and what was asked meanwhile. Each
// step in a task of its own (the module's arrival, its layout, the size shown, the rest),
// so that none keeps the page from answering for long. At the size the first paint showed
// (the common case), its places stand.
const nextTask = () => new Promise((resolve) => setTimeout(resolve));
async function start(module) {
  await nextTask();
  state.m = module;
  state.undo = new state.m.BlockUndo();
  const phone = onPhone();
  const entries = state.m.layout(firstView.order);
  for (const at of entries) (at.index === null ? results : fields).push(byId(at.id));
  // The texts are read in the task that shows their size, so that nothing typed in between
  // is left out.
  await nextTask();
  const look = resultsLook();
  const kept = keptTexts ? state.m.keptSystemOrder(storage.get(sizeKey) || "") : null;
  const opening = state.m.openingSystemOrder(kept, phone, state.m.systemOrder(systemTexts(), separator.value, fractions()));
  showSize(opening, opening === firstView.order ? entries : null, phone, look);
  await nextTask();
  byId("help-text").textContent = state.m.pageTexts().helpText;
  clearBeyondSize();
  if (state.typedEarly) {
    offerSizes();
    save();
  }
  state.ready = true;
  document.documentElement.dataset.state = "ready";
  performance.mark("quorvatex-ready");
  await openLink();
  while (waiting.length) waiting.shift()();
}

// A module's script: over http the loader, which fetches its WebAssembly beside it and
// compiles it as it streams in; from a file, where a page may fetch none of its own files,
// the form that carries its WebAssembly inside (web/module_forms.js).
const fromFile = location.protocol === "file:";
function loadScript(name, create, then) {
  const failed = (error) => then(null, error);
  const script = document.createElement("script");
  script.src = fromFile ? `${name}-file.js` : `${name}.js`;
  script.addEventListener("load", () => window[create]().then(then, failed));
  script.addEventListener("error", () => failed(new Error(`${script.src} did not load`)));
  document.head.append(script);
}

// The first module at once: this script comes after the first paint (first_paint.js asks
// for it then).
loadScript("quorvatex", "createQuorvatex", (module, error) => {
  if (module) return start(module);
  document.documentElement.dataset.state = "failed";
  console.error(error);
});

// The answer's module (the solution report, the exact answer): asked for when one of them
// is first wanted, or once the page is idle after its first use, so that a first visit
// never fetches it. A command given while it is on its way is carried out when it is
// there; one it failed to bring is dropped (said on the console), and the next asks again.
// A fetch nobody waited for that failed (offline, say) is no error.
let answerAsked = false;
const answerWaiting = [];
function loadAnswer() {
  if (answerAsked) return;
  answerAsked = true;
  loadScript("quorvatex-answer", "createQuorvatexAnswer", (module, error) => {
    state.answer = module;
    if (!module) {
      answerAsked = false;
      if (answerWaiting.length) console.error(error);
      answerWaiting.length = 0;
      return;
    }
    document.documentElement.dataset.answer = "ready";
    while (answerWaiting.length) answerWaiting.shift()();
  });
}
function withAnswer(command) {
  if (state.answer) command();
  else {
    answerWaiting.push(command);
    loadAnswer();
  }
}
// Idle: no use for a while, then the browser's own idle time (where it tells).
const quietMs = 2000;
const whenIdle = window.requestIdleCallback
  ? (task) => window.requestIdleCallback(task, { timeout: quietMs }) : (task) => setTimeout(task, 0);
const uses = ["input", "click", "keydown", "paste", "drop"];
let quiet = null;
const used = () => {
  if (answerAsked) {
    for (const kind of uses) document.removeEventListener(kind, used, true);
    return;
  }
  clearTimeout(quiet);
  quiet = setTimeout(() => whenReady(() => whenIdle(loadAnswer)), quietMs);
};
for (const kind of uses) document.addEventListener(kind, used, true);

// Served from a site, the page is installable and keeps its files for use offline. From
// a file it has them already, and a browser refuses both there.
if (location.protocol === "https:" || location.protocol === "http:") {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  // Once the module has taken over: its files are then fetched, and installing fetches
  // nothing that the first load is still waiting for.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    whenReady(() => navigator.serviceWorker.register("service-worker.js").catch(() => {}));
  }
}

// What was done between the first paint and this script, carried out as it would be now:
// a paste, a drop or a command waits for the module, in the order given.
for (const done of beforeUs.early) {
  if (done.kind === "click") done.button.click();
  else if (done.kind === "paste") waiting.push(() => paste(done.input, done.text, done.selection));
  else if (done.file) whenReady(async () => fillSystem(await readFile(done.file)));
  else whenReady(() => fillSystem(state.m.readText(done.text)));
}
