#include "platform/sdl_presenter.h"

#include <SDL.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int window_width = screen_width * window_scale;
constexpr int window_height = screen_height * window_scale;
constexpr int event_interval_ms = 30;  // how often events are looked at while waiting

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL falls back to an invisible offscreen driver where no display answers.
bool real_display_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// Starts SDL's video on the driver of a display the environment names, trying
// no other: left to itself, SDL goes on from a display that does not answer to
// drivers that print their failures on the user's terminal (Wayland's library
// does, without XDG_RUNTIME_DIR). A driver the user names himself
// (SDL_VIDEODRIVER) still wins.
bool start_video_on_a_display() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A Wayland display that is no path lies in XDG_RUNTIME_DIR.
    if (set("WAYLAND_DISPLAY") && (wayland[0] == '/' || set("XDG_RUNTIME_DIR"))) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    if (!set("DISPLAY")) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::unique_ptr<WindowPresenter> open_window_presenter(bool any_driver) {
    if (!any_driver && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return nullptr;
    // Ctrl-C in the terminal ends the program as it does without the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A program waiting for typed words has no reason to hold off the screen saver.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The pixels are drawn here: a plain window surface, no GL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bool video = any_driver ? SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 : start_video_on_a_display();
    if (!video) return nullptr;
    if (!any_driver && !real_display_driver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("TALMERO", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          window_width, window_height, SDL_WINDOW_SHOWN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();  // typed characters come as text, in the keyboard's layout
    return std::make_unique<WindowPresenter>(window);
}

WindowPresenter::~WindowPresenter() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowPresenter::show(const GraphicsScreen& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    static uint8_t shown[screen_height][screen_width];
    screen.compose(shown);
    Uint32 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = SDL_MapRGB(surface->format, palette[i].r, palette[i].g, palette[i].b);
    int width = surface->w < window_width ? surface->w : window_width;
    int height = surface->h < window_height ? surface->h : window_height;
    if (surface->format->BytesPerPixel == 4) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) row[x] = mapped[shown[y / window_scale][x / window_scale]];
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                SDL_Rect block{x * window_scale, y * window_scale, window_scale, window_scale};
                SDL_FillRect(surface, &block, mapped[shown[y][x]]);
            }
        }
    }
    SDL_UpdateWindowSurface(window_);
}

bool WindowPresenter::wait_for_input(int fd, const GraphicsScreen& screen, std::string& keys) {
    if (closed_) return false;
    show(screen);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                closed_ = true;
                SDL_HideWindow(window_);
                return false;
            }
            if (event.type == SDL_WINDOWEVENT) show(screen);
            if (event.type == SDL_TEXTINPUT) keys += event.text.text;
            if (event.type == SDL_KEYDOWN) {
                SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_BACKSPACE) keys += '\b';
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) keys += '\n';
            }
        }
        if (!keys.empty()) return true;
        struct pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, event_interval_ms);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;  // the read tells what came
    }
}

std::vector<Rgb> WindowPresenter::painted_pixels(int& width, int& height) const {
    std::vector<Rgb> out;
    width = height = 0;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return out;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return out;
    width = surface->w;
    height = surface->h;
    int bytes = surface->format->BytesPerPixel;
    out.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Uint32 value = 0;
            std::memcpy(&value, row + x * bytes, bytes);  // little-endian machines
            Rgb c{};
            SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
            out.push_back(c);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return out;
}

}  // namespace platform

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PLATFORM_ADDRESS_SANITIZER)
// SDL's input-method support opens a session bus; libdbus keeps its global
// state to the end, as SDL leaves dbus_shutdown to programs that use dbus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
