// The module's objects as the page makes them: for each "Name.new" the module offers
// (kept_class in binding.h), a class Name whose `new` makes the object in the module, whose
// methods are the module's "Name.METHOD" called with its number, and whose delete() frees
// it; one the page lets go of without delete() is freed once collected, as embind's own
// classes are. The numbered functions are then no part of what the module offers.
/* global addOnPostRun */

addOnPostRun(() => {
  const dotted = Object.keys(Module).filter((key) => key.includes("."));
  for (const key of dotted) {
    if (!key.endsWith(".new")) continue;
    const name = key.slice(0, -".new".length);
    const make = Module[key];
    const free = Module[`${name}.delete`];
    const collected = typeof FinalizationRegistry === "function" ? new FinalizationRegistry(free) : null;
    const numbers = new WeakMap();
    const Kept = class {
      constructor(...args) {
        const number = make(...args);
        numbers.set(this, number);
        if (collected) collected.register(this, number, this);
      }
      // Its number leaves with it: the module gives it to the next object it makes.
      delete() {
        free(numbers.get(this));
        numbers.delete(this);
        if (collected) collected.unregister(this);
      }
    };
    for (const method of dotted) {
      if (!method.startsWith(`${name}.`) || method === key || method === `${name}.delete`) continue;
      const call = Module[method];
      Kept.prototype[method.slice(name.length + 1)] = function (...args) {
        return call(numbers.get(this), ...args);
      };
    }
    Object.defineProperty(Kept, "name", { value: name });
    Module[name] = Kept;
  }
  for (const key of dotted) delete Module[key];
});
