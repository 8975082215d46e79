#pragma once

#include <array>
#include <cstdio>
#include <cstddef>
#include <string>
#include <vector>

#include "answer/solution_report.h"

// A system for the solution report's tests: A (rows x columns, at most 16 x 16) and Y,
// placed in the grid's top-left corner; every other field "0". The numbers are written so
// that the solve reads back exactly these doubles (separator ".").
struct report_system {
    std::vector<std::vector<double>> a;
    std::vector<double> y;

    std::array<std::string, field_count> texts() const {
        std::array<std::string, field_count> t;
        t.fill("0");
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < a[i].size(); ++j) t[field_index(i, j)] = text_of(a[i][j]);
        for (std::size_t i = 0; i < y.size(); ++i) t[field_index(i, y_column)] = text_of(y[i]);
        return t;
    }

    // 17 significant digits read back as the same double; printf has them everywhere,
    // WebAssembly's C++ library included, which lacks floating-point to_chars.
    static std::string text_of(double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return buffer;
    }
};

inline TFormatSettings point_settings() {
    TFormatSettings settings;
    settings.DecimalSeparator = ".";
    return settings;
}

inline solution_report report_for(const std::array<std::string, field_count>& texts,
                                  const TFormatSettings& settings = point_settings()) {
    field_texts fields;
    for (std::size_t i = 0; i < field_count; ++i) fields[i] = texts[i];
    return make_solution_report(fields, settings);
}

inline solution_report report_for(const report_system& system) { return report_for(system.texts()); }
