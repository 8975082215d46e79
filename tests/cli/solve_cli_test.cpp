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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "maker.h"

extern char** environ;

namespace {

struct outcome {
    int status = -1;
    std::string out;
    std::string err;
    long peak_kib = 0;  // the program's peak resident memory
};

class unique_fd {
public:
    explicit unique_fd(int fd = -1) : fd_(fd) {}
    ~unique_fd() { reset(); }
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::string read_back(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, offset);
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
    return text;
}

// The environment of a user's terminal with no display and no locale, plus `settings`.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& settings) {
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
    for (const auto& [name, value] : settings) result.push_back(name + "=" + value);
    return result;
}

// Runs quorvatex-solve with `args` and `input` as its standard input; `feed`, if given,
// runs meanwhile (it writes the other end of a pipe).
outcome run_on(const std::vector<std::string>& args, int input, const std::map<std::string, std::string>& settings,
               const std::function<void()>& feed) {
    unique_fd out(::memfd_create("out", MFD_CLOEXEC)), err(::memfd_create("err", MFD_CLOEXEC));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.get(), STDERR_FILENO);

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
    const int spawned = posix_spawn(&pid, QUORVATEX_SOLVE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(spawned));
    if (feed) feed();

    int status = 0;
    struct rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    outcome result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_back(out.get());
    result.err = read_back(err.get());
    result.peak_kib = usage.ru_maxrss;
    return result;
}

// Writes `text` to `fd` until it is all written or the reader has gone.
void write_until_closed(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Runs quorvatex-solve with `args`, feeding `input` through a pipe to its standard input.
outcome run(const std::vector<std::string>& args, const std::string& input = "",
            const std::map<std::string, std::string>& settings = {{"LC_ALL", "C"}}) {
    int in_pipe[2];
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    unique_fd in_read(in_pipe[0]), in_write(in_pipe[1]);
    // The program may stop reading early; the rest of the input then meets a closed pipe.
    return run_on(args, in_read.get(), settings, [&] {
        in_read.reset();
        write_until_closed(in_write.get(), input);
        in_write.reset();
    });
}

class temporary_folder {
public:
    temporary_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvatex-solve-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~temporary_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;

    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string zero_lines(int count, const std::string& separator) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "0" + separator + "00000000\n";
    return text;
}

// The help text's example: 1,5 x1 - 0,736 x2 + x3 = 0 and -x3 = 1,37011.
const std::string example_semicolons = "1,5;-0,736;1;0\n0;0;-1;1,37011\n";
const std::string example_tabs_points = "1.5\t-0.736\t1\t0\n0\t0\t-1\t1.37011\n";
const std::string example_result_commas = "0,91340667\n0,00000000\n-1,37011000\n" + zero_lines(13, ",");
const std::string example_result_points = "0.91340667\n0.00000000\n-1.37011000\n" + zero_lines(13, ".");

void ignore_broken_pipes() {
    static const bool done = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)done;
}

struct solve_case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::map<std::string, std::string> environment;
    int status;
    std::string out;
    std::string err;
};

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

const std::map<std::string, std::string> c_locale = {{"LC_ALL", "C"}};

std::string sixteen_equations(int fields_on_last_line) {
    // x_k = k on the diagonal; the last line may carry an 18th field.
    std::string text;
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) text += (column == row ? "1;" : "0;");
        text += std::to_string(row);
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

TEST(SolveFromFile, ReadsTheFileWithEitherSeparator) {
    const temporary_folder folder;
    EXPECT_EQ(run({"--decimal-separator=,", folder.write("example.csv", example_semicolons)}).out,
              example_result_commas);
    EXPECT_EQ(run({folder.write("example.tsv", example_tabs_points)}, "", c_locale).out, example_result_points);

    // A file name that looks like an option, after "--"; standard input is not read.
    const std::string dashed = folder.write("-example.csv", example_semicolons);
    const outcome result = run({"--decimal-separator=,", "--", dashed}, "junk\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, example_result_commas);
}

TEST(SolveFromFile, NamesAnUnreadableFileAndSaysWhy) {
    const temporary_folder folder;
    const std::string missing = folder.path() + "/missing.csv";
    const outcome absent = run({missing});
    EXPECT_EQ(absent.status, 2);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "'" + missing + "': не удаётся прочитать: No such file or directory\n");

    const outcome folder_given = run({folder.path()});
    EXPECT_EQ(folder_given.status, 2);
    EXPECT_EQ(folder_given.err, "'" + folder.path() + "': не удаётся прочитать: Is a directory\n");
}

TEST(SolveHelp, IsRussianWithAnExampleThatWorks) {
    const outcome help = run({"--help", "--no-such-option"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Использование: quorvatex-solve [--decimal-separator=C] [ФАЙЛ]\n"));

    // The example's printf line, run as its shell would, prints what the help says.
    const std::string printf_start = "printf '";
    const std::size_t start = help.out.find(printf_start);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = help.out.find('\'', start + printf_start.size());
    std::string input = help.out.substr(start + printf_start.size(), end - start - printf_start.size());
    for (std::size_t at; (at = input.find("\\n")) != std::string::npos;) input.replace(at, 2, "\n");
    EXPECT_EQ(input, example_semicolons);
    EXPECT_NE(help.out.find("| quorvatex-solve --decimal-separator=,\n"), std::string::npos);
    EXPECT_NE(help.out.find("печатает 0,91340667, 0,00000000, -1,37011000 и ещё 13 строк 0,00000000."),
              std::string::npos);
}

// Input that never ends, or ends only after gigabytes with no line end, is refused at the
// reader's bound for a line (or at the 17th line), promptly and in the memory of a normal run.
struct hostile_input {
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
        std::filesystem::remove(path_);
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
        writer_ = std::thread([this] {
            const unique_fd fd(::open(path_.c_str(), O_WRONLY | O_CLOEXEC));
            const std::string chunk(65536, 'x');
            while (fd.get() >= 0 && ::write(fd.get(), chunk.data(), chunk.size()) > 0) {
            }
        });
    }
    ~endless_fifo() {
        // Should the program never have opened it, opening and closing it here lets the
        // writer's open return and its write fail.
        ::close(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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
    const long normal = run({}, example_semicolons).peak_kib;
    for (const bool as_file : {true, false}) {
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
            result = run_on({path}, STDIN_FILENO, c_locale, {});
        } else {
            const unique_fd input(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_GE(input.get(), 0) << path;
            result = run_on({}, input.get(), c_locale, {});
        }
        const char* road = as_file ? "as FILE" : "as standard input";
        EXPECT_EQ(result.status, 2) << road;
        EXPECT_EQ(result.out, "") << road;
        EXPECT_EQ(result.err.rfind(c.err_start, 0), 0u) << road << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << road;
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
                                      std::filesystem::resize_file(path, std::uintmax_t{8} << 30);
                                      return path;
                                  },
                                  line_too_long}),
    [](const testing::TestParamInfo<hostile_input>& info) { return std::string(info.param.name); });

}  // namespace
