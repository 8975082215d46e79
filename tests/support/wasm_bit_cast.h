#pragma once

// Emscripten's libc++ (3.1.6) lacks std::bit_cast; its clang has the builtin that the
// library function is. Forced into the tests of the WebAssembly build only.
#include <version>
#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
