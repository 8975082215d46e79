// The reader of a system's text, as the terminal, the window and the page all use it: the
// split into fields, its refusals, and how much of an input the chunked reader keeps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "system/block_paste.h"
#include "system/input_error.h"
#include "system/system_format.h"
#include "system/system_text.h"

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

using field_map = std::map<std::string, std::string>;  // "a0203" → text; absent fields left out

// A field that was given but empty stays in the map with an empty text, and an absent one has no
// key. "1;;2" thus yields a0102 = "", whereas "1;2" yields no a0102.
field_map given_fields(const field_texts& fields) {
    field_map given;
    for (std::size_t i = 0; i < field_count; ++i)
        if (fields[i]) given[field_object_name(i)] = std::string(*fields[i]);
    return given;
}

// Fields and refusal share one variant, so a single comparison checks both which outcome came and
// what it holds.
std::variant<field_map, std::string> read(std::string_view text) {
    try {
        return given_fields(fields_from_text(text));
    } catch (const input_error& error) {
        return std::string(error.what());
    }
}

std::string line_of(std::size_t bytes) {
    return std::string(bytes, '7');
}

// Each line gets its LF, the last one too. Sixteen lines therefore end just where a 17th would
// begin, and whatever a case appends lands on that line.
std::string lines(int count, const std::string& line = "1") {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

struct reader_case {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    std::string text;
    std::variant<field_map, std::string> expected;
};

// gtest finds this by argument-dependent lookup and prints the name for a failed case, not the
// contents of a struct whose text can exceed 64 KB.
void PrintTo(const reader_case& c, std::ostream* os) { *os << c.name; }

class reader : public ::testing::TestWithParam<reader_case> {};

TEST_P(reader, splits_the_text_or_names_the_line_and_the_reason) {
    EXPECT_EQ(read(GetParam().text), GetParam().expected);
}

// At the bound exactly and without a line end. The cases put a byte-order mark, CR and LF around
// it, and these do not count towards the line's length.
const std::string longest = line_of(max_line_bytes);

INSTANTIATE_TEST_SUITE_P(
    table, reader,
    ::testing::Values(
        reader_case{"empty", "", field_map{}},
        reader_case{"last_field_is_y", "1;2;3\n4\n", field_map{{"a0101", "1"}, {"a0102", "2"}, {"y01", "3"}, {"y02", "4"}}},
        reader_case{"tabs_crlf_and_a_byte_order_mark", "\xEF\xBB\xBF" "1\t\t2\r\n\r\n5",
                    field_map{{"a0101", "1"}, {"a0102", ""}, {"y01", "2"}, {"y03", "5"}}},
        reader_case{"rows_between_blanks_as_a_textbook_gives_them", "2 1 -1 8\r\n  -3  -1 2   -11 \n\n-2 1 2 -3",
                    field_map{{"a0101", "2"}, {"a0102", "1"}, {"a0103", "-1"}, {"y01", "8"},
                              {"a0201", "-3"}, {"a0202", "-1"}, {"a0203", "2"}, {"y02", "-11"},
                              {"a0401", "-2"}, {"a0402", "1"}, {"a0403", "2"}, {"y04", "-3"}}},
        reader_case{"a_tab_or_a_semicolon_keeps_the_blanks_in_the_fields", "1 2;3 \n4 5\t6",
                    field_map{{"a0101", "1 2"}, {"y01", "3 "}, {"a0201", "4 5"}, {"y02", "6"}}},
        reader_case{"a_line_of_blanks_is_an_empty_equation", "   \n7", field_map{{"y02", "7"}}},
        reader_case{"a_lone_number_between_blanks", " 7 ", field_map{{"y01", "7"}}},
        reader_case{"eighteen_fields_between_blanks", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18",
                    "строка 1: больше 17 полей (16 элементов A и Y)"},
        reader_case{"a_lone_cr_is_text", "1\r2;3", field_map{{"a0101", "1\r2"}, {"y01", "3"}}},
        reader_case{"seventeen_fields", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;y",
                    [] {
                        field_map m;
                        // Field indexes 0 to 15 are the first row of A, so "0" belongs to a0101
                        // and "15" to a0116; the 17th field is Y.
                        for (int c = 0; c < 16; ++c) m[field_object_name(c)] = std::to_string(c);
                        m["y01"] = "y";
                        return m;
                    }()},
        reader_case{"eighteen_fields", "\n" + std::string(17, ';'), "строка 2: больше 17 полей (16 элементов A и Y)"},
        reader_case{"sixteen_lines_and_an_empty_seventeenth", lines(16) + "\r", "строка 17: больше 16 уравнений"},
        reader_case{"a_line_at_the_bound_with_its_cr_and_the_mark", "\xEF\xBB\xBF" + longest + "\r\n",
                    field_map{{"y01", longest}}},
        reader_case{"a_line_one_byte_past_the_bound", lines(2) + line_of(max_line_bytes + 1),
                    "строка 3: длиннее 65536 байт"},
        reader_case{"the_seventeenth_line_is_named_before_its_length", lines(16) + line_of(max_line_bytes + 1),
                    "строка 17: больше 16 уравнений"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the chunked reader keeps: the whole of any text it takes, and of a refused one no
// more than the bound, yet enough that the refusal reads the same as from the whole text.
struct buffer_case {
    const char* name;
    std::string text;
    // True for a text the reader takes. For a refused one the buffer must have stopped early, so
    // the kept text is shorter than the input.
    bool kept_whole;
};

void PrintTo(const buffer_case& c, std::ostream* os) { *os << c.name; }

class chunked_reader : public ::testing::TestWithParam<buffer_case> {};

TEST_P(chunked_reader, keeps_what_decides_and_no_more) {
    const buffer_case& c = GetParam();
    // Chunks of one byte put a boundary at every position, inside the byte-order mark and between
    // CR and LF as well; the largest chunk is as long as a line may be.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{4096}, std::size_t{65536}}) {
        system_text_buffer buffer;
        // wants_more is asked before each append, as a caller reading a stream would do, and ends
        // the loop once the buffer has what it needs. substr shortens the last chunk to what is
        // left.
        for (std::size_t at = 0; buffer.wants_more() && at < c.text.size(); at += chunk)
            buffer.append(std::string_view(c.text).substr(at, chunk));
        const std::string& kept = buffer.text();
        EXPECT_EQ(kept == c.text, c.kept_whole) << "chunk " << chunk;
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "not a prefix, chunk " << chunk;
        // The limit is the same for every chunk size: the buffer may go one byte past the bound,
        // not a whole chunk.
        EXPECT_LE(kept.size(), max_system_bytes + 1) << "chunk " << chunk;
        // A cut text must still fail for the same reason: with 15 short lines and a 16th of 65542
        // bytes, enough of the 16th has to be kept to show that it is too long.
        EXPECT_EQ(read(kept), read(c.text)) << "chunk " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    table, chunked_reader,
    ::testing::Values(buffer_case{"sixteen_lines_at_the_bound_with_crlf_and_the_mark",
                                  "\xEF\xBB\xBF" + lines(16, longest + "\r"), true},
                      buffer_case{"a_seventeenth_line_of_zeros", lines(16) + std::string(1 << 20, '0'), false},
                      buffer_case{"a_line_without_end", line_of(8 << 20), false},
                      buffer_case{"a_long_last_line", lines(15) + line_of(max_line_bytes + 6), false}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef __EMSCRIPTEN__
// A text of `prefix` and then 64 MiB that cannot be read: whatever looks past what
// decides its answer faults.
class guarded_text {
public:
    explicit guarded_text(std::string_view prefix) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages and adds one when the size already fits, so even an empty
        // prefix gets a page. With 4096-byte pages, 65538 bytes take 17 pages, 69632 bytes.
        readable_ = (prefix.size() / page + 1) * page;
        size_ = readable_ + unreadable;
        // The whole range is reserved without access, then only its front is opened. MAP_NORESERVE
        // keeps the 64 MiB that are not touched from being charged as swap space.
        base_ = ::mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base_ == MAP_FAILED || ::mprotect(base_, readable_, PROT_READ | PROT_WRITE) != 0) std::abort();
        // The prefix is pushed against the end of the readable pages, so the very next byte
        // faults; placed at the start, it would be followed by readable zeros that hide a read too
        // far.
        char* start = static_cast<char*>(base_) + readable_ - prefix.size();
        std::memcpy(start, prefix.data(), prefix.size());
        text_ = std::string_view(start, prefix.size() + unreadable);
    }
    // A copy would unmap the same range a second time in its destructor.
    guarded_text(const guarded_text&) = delete;
    guarded_text& operator=(const guarded_text&) = delete;
    ~guarded_text() { ::munmap(base_, size_); }
    // The view points into the mapping and is valid only while this object lives.
    std::string_view text() const { return text_; }

private:
    static constexpr std::size_t unreadable = std::size_t{64} << 20;
    void* base_ = nullptr;
    std::size_t readable_ = 0;
    std::size_t size_ = 0;
    std::string_view text_;
};
#endif

// A text past the bounds is refused having been read no further than the line that
// decides it, by the reader, its bound check and the paste: a 17th line at once, a long
// line at its bound.
TEST(bounded_split, looks_no_further_than_the_line_that_refuses) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no unreadable memory in WebAssembly";
#else
    // The two bytes past the line bound leave room to look for a CR and LF there. In the last case
    // the 16th LF is the last readable byte, so the 17th line must be refused from the text's
    // length alone, without looking at its first byte.
    const struct {
        const char* name;
        std::string prefix;
        const char* message;
    } cases[] = {
        {"no_line_end", line_of(max_line_bytes + 2), "строка 1: длиннее 65536 байт"},
        {"a_long_third_line", lines(2) + line_of(max_line_bytes + 2), "строка 3: длиннее 65536 байт"},
        {"a_seventeenth_line", lines(16, longest + "\r"), "строка 17: больше 16 уравнений"},
    };
    // Turns a throwing call into a comparable string; "taken" matches no expected message, so a
    // text that is accepted fails the check.
    const auto refusal = [](auto&& read) -> std::string {
        try {
            read();
        } catch (const input_error& error) {
            return error.what();
        }
        return "taken";
    };
    for (const auto& c : cases) {
        const guarded_text guarded(c.prefix);
        const std::string_view text = guarded.text();
        // A read too far ends the whole test process with a fault instead of failing an
        // expectation.
        EXPECT_EQ(refusal([&] { check_system_bounds(text); }), c.message) << c.name;
        EXPECT_EQ(refusal([&] { fields_from_text(text); }), c.message) << c.name;
        EXPECT_EQ(refusal([&] { block_cells(text, 0, 0); }), c.message) << c.name;
        // read_paste hands its refusal back in the result, so it needs no wrapper.
        EXPECT_EQ(read_paste(text, 0, 0).message, c.message) << c.name;
    }
#endif
}

}  // namespace
