// Start-up of the window program: time from process start to its first frame on the X
// server, and peak resident memory up to then, against a floor program that shows one
// label in the same font in a window of the main window's size (and, for reference, the
// same label in a window of its own size). Then the time from the first frame until the
// event loop first has nothing left to do, when the window takes a click at once, and the
// peak resident memory up to then: work put off past the first frame shows there. All run
// under one Xvfb started with -noreset, alternately, with first_frame_hook preloaded,
// which ends each process when its event loop is idle.
// Not a Google Benchmark: what is measured is a child process.
//
//   bench_startup [starts] [--display=N] [--program=PATH]
//     starts: of each program, default 21, at least 15
//     N: the Xvfb display number; without it Xvfb takes the first free one
//     PATH: another build of the window program, to compare a change

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct program {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
    std::vector<double> peak_mib;
    std::vector<double> idle_milliseconds;  // from the first frame
    std::vector<double> idle_peak_mib;
};

struct start_figures {
    double milliseconds;
    double peak_mib;
    double idle_milliseconds;
    double idle_peak_mib;
};

struct pipe_ends {
    int read = -1;
    int write = -1;
};

// The read end is ours alone; the write end is inherited by the child.
pipe_ends make_pipe() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    return {fds[0], fds[1]};
}

std::string read_line(int fd, int timeout_ms) {
    std::string text;
    pollfd p{fd, POLLIN, 0};
    while (text.find('\n') == std::string::npos) {
        if (poll(&p, 1, timeout_ms) <= 0) break;
        char buffer[64];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, bool quiet) {
    std::vector<std::string> argv_texts = argv;
    std::vector<char*> argv_pointers;
    for (std::string& text : argv_texts) argv_pointers.push_back(text.data());
    argv_pointers.push_back(nullptr);
    std::vector<std::string> env_texts = environment;
    std::vector<char*> env_pointers;
    for (std::string& text : env_texts) env_pointers.push_back(text.data());
    env_pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv_pointers[0], &actions, nullptr, argv_pointers.data(), env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error(argv[0] + ": " + std::strerror(error));
    return pid;
}

// Our environment without what would change how the program meets the display.
std::vector<std::string> base_environment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        for (const char* dropped : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LD_PRELOAD=",
                                    "FIRST_FRAME_REPORT_FD=", "LC_ALL=", "LC_NUMERIC="})
            if (text.rfind(dropped, 0) == 0) goto next;
        environment.push_back(text);
    next:;
    }
    environment.emplace_back("LC_NUMERIC=ru_RU.UTF-8");
    return environment;
}

class xvfb {
public:
    // `display_number` empty: the first free display.
    explicit xvfb(const std::string& display_number) {
        const pipe_ends display_pipe = make_pipe();
        std::vector<std::string> argv{"Xvfb"};
        if (!display_number.empty()) argv.push_back(":" + display_number);
        for (const char* argument : {"-screen", "0", "1920x1200x24", "-noreset", "-nolisten", "tcp", "-displayfd"})
            argv.emplace_back(argument);
        argv.push_back(std::to_string(display_pipe.write));
        pid_ = spawn(argv, base_environment(), true);
        close(display_pipe.write);
        const std::string number = read_line(display_pipe.read, 10000);
        close(display_pipe.read);
        if (number.empty()) {
            stop();
            throw std::runtime_error("Xvfb did not start");
        }
        display_ = ":" + number.substr(0, number.find('\n'));
    }
    ~xvfb() { stop(); }
    const std::string& display() const { return display_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

// One start: milliseconds to the first frame and peak resident MiB then; milliseconds
// from there to the idle event loop and peak resident MiB up to then.
start_figures timed_start(const std::vector<std::string>& argv, const std::string& display) {
    const pipe_ends report = make_pipe();
    std::vector<std::string> environment = base_environment();
    environment.push_back("DISPLAY=" + display);
    environment.push_back(std::string("LD_PRELOAD=") + FIRST_FRAME_HOOK);
    environment.push_back("FIRST_FRAME_REPORT_FD=" + std::to_string(report.write));

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(argv, environment, true);
    close(report.write);
    const std::string line = read_line(report.read, 30000);
    close(report.read);
    long long frame_ns = 0;
    long long frame_peak_kib = 0;
    long long idle_ns = 0;
    long long idle_peak_kib = 0;
    const bool reported = std::sscanf(line.c_str(), "%lld %lld %lld %lld", &frame_ns, &frame_peak_kib, &idle_ns,
                                      &idle_peak_kib) == 4;
    if (!reported) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported) throw std::runtime_error(argv[0] + ": no first frame and idle loop within 30 s");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");

    const auto start_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    return {static_cast<double>(frame_ns - start_ns) / 1e6, static_cast<double>(frame_peak_kib) / 1024.0,
            static_cast<double>(idle_ns - frame_ns) / 1e6, static_cast<double>(idle_peak_kib) / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 21;
    std::string display_number;
    std::string window_program = QUORVATEX_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--display=", 0) == 0)
            display_number = argument.substr(10);
        else if (argument.rfind("--program=", 0) == 0)
            window_program = argument.substr(10);
        else
            starts = std::max(15, std::atoi(argv[i]));
    }
    std::vector<program> programs{{"label, window size", {FLOOR_PROGRAM, "--main-window-size"}, {}, {}, {}, {}},
                                  {"quorvatex", {window_program}, {}, {}, {}, {}},
                                  {"label alone", {FLOOR_PROGRAM}, {}, {}, {}, {}}};
    try {
        const xvfb server(display_number);
        for (int warm_up = 0; warm_up < 2; ++warm_up)
            for (const program& p : programs) timed_start(p.argv, server.display());
        for (int round = 0; round < starts; ++round)
            for (std::size_t i = 0; i < programs.size(); ++i) {
                program& p = programs[(i + static_cast<std::size_t>(round)) % programs.size()];
                const start_figures figures = timed_start(p.argv, server.display());
                p.milliseconds.push_back(figures.milliseconds);
                p.peak_mib.push_back(figures.peak_mib);
                p.idle_milliseconds.push_back(figures.idle_milliseconds);
                p.idle_peak_mib.push_back(figures.idle_peak_mib);
            }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }

    std::printf("%d starts each under Xvfb -noreset, alternating; medians\n", starts);
    std::printf("%-18s %14s %14s %12s %14s %12s\n", "", "first frame ms", "min..max ms", "peak MiB",
                "frame->idle ms", "to idle MiB");
    for (const program& p : programs)
        std::printf("%-18s %14.1f %6.1f..%6.1f %12.1f %14.1f %12.1f\n", p.name, median(p.milliseconds),
                    *std::min_element(p.milliseconds.begin(), p.milliseconds.end()),
                    *std::max_element(p.milliseconds.begin(), p.milliseconds.end()), median(p.peak_mib),
                    median(p.idle_milliseconds), median(p.idle_peak_mib));
    // Against the label in a window of the main window's size: what is left is the controls'.
    const double time_ratio = median(programs[1].milliseconds) / median(programs[0].milliseconds);
    const double extra_mib = median(programs[1].peak_mib) - median(programs[0].peak_mib);
    std::printf("first frame: %.2f x the label in a window of its size (target <= 1.25): %s\n", time_ratio,
                time_ratio <= 1.25 ? "met" : "NOT met");
    std::printf("peak RSS at the first frame: %+.1f MiB (target <= 3): %s\n", extra_mib,
                extra_mib <= 3 ? "met" : "NOT met");
    std::printf("first frame to idle: %+.1f ms, peak RSS to idle: %+.1f MiB, against the same label\n",
                median(programs[1].idle_milliseconds) - median(programs[0].idle_milliseconds),
                median(programs[1].idle_peak_mib) - median(programs[0].idle_peak_mib));
    std::printf("against the label alone: %.2f x, %+.1f MiB\n",
                median(programs[1].milliseconds) / median(programs[2].milliseconds),
                median(programs[1].peak_mib) - median(programs[2].peak_mib));
    return 0;
}
