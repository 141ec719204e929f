// The window, on SDL's offscreen driver: what it paints, read back.
#ifdef PLATFORM_WITH_SDL2

#include "platform/sdl_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// Sets environment variables for one test and puts them back after it.
class Environment : public ::testing::Test {
protected:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. A null value removes the variable for the test.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Goes backwards so that a name set more than once ends at the value it had before the test.
    // WAYLAND_DISPLAY in the loop below is saved first with its outside value, then as unset;
    // undone in reverse, the outside value is written last.
    void TearDown() override {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->was_set)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        // Tells a variable that was unset from one set to an empty string, which SDL or a later
        // test could treat differently.
        bool was_set;
    };
    std::vector<Saved> saved_;
};

using Window = Environment;

TEST_F(Window, PaintsTheScreenThreeTimesLargerInThePalette) {
    set("SDL_VIDEODRIVER", "offscreen");
    auto window = open_window_presenter(true);
    ASSERT_NE(window, nullptr);
    GraphicsScreen s;
    // A line that drops one row per column and starts again every 100 columns: k = 5 lands on row
    // 105, k = 105 on row 105 again. It stays within rows 100 to 199.
    for (int k = 0; k < 320; ++k) s.put_pixel(k, 100 + k % 100, 1);
    s.put_pixel(0, 199, 2);
    s.put_pixel(319, 199, 3);
    std::string t = "\n\n   TALMERO";
    s.write_text(t.data(), t.size());
    window->show(s);

    int w = 0, h = 0;
    std::vector<Rgb> painted = window->painted_pixels(w, h);
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 600);
    static uint8_t shown[screen_height][screen_width];
    s.compose(shown);
    int mismatches = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division maps each 3x3 block of the window back to one screen pixel: x = 0,
            // 1 and 2 give column 0, and x = 959, y = 599 give column 319, row 199.
            const Rgb& want = palette[shown[y / 3][x / 3]];
            const Rgb& got = painted[static_cast<std::size_t>(y) * w + x];
            if (want.r != got.r || want.g != got.g || want.b != got.b) ++mismatches;
        }
    }
    // Counted and checked once, since a wrong scale or palette could otherwise report a failure
    // for each of 576,000 pixels.
    EXPECT_EQ(mismatches, 0);
    // Spot checks that do not lean on compose: the plot and the corners.
    const Rgb& plot = painted[static_cast<std::size_t>(3 * 105 + 2) * w + 3 * 5 + 1];
    // The pixel read is at column 16, row 317 of the window, inside the block of the plotted point
    // (5, 105), so this is colour 1.
    EXPECT_EQ(plot.r, 0x55);
    EXPECT_EQ(plot.g, 0xFF);
    EXPECT_EQ(plot.b, 0x55);
    // The window's last pixel belongs to screen pixel (319, 199), plotted above in colour 3.
    const Rgb& corner = painted[static_cast<std::size_t>(599) * w + 959];
    EXPECT_EQ(corner.r, 0xFF);
    EXPECT_EQ(corner.g, 0xFF);
    EXPECT_EQ(corner.b, 0x55);
}

TEST_F(Window, TheOffscreenDriverIsNoWindowForTheProgram) {
    set("WAYLAND_DISPLAY", nullptr);
    set("DISPLAY", nullptr);
    EXPECT_EQ(open_window_presenter(false), nullptr);  // no display at all
    set("DISPLAY", ":9876");
    set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_EQ(open_window_presenter(false), nullptr);  // a display named, but SDL went offscreen
}

TEST_F(Window, ADisplayThatDoesNotAnswerGivesNoWindowAndNoWordOnTheTerminal) {
    set("SDL_VIDEODRIVER", nullptr);
    set("XDG_RUNTIME_DIR", nullptr);
    set("DISPLAY", ":9876");
    // The cast gives both list elements the type const char*; a bare nullptr beside a string
    // literal would not deduce.
    for (const char* wayland : {static_cast<const char*>(nullptr), "wayland-9876"}) {
        set("WAYLAND_DISPLAY", wayland);
        ::testing::internal::CaptureStderr();
        auto window = open_window_presenter(false);
        // Taken before the expectations, so that the capture covers just the attempt to open the
        // window.
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(window, nullptr) << (wayland ? wayland : "no Wayland display");
        EXPECT_EQ(said, "") << (wayland ? wayland : "no Wayland display");
    }
}

// A window on the offscreen driver, waiting on a pipe in which a line was typed.
class WindowWaiting : public Environment {
protected:
    // The line is in the pipe before each test starts, so a wait finds input ready at once and the
    // test needs no second thread to type it.
    void SetUp() override {
        set("SDL_VIDEODRIVER", "offscreen");
        window = open_window_presenter(true);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_EQ(write(fds[1], "x\n", 2), 2);
    }
    void TearDown() override {
        close(fds[0]);
        close(fds[1]);
        // Closed here by hand, while SDL_VIDEODRIVER still has the test's value; left to the
        // member's destructor, the window would outlive the restored environment.
        window.reset();
        Environment::TearDown();
    }
    std::unique_ptr<WindowPresenter> window;
    // With -1 the closes in TearDown merely fail if SetUp gave up before making the pipe; TearDown
    // runs even then.
    int fds[2] = {-1, -1};
    GraphicsScreen screen;
    std::string keys;
};

TEST_F(WindowWaiting, ReturnsOnceInputIsThere) { EXPECT_TRUE(window->wait_for_input(fds[0], screen, keys)); }

TEST_F(WindowWaiting, TypedCharactersBackspaceAndReturnComeAsTheKeysATerminalSends) {
    // SDL copies the event into its queue, so pushing a local is enough; 1 means it was queued.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "p\xc3\xa8");
    push(text);
    // Five keys, three bytes: Backspace gives \b, Return and the keypad's Enter give \n each,
    // while the letter and Shift add nothing.
    for (SDL_Keycode key : {SDLK_a, SDLK_BACKSPACE, SDLK_RETURN, SDLK_LSHIFT, SDLK_KP_ENTER}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        push(down);
    }
    // A single wait must collect all the queued events, although the pipe is readable from the
    // start.
    EXPECT_TRUE(window->wait_for_input(fds[0], screen, keys));
    EXPECT_EQ(keys, "p\xc3\xa8\b\n\n");  // a key's character comes as its text, not again as the key
}

TEST_F(WindowWaiting, ClosingTheWindowEndsTheInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->wait_for_input(fds[0], screen, keys));  // typed, yet the closed window wins
    // No second quit event is queued, so this false has to come from the window remembering that
    // it was closed.
    EXPECT_FALSE(window->wait_for_input(fds[0], screen, keys));  // closed stays closed
}

}  // namespace
}  // namespace platform

#endif
