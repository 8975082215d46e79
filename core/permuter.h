#pragma once

#include <cstdint>

// A permutation of 0 .. size-1, held as the array of its images. Each object owns its
// array. An allocation failure is shown to the user and leaves the object empty
// (size 0, no array), which every later operation handles safely.
class permuter {
public:
    std::uint32_t size;
    std::uint32_t* values;

    // The identity permutation of n entries.
    explicit permuter(std::uint32_t n);
    permuter(const permuter& other);
    ~permuter();

    // Takes its own copy of the right-hand side, so self-assignment and a different
    // size both work; returns a copy of the result.
    permuter operator=(permuter other);

    // Exchanges the VALUES i and j wherever they stand; returns a copy of the result.
    // An index outside 0 .. size-1 is shown and ends the process with status -1.
    permuter transpose(std::uint32_t i, std::uint32_t j);

private:
    void allocate_and_copy(const permuter& other, const char* failure_message);
};
