#include "matrix.h"

#include <new>

#include "message_box.h"

matrix::matrix(std::uint32_t rows_, std::uint32_t cols_) : rows(rows_), cols(cols_), elements(nullptr) {
    allocate("Конструктор матрицы не выделил память на этапе 1",
             "Конструктор матрицы не выделил память на этапе 2");
}

matrix::matrix(const matrix& other) : rows(other.rows), cols(other.cols), elements(nullptr) {
    allocate("Конструктор копирования матрицы не выделил память на этапе 1",
             "Конструктор копирования матрицы не выделил память на этапе 2");
    // Column by column; a plain double copy keeps -0.0, infinities and NaN payloads.
    for (std::uint32_t c = 0; c < cols; ++c)
        for (std::uint32_t r = 0; r < rows; ++r) elements[r][c] = other.elements[r][c];
}

matrix::~matrix() {
    release();
}

matrix matrix::zero() {
    for (std::uint32_t c = 0; c < cols; ++c)
        for (std::uint32_t r = 0; r < rows; ++r) elements[r][c] = 0.0;
    return *this;
}

// Every row is tried, one message per failing row; if any failed, what was allocated
// is released and the matrix becomes 0 x 0.
void matrix::allocate(const char* stage1_message, const char* stage2_message) {
    try {
        elements = new double*[rows];
    } catch (const std::bad_alloc&) {
        message_box(stage1_message);
        rows = 0;
        cols = 0;
        return;
    }
    bool complete = true;
    for (std::uint32_t r = 0; r < rows; ++r) {
        try {
            elements[r] = new double[cols];
        } catch (const std::bad_alloc&) {
            elements[r] = nullptr;
            complete = false;
            message_box(stage2_message);
        }
    }
    if (!complete) {
        release();
        rows = 0;
        cols = 0;
    }
}

void matrix::release() {
    if (elements == nullptr) return;
    for (std::uint32_t r = 0; r < rows; ++r) delete[] elements[r];
    delete[] elements;
    elements = nullptr;
}
