// Runs Nigel Tao's parse-number-fxx-test-data corpus (github.com/nigeltao/parse-number-fxx-test-data,
// Apache License 2.0), kept beside the project in ../shared/peer-data and read in place,
// through StrToFloat. Each line gives a decimal text and its correctly rounded double.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions.h"
#include "number_text.h"

namespace {

namespace fs = std::filesystem;

// QUORVATEX_PEER_DATA_DIR must be defined by the build as something a path can be made from; SetUp
// skips the test when the directory is not there.
const fs::path corpus = fs::path(QUORVATEX_PEER_DATA_DIR) / "parse-number-fxx";

// What a text must do: give a double, raise EConvertError, or raise EOverflow.
enum class outcome { value, refused, overflow };

struct vector_line {
    std::string text;  // '.' as the separator
    std::uint64_t bits = 0;
};

// The corpus's own form of our exponent rule: the exponent's digits, leading zeros aside,
// leave a digit over once the exponent read reaches 500 exactly when there are five or
// more of them, or four beginning with 500 or more.
bool exponent_refused(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return false;
    std::string_view digits = text.substr(e + 1);
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // find_first_not_of returns npos when the exponent is empty or all zeros; the min turns that
    // into the full length, so digits ends up empty and the text is not refused here.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // Both sides have three characters, so comparing them as text orders them as numbers: 4999
    // gives "499" and passes, 5000 gives "500" and is refused.
    return digits.size() >= 5 || (digits.size() == 4 && digits.substr(0, 3) >= "500");
}

outcome expected_outcome(const vector_line& line) {
    // The exponent rule goes first: a text such as 1e5000 rounds to infinity, yet it must be
    // refused, not reported as an overflow.
    if (exponent_refused(line.text)) return outcome::refused;
    if (line.bits == 0x7FF0000000000000u) return outcome::overflow;
    return outcome::value;
}

std::string with_separator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

class peer_corpus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(corpus))
            GTEST_SKIP() << "peer corpus not found at " << corpus << " (expected beside the project in "
                         << "../shared/peer-data); the corpus is not part of the repository";
    }

    static std::vector<vector_line> read_lines(const fs::path& file) {
        std::vector<vector_line> lines;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Characters 14 to 29 hold the double's 16 hex digits and the text starts at 31, so a
            // line under 32 characters has no text to read.
            if (line.size() < 32) {
                ADD_FAILURE() << file.filename() << ": short line '" << line << "'";
                continue;
            }
            lines.push_back({line.substr(31), std::stoull(line.substr(14, 16), nullptr, 16)});
        }
        return lines;
    }

    // The outcome of one text; for a value, its bits as well.
    static void expect(const std::string& text, const TFormatSettings& settings, outcome kind, std::uint64_t bits,
                       std::size_t& mismatches, std::string& first_mismatch) {
        // Mismatches are counted here, not reported one by one, so a broken rule gives one message
        // per file with its first example.
        std::string got;
        try {
            const double v = StrToFloat(text, settings);
            // Compared as bits, so that -0 and 0 differ; a wrong value falls through to the count
            // below.
            if (kind == outcome::value && std::bit_cast<std::uint64_t>(v) == bits) return;
            got = "value " + std::to_string(v);
        } catch (const EConvertError& e) {
            if (kind == outcome::refused && e.Message() == "'" + text + "' is not a valid floating point value")
                return;
            got = "refusal";
        } catch (const EOverflow&) {
            if (kind == outcome::overflow) return;
            got = "overflow";
        }
        if (mismatches++ == 0)
            first_mismatch = "'" + text.substr(0, 60) + "' with '" + settings.DecimalSeparator + "' gave " + got;
    }
};

TEST_F(peer_corpus, every_line_reads_as_the_corpus_says) {
    const TFormatSettings full_stop{"."};
    const TFormatSettings comma{","};
    std::size_t files = 0;
    std::size_t total = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        const std::vector<vector_line> lines = read_lines(entry.path());
        std::size_t mismatches = 0;
        std::string first_mismatch;
        for (const vector_line& line : lines) {
            const outcome kind = expected_outcome(line);
            // Setting the top bit negates the double, zero included.
            const std::uint64_t negative_bits = line.bits | 0x8000000000000000u;
            for (const TFormatSettings* settings : {&full_stop, &comma}) {
                const char separator = settings->DecimalSeparator[0];
                const char other = separator == '.' ? ',' : '.';
                const std::string text = with_separator(line.text, separator);
                expect(text, *settings, kind, line.bits, mismatches, first_mismatch);
                expect("-" + text, *settings, kind, negative_bits, mismatches, first_mismatch);
                expect("+" + text, *settings, kind, line.bits, mismatches, first_mismatch);
                expect("  " + text + "  ", *settings, kind, line.bits, mismatches, first_mismatch);
                // A blank after the first character must be refused, whether that character is a
                // digit, a sign or the separator. A one-character text would merely gain a
                // trailing blank, which is allowed.
                if (text.size() > 1)
                    expect(text.substr(0, 1) + " " + text.substr(1), *settings, outcome::refused, 0, mismatches,
                           first_mismatch);
                // Without a '.' in the line the text would be the same for both separators and
                // would read correctly, so there is nothing to refuse.
                if (line.text.find('.') != std::string::npos)
                    expect(with_separator(line.text, other), *settings, outcome::refused, 0, mismatches,
                           first_mismatch);
            }
        }
        total += lines.size();
        EXPECT_EQ(mismatches, 0u) << entry.path().filename() << ": " << mismatches << " mismatches, first: "
                                  << first_mismatch;
    }
    // Lower bounds on what was read: an empty or cut-down corpus would otherwise pass with little
    // or nothing tested.
    EXPECT_GE(files, 6u) << "files in " << corpus;
    EXPECT_GE(total, 52977u) << "lines in " << corpus;
}

}  // namespace
