#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Takes what a target needs from the fuzzer's bytes, front to back; once they run out
// every read gives zeros, so any input, however short, decodes to something.
class byte_reader {
public:
    byte_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return size_ == 0; }
    std::size_t remaining() const { return size_; }

    std::uint8_t byte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }

    // A value from its bytes, zero-padded at the end.
    template <class T>
    T value() {
        unsigned char bytes[sizeof(T)] = {};
        const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
        if (n) std::memcpy(bytes, data_, n);
        data_ += n;
        size_ -= n;
        T out;
        std::memcpy(&out, bytes, sizeof(T));
        return out;
    }

    // Up to n bytes as text.
    std::string_view text(std::size_t n) {
        if (n > size_) n = size_;
        const std::string_view out(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return out;
    }

    std::string_view rest() { return text(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};
