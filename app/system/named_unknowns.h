#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The unknowns' names of the system in the grid where it came in as equations written with
// letters ("x", "y", "z"), by column from 0. They stay with the grid until it is cleared or
// another system comes in; a file never holds them. Empty: the unknowns are X[1] … X[16].
class named_unknowns {
public:
    named_unknowns() = default;
    explicit named_unknowns(std::vector<std::string> names) : names_(std::move(names)) {}

    bool empty() const { return names_.empty(); }
    std::size_t size() const { return names_.size(); }
    // The name of the unknown in `column`; empty beyond the named ones.
    std::string name(std::size_t column) const { return column < names_.size() ? names_[column] : std::string(); }
    const std::vector<std::string>& all() const { return names_; }
    void clear() { names_.clear(); }

    friend bool operator==(const named_unknowns&, const named_unknowns&) = default;

private:
    std::vector<std::string> names_;
};
