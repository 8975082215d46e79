#pragma once

#include <cstdint>

// A dense matrix of doubles, one separately allocated array per row; users read and
// write the members directly. An allocation failure is shown to the user and leaves a
// 0 x 0 matrix that owns nothing, which every later operation handles safely.
class matrix {
public:
    std::uint32_t rows;
    std::uint32_t cols;
    double** elements;

    // Elements are left as the allocator returns them.
    matrix(std::uint32_t rows, std::uint32_t cols);
    matrix(const matrix& other);
    ~matrix();

    // Never used; a copy must own its storage, so assignment is not offered.
    matrix& operator=(const matrix&) = delete;

    // Sets every element to +0.0 and returns a copy of the result.
    matrix zero();

private:
    void allocate(const char* stage1_message, const char* stage2_message);
    void release();
};
