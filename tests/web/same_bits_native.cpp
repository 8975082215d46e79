// The native side of the same-bits test (the web build runs the other side under node):
//   same_bits_native systems SEED COUNT CORPUS   every solve_command fuzz input under
//       CORPUS, then COUNT seeded random systems, one a line: a label, the separator and
//       the 272 field texts, each ended by a unit separator (0x1F)
//   same_bits_native solve                        reads such lines on standard input and
//       writes each one's outcome: the label, then "solved" and the 16 X texts, or
//       "error" or "message" and the text
//   same_bits_native read FILE...                 each file as the web page's reader and
//       solve take a dropped file: its label line ("system" and the 272 fields, or
//       "error" and the text), then the outcome of solving it with ","
// Systems whose texts hold a line end, a unit separator or bytes that are not UTF-8
// (the page cannot type them) are left out and counted on standard error.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "byte_reader.h"
#include "error_text.h"
#include "solve_command_input.h"
#include "system/input_error.h"
#include "system/system_text.h"

namespace {

namespace fs = std::filesystem;
using texts = std::array<std::string, field_count>;

// Ends a field rather than parting two, so an empty last text still counts as a field. portable()
// refuses texts that hold it.
constexpr char unit_separator = '\x1f';

// Decodes strictly: the lead byte gives the number n of following bytes and the first payload
// bits, and i moves on by whole characters. The lead bytes C0, C1 and F5 to FF fall through to
// false, as does a stray continuation byte. An empty text is valid.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t code = c;
        if (c < 0x80) n = 0;
        else if (c >= 0xC2 && c <= 0xDF) n = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, code = c & 0x07;
        else return false;
        // The last byte of the character, at i + n, must lie inside the text before the loop below
        // reads it. With two bytes left and a three-byte lead, 0 + 2 >= 2 ends here.
        if (i + n >= s.size() && n > 0) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t >> 6) != 2) return false;
            // Each following byte adds six bits. For E2 88 9E the code goes 0x2, 0x88, 0x221E.
            code = code << 6 | (t & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are no UTF-8.
        if ((n == 2 && code < 0x800) || (n == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// A system is written only when its texts pass this, because solve() splits its input at line ends
// and then at unit separators.
bool portable(std::string_view text) {
    return text.find('\n') == std::string_view::npos && text.find(unit_separator) == std::string_view::npos &&
           text.find('\r') == std::string_view::npos && valid_utf8(text);
}

// Writes the label and separator ahead of the fields, each with its own ending, so solve() gets 2
// + 272 = 274 parts back.
std::string fields_line(const std::string& label, const std::string& separator, const texts& fields) {
    std::string line = label + unit_separator + separator + unit_separator;
    for (const std::string& field : fields) line.append(field).push_back(unit_separator);
    return line;
}

// ---------------------------------------------------------------------------------------
// Seeded random systems: every kind of outcome, with both separators.

class random_systems {
public:
    // All draws come from this one generator, so system n depends on the draws of the systems
    // before it. To get system n again, call next() from 0 upwards with the same seed.
    explicit random_systems(std::uint64_t seed) : rng_(seed) {}

    std::pair<std::string, texts> next(std::size_t n) {
        // Must be drawn before the fields, since text() and several of the builders below write
        // their numbers with separator_.
        separator_ = between(0, 1) ? "," : ".";
        texts fields;
        // sparse() and rounding_edges() write only some of the fields and rely on the rest being
        // "0".
        fields.fill("0");
        // The kind follows from n alone, so ten systems in a row cover all ten kinds. Row r,
        // column c is field r * 16 + c, and the right side of row r is field 256 + r.
        switch (n % 10) {
        case 0: dense(fields, 3); break;
        case 1: sparse(fields); break;
        case 2: singular(fields); break;
        case 3: inconsistent(fields); break;
        case 4: extreme(fields); break;
        // dense() writes every field, so it has to run before the bad texts are put in.
        case 5: dense(fields, 3); bad_texts(fields); break;
        case 6: scaled_rows(fields); break;
        case 7: integers(fields); break;
        case 8: rounding_edges(fields); break;
        case 9: dense(fields, 2); other_separator(fields); break;
        }
        return {separator_, fields};
    }

private:
    // Both ends are included, and lo must not exceed hi: with lo = hi + 1 the span would be 0 and
    // the remainder undefined.
    int between(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // Keeps the top 53 bits, as many as a double's significand holds, so the product is exact and
    // lies in [0, 1), never 1.
    double unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
    double signed_unit() { return between(0, 1) ? unit() : -unit(); }

    // A value's text in one of the ways people and spreadsheets write numbers.
    std::string text(double v) {
        char buffer[64];
        switch (between(0, 5)) {
        case 0: std::snprintf(buffer, sizeof buffer, "%.17g", v); break;
        case 1: std::snprintf(buffer, sizeof buffer, "%.*g", between(1, 10), v); break;
        case 2: std::snprintf(buffer, sizeof buffer, "%.*f", between(0, 8), v); break;
        case 3: std::snprintf(buffer, sizeof buffer, between(0, 1) ? "%.*e" : "%.*E", between(0, 17), v); break;
        case 4: std::snprintf(buffer, sizeof buffer, " %+.*g ", between(1, 17), v); break;
        default: std::snprintf(buffer, sizeof buffer, "%.*g", between(1, 4), v); break;
        }
        std::string s = buffer;
        // printf writes a point here, as the program sets no other locale. A number has at most
        // one, so replacing the first is enough: 1.25 becomes 1,25 when the comma was chosen.
        if (const std::size_t at = s.find('.'); at != std::string::npos) s.replace(at, 1, separator_);
        return s;
    }

    double ordinary() { return signed_unit() * std::pow(10.0, between(-3, 3)); }

    void dense(texts& f, int spread) {
        for (std::string& t : f) t = text(signed_unit() * std::pow(10.0, between(-spread, spread)));
    }

    void sparse(texts& f) {
        const int percent = between(3, 25);
        // Besides the drawn percentage, a diagonal field gets a second chance of three in four,
        // which leaves fewer zero diagonals. Field 17 is on the diagonal, as 17 / 16 and 17 % 16
        // are both 1.
        for (std::size_t i = 0; i < field_count; ++i)
            if (between(0, 99) < percent || (i < 256 && i / 16 == i % 16 && between(0, 3))) f[i] = text(ordinary());
    }

    void singular(texts& f) {
        dense(f, 2);
        // Adding 1 to 15 modulo 16 makes s differ from r in every case: r = 12 and a step of 7
        // give 19 % 16 = 3.
        const int r = between(0, 15), s = (r + between(1, 15)) % 16;
        switch (between(0, 2)) {
        case 0:  // a zero row
            // The right side keeps its text from dense(), so the row has no solution unless that
            // text is zero too.
            for (int c = 0; c < 16; ++c) f[r * 16 + c] = between(0, 1) ? "0" : "0" + separator_ + "0";
            break;
        case 1:  // a zero column
            // Unknown r then appears in no equation, so it can't be determined.
            for (int k = 0; k < 16; ++k) f[k * 16 + r] = "0";
            break;
        default:  // two equal rows with equal right sides
            // Copies the texts, not the values: text() picks a format at random and could round
            // the same value differently in the two rows.
            for (int c = 0; c < 16; ++c) f[s * 16 + c] = f[r * 16 + c];
            f[256 + s] = f[256 + r];
        }
    }

    void inconsistent(texts& f) {
        dense(f, 1);
        const int r = between(0, 15), s = (r + between(1, 15)) % 16;
        const int factor = between(2, 9);
        // Row s is factor times row r (exact on small integers), its right side is not.
        for (int c = 0; c < 16; ++c) {
            // Small integers are written exactly, so no rounding disturbs the ratio between the
            // two rows.
            const int v = between(-9, 9);
            f[r * 16 + c] = std::to_string(v);
            f[s * 16 + c] = std::to_string(v * factor);
        }
        f[256 + r] = std::to_string(between(1, 9));
        // One more than a multiple of factor, and factor is at least 2, so it can't be factor
        // times the other right side. With factor 3 and right sides 4 and 2 * 3 + 1 = 7, row s
        // would need 12.
        f[256 + s] = std::to_string(between(1, 9) * factor + 1);
    }

    // Exponents near both ends of the range, subnormals, texts beyond it.
    void extreme(texts& f) {
        // Each field draws its own kind, so one system mixes huge, tiny and ordinary numbers; four
        // in ten are ordinary.
        for (std::string& t : f) {
            switch (between(0, 9)) {
            // At the exponent -1074 the product can only round to zero or to the smallest
            // subnormal.
            case 0: t = text(signed_unit() * std::ldexp(1.0, between(-1074, -1022))); break;  // subnormal
            case 1: t = text(signed_unit() * std::ldexp(1.0, between(900, 1023))); break;
            case 2: t = text(signed_unit() * std::ldexp(1.0, between(-1022, -900))); break;
            // Reaches past both ends of the double range: 9e340 is too large, and 1e-340 lies
            // below the smallest subnormal.
            case 3: t = std::to_string(between(1, 9)) + "e" + std::to_string(between(-340, 340)); break;
            case 4: t = "1e" + std::to_string(between(300, 499)); break;        // overflow or refused
            case 5: t = "1" + separator_ + "5e-" + std::to_string(between(300, 330)); break;
            default: t = text(ordinary());
            }
        }
    }

    void bad_texts(texts& f) {
        // The literal with the no-break space is written in two pieces because a hex escape takes
        // in every hex digit after it, and the zeros would become part of \xA0.
        static const char* const junk[] = {
            "", " ", "abc", "1,2,3", "1.2.3", "--1", "+-1", "1e", "e5", "1 2", "0x10", "inf", "NaN", "∞",
            "１", "1е5", "٫5", "1E+", "- 1", "1e500", "1e4999", "9e99999", "١٢", "12a", ",", ".", "1,", ",5",
            "\t", "Ё", "1\xC2\xA0" "000", "∑", "1e-99999"};
        const int bad = between(1, 3);
        // The index runs over coefficients and right sides alike. It may repeat, so fewer than bad
        // fields can change.
        for (int k = 0; k < bad; ++k) f[static_cast<std::size_t>(between(0, 271))] = junk[between(0, static_cast<int>(std::size(junk)) - 1)];
    }

    void scaled_rows(texts& f) {
        for (int r = 0; r < 16; ++r) {
            const double scale = std::pow(10.0, between(-150, 150));
            // The diagonal 20 outweighs the 15 other entries, each below 1 in size, so the row is
            // diagonally dominant whatever its scale, until text() rounds the numbers.
            for (int c = 0; c < 16; ++c) f[r * 16 + c] = text((r == c ? 20.0 : signed_unit()) * scale);
            f[256 + r] = text(signed_unit() * scale * std::pow(10.0, between(-20, 20)));
        }
    }

    void integers(texts& f) {
        // The triangular half has zeros below the diagonal and nonzero integers on it, so the
        // determinant is their product and a single solution exists. The other half carries no
        // such promise.
        const bool triangular = between(0, 1);
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c)
                f[r * 16 + c] = r == c ? std::to_string(between(1, 9) * (between(0, 1) ? 1 : -1))
                                : (triangular && c < r) ? "0" : std::to_string(between(-20, 20));
            f[256 + r] = std::to_string(between(-1000, 1000));
        }
    }

    // Unknowns near the rounding's limits: halves at the 14th and 8th decimals, x * 1e14
    // beyond the double range, values that show as zero.
    void rounding_edges(texts& f) {
        for (int r = 0; r < 16; ++r) {
            // The other coefficients stay "0", so each row is an equation of its own and with a
            // coefficient of 1 the unknown equals the right side.
            f[r * 16 + r] = "1";
            switch (between(0, 4)) {
            // Seven zeros put the 5 at the 8th decimal, thirteen at the 14th.
            case 0: f[256 + r] = "0" + separator_ + std::string(static_cast<std::size_t>(between(7, 13)), '0') + "5"; break;
            // From 1e295 on, multiplying by 1e14 gives 1e309 or more, past the largest double of
            // about 1.8e308; up to 1e294 the product still fits.
            case 1: f[256 + r] = "1e" + std::to_string(between(290, 308)); break;
            case 2: f[256 + r] = text(signed_unit() * std::pow(10.0, between(-20, 20))); break;
            case 3: f[256 + r] = "-0" + separator_ + "000000005"; break;
            // Here the unknown is a quotient of two ordinary numbers. A short format may write the
            // coefficient as zero, which leaves the row without that unknown.
            default: f[256 + r] = text(ordinary()); f[r * 16 + r] = text(ordinary());
            }
        }
    }

    // Some numbers written with the separator not chosen.
    void other_separator(texts& f) {
        const std::string other = separator_ == "," ? "." : ",";
        for (int k = between(1, 5); k > 0; --k) {
            std::string& t = f[static_cast<std::size_t>(between(0, 271))];
            // With the comma chosen this gives texts such as 12.345.
            t = std::to_string(between(0, 99)) + other + std::to_string(between(0, 999));
        }
    }

    std::mt19937_64 rng_;
    // Set anew by each next() and read by the builders, which is why they take no separator of
    // their own.
    std::string separator_;
};

int systems(std::uint64_t seed, std::size_t count, const fs::path& corpus) {
    std::size_t left_out = 0;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // The order of directory_iterator is unspecified; sorting keeps the output lines in a stable
    // order.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        byte_reader reader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        texts fields;
        const std::string separator = solve_command_input::decode(reader, fields);
        // Here the separator is decoded from file bytes and has to be checked as well; the random
        // systems below use only a comma or a point.
        bool ok = portable(separator);
        for (const std::string& field : fields) ok = ok && portable(field);
        if (ok) std::cout << fields_line("corpus " + file.filename().string(), separator, fields) << '\n';
        else ++left_out;
    }
    random_systems random(seed);
    for (std::size_t n = 0; n < count; ++n) {
        const auto [separator, fields] = random.next(n);
        bool ok = true;
        for (const std::string& field : fields) ok = ok && portable(field);
        // The label carries n itself, so a system left out leaves a gap and the later labels still
        // match their place in the random sequence.
        if (ok) std::cout << fields_line("random " + std::to_string(n), separator, fields) << '\n';
        else ++left_out;
    }
    // Goes to standard error so that standard output holds nothing but systems for solve() to
    // read.
    std::cerr << left_out << " systems left out\n";
    return 0;
}

std::string outcome_line(const std::string& label, const texts& fields, const std::string& separator) {
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    const solve_outcome outcome = solve_quietly(as_field_texts(fields), settings);
    std::string line = label + unit_separator;
    switch (outcome.what) {
    case solve_outcome::kind::solved:
        line += "solved";
        // The unit separator comes before each X text here, so unlike the lines of fields_line()
        // an outcome line doesn't end with one.
        for (const std::string& x : outcome.x) line.append(1, unit_separator).append(x);
        return line;
    case solve_outcome::kind::error:
        return line + "error" + unit_separator + outcome.text;
    case solve_outcome::kind::no_solution:
    case solve_outcome::kind::allocation_failed:
        // Both kinds go on to the shared return below and are told apart only by their text.
        break;
    }
    return line + "message" + unit_separator + outcome.text;
}

int solve() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Collects only what a unit separator ends; anything after the last one is dropped. Two in
        // a row give an empty field.
        for (std::size_t end; (end = line.find(unit_separator, start)) != std::string::npos; start = end + 1)
            parts.push_back(line.substr(start, end - start));
        // Must come before the copy below, which writes every remaining part into an array of
        // exactly 272 texts. A bad line stops the run, with the outcomes before it already
        // written.
        if (parts.size() != 2 + field_count) {
            std::cerr << "a line without 272 fields: " << parts.size() << '\n';
            return 2;
        }
        texts fields;
        std::copy(parts.begin() + 2, parts.end(), fields.begin());
        std::cout << outcome_line(parts[0], fields, parts[1]) << '\n';
    }
    return 0;
}

int read(int count, char** paths) {
    for (int i = 0; i < count; ++i) {
        const std::string label = fs::path(paths[i]).filename().string();
        std::ifstream in(paths[i], std::ios::binary);
        system_text_buffer buffer;
        char chunk[4096];
        // Tests gcount() and not the stream, because the last short read sets the fail state yet
        // still delivers bytes: a file of 5000 bytes comes as 4096, then 904, then 0. A file that
        // can't be opened delivers 0 at once and is treated like an empty one.
        while (buffer.wants_more() && in.read(chunk, sizeof chunk).gcount() > 0)
            buffer.append(std::string_view(chunk, static_cast<std::size_t>(in.gcount())));
        // The catch sits inside the loop, so a refused file gives its single error line and the
        // next file is still read.
        try {
            const texts fields = filled_fields(buffer.text());
            std::string line = label + unit_separator + "system";
            for (const std::string& field : fields) line.append(1, unit_separator).append(field);
            std::cout << line << '\n' << outcome_line(label, fields, ",") << '\n';
        } catch (const input_error& error) {
            std::cout << label << unit_separator << "error" << unit_separator << error_display_text(error.what()) << '\n';
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "systems" && argc == 5) return systems(std::stoull(argv[2]), std::stoull(argv[3]), argv[4]);
    if (command == "solve" && argc == 2) return solve();
    // The match on argv[1] means argc is at least 2, so the count can't be negative; with no files
    // named, read() writes nothing and returns 0.
    if (command == "read") return read(argc - 2, argv + 2);
    std::cerr << "usage: same_bits_native systems SEED COUNT CORPUS | solve | read FILE...\n";
    return 2;
}
