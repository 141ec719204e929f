// The graphics screen in a window of its own (SDL2), 320x200 scaled 3x with
// square pixels, while the dialogue goes on in the terminal. The window is
// repainted while the program waits for input; keys typed into it (characters,
// Backspace, Return) are input as well as the terminal's; closing it ends the
// input.
// Built only when SDL2 is found (PLATFORM_WITH_SDL2).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

struct SDL_Window;

namespace platform {

constexpr int window_scale = 3;

class WindowPresenter : public Presenter {
public:
    explicit WindowPresenter(SDL_Window* window) : window_(window) {}
    ~WindowPresenter() override;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    bool takes_output() const override { return false; }
    void show(const GraphicsScreen& screen) override;
    bool wait_for_input(int fd, const GraphicsScreen& screen, std::string& keys) override;

    // The colours of the window's pixels as last painted, row by row, for tests.
    std::vector<Rgb> painted_pixels(int& width, int& height) const;

private:
    SDL_Window* window_;  // the open window
    bool closed_ = false; // the user closed it: no more input
};

// Opens the window. Only a real display counts (DISPLAY or WAYLAND_DISPLAY set
// and SDL on its x11 or wayland driver), unless `any_driver`, which tests use
// with SDL's offscreen driver. nullptr when there is no window to be had.
std::unique_ptr<WindowPresenter> open_window_presenter(bool any_driver);

}  // namespace platform
