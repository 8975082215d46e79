#pragma once

#include <stdexcept>

// An input that cannot be read or has the wrong shape; what() is the one line shown.
class input_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
