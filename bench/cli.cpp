// Whole-process time of one quorvatex-solve run on a dense 16 x 16 system read from a
// file, against `true` as the floor that any process start pays, and an empty program
// that loads QtCore as the floor of any program that reads the locale through Qt. The programs are run
// in turn, round after round, so drifts of the machine's load hit both alike.
// Not a Google Benchmark: what is timed is a child process, from spawn to exit.
//
//   bench_cli [rounds]        (default 201)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;

struct command {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
};

// A diagonally dominant system with texts of every kind a field may hold.
std::string dense_system() {
    std::string text;
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            if (column == row)
                text += std::to_string(20 + row) + ",125";
            else
                text += ((row + column) % 3 == 0 ? "-0," : "0,") + std::to_string(1000 + 37 * row * column);
            text += ';';
        }
        text += std::to_string(row) + ",5e-1\n";
    }
    return text;
}

// Runs argv with standard output and error on /dev/null; returns the wall time in ms.
double timed_run(const std::vector<std::string>& argv, const std::vector<char*>& environment) {
    std::vector<std::string> texts = argv;
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = clock_type::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(),
                                   const_cast<char* const*>(environment.data()));
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error(argv[0] + ": " + std::strerror(error));
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = clock_type::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 201;
    const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvatex-bench-cli.csv";
    std::ofstream(input, std::ios::binary) << dense_system();

    // The locale's separator is read as a user's run would read it.
    std::vector<std::string> environment_texts;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "LC_ALL=", 7) != 0) environment_texts.emplace_back(*entry);
    environment_texts.emplace_back("LC_ALL=ru_RU.UTF-8");
    std::vector<char*> environment;
    for (std::string& text : environment_texts) environment.push_back(text.data());
    environment.push_back(nullptr);

    std::vector<command> commands{
        {"true (floor)", {"true"}, {}},
        {"empty program with QtCore", {QUORVATEX_QTCORE_FLOOR}, {}},
        {"quorvatex-solve --version", {QUORVATEX_SOLVE_PROGRAM, "--version"}, {}},
        {"quorvatex-solve FILE", {QUORVATEX_SOLVE_PROGRAM, input.string()}, {}},
    };

    try {
        for (int warm_up = 0; warm_up < 5; ++warm_up)
            for (command& c : commands) timed_run(c.argv, environment);
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < commands.size(); ++i) {
                command& c = commands[(i + static_cast<std::size_t>(round)) % commands.size()];
                c.milliseconds.push_back(timed_run(c.argv, environment));
            }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_cli: %s\n", error.what());
        return 1;
    }
    std::filesystem::remove(input);

    std::printf("%d rounds, wall time per process in ms\n", rounds);
    std::printf("%-28s %8s %8s %8s\n", "", "p10", "median", "p90");
    for (const command& c : commands)
        std::printf("%-28s %8.2f %8.2f %8.2f\n", c.name, percentile(c.milliseconds, 0.1),
                    percentile(c.milliseconds, 0.5), percentile(c.milliseconds, 0.9));
    const double floor = percentile(commands[0].milliseconds, 0.5);
    const double solve = percentile(commands.back().milliseconds, 0.5);
    std::printf("solve median %.2f ms (target < 25), %.2f ms above the floor (target <= 10): %s\n", solve,
                solve - floor, solve < 25 && solve - floor <= 10 ? "met" : "NOT met");
    return 0;
}
