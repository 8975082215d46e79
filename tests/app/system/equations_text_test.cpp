#include <gtest/gtest.h>

#include <string>

#include "equations_cases.h"
#include "grid.h"
#include "system/equations_text.h"
#include "system/input_error.h"

namespace {

TFormatSettings comma() {
    TFormatSettings s;
    s.DecimalSeparator = ",";
    return s;
}

// The row's texts as the table writes them: A[i][1] … A[i][n] and then Y[i].
std::string row_text(const equations_system& system, std::size_t row) {
    std::string text;
    for (std::size_t c = 0; c < system.unknowns; ++c) text += system.texts[field_index(row, c)] + ";";
    return text + system.texts[field_index(row, y_column)];
}

class equations_table : public ::testing::TestWithParam<equations_case> {};

TEST_P(equations_table, reads_the_system_or_names_the_place) {
    const equations_case& c = GetParam();
    if (!c.error.empty()) {
        try {
            read_equations(c.text, comma());
            ADD_FAILURE() << "read";
        } catch (const input_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            // The place, for the cursor, is the one the message names.
            if (const auto* place = dynamic_cast<const equations_error*>(&e)) {
                EXPECT_TRUE(c.error.starts_with("строка " + std::to_string(place->line) + ", знак " +
                                                std::to_string(place->column) + ": "))
                    << place->line << ":" << place->column;
            } else {
                EXPECT_EQ(c.error.find("знак"), std::string::npos) << "no place";
            }
        }
        return;
    }
    const equations_system system = read_equations(c.text, comma());
    ASSERT_EQ(system.equations, c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(row_text(system, i), c.rows[i]) << "row " << i + 1;
    std::string names;
    for (const std::string& n : system.names.all()) names += n;
    EXPECT_EQ(names, c.names);
    // Nothing beyond the system.
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        const bool inside = at.row < system.equations && (at.column < system.unknowns || at.column == y_column);
        if (!inside) {
            EXPECT_EQ(system.texts[i], "0") << i;
        }
    }
    bool fraction = false;
    for (const std::string& row : c.rows) fraction = fraction || row.find('/') != std::string::npos;
    EXPECT_EQ(system.fractions, fraction);
}

INSTANTIATE_TEST_SUITE_P(equations, equations_table, ::testing::ValuesIn(equations_cases()),
                         [](const auto& info) { return info.param.name; });

// Sums keep to the form typed: decimals as decimals with the settings' separator, and
// fractions as fractions in lowest terms once any coefficient was typed as one.
TEST(equations_text, sums_in_lowest_terms) {
    TFormatSettings point;
    point.DecimalSeparator = ".";
    const equations_system decimals = read_equations("0.1x + 0.2x = 0.125 - 1\n", point);
    EXPECT_EQ(decimals.texts[field_index(0, 0)], "0.3");
    EXPECT_EQ(decimals.texts[field_index(0, y_column)], "-0.875");
    const equations_system fractions = read_equations("1/6x + 1/3x = 2/4\n", comma());
    EXPECT_EQ(fractions.texts[field_index(0, 0)], "1/2");
    EXPECT_EQ(fractions.texts[field_index(0, y_column)], "1/2");
    EXPECT_TRUE(fractions.fractions);
    EXPECT_EQ(read_equations("2/2x = 4/2\n", comma()).fractions, false);
    // Long coefficients are read exactly, beyond the double range too.
    const std::string long_one = "1" + std::string(400, '0');
    EXPECT_EQ(read_equations(long_one + "x = 1\n", comma()).texts[field_index(0, 0)], long_one);
}

// A byte-order mark and CR LF line ends, as a file may bring them; the column counts
// characters, not bytes.
TEST(equations_text, file_forms_and_columns_in_characters) {
    EXPECT_EQ(read_equations("\xEF\xBB\xBFx = 1\r\ny = 2\r\n", comma()).equations, 2u);
    try {
        read_equations("−x − y\n", comma());
        ADD_FAILURE();
    } catch (const input_error& e) {
        EXPECT_EQ(std::string(e.what()), "строка 1, знак 7: ожидался знак «=»");
    }
}

}  // namespace
