// first-window PROGRAM: runs the program until something of it is painted, on an otherwise black X display.

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Looks at one pixel, the middle of the root window, so a window that leaves the centre of the
// screen uncovered goes unnoticed. A request that fails gives a null reply and counts as not
// painted.
bool isCentrePainted(xcb_connection_t *display)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
    const auto request = xcb_get_image(display, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, screen->width_in_pixels / 2,
                                       screen->height_in_pixels / 2, 1, 1, 0xffffff);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> pixel(xcb_get_image_reply(display, request, nullptr),
                                                                        free);
    return pixel && *xcb_get_image_data(pixel.get()) != 0;
}

int fail(const char *reason)
{
    std::fprintf(stderr, "first-window: %s\n", reason);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
    constexpr useconds_t pause = 1000;
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    // xcb_connect does not return null on failure; the error has to be asked for.
    if (argc < 2 || xcb_connection_has_error(display))
        return fail("needs a program and a display");
    // The window of the run before may not be gone yet.
    while (isCentrePainted(display))
        usleep(pause);

    pid_t program = 0;
    // No search along PATH takes place, so the program has to be given as a path. From argv + 1
    // on, the arguments are its own, its name included.
    if (posix_spawn(&program, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return fail("could not start the program");
    while (!isCentrePainted(display)) {
        // Zero means that the program is still running. Its process id, or -1 on an error, ends
        // the wait, which could otherwise go on for ever.
        if (waitpid(program, nullptr, WNOHANG) != 0)
            return fail("the program ended without a window");
        usleep(pause);
    }
    // SIGKILL cannot be handled, so the program does no work on its way out. The wait then reaps
    // it.
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    xcb_disconnect(display);
    return EXIT_SUCCESS;
}
