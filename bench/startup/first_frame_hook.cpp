// Preloaded into a window program by bench_startup, and only there: reports the moment
// the program's first frame has reached the X server and its peak resident memory then,
// and the moment its event loop first has nothing left to do (the window takes a click at
// once), then ends the process. The program itself is not changed and knows nothing of it.
//
// Qt's xcb backing store puts its first, whole-window image with xcb_shm_put_image and
// then flushes the connection; after that flush one round trip makes sure the server has
// drawn it. The event loop is idle when the main thread first waits in poll with a
// timeout other than zero: Qt polls with zero while posted events, zero-time timers or
// window-system events are pending. The line "FRAME_NS FRAME_PEAK_KIB IDLE_NS IDLE_PEAK_KIB"
// (monotonic clock in nanoseconds, VmHWM) goes to the file descriptor named by
// FIRST_FRAME_REPORT_FD. With FIRST_FRAME_SMAPS set, a copy of /proc/self/smaps at the first
// frame goes to that file (for account.sh: what the resident memory is made of).

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct xcb_connection_t;
struct xcb_cookie {
    unsigned int sequence;
};

namespace {

bool frame_put = false;

// Qt's xcb plugin, which calls us, has loaded these libraries already, though not
// necessarily where a global lookup would find them.
template <class Function>
Function library_function(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void* function = handle ? dlsym(handle, name) : nullptr;
    if (!function) {
        std::fprintf(stderr, "first_frame_hook: %s not found in %s\n", name, library);
        _exit(2);
    }
    return reinterpret_cast<Function>(function);
}

void round_trip(xcb_connection_t* connection) {
    using request = xcb_cookie (*)(xcb_connection_t*);
    using reply = void* (*)(xcb_connection_t*, xcb_cookie, void**);
    static const auto get_input_focus = library_function<request>("libxcb.so.1", "xcb_get_input_focus");
    static const auto get_input_focus_reply = library_function<reply>("libxcb.so.1", "xcb_get_input_focus_reply");
    void* error = nullptr;
    std::free(get_input_focus_reply(connection, get_input_focus(connection), &error));
    std::free(error);
}

long long now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The peak resident set so far, in KiB (VmHWM), or -1.
long long peak_kib() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    long long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atoll(line + 6);
    std::fclose(status);
    return kib;
}

void copy_smaps() {
    const char* path = std::getenv("FIRST_FRAME_SMAPS");
    if (!path || !*path) return;
    FILE* in = std::fopen("/proc/self/smaps", "r");
    FILE* out = std::fopen(path, "w");
    char buffer[4096];
    std::size_t n = 0;
    while (in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
    if (in) std::fclose(in);
    if (out) std::fclose(out);
}

long long frame_ns = 0;
long long frame_peak_kib = 0;

[[noreturn]] void report_and_end(long long idle_ns) {
    const char* fd_text = std::getenv("FIRST_FRAME_REPORT_FD");
    char text[128];
    const int length =
        std::snprintf(text, sizeof text, "%lld %lld %lld %lld\n", frame_ns, frame_peak_kib, idle_ns, peak_kib());
    if (fd_text && length > 0) {
        const ssize_t written = write(std::atoi(fd_text), text, static_cast<std::size_t>(length));
        (void)written;
    }
    _exit(0);
}

bool on_main_thread() {
    return syscall(SYS_gettid) == getpid();
}

// Whether `caller` is the event loop's own poll (Qt's or GLib's dispatcher), not, say,
// libxcb waiting for the reply to a request.
bool from_event_loop(void* caller) {
    Dl_info info{};
    if (!dladdr(caller, &info) || !info.dli_fname) return false;
    return std::strstr(info.dli_fname, "libglib-2.0") || std::strstr(info.dli_fname, "libQt6Core");
}

// Called before each poll of the process: the first wait of the main thread's event loop
// after the first frame that is not a mere check ends the measurement.
void before_poll(bool waits, void* caller) {
    if (frame_ns != 0 && waits && on_main_thread() && from_event_loop(caller)) report_and_end(now_ns());
}

}  // namespace

extern "C" xcb_cookie xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                        std::uint16_t total_width, std::uint16_t total_height, std::uint16_t src_x,
                                        std::uint16_t src_y, std::uint16_t src_width, std::uint16_t src_height,
                                        std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth,
                                        std::uint8_t format, std::uint8_t send_event, std::uint32_t shmseg,
                                        std::uint32_t offset) {
    using function = xcb_cookie (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                    std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t,
                                    std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                    std::uint32_t);
    static const auto next = library_function<function>("libxcb-shm.so.0", "xcb_shm_put_image");
    frame_put = true;
    return next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

extern "C" int xcb_flush(xcb_connection_t* c) {
    using function = int (*)(xcb_connection_t*);
    static const auto next = library_function<function>("libxcb.so.1", "xcb_flush");
    const int result = next(c);
    if (frame_put && frame_ns == 0) {
        round_trip(c);
        frame_ns = now_ns();
        frame_peak_kib = peak_kib();
        copy_smaps();
    }
    return result;
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    using function = int (*)(pollfd*, nfds_t, int);
    static const auto next = reinterpret_cast<function>(dlsym(RTLD_NEXT, "poll"));
    before_poll(timeout != 0, __builtin_return_address(0));
    return next(fds, count, timeout);
}

extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    using function = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
    static const auto next = reinterpret_cast<function>(dlsym(RTLD_NEXT, "ppoll"));
    before_poll(!timeout || timeout->tv_sec != 0 || timeout->tv_nsec != 0, __builtin_return_address(0));
    return next(fds, count, timeout, mask);
}
