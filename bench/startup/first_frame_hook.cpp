// Preloaded into a window program by bench_startup, and only there: reports the moment
// the program's first frame has reached the X server, then ends the process. The program
// itself is not changed and knows nothing of it.
//
// Qt's xcb backing store puts its first, whole-window image with xcb_shm_put_image and
// then flushes the connection; after that flush one round trip makes sure the server has
// drawn it. The monotonic clock's reading in nanoseconds goes, as text, to the file
// descriptor named by FIRST_FRAME_REPORT_FD.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

[[noreturn]] void report_and_end() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd_text = std::getenv("FIRST_FRAME_REPORT_FD");
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (fd_text && length > 0) {
        const ssize_t written = write(std::atoi(fd_text), text, static_cast<std::size_t>(length));
        (void)written;
    }
    _exit(0);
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
    if (frame_put) {
        round_trip(c);
        report_and_end();
    }
    return result;
}
