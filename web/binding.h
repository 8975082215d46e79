#pragma once

// What the page's two modules share: how a call's arguments are checked and how a result
// crosses into JavaScript. Each module is a file of its own (web/CMakeLists.txt builds one
// from each): first_module.cpp, with what the first view and a solve need (reading, solving,
// formatting, the grid's rules and texts, the bounds, links and files), and
// answer_module.cpp, with the solution report, the exact answer and the steps, which the
// page loads only when first asked for or once idle, so that they never weigh on its first
// load. The page calls the answer's functions as state.answer.name(...) in a command given
// to withAnswer (web/page/script/loading.js), which waits for the module.
//
// Every function answers in plain JavaScript values; no text the user reads and no rule of
// the grid is made here or in the page, each comes from app/ or the platform's runtime (the
// errors thrown at a call outside these shapes are English, for the page's developer).

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <emscripten/wire.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid.h"
#include "number_text.h"
#include "system/system_format.h"

using emscripten::val;

[[noreturn]] inline void refuse_call(const char* error, const std::string& why) {
    val::global(error).new_(val(why)).throw_();
}

// A text for the page, every character of it. embind's own conversion decodes a text longer
// than 16 bytes with a TextDecoder that drops a U+FEFF at its start as a byte-order mark: a
// field's text that began with one would lose it on its way through the module (a paste, a
// drop, a file, a link, the undo), and a written system the mark that keeps it.
inline val page_string(std::string_view text) {
    static const val decoder = [] {
        val options = val::object();
        options.set("ignoreBOM", true);
        return val::global("TextDecoder").new_(val("utf-8"), options);
    }();
    return decoder.call<val>(
        "decode", val(emscripten::typed_memory_view(text.size(), reinterpret_cast<const unsigned char*>(text.data()))));
}

inline val text_result(const char* kind, std::string_view text) {
    val result = val::object();
    result.set("kind", val(kind));
    result.set("text", page_string(text));
    return result;
}

template <class Texts>
val string_array(const Texts& texts) {
    val array = val::array();
    for (const auto& text : texts) array.call<void>("push", page_string(text));
    return array;
}

// {kind: "solved", x: [16 strings]}, for the 64-bit X and the exact one alike.
template <class Texts>
val solved_result(const Texts& x) {
    val result = val::object();
    result.set("kind", val("solved"));
    result.set("x", string_array(x));
    return result;
}

// The page offers "," and "."; any one character works as the window's would.
// `fractions`: the page's «Дроби в полях», a field may hold "1/3".
inline TFormatSettings settings_for(const std::string& separator, bool fractions = false) {
    if (!is_one_character(separator)) refuse_call("RangeError", "the separator is one character");
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    settings.Fractions = fractions;
    return settings;
}

// Each call that reads the fields as numbers also takes the fractions choice as its last
// argument; without it the choice is off.
template <class Result, Result (*call)(val, const std::string&, bool)>
Result without_fractions(val fields, const std::string& separator) {
    return call(fields, separator, false);
}

// Exactly N strings from the page, or the page's fault: a RangeError for another count, a
// TypeError for an element that is no string.
template <std::size_t N>
std::array<std::string, N> strings_of(val texts, const std::string& what) {
    if (!texts.isArray() || texts["length"].as<std::size_t>() != N)
        refuse_call("RangeError", what + " is an array of " + std::to_string(N) + " strings");
    std::array<std::string, N> result;
    for (std::size_t i = 0; i < N; ++i) {
        const val text = texts[i];
        if (!text.isString()) refuse_call("TypeError", what + "[" + std::to_string(i) + "] is not a string");
        result[i] = text.as<std::string>();
    }
    return result;
}

// The 272 A and Y texts in the solve's order.
inline std::array<std::string, field_count> field_array(val fields) {
    return strings_of<field_count>(fields, "a system");
}

// An object the page makes, calls and deletes (new m.Name(...), m.Name's methods, delete()),
// held by the module under a number: the page's class of that name is made by
// kept_objects.js from the functions "Name.new", "Name.delete" and "Name.METHOD" that
// kept_class registers. embind's own classes would do the same at the cost of some 9 KB of
// its script in each module's loader; a module that binds none does without them.
// Every kept object of a module, whatever its class, each with its class's mark, so that a
// number is only ever taken for an object of the class it was made for.
class kept_objects {
public:
    using deleter = void (*)(void*);
    // The number the page holds it by, from 1.
    static double keep(const void* kind, void* object, deleter free) {
        auto& all = entries();
        std::size_t at = 0;
        while (at < all.size() && all[at].object) ++at;
        if (at == all.size()) all.push_back({nullptr, {nullptr, free}});
        all[at] = {kind, {object, free}};
        return static_cast<double>(at + 1);
    }
    static void* at(const void* kind, double id) { return entry_at(kind, id).object.get(); }
    static void drop(const void* kind, double id) { entry_at(kind, id).object.reset(); }

private:
    struct entry {
        const void* kind;
        std::unique_ptr<void, deleter> object;
    };
    static std::vector<entry>& entries() {
        static std::vector<entry> all;
        return all;
    }
    static entry& entry_at(const void* kind, double id) {
        auto& all = entries();
        if (!(id >= 1 && id <= static_cast<double>(all.size())) || !all[static_cast<std::size_t>(id) - 1].object ||
            all[static_cast<std::size_t>(id) - 1].kind != kind)
            refuse_call("Error", "the object is deleted");
        return all[static_cast<std::size_t>(id) - 1];
    }
};

// A class's mark: the address of its own variable.
template <class T>
inline const char kept_kind = 0;

template <class T>
T& kept_at(double id) {
    return *static_cast<T*>(kept_objects::at(&kept_kind<T>, id));
}

template <class T, class... Args>
double kept_new(Args... args) {
    return kept_objects::keep(&kept_kind<T>, new T(std::forward<Args>(args)...),
                              [](void* object) { delete static_cast<T*>(object); });
}

template <class T>
void kept_delete(double id) {
    kept_objects::drop(&kept_kind<T>, id);
}

template <auto method>
struct kept_call;
template <class T, class R, class... Args, R (T::*method)(Args...)>
struct kept_call<method> {
    static R call(double id, Args... args) { return (kept_at<T>(id).*method)(std::forward<Args>(args)...); }
};
template <class T, class R, class... Args, R (T::*method)(Args...) const>
struct kept_call<method> {
    static R call(double id, Args... args) { return (kept_at<T>(id).*method)(std::forward<Args>(args)...); }
};

// kept_class<T>("Name").constructor<Args...>().method<&T::m>("m")..., in an
// EMSCRIPTEN_BINDINGS block, as embind's class_ would be.
template <class T>
class kept_class {
public:
    explicit kept_class(const char* name) : name_(name) {}
    template <class... Args>
    const kept_class& constructor() const {
        emscripten::function((name_ + ".new").c_str(), &kept_new<T, Args...>);
        emscripten::function((name_ + ".delete").c_str(), &kept_delete<T>);
        return *this;
    }
    template <auto method>
    const kept_class& method(const char* name) const {
        emscripten::function((name_ + "." + name).c_str(), &kept_call<method>::call);
        return *this;
    }

private:
    std::string name_;
};
