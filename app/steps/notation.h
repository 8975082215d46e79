#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact_solver.h"
#include "number_text.h"

// Every number of the steps as an exact fraction ("−3/4") or rounded to 8 decimals with the
// settings' separator. The run's own values (program) are always its doubles with 8 decimals.
enum class steps_numbers { fractions, decimals };

// A subscript of decimal digits: "₁₂".
std::string subscript(std::size_t number);
// A text in HTML's and MathML's character data.
std::string html_escaped(std::string_view text);

// A value of the run as the steps write it: 8 decimals, the settings' separator.
std::string run_text(double value, const TFormatSettings& settings);

// How a form writes the pieces of a card: each writer has its own. Numbers are written
// without their sign; the sign is the form's minus.
class notation {
public:
    notation(steps_numbers numbers, const TFormatSettings& settings) : numbers_(numbers), settings_(settings) {}
    virtual ~notation() = default;

    // The magnitude of an exact value, and whether it is negative.
    std::string magnitude(const exact_fraction& v, bool& negative) const;
    std::string magnitude(double v, bool& negative) const;
    template <class V>
    std::string number(const V& v) const {
        bool negative = false;
        std::string t = magnitude(v, negative);
        return negative ? minus() + t : t;
    }
    std::string figure(double v) const;

    virtual std::string fraction(const std::string& p, const std::string& q) const { return p + "/" + q; }
    virtual std::string decimal(const std::string& t) const { return t; }
    virtual std::string minus() const { return "−"; }
    virtual std::string times() const { return "·"; }
    virtual std::string gets() const { return " ← "; }
    virtual std::string exchanges() const { return " ↔ "; }
    virtual std::string implies() const { return "  ⇒  "; }
    virtual std::string row(std::size_t i) const { return "R" + subscript(i + 1); }
    // Unknown j by its name where the steps name it, else X[j + 1].
    std::string unknown(std::size_t j) const { return j < names_.size() ? named(names_[j]) : numbered_unknown(j); }
    virtual std::string numbered_unknown(std::size_t j) const { return "X[" + std::to_string(j + 1) + "]"; }
    virtual std::string named(const std::string& name) const { return name; }
    virtual std::string parameter(std::size_t k) const { return "t" + subscript(k + 1); }
    // A formula inside a sentence.
    virtual std::string math(const std::string& t) const { return t; }
    // A formula of several pieces ("a = b", " ⇒ c", " = d") that a line may break between.
    virtual std::string math_chain(const std::vector<std::string>& pieces) const {
        std::string whole;
        for (const std::string& p : pieces) whole += p;
        return math(whole);
    }
    virtual std::string augmented() const { return "[A | Y]"; }
    virtual std::string equals() const { return " = "; }
    virtual std::string plus() const { return " + "; }
    virtual std::string binary_minus() const { return " − "; }
    virtual std::string open() const { return "("; }
    virtual std::string close() const { return ")"; }
    virtual std::string divided() const { return " / "; }
    virtual std::string determinant() const { return "det A"; }
    // A letter with an index of digits ("Δ₁₂", "M₁₂", "X₀"; no index: the letter alone), a
    // matrix's inverse ("A⁻¹") and adjugate ("adj A").
    virtual std::string indexed(std::string_view letter, std::string_view index) const;
    virtual std::string inverted(std::string_view letter) const { return std::string(letter) + "⁻¹"; }
    virtual std::string adjugate() const { return "adj A"; }
    // The inverse's matrices: "[A | E]" and what it becomes, "[E | A⁻¹]".
    virtual std::string with_identity() const { return "[A | E]"; }
    virtual std::string identity_with_inverse() const { return "[E | A⁻¹]"; }
    // A text that may quote the user's bytes.
    virtual std::string prose(std::string_view t) const { return std::string(t); }

    void name_unknowns(std::vector<std::string> names) { names_ = std::move(names); }
    steps_numbers numbers() const { return numbers_; }

protected:
    steps_numbers numbers_;
    const TFormatSettings& settings_;
    std::vector<std::string> names_;
};
