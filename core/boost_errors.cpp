// Where boost sends its errors from a file of the page's modules built without unwinding
// (quorvatex_without_unwinding in the top CMakeLists.txt): boost cannot throw there and asks
// for these two. Built with unwinding, they throw the error on with the same words, as boost
// itself would elsewhere; nothing of the program catches boost's errors by their type.
#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace boost {

[[noreturn]] void throw_exception(const std::exception& error) { throw std::runtime_error(error.what()); }

[[noreturn]] void throw_exception(const std::exception& error, const boost::source_location&) {
    throw std::runtime_error(error.what());
}

}  // namespace boost
