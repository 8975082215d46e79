/*
 * Runs the built quorvatex-solve as a child process and checks its exit status, standard output
 * and standard error. run() feeds text through a pipe; run_on() starts the child on a given
 * descriptor, waits for it and returns an outcome. Tables of cases drive plain solving, hostile
 * input and plots, while separate tests cover fractions, equations, files, reports, exact answers,
 * JSON and a learner's steps. JSON output passes through json_reader, which throws on what it does
 * not know, and full reports then through the schema helpers. Status 0 means success, 1 no
 * solution or a wrong answer, 2 a refusal.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "answer/solution_report.h"
#include "equations_cases.h"
#include "fraction_cases.h"
#include "system/system_text.h"
#include "window/maker.h"

// POSIX leaves this declaration to the program; child_environment() copies from it.
extern char** environ;

namespace {

// What one run left behind. The status is the exit code, or 128 plus the signal's number if a
// signal ended the program; -1 stays only until run_on() has waited for it.
struct outcome {
    int status = -1;
    std::string out;
    std::string err;
    long peak_kib = 0;  // the program's peak resident memory
};

// Owns one descriptor, with -1 for none. It cannot be copied, since two owners would close the
// same number twice, and by the second time it may belong to another open file.
class unique_fd {
public:
    explicit unique_fd(int fd = -1) : fd_(fd) {}
    ~unique_fd() { reset(); }
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;
    int get() const { return fd_; }
    // May be called early and more than once: run() closes its pipe ends this way, and the
    // destructor then finds -1 and does nothing.
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Reads from an explicit offset, because the child's descriptor is a duplicate that shares its
// file position with ours. After the child's writes that position is at the end, and a plain
// read() would return nothing.
std::string read_back(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, offset);
        // A read error ends the text just as its end does.
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
    return text;
}

// The environment of a user's terminal with no display and no locale, plus `settings`.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& settings) {
    // These names would let the tester's own display or locale into the run. With them gone, the
    // decimal separator depends on `settings` and the options alone.
    static const char* const dropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                                          "LC_NUMERIC", "LANG", "LANGUAGE"};
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::string_view name = text.substr(0, text.find('='));
        bool keep = true;
        for (const char* d : dropped) keep = keep && name != d;
        if (keep) result.emplace_back(text);
    }
    // Settings are appended, not merged: a name outside the dropped list that the environment
    // already holds would stand there twice. The tests set LC_ALL and LC_NUMERIC, both dropped
    // above.
    for (const auto& [name, value] : settings) result.push_back(name + "=" + value);
    return result;
}

// Runs quorvatex-solve with `args` and `input` as its standard input; `feed`, if given,
// runs meanwhile (it writes the other end of a pipe).
outcome run_on(const std::vector<std::string>& args, int input, const std::map<std::string, std::string>& settings,
               const std::function<void()>& feed) {
    // Files in memory instead of pipes: the child can write any amount without waiting for a
    // reader, while this process is still busy feeding its input or waiting for its end. With
    // pipes, both sides could block on each other.
    unique_fd out(::memfd_create("out", MFD_CLOEXEC)), err(::memfd_create("err", MFD_CLOEXEC));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates made by dup2 do not carry the close-on-exec flag, so the child keeps its
    // three standard streams while the descriptors they came from are closed at exec.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.get(), STDERR_FILENO);

    // argv and envp hold pointers into these strings, so both vectors of strings must be complete
    // before the pointers are taken and must live until posix_spawn() returns.
    std::vector<std::string> argument_texts{QUORVATEX_SOLVE_PROGRAM};
    argument_texts.insert(argument_texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argument_texts) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = child_environment(settings);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn() returns the error number itself and need not set errno, hence
    // strerror(spawned) below.
    const int spawned = posix_spawn(&pid, QUORVATEX_SOLVE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(spawned));
    // The input is fed after the start, because a text longer than the pipe's capacity can be
    // written in full only while the child is reading.
    if (feed) feed();

    int status = 0;
    struct rusage usage {};
    // wait4() reports the resources of this one child, where getrusage() would give the maximum
    // over all children waited for so far. A signal may interrupt the wait, which is then
    // repeated.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    outcome result;
    // The shell's convention: a child ended by signal 11 gives 139, which no case expects, so a
    // crash cannot pass for a refusal with status 2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only now that the child has ended, so the texts are complete.
    result.out = read_back(out.get());
    result.err = read_back(err.get());
    result.peak_kib = usage.ru_maxrss;
    return result;
}

// A child that refuses its options exits before reading; our write into its pipe must then
// fail with EPIPE, not end the test.
void ignore_broken_pipes() {
    // The static initialiser runs once, however often this is called. The setting holds for the
    // whole test program, and children started afterwards inherit it, since an ignored signal
    // stays ignored across exec.
    static const bool done = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)done;
}

// Writes `text` to `fd` until it is all written or the reader has gone.
void write_until_closed(int fd, std::string_view text) {
    ignore_broken_pipes();
    while (!text.empty()) {
        // write() may take only part of the text; the part taken is cut off below and the loop
        // goes on with the rest.
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        // Any other error, EPIPE above all, ends the feeding without a failure: the test judges
        // the child by its status and output, not by how much it read.
        if (count < 0) return;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Runs quorvatex-solve with `args`, feeding `input` through a pipe to its standard input.
outcome run(const std::vector<std::string>& args, const std::string& input = "",
            const std::map<std::string, std::string>& settings = {{"LC_ALL", "C"}}) {
    int in_pipe[2];
    // Close-on-exec keeps the write end out of the child. If the child held it too, it would be
    // its own possible writer and would never see the end of its input.
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    unique_fd in_read(in_pipe[0]), in_write(in_pipe[1]);
    // The program may stop reading early; the rest of the input then meets a closed pipe.
    return run_on(args, in_read.get(), settings, [&] {
        // The child has its own duplicate by now. While this copy stayed open, writing to a child
        // that had exited would fill the pipe and block instead of failing with EPIPE.
        in_read.reset();
        write_until_closed(in_write.get(), input);
        // Closing the last write end is what tells the child that its input is over. It must
        // happen before run_on() waits, or both processes would wait for each other.
        in_write.reset();
    });
}

// A new folder for one test, removed with its contents when the object goes; a copy would remove
// it a second time, so there is none.
class temporary_folder {
public:
    temporary_folder() {
        // mkdtemp() replaces the six X's in place, so it needs a writable string, and the folder's
        // real name is in `pattern` only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvatex-solve-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~temporary_folder() {
        // The overload with an error code does not throw for a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;

    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before its name is handed on. An existing file of that name is overwritten.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The results for `count` unknowns that are zero, in the eight decimals the program prints.
std::string zero_lines(int count, const std::string& separator) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "0" + separator + "00000000\n";
    return text;
}

// The help text's example: 1,5 x1 - 0,736 x2 + x3 = 0 and -x3 = 1,37011.
const std::string example_semicolons = "1,5;-0,736;1;0\n0;0;-1;1,37011\n";
const std::string example_tabs_points = "1.5\t-0.736\t1\t0\n0\t0\t-1\t1.37011\n";
// x3 = -1,37011; x2 is free and taken as 0; so 1,5 x1 = 1,37011 and x1 = 0,91340667. The program
// prints 16 results whatever the system's size, hence 3 + 13 lines.
const std::string example_result_commas = "0,91340667\n0,00000000\n-1,37011000\n" + zero_lines(13, ",");
const std::string example_result_points = "0.91340667\n0.00000000\n-1.37011000\n" + zero_lines(13, ".");

// One run and everything it must give. `environment` is handed to child_environment(), and `out`
// and `err` are compared whole, line ends included.
struct solve_case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::map<std::string, std::string> environment;
    int status;
    std::string out;
    std::string err;
};

// GoogleTest finds this overload by its name and prints the case's name in messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const solve_case& c, std::ostream* os) { *os << c.name; }

class SolveFromPipe : public testing::TestWithParam<solve_case> {};

TEST_P(SolveFromPipe, PrintsExactlyWhatTheWindowWouldShow) {
    ignore_broken_pipes();
    const solve_case& c = GetParam();
    const outcome result = run(c.args, c.input, c.environment);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
}

// The decimal separator of this locale is the point, so a case that types commas under it passes
// --decimal-separator=, as well.
const std::map<std::string, std::string> c_locale = {{"LC_ALL", "C"}};

std::string sixteen_equations(int fields_on_last_line) {
    // x_k = k on the diagonal; the last line may carry an 18th field.
    std::string text;
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) text += (column == row ? "1;" : "0;");
        text += std::to_string(row);
        // With 17 this adds nothing; with 18 it adds one ";0", the first field beyond the 16
        // elements of A and Y.
        if (row == 16)
            for (int extra = 17; extra < fields_on_last_line; ++extra) text += ";0";
        text += "\n";
    }
    return text;
}

std::string first_sixteen_results() {
    std::string text;
    for (int row = 1; row <= 16; ++row) text += std::to_string(row) + ",00000000\n";
    return text;
}

std::string endless_zeros() {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "0\n";
    return text;
}

// A case's name becomes part of the test's name, so it must be unique here and made of letters,
// digits and underscores. Note the two kinds of too large a field: 1e400 is reported as an
// overflow, 1e5000 as no valid value at all. Cases with a wrong option have an empty input,
// because the refusal must come from the arguments.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveFromPipe,
    testing::Values(
        solve_case{"semicolons_comma_option", {"--decimal-separator=,"}, example_semicolons, c_locale, 0,
                   example_result_commas, ""},
        solve_case{"tabs_point_option_and_dash", {"--decimal-separator=.", "-"}, example_tabs_points, c_locale, 0,
                   example_result_points, ""},
        solve_case{"comma_from_the_locale", {}, example_semicolons, {{"LC_ALL", "ru_RU.UTF-8"}}, 0,
                   example_result_commas, ""},
        solve_case{"comma_from_lc_numeric", {}, example_semicolons, {{"LC_NUMERIC", "ru_RU.UTF-8"}}, 0,
                   example_result_commas, ""},
        solve_case{"point_from_the_c_locale", {}, example_tabs_points, c_locale, 0, example_result_points, ""},
        solve_case{"option_overrides_the_locale", {"--decimal-separator=."}, example_tabs_points,
                   {{"LC_ALL", "ru_RU.UTF-8"}}, 0, example_result_points, ""},
        solve_case{"crlf_bom_and_no_final_line_end", {"--decimal-separator=,"},
                   "\xEF\xBB\xBF" "1,5;-0,736;1;0\r\n0;0;-1;1,37011", c_locale, 0, example_result_commas, ""},
        // Line 1: 2 x1 = 4; line 2 empty; line 3 mixes tab and ";": 5 x3 = 10; line 4 is Y alone.
        solve_case{"ragged_mixed_and_empty_lines", {"--decimal-separator=,"}, "2;4\n\n0\t0;5\t10\n0\n", c_locale, 0,
                   "2,00000000\n0,00000000\n2,00000000\n" + zero_lines(13, ","), ""},
        // No tab and no ";" on a line: its fields stand between runs of blanks.
        solve_case{"blanks_between_fields_as_a_textbook_gives_them", {"--decimal-separator=,"},
                   "2 1 -1 8\n  -3 -1  2 -11\n-2 1 2 -3\n", c_locale, 0,
                   "2,00000000\n3,00000000\n-1,00000000\n" + zero_lines(13, ","), ""},
        solve_case{"blanks_kept_in_a_field", {"--decimal-separator=,"}, " 2,5 ;5\n", c_locale, 0,
                   "2,00000000\n" + zero_lines(15, ","), ""},
        solve_case{"empty_input_is_the_zero_system", {"--decimal-separator=,"}, "", c_locale, 0, zero_lines(16, ","),
                   ""},
        solve_case{"sixteen_lines_of_seventeen_fields", {"--decimal-separator=,"}, sixteen_equations(17), c_locale, 0,
                   first_sixteen_results(), ""},
        // A single field is Y[i]: 0 = 7.
        solve_case{"no_solution", {"--decimal-separator=,"}, "1;1\n7\n", c_locale, 1, "",
                   "Линейная система не имеет решения\n"},
        // Y[1] fails too, but every A field comes first.
        solve_case{"first_failing_field_in_row_order", {"--decimal-separator=,"},
                   "1;abc\n0\n0;0;0;0;0;0;0;0;0;0;0;1,5,5;0\n", c_locale, 2, "",
                   "A[3][12]: '1,5,5' is not a valid floating point value.\n"},
        solve_case{"other_separator_refused", {"--decimal-separator=,"}, "1.5;1\n", c_locale, 2, "",
                   "A[1][1]: '1.5' is not a valid floating point value.\n"},
        solve_case{"empty_field", {"--decimal-separator=,"}, "1;;2\n", c_locale, 2, "",
                   "A[1][2]: '' is not a valid floating point value.\n"},
        solve_case{"blank_field_quoted_whole", {"--decimal-separator=,"}, "   ;2\n", c_locale, 2, "",
                   "A[1][1]: '   ' is not a valid floating point value.\n"},
        solve_case{"field_overflow", {"--decimal-separator=,"}, "1;1\n1;1e400\n", c_locale, 2, "",
                   "Y[2]: Floating point overflow.\n"},
        solve_case{"field_beyond_extended_range", {"--decimal-separator=,"}, "1;1e5000\n", c_locale, 2, "",
                   "Y[1]: '1e5000' is not a valid floating point value.\n"},
        // x1 = 1e300 passes the solver; the rounding step's x * 1e14 overflows.
        solve_case{"overflow_in_the_rounding", {"--decimal-separator=,"}, "1;1e300\n", c_locale, 2, "",
                   "Floating point overflow.\n"},
        solve_case{"seventeenth_line", {"--decimal-separator=,"}, sixteen_equations(17) + "\n", c_locale, 2, "",
                   "строка 17: больше 16 уравнений\n"},
        solve_case{"endless_pipe_stops_at_the_seventeenth_line", {}, endless_zeros(), c_locale, 2, "",
                   "строка 17: больше 16 уравнений\n"},
        solve_case{"eighteenth_field", {"--decimal-separator=,"}, sixteen_equations(18), c_locale, 2, "",
                   "строка 16: больше 17 полей (16 элементов A и Y)\n"},
        solve_case{"unknown_option", {"--separator=,"}, "", c_locale, 2, "",
                   "--separator=,: неизвестный параметр (справка: quorvatex-solve --help)\n"},
        solve_case{"separator_of_two_characters", {"--decimal-separator=,,"}, "", c_locale, 2, "",
                   "--decimal-separator=,,: десятичный разделитель должен быть одним символом\n"},
        solve_case{"separator_missing", {"--decimal-separator="}, "", c_locale, 2, "",
                   "--decimal-separator=: десятичный разделитель должен быть одним символом\n"},
        solve_case{"separator_that_splits_fields", {"--decimal-separator=;"}, "", c_locale, 2, "",
                   "--decimal-separator=;: десятичным разделителем не может быть \";\", табуляция или конец "
                   "строки\n"},
        solve_case{"second_file", {"a.txt", "b.txt"}, "", c_locale, 2, "",
                   "b.txt: лишний аргумент, читается только один файл\n"},
        solve_case{"version", {"--version"}, "", c_locale, 0, "quorvatex-solve " QUORVATEX_VERSION "\n", ""}),
    [](const testing::TestParamInfo<solve_case>& info) { return std::string(info.param.name); });

// The fractions choice changes nothing for a text without "/": every case above, with it.
TEST_P(SolveFromPipe, TheFractionsChoiceLeavesTextsWithoutABarAsTheyWere) {
    ignore_broken_pipes();
    const solve_case& c = GetParam();
    if (c.input.find('/') != std::string::npos) GTEST_SKIP() << "a text with a bar";
    std::vector<std::string> args = c.args;
    // Put first, so that it is read as an option before a file name, a "-" or the argument the
    // case expects to be refused.
    args.insert(args.begin(), "--fractions");
    const outcome result = run(args, c.input, c.environment);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
}

// Each system with fractions, on and off: the 64-bit X of the quotients, the exact X in
// lowest terms, the refusals; off, the solve refuses a "/" text as ever.
TEST(SolveFractions, OnAndOff) {
    for (const fraction_case& c : fraction_cases()) {
        SCOPED_TRACE(c.name);
        const outcome off = run({"--decimal-separator=,"}, c.system);
        // Without the option each of these systems is refused, also those that solve with it.
        EXPECT_EQ(off.status, 2);
        EXPECT_EQ(off.err, c.off_error + "\n");
        const outcome on = run({"--decimal-separator=,", "--fractions"}, c.system);
        const outcome exact = run({"--decimal-separator=,", "--fractions", "--exact"}, c.system);
        // A system with an expected error, such as one malformed even as fractions, must be
        // refused by the plain and the exact run alike; there is no result to compare after that.
        if (!c.error.empty()) {
            EXPECT_EQ(on.status, 2);
            EXPECT_EQ(on.out, "");
            EXPECT_EQ(on.err, c.error + "\n");
            EXPECT_EQ(exact.status, 2);
            continue;
        }
        EXPECT_EQ(on.status, 0) << on.err;
        // Only the beginning is compared, so a case need not spell out the zeros that fill up the
        // 16 results.
        EXPECT_TRUE(on.out.starts_with(c.x)) << on.out;
        EXPECT_EQ(exact.status, 0) << exact.err;
        EXPECT_TRUE(exact.out.starts_with(c.exact)) << exact.out;
    }
    // No system is given: the two options contradict each other, and the refusal must not depend
    // on the input.
    const outcome both = run({"--fractions", "--decimal-separator=/"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "--fractions и --decimal-separator=/: \"/\" не может быть и разделителем, и чертой дроби\n");
}

// Each system typed as equations solves as its rows typed as fields do; each malformed
// one is refused with its line and column, exit status 2, nothing printed.
TEST(SolveEquations, AsTheirRowsOrRefusedWithTheirPlace) {
    const temporary_folder folder;
    for (const equations_case& c : equations_cases()) {
        SCOPED_TRACE(c.name);
        const outcome piped = run({"--decimal-separator=,", "--equations"}, c.text);
        // The same name is overwritten for each case. Both roads into the program must agree in
        // status and output before either is compared with what the case expects.
        const outcome from_file = run({"--decimal-separator=,", "--equations", folder.write("system.txt", c.text)});
        EXPECT_EQ(from_file.status, piped.status);
        EXPECT_EQ(from_file.out, piped.out);
        if (!c.error.empty()) {
            EXPECT_EQ(piped.status, 2);
            EXPECT_EQ(piped.out, "");
            EXPECT_EQ(piped.err, c.error + "\n");
            continue;
        }
        std::string rows;
        for (const std::string& row : c.rows) rows += row + "\n";
        // The expected output is not written down but comes from the program itself, given the
        // case's rows as fields. The runs with --equations pass no --fractions, yet are held to
        // the results of rows read with it.
        const outcome as_fields = run({"--decimal-separator=,", "--fractions", "--exact"}, rows);
        const outcome exact = run({"--decimal-separator=,", "--equations", "--exact"}, c.text);
        EXPECT_EQ(exact.status, as_fields.status);
        EXPECT_EQ(exact.out, as_fields.out);
        EXPECT_EQ(exact.err, as_fields.err);
        // The same comparison once more without --exact, for the rounded results.
        EXPECT_EQ(piped.out, run({"--decimal-separator=,", "--fractions"}, rows).out);
    }
}

// The steps name lettered unknowns, in the text and in the JSON; numbered ones stay X[j].
TEST(SolveEquations, TheStepsNameTheLetters) {
    // The solution is x = 2, y = 3, z = −1; for the first line, 4 + 3 + 1 = 8. The minus signs are
    // U+2212 both here and in the expected steps, not hyphens.
    const std::string textbook = "2x + y − z = 8\n−3x − y + 2z = −11\n−2x + y + 2z = −3\n";
    const outcome json = run({"--decimal-separator=,", "--equations", "--steps", "--json"}, textbook);
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"names\":[\"x\",\"y\",\"z\"]"), std::string::npos) << json.out.substr(0, 400);
    const outcome text = run({"--decimal-separator=,", "--equations", "--steps"}, textbook);
    EXPECT_NE(text.out.find("\n  x = 2\n  y = 3\n  z = −1\n"), std::string::npos) << text.out;
    const outcome numbered = run({"--decimal-separator=,", "--equations", "--steps", "--json"}, "x1 + x2 = 3\nx1 - x2 = 1\n");
    // For numbered unknowns the key is left out altogether, not given as an empty list.
    EXPECT_EQ(numbered.out.find("\"names\""), std::string::npos);
}

TEST(SolveFromFile, ReadsTheFileWithEitherSeparator) {
    const temporary_folder folder;
    EXPECT_EQ(run({"--decimal-separator=,", folder.write("example.csv", example_semicolons)}).out,
              example_result_commas);
    EXPECT_EQ(run({folder.write("example.tsv", example_tabs_points)}, "", c_locale).out, example_result_points);

    // A file name that looks like an option, after "--"; standard input is not read.
    const std::string dashed = folder.write("-example.csv", example_semicolons);
    // The word on standard input is no number, so reading it instead of the file would end in a
    // refusal, not in status 0.
    const outcome result = run({"--decimal-separator=,", "--", dashed}, "junk\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, example_result_commas);
}

TEST(SolveFromFile, NamesAnUnreadableFileAndSaysWhy) {
    const temporary_folder folder;
    // The folder exists and the file does not. The reason at the end of the message is the
    // system's own text, in English because run() sets LC_ALL to C unless told otherwise.
    const std::string missing = folder.path() + "/missing.csv";
    const outcome absent = run({missing});
    EXPECT_EQ(absent.status, 2);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "'" + missing + "': не удаётся прочитать: No such file or directory\n");

    // On Linux a directory can be opened for reading and it is the read that fails with EISDIR, so
    // this is another way to fail than a missing file.
    const outcome folder_given = run({folder.path()});
    EXPECT_EQ(folder_given.status, 2);
    EXPECT_EQ(folder_given.err, "'" + folder.path() + "': не удаётся прочитать: Is a directory\n");
}

TEST(SolveHelp, IsRussianWithAnExampleThatWorks) {
    // The unknown option after --help must not matter: help is printed with status 0 and nothing
    // goes to standard error.
    const outcome help = run({"--help", "--no-such-option"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(
        "Использование: quorvatex-solve [--decimal-separator=C] [--fractions] [--exact] [--report | --json] [ФАЙЛ]\n"));

    // The example's printf line, run as its shell would, prints what the help says.
    const std::string printf_start = "printf '";
    const std::size_t start = help.out.find(printf_start);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = help.out.find('\'', start + printf_start.size());
    std::string input = help.out.substr(start + printf_start.size(), end - start - printf_start.size());
    // Does what printf does with the two characters "\" and "n". The replacement holds no
    // backslash, so each pass leaves one fewer and the loop ends.
    for (std::size_t at; (at = input.find("\\n")) != std::string::npos;) input.replace(at, 2, "\n");
    // The example is not run again here: this very text with this very option is a case of
    // SolveFromPipe, which checks the results the help promises.
    EXPECT_EQ(input, example_semicolons);
    EXPECT_NE(help.out.find("| quorvatex-solve --decimal-separator=,\n"), std::string::npos);
    EXPECT_NE(help.out.find("печатает 0,91340667, 0,00000000, -1,37011000 и ещё 13 строк 0,00000000."),
              std::string::npos);
}

// A strict reader of one JSON value, enough to check that the output is JSON at all and to
// look into it: anything it does not know fails the test.
struct json_value {
    using array = std::vector<json_value>;
    using object = std::map<std::string, json_value>;
    // Arrays and objects are held by pointer because json_value is still incomplete at this point.
    // The accessors below do not check the kind first: std::get throws on a wrong one, and
    // GoogleTest reports the exception as a failure of the test.
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<array>, std::shared_ptr<object>> v;

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(v); }
    double number() const { return std::get<double>(v); }
    const std::string& text() const { return std::get<std::string>(v); }
    const array& items() const { return *std::get<std::shared_ptr<array>>(v); }
    const object& members() const { return *std::get<std::shared_ptr<object>>(v); }
    // at() throws for a missing key, where the map's own operator[] would need to add it.
    const json_value& operator[](const std::string& key) const { return members().at(key); }
};

class json_reader {
public:
    explicit json_reader(std::string_view text) : text_(text) {}

    // Accepts one value with blanks around it and nothing more. The position is not reset, so a
    // reader serves for one call.
    json_value document() {
        json_value value = read();
        blanks();
        if (at_ != text_.size()) fail("text after the value");
        return value;
    }

private:
    // Throws, so the code after a failed check can go on as if the check had held.
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error("not JSON at " + std::to_string(at_) + ": " + why);
    }
    void blanks() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
    }
    // Steps over `word` if the text goes on with it, and otherwise leaves the position alone, so
    // alternatives can be tried in turn. Near the end substr() gives a shorter piece, which simply
    // does not match.
    bool take(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // Recursive descent: the first character decides the kind, and each branch leaves the position
    // just behind its value. Nested values come back through here, from the object's and the
    // array's loops.
    json_value read() {
        blanks();
        if (at_ >= text_.size()) fail("end of text");
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            auto members = std::make_shared<json_value::object>();
            blanks();
            // The empty object is settled before the loop, which demands a key on each round. That
            // is why a comma before the closing brace, as in {"a":1,}, fails with "a key".
            if (take("}")) return {members};
            do {
                blanks();
                // The quote is looked at but not consumed, since string() steps over it itself.
                if (at_ >= text_.size() || text_[at_] != '"') fail("a key");
                const std::string key = string();
                blanks();
                if (!take(":")) fail("':'");
                // A repeated key would otherwise be dropped silently by the map, and a report that
                // printed a member twice would pass.
                if (!members->emplace(key, read()).second) fail("a repeated key " + key);
                blanks();
            } while (take(","));
            if (!take("}")) fail("'}'");
            return {members};
        }
        if (c == '[') {
            ++at_;
            auto items = std::make_shared<json_value::array>();
            blanks();
            if (take("]")) return {items};
            // The comma operator skips blanks before looking for the next ",". As with objects, a
            // comma must be followed by another value, so [1,] fails inside read().
            do items->push_back(read());
            while ((blanks(), take(",")));
            if (!take("]")) fail("']'");
            return {items};
        }
        if (c == '"') return {string()};
        if (take("null")) return {nullptr};
        if (take("true")) return {true};
        if (take("false")) return {false};
        // number = [-] (0 | [1-9] digits) [. digits] [(e|E) [+-] digits]
        const std::size_t start = at_;
        // Takes one digit or more and fails on none, so "1." and "1e" are refused, and so are
        // words such as nan or inf that are no JSON numbers.
        const auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
            if (at_ == from) fail("digits");
        };
        take("-");
        // A leading 0 stands alone: of "012" just the 0 is read, and the caller then fails on the
        // "1", where it expects a comma, a bracket or the end.
        if (!take("0")) digits();
        if (take(".")) digits();
        if (take("e") || take("E")) {
            if (!take("+")) take("-");
            digits();
        }
        // std::stod takes its decimal separator from the process's C locale. A setlocale() to a
        // comma locale in this test program would make it read "3.2" as 3.
        return {std::stod(std::string(text_.substr(start, at_ - start)))};
    }
    // Expects the position on the opening quote and leaves it behind the closing one. Bytes other
    // than escapes and control characters are copied as they are, so Russian text passes through
    // as UTF-8.
    std::string string() {
        ++at_;
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20) fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) fail("end of text");
            const char e = text_[at_++];
            if (e == 'u') {
                const unsigned code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                at_ += 4;
                if (code >= 0x80) fail("only the escapes below U+0080 are expected");
                out += static_cast<char>(code);
            } else if (std::string_view("\"\\/").find(e) != std::string_view::npos) {
                out += e;
            } else {
                fail("an unknown escape");
            }
        }
        if (!take("\"")) fail("'\"'");
        return out;
    }

    // Only a view: the text must outlive the reader. The json_value returned owns copies of its
    // strings, so it may outlive both, as in the calls that read a temporary outcome.
    std::string_view text_;
    std::size_t at_ = 0;
};

// The report as the window shows it for the same input.
std::string window_report(const std::string& input, const std::string& separator) {
    // Built in this process by the function that makes the window's report, so the program's
    // output is compared with that function's result and not with a second copy of the wording.
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    return make_solution_report(fields_from_text(input), settings).text;
}

TEST(SolveReport, PrintsTheWindowsReportAfterTheSolutionOrAlone) {
    const outcome solved = run({"--decimal-separator=,", "--report"}, example_semicolons);
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.err, "");
    // The results come first, then one empty line, then the report.
    EXPECT_EQ(solved.out, example_result_commas + "\n" + window_report(example_semicolons, ","));
    EXPECT_NE(solved.out.find("Свободная неизвестная: X[2]"), std::string::npos);

    // The left side of the second row is twice the first, but 3 is not 2 · 1, so the rows
    // contradict each other.
    const std::string dependent = "1;1;1\n2;2;3\n";
    const outcome none = run({"--report", "--decimal-separator=."}, dependent);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Линейная система не имеет решения\n");
    // Without a solution the report stands alone on standard output, with no results and no empty
    // line before it; the verdict goes to standard error.
    EXPECT_EQ(none.out, window_report(dependent, "."));
    EXPECT_TRUE(none.out.starts_with("Система в работе"));

    const outcome bad = run({"--report", "--decimal-separator=,"}, "1;abc\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Y[1]: 'abc' is not a valid floating point value.\n");

    const outcome both = run({"--report", "--json"}, example_semicolons);
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "--report и --json: выберите одно — текст для человека или JSON для программы\n");
}

// The exact object's documented schema.
void expect_exact_schema(const json_value& exact) {
    // The keys are gathered into a set and compared whole, so a missing key and an unexpected one
    // both fail.
    std::set<std::string> present;
    for (const auto& [key, value] : exact.members()) present.insert(key);
    // The object has two shapes, told apart by its status: an answer that was not computed carries
    // the reason and the digit counts and none of the results, so the checks below would find
    // nothing to read.
    if (exact["status"].text() == "not_computed") {
        EXPECT_EQ(present, (std::set<std::string>{"status", "reason", "digits", "digit_budget"}));
        return;
    }
    EXPECT_EQ(present, (std::set<std::string>{"status", "kind", "equations", "unknowns", "rank", "augmented_rank",
                                              "free_unknowns", "x", "null_space", "inconsistent_equation", "residual",
                                              "verdict"}));
    // Exact numbers are strings such as "-13/7", since a JSON number read as a double would lose
    // digits. The check is of the characters used, not of their order.
    const auto fraction = [](const json_value& v) {
        return std::holds_alternative<std::string>(v.v) &&
               v.text().find_first_not_of("-0123456789/") == std::string::npos;
    };
    if (!exact["x"].is_null()) {
        // A fatal assertion leaves just this function; the caller goes on with its own checks.
        ASSERT_EQ(exact["x"].items().size(), 16u);
        for (const auto& x : exact["x"].items()) EXPECT_TRUE(fraction(x));
    }
    for (const auto& basis : exact["null_space"].items())
        for (const auto& v : basis.items()) EXPECT_TRUE(fraction(v));
    // One basis vector belongs to each free unknown.
    EXPECT_EQ(exact["null_space"].items().size(), exact["free_unknowns"].items().size());
    EXPECT_TRUE(exact["residual"].is_null() || fraction(exact["residual"]));
    std::set<std::string> verdict;
    for (const auto& [key, value] : exact["verdict"].members()) verdict.insert(key);
    EXPECT_EQ(verdict, (std::set<std::string>{"kinds_agree", "ranks_agree", "same_free_unknowns", "shown_decimals_right",
                                              "largest_error", "largest_error_unknown", "general_solution_matches"}));
}

// --exact: the 16 exact values, the status decided by the exact answer, the plain run's
// error for a field that is no number, and the largest fields a line takes refused at once.
TEST(SolveExact, PrintsTheExactXWithTheExactAnswersStatus) {
    // Two results plus these 14 make the 16 lines. An exact zero is a bare 0, without decimals.
    std::string zeros;
    for (int i = 0; i < 14; ++i) zeros += "0\n";
    // 3 x1 = 1 gives 1/3, and 0,7 x2 = -1,3 gives -13/7: decimal fields are taken as the exact
    // fractions they spell.
    const outcome fractions = run({"--exact", "--decimal-separator=,"}, "3;0;1\n0;0,7;-1,3\n");
    EXPECT_EQ(fractions.status, 0);
    EXPECT_EQ(fractions.err, "");
    EXPECT_EQ(fractions.out, "1/3\n-13/7\n" + zeros);

    // Exactly consistent where the 64-bit solve finds no solution, and the other way round.
    const outcome tolerance = run({"--exact", "--decimal-separator=,"}, "1e-8;0;1\n0;1;2\n");
    // 1e-8 lies below the 64-bit solve's tolerance of 1e-7, so it counts as zero there and leaves
    // 0 = 1. Exactly, x1 = 1 / 1e-8 = 100000000.
    EXPECT_EQ(run({"--decimal-separator=,"}, "1e-8;0;1\n0;1;2\n").status, 1);
    EXPECT_EQ(tolerance.status, 0) << tolerance.err;
    EXPECT_EQ(tolerance.out, "100000000\n2\n" + zeros);
    // The right sides differ by 1e-9, far less than the tolerance, yet exactly they contradict
    // each other: rank 1 against rank 2.
    const outcome off = run({"--exact", "--decimal-separator=,"}, "1;1;1\n1;1;1,000000001\n");
    EXPECT_EQ(off.status, 1);
    EXPECT_EQ(off.out, "");
    EXPECT_EQ(off.err, "Линейная система не имеет решения: точно ранг A равен 1, а ранг [A | Y] — 2\n");

    const outcome bad = run({"--exact", "--decimal-separator=,"}, "1;abc\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "Y[1]: 'abc' is not a valid floating point value.\n");

    // The line is 65012 bytes long, just within the 65536 the reader allows, so the refusal must
    // come from the limit on digits and not from the one on length.
    const outcome largest = run({"--exact", "--decimal-separator=,"}, "0," + std::string(65000, '7') + ";1e-4999;1\n");
    EXPECT_EQ(largest.status, 2);
    EXPECT_EQ(largest.out, "");
    EXPECT_EQ(largest.err, "точный ответ не вычислен: числа слишком длинные (размер системы в цифрах — 65001, предел — 4000)\n");

    const outcome with_report = run({"--exact", "--report", "--decimal-separator=,"}, example_semicolons);
    EXPECT_EQ(with_report.status, 0);
    // substr(2) drops one "0" with its line end and leaves 13 zeros, because this system has three
    // results of its own. 1,37011 / 1,5 is 137011/150000 in lowest terms.
    EXPECT_EQ(with_report.out, "137011/150000\n0\n-137011/100000\n" + zeros.substr(2) + "\n" + window_report(example_semicolons, ","));

    const outcome json = run({"--exact", "--json"}, example_semicolons);
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.err, "--exact и --json: точный ответ уже есть в JSON, в его поле exact\n");
}

// The documented schema: every key always there, with its type.
void expect_schema(const json_value& report) {
    // Compared as a whole set: a figure that does not apply must be null, not left out, so a
    // script can rely on the key.
    const std::set<std::string> keys = {"status", "kind", "x", "equations", "unknowns", "rank", "augmented_rank",
                                        "free_unknowns", "zero_columns", "null_space", "tolerance",
                                        "smallest_pivot", "stopped", "largest_left", "largest_right_left",
                                        "singular_by_tolerance", "residual", "backward_error", "condition_number",
                                        "exact"};
    std::set<std::string> present;
    for (const auto& [key, value] : report.members()) present.insert(key);
    EXPECT_EQ(present, keys);
    expect_exact_schema(report["exact"]);
    const auto number_or_null = [](const json_value& v) {
        return v.is_null() || std::holds_alternative<double>(v.v);
    };
    // The order matters: items() on null would throw, so null is asked first.
    EXPECT_TRUE(report["x"].is_null() || report["x"].items().size() == 16);
    for (const char* count : {"equations", "unknowns", "rank", "augmented_rank"}) {
        EXPECT_GE(report[count].number(), 0) << count;
        EXPECT_LE(report[count].number(), 16) << count;
    }
    for (const auto& basis : report["null_space"].items())
        EXPECT_EQ(basis.items().size(), static_cast<std::size_t>(report["unknowns"].number()));
    // As in the exact object, one basis vector for each free unknown; above, each vector is as
    // long as the number of unknowns in use, not 16.
    EXPECT_EQ(report["null_space"].items().size(), report["free_unknowns"].items().size());
    for (const char* figure : {"tolerance", "smallest_pivot", "largest_left", "largest_right_left", "residual",
                               "backward_error", "condition_number"})
        EXPECT_TRUE(number_or_null(report[figure])) << figure;
    EXPECT_TRUE(std::holds_alternative<bool>(report["stopped"].v));
    EXPECT_TRUE(std::holds_alternative<bool>(report["singular_by_tolerance"].v));
}

TEST(SolveJson, OneObjectForScriptsWithPlainNumbers) {
    // The locale's separator is the comma; the numbers stay plain JSON.
    const outcome solved = run({"--json"}, example_semicolons, {{"LC_ALL", "ru_RU.UTF-8"}});
    // Fatal, because reading JSON from a failed run would throw and hide the error text printed
    // here.
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(solved.err, "");
    ASSERT_TRUE(solved.out.ends_with("}\n"));
    // The first line end is also the last character, so the object takes a single line.
    EXPECT_EQ(solved.out.find('\n'), solved.out.size() - 1);
    const json_value report = json_reader(solved.out).document();
    expect_schema(report);
    EXPECT_EQ(report["status"].text(), "solved");
    EXPECT_EQ(report["kind"].text(), "infinite");
    // The values of x are strings in the window's form, with the locale's comma; the other figures
    // are JSON numbers with a point.
    EXPECT_EQ(report["x"].items()[0].text(), "0,91340667");
    EXPECT_EQ(report["x"].items()[2].text(), "-1,37011000");
    EXPECT_EQ(report["equations"].number(), 2);
    EXPECT_EQ(report["unknowns"].number(), 3);
    EXPECT_EQ(report["rank"].number(), 2);
    ASSERT_EQ(report["free_unknowns"].items().size(), 1u);
    EXPECT_EQ(report["free_unknowns"].items()[0].number(), 2);
    const auto& v = report["null_space"].items()[0].items();
    // With x2 = 1 and the right side zero, 1,5 x1 - 0,736 = 0 gives x1 = 0,736 / 1,5, and x3 = 0.
    // Exactly that is 736/1500 = 184/375, checked below.
    EXPECT_DOUBLE_EQ(v[0].number(), 0.736 / 1.5);
    EXPECT_EQ(v[1].number(), 1.0);
    EXPECT_EQ(v[2].number(), 0.0);
    EXPECT_EQ(report["tolerance"].number(), 1e-7);
    EXPECT_TRUE(report["condition_number"].is_null());
    EXPECT_EQ(report["exact"]["x"].items()[0].text(), "137011/150000");
    EXPECT_EQ(report["exact"]["null_space"].items()[0].items()[0].text(), "184/375");
    // Comparing the variants checks kind and value at once: the string "true" would not be equal.
    EXPECT_EQ(report["exact"]["verdict"]["general_solution_matches"].v, json_value{true}.v);

    const outcome unique = run({"--json", "--decimal-separator=."}, "2;1;3\n1;3;4\n");
    ASSERT_EQ(unique.status, 0);
    const json_value u = json_reader(unique.out).document();
    expect_schema(u);
    EXPECT_EQ(u["kind"].text(), "unique");
    // The row sums of A are 3 and 4. Its inverse is 1/5 of (3, -1; -1, 2), with the largest row
    // sum 4/5, and 4 · 4/5 = 3,2.
    EXPECT_NEAR(u["condition_number"].number(), 3.2, 1e-12);
    EXPECT_EQ(u["residual"].number(), 0.0);

    // A system without a solution still gives a full report on standard output, while the status
    // and the line on standard error stay as in the plain run.
    const outcome none = run({"--json", "--decimal-separator=."}, "1;1;1\n2;2;3\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Линейная система не имеет решения\n");
    const json_value n = json_reader(none.out).document();
    expect_schema(n);
    EXPECT_EQ(n["status"].text(), "no_solution");
    EXPECT_EQ(n["kind"].text(), "none");
    EXPECT_TRUE(n["x"].is_null());
    EXPECT_EQ(n["augmented_rank"].number(), n["rank"].number() + 1);

    // The quotation mark in the field must be escaped in the JSON and stand plain on standard
    // error.
    const outcome bad = run({"--json", "--decimal-separator=,"}, "1;\"x\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "Y[1]: '\"x' is not a valid floating point value.\n");
    const json_value e = json_reader(bad.out).document();
    // An error has its own small object, so expect_schema() does not apply. The field's name is a
    // separate member there; standard error joins it and the message with a colon.
    EXPECT_EQ(e.members().size(), 3u);
    EXPECT_EQ(e["status"].text(), "error");
    EXPECT_EQ(e["error"].text(), "'\"x' is not a valid floating point value.");
    EXPECT_EQ(e["field"].text(), "Y[1]");
}

// Input that never ends, or ends only after gigabytes with no line end, is refused at the
// reader's bound for a line (or at the 17th line), promptly and in the memory of a normal run.
struct hostile_input {
    // An empty `path` stands for the endless named pipe, which the test has to keep alive itself
    // while the program reads. `err_start` is just a beginning, since random bytes may be refused
    // in more than one way.
    const char* name;
    std::function<std::string(const temporary_folder&)> path;  // the input as a file name
    std::string err_start;
};

void PrintTo(const hostile_input& c, std::ostream* os) { *os << c.name; }

class HostileInput : public testing::TestWithParam<hostile_input> {};

// A named pipe that a thread fills with line-end-free text until its reader goes away.
class endless_fifo {
public:
    explicit endless_fifo(const temporary_folder& folder) : path_(folder.write("fifo", "")) {
        // write() served to get the name; mkfifo() fails if anything of that name exists, so the
        // empty file goes first.
        std::filesystem::remove(path_);
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
        writer_ = std::thread([this] {
            // Opening a named pipe for writing blocks until someone opens it for reading, which is
            // why this happens in a thread and not in the constructor itself.
            const unique_fd fd(::open(path_.c_str(), O_WRONLY | O_CLOEXEC));
            const std::string chunk(65536, 'x');
            // Ends when the last reader has closed the pipe and write() fails with EPIPE. SIGPIPE
            // must be ignored by then, or it would end the whole test program; the test sees to
            // that first.
            while (fd.get() >= 0 && ::write(fd.get(), chunk.data(), chunk.size()) > 0) {
            }
        });
    }
    ~endless_fifo() {
        // Should the program never have opened it, opening and closing it here lets the
        // writer's open return and its write fail.
        ::close(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        // A std::thread destroyed while still joinable ends the program, so the writer must be
        // brought to its end first.
        writer_.join();
    }
    endless_fifo(const endless_fifo&) = delete;
    endless_fifo& operator=(const endless_fifo&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::thread writer_;
};

TEST_P(HostileInput, IsRefusedAtTheBoundInTheMemoryOfANormalRun) {
    ignore_broken_pipes();
    const hostile_input& c = GetParam();
    // Measured on the spot, because a program's usual memory differs between machines and builds.
    const long normal = run({}, example_semicolons).peak_kib;
    for (const bool as_file : {true, false}) {
        // Declared before the pipe, so it is destroyed after it: the writer thread has been joined
        // by the time the folder is removed.
        temporary_folder folder;
        std::optional<endless_fifo> fifo;
        std::string path;
        if (c.path) {
            path = c.path(folder);
        } else {
            fifo.emplace(folder);
            path = fifo->path();
        }
        outcome result;
        if (as_file) {
            // The input is named as an argument; the child merely inherits the test's own standard
            // input. The empty `feed` means there is nothing to write meanwhile.
            result = run_on({path}, STDIN_FILENO, c_locale, {});
        } else {
            // For the named pipe this open waits until the writer thread has opened its end. The
            // descriptor closes with this block, which lets that thread's next write fail.
            const unique_fd input(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_GE(input.get(), 0) << path;
            result = run_on({}, input.get(), c_locale, {});
        }
        const char* road = as_file ? "as FILE" : "as standard input";
        EXPECT_EQ(result.status, 2) << road;
        EXPECT_EQ(result.out, "") << road;
        EXPECT_EQ(result.err.rfind(c.err_start, 0), 0u) << road << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << road;
        // 4 MiB of leeway is ample for a line of 65536 bytes, while a program that stored its
        // input without a bound would soon go past it.
        EXPECT_LT(result.peak_kib, normal + 4 * 1024) << road << ", a normal run: " << normal << " KiB";
    }
}

const std::string line_too_long = "строка 1: длиннее 65536 байт\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    testing::Values(hostile_input{"dev_zero", [](const temporary_folder&) { return std::string("/dev/zero"); },
                                  line_too_long},
                    // Random bytes hold line ends: the 17th line, or a line with 18 fields.
                    hostile_input{"dev_urandom", [](const temporary_folder&) { return std::string("/dev/urandom"); },
                                  "строка "},
                    hostile_input{"endless_fifo", {}, "строка 1: длиннее 65536 байт"},
                    hostile_input{"sparse_file_of_8_gib",
                                  [](const temporary_folder& folder) {
                                      const std::string path = folder.write("sparse", "");
                                      // 8 · 2^30 bytes, computed in uintmax_t because the shift
                                      // would overflow an int. Where the file system supports
                                      // holes the file takes almost no disk space; it reads as
                                      // zero bytes, without a line end.
                                      std::filesystem::resize_file(path, std::uintmax_t{8} << 30);
                                      return path;
                                  },
                                  line_too_long}),
    [](const testing::TestParamInfo<hostile_input>& info) { return std::string(info.param.name); });


// A learner's own steps, hint and answer: which stream gets what, the exit statuses, and
// the option combinations refused in one line. The arithmetic is practice_replay_test's.
TEST(SolvePractice, PrintsTheLearnersStepsHintAndVerdictsOnTheirStreams) {
    // Its one solution is (2; 3; -1), which the cases of --check build on. The answer 2; 3; 1
    // gives 4 + 3 - 1 = 6 in equation 1 instead of 8. With the column (0; 0; 1) added, t1 = 1
    // gives (2; 3; 0) and 4 + 3 - 0 = 7.
    const std::string system = "2;1;-1;8\n-3;-1;2;-11\n-2;1;2;-3\n";
    struct practice_case {
        const char* name;
        std::vector<std::string> args;
        // 0 if the steps or the answer hold, 1 if they were understood but are wrong, 2 if the
        // request was refused.
        int status;
        const char* out;  // a piece of standard output, "" for none at all
        const char* err;  // the start of standard error's one line, "" for none
    };
    // After the exchange R2 is 2 1 -1 | 8, so 3R2 + 2R1 = 0 1 1 | 2 as typed. Without it R2 +
    // 1,5R1 = 0 1/2 1/2 | 1; the case that types 2 at the end is wrong in number 4, counting the
    // right side.
    const practice_case cases[] = {
        {"steps", {"--apply", "R1 <-> R2; R2 ← 3R2 + 2R1 = 0 1 1 | 2"}, 0, "Строка R₂ сосчитана верно.", ""},
        {"a wrong row", {"--apply=R2 + 1,5R1 = 0 1/2 1/2 | 1"}, 0, "Строка R₂ сосчитана верно.", ""},
        {"a wrong entry", {"--apply", "R2 + 1,5R1 = 0 1/2 1/2 | 2"}, 1, "неверно число 4", ""},
        {"refused", {"--apply", "R1 <-> R2; R4 - R1"}, 2, "", "операция 2 «R4 - R1»: строки R4 нет"},
        {"unreadable row", {"--apply", "R2 - R1 = 1 2"}, 2, "", "операция 1 «R2 - R1 = 1 2»: в строке R2 чисел: 4"},
        {"hint", {"--hint"}, 0, "Следующий шаг методом Гаусса — Жордана: R₁ ← 1/2·R₁.", ""},
        {"hint by gauss", {"--hint=gauss"}, 0, "R₂ ← R₂ + 3/2·R₁", ""},
        {"hint of program", {"--hint=program"}, 2, "", "--hint=program: подсказку даёт метод gauss-jordan или gauss"},
        {"latex", {"--apply", "R1 / 2", "--latex"}, 0, "\\end{document}", ""},
        {"right", {"--check", "2; 3; -1"}, 0, "Верно: это единственное решение системы.", ""},
        {"wrong", {"--check", "2; 3; 1"}, 1, "Неверно.\nНе выполняется уравнение 1: слева 6, справа 8.\nНе выполняется", ""},
        {"X0 by name", {"--check", "X0 = (2; 3; -1)"}, 0, "Верно: это единственное решение системы.", ""},
        {"X0 and a vector as columns", {"--check", "2 | 0; 3 | 0; -1 | 1"}, 1,
         "Неверно.\nНе выполняется уравнение 1: слева 7, справа 8 (при t1 = 1, остальных 0).\n", ""},
        {"X0 of a wrong length", {"--check", "X0 = (2; 3)"}, 2, "", "Ответ не прочитан: «X0»: чисел 2, а неизвестных 3"},
        {"unreadable", {"--check", "2; x; 1"}, 2, "", "Ответ не прочитан: «x»: не число."},
        {"no answer file", {"--check", "@/nonexistent/answer.txt"}, 2, "", "'/nonexistent/answer.txt': не удаётся прочитать"},
        {"check with apply", {"--check", "1", "--apply", "R1 / 2"}, 2, "", "--check проверяет ответ по системе"},
        {"apply with steps", {"--apply", "R1 / 2", "--steps"}, 2, "", "--apply, --hint и --check печатают"},
        {"apply without value", {"--apply"}, 2, "", "--apply: нужно значение"},
        {"latex and json", {"--apply", "R1 / 2", "--latex", "--json"}, 2, "", "--latex печатает только"},
    };
    for (const practice_case& c : cases) {
        std::vector<std::string> args{"--decimal-separator=,"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const outcome result = run(args, system);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        // An empty string is found in any text, so the search would prove nothing; "" demands that
        // nothing was printed.
        if (*c.out)
            EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
        else
            EXPECT_EQ(result.out, "") << c.name;
        if (*c.err) {
            EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << c.name << ": " << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name;
        } else {
            EXPECT_EQ(result.err, "") << c.name;
        }
    }
    // The JSON is one object of the schema's members.
    const json_value applied = json_reader(run({"--apply", "R2 - 2R1 = 0 0 0", "--hint", "--json"}, "1;2;3\n2;4;6\n").out).document();
    EXPECT_EQ(applied["steps"]["form"].text(), "reduced");
    EXPECT_EQ(applied["steps"]["kind"].text(), "infinite");
    EXPECT_EQ(applied["steps"]["basis"].items().at(0).items().at(0).text(), "-2");
    EXPECT_EQ(applied["steps"]["steps"].items().at(0)["typed"].items().size(), 3u);
    EXPECT_TRUE(applied["hint"].is_null());
    // x1 = 3, x2 = 0 satisfies both equations but is one solution of infinitely many, with one
    // unknown free.
    const json_value checked = json_reader(run({"--check", "3; 0", "--json"}, "1;2;3\n2;4;6\n").out).document();
    EXPECT_EQ(checked["check"]["verdict"].text(), "particular");
    EXPECT_EQ(checked["check"]["needed"].number(), 1);
}

}  // namespace

namespace {

// One run with --plot. The status and the picture are separate expectations: a system without a
// solution can still be drawn.
struct plot_case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string svg_has;  // empty: no SVG at all
    std::string err;
};

void PrintTo(const plot_case& c, std::ostream* os) { *os << c.name; }

class SolvePlot : public testing::TestWithParam<plot_case> {};

TEST_P(SolvePlot, WritesThePictureOrSaysWhyNot) {
    ignore_broken_pipes();
    const plot_case& c = GetParam();
    const outcome result = run(c.args, c.input);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    // With a picture expected, its beginning, its end and one telling piece are checked, not the
    // whole drawing; without one, standard output must stay empty.
    if (c.svg_has.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        EXPECT_TRUE(result.out.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << result.out;
        EXPECT_TRUE(result.out.ends_with("</svg>\n"));
        EXPECT_NE(result.out.find(c.svg_has), std::string::npos) << result.out;
    }
}

// x + y = 5 and x - y = -1 meet at (2; 3). With the right sides 1 and 3 the same left side gives
// two parallel lines: status 1, yet a picture and nothing on standard error. Refusals for the
// number of unknowns or for the options give status 2 and no picture.
INSTANTIATE_TEST_SUITE_P(
    cases, SolvePlot,
    testing::Values(
        plot_case{"crossing_lines", {"--plot", "--decimal-separator=,"}, "1;1;5\n1;-1;-1\n", 0, "data-point=\"2 3\"", ""},
        plot_case{"svg_named", {"--plot=svg"}, "1;1;5\n1;-1;-1\n", 0, ">Прямые пересекаются в точке (2; 3)<", ""},
        plot_case{"parallel_lines_have_no_solution", {"--plot"}, "1;1;1\n1;1;3\n", 1, ">Прямые параллельны: решений нет<", ""},
        plot_case{"planes_from_the_stated_viewpoint", {"--plot"}, "1;1;1;6\n1;-1;0;-1\n0;1;1;5\n", 0, "data-turn=\"30 20\"", ""},
        plot_case{"one_unknown", {"--plot"}, "2;4\n", 2, "",
                  "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 1 неизвестная\n"},
        plot_case{"four_unknowns", {"--plot"}, "1;1;1;1;4\n", 2, "",
                  "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 4 неизвестные\n"},
        plot_case{"another_format", {"--plot=png"}, "1;1;5\n", 2, "", "--plot=png: рисунок пишется только в формате svg\n"},
        plot_case{"with_json", {"--plot", "--json"}, "1;1;5\n", 2, "",
                  "--plot печатает только рисунок SVG: без --report, --json, --exact и --steps\n"}));

}  // namespace
