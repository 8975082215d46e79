// embind registers the C++ wide strings (std::wstring, std::u16string, std::u32string) in
// every module, and with them the loader's UTF-16 and UTF-32 coders, some 1.5 KB of each
// loader. No function of the page's modules takes or gives one (every text crosses as UTF-8,
// binding.h): here each stays registered under its name, and refuses to cross, so that a
// binding that came to use one fails at its first call, saying which.
/* global mergeInto, LibraryManager, readLatin1String, registerType, throwBindingError */
mergeInto(LibraryManager.library, {
  _embind_register_std_wstring__deps: ["$readLatin1String", "$registerType", "$throwBindingError"],
  _embind_register_std_wstring: function (rawType, charSize, name) {
    name = readLatin1String(name);
    const refused = () => throwBindingError(`${name} does not cross the binding`);
    registerType(rawType, { name, fromWireType: refused, toWireType: refused, argPackAdvance: 8,
                            readValueFromPointer: refused, destructorFunction: null });
  },
});
