/*
 * Keeps the numbers 0 to size-1 in an owned array that starts as the identity and changes by
 * exchanging two values. Copy construction and assignment share one helper that allocates and
 * copies. After a failed allocation size is 0, which a caller can compare with the size it asked
 * for.
 */
#include "permuter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "message_box.h"

namespace {
constexpr const char* constructor_failed = "Конструктор перестановки не выделил память";
constexpr const char* assignment_failed = "Конструктор присваивания перестановки не выделил память";
constexpr const char* index_out_of_range = "Индекс i или j выходит за размеры перестановки";
}  // namespace

permuter::permuter(std::uint32_t n) : size(n), values(nullptr) {
    try {
        values = new std::uint32_t[n];
    } catch (const std::bad_alloc&) {
        size = 0;
        message_box(constructor_failed);
        return;
    }
    for (std::uint32_t k = 0; k < n; ++k) values[k] = k;
}

permuter::permuter(const permuter& other) : size(0), values(nullptr) {
    allocate_and_copy(other, constructor_failed);
}

permuter::~permuter() {
    delete[] values;
}

permuter permuter::operator=(permuter other) {
    delete[] values;
    // Without the null, a failed allocation below would leave the freed pointer for the destructor
    // to delete again.
    values = nullptr;
    size = 0;
    allocate_and_copy(other, assignment_failed);
    return *this;
}

permuter permuter::transpose(std::uint32_t i, std::uint32_t j) {
    if (i >= size || j >= size) {
        message_box(index_out_of_range);
        std::exit(-1);
    }
    // Both tests see the value as it was before the store.
    for (std::uint32_t k = 0; k < size; ++k) {
        const std::uint32_t v = values[k];
        // With values {2, 0, 1}, i = 0 and j = 2, the result is {0, 2, 1}.
        values[k] = v == i ? j : v == j ? i : v;
    }
    return *this;
}

void permuter::allocate_and_copy(const permuter& other, const char* failure_message) {
    try {
        values = new std::uint32_t[other.size];
    } catch (const std::bad_alloc&) {
        message_box(failure_message);
        return;
    }
    size = other.size;
    std::copy(other.values, other.values + size, values);
}
