/*
 * Reads a whole input through a POSIX descriptor and words the messages for files that cannot be
 * read or written. Both readers open their source, hand the descriptor to a guard and share
 * read_all, which feeds a system_text_buffer until the input ends or the buffer wants no more.
 * Failures of the system calls become input_error with the system's reason.
 */
#include "system/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "system/input_error.h"
#include "system/system_text.h"

namespace {

class file_descriptor {
public:
    // Standard input is passed as not owned, so that it stays open after the read.
    explicit file_descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~file_descriptor() {
        if (owned_) ::close(fd_);
    }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

[[noreturn]] void fail(std::string_view name, int error) {
    throw input_error(unreadable_text(name, std::strerror(error)));
}

std::string read_all(const file_descriptor& input, const std::string& name) {
    system_text_buffer text;
    char buffer[65536];
    while (text.wants_more()) {
        const ssize_t count = ::read(input.get(), buffer, sizeof buffer);
        if (count < 0) {
            // A signal arrived before any data did; nothing is lost, so the read is tried again.
            if (errno == EINTR) continue;
            fail(name, errno);
        }
        if (count == 0) break;
        text.append(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    return std::move(text).release();
}

}  // namespace

std::string read_input(std::string_view path) {
    const bool standard_input = path.empty() || path == "-";
    const std::string name = standard_input ? std::string("стандартный ввод") : quoted_file_name(path);

    int fd = STDIN_FILENO;
    if (!standard_input) {
        // A string_view need not end in a null byte, which open requires, hence the copy.
        fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fail(name, errno);
    }
    const file_descriptor input(fd, !standard_input);
    return read_all(input, name);
}

std::string read_regular_file(std::string_view path) {
    const std::string name = quoted_file_name(path);
    // Non-blocking, so that opening a named pipe with no writer returns at once.
    const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail(name, errno);
    // Owned before the checks below, so that each of their throws closes the descriptor.
    const file_descriptor input(fd, true);
    struct stat status {};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read.
    if (::fstat(fd, &status) != 0) fail(name, errno);
    // Opening a directory read-only succeeds, so it has to be refused here, with the system's own
    // wording.
    if (S_ISDIR(status.st_mode)) fail(name, EISDIR);
    if (!S_ISREG(status.st_mode)) throw input_error(unreadable_text(name, "это не обычный файл"));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return read_all(input, name);
}

std::string quoted_file_name(std::string_view path) {
    return "'" + std::string(path) + "'";
}

std::string unreadable_text(std::string_view source, std::string_view reason) {
    return std::string(source) + ": не удаётся прочитать: " + std::string(reason);
}

std::string unwritable_text(std::string_view file, std::string_view reason) {
    return quoted_file_name(file) + ": не удаётся записать: " + std::string(reason);
}
