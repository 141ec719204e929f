#include "platform/graphics.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/braille_presenter.h"
#include "platform/console.h"
#include "platform/font8x8.h"
#ifdef PLATFORM_WITH_SDL2
#include "platform/sdl_presenter.h"
#endif

namespace platform {

const Rgb palette[4] = {{0, 0, 0}, {0x55, 0xFF, 0x55}, {0xFF, 0x55, 0x55}, {0xFF, 0xFF, 0x55}};

void GraphicsScreen::clear() {
    std::memset(pixels, 0, sizeof pixels);
    std::memset(text, ' ', sizeof text);
    cursor_row = 0;
    cursor_column = 0;
}

void GraphicsScreen::put_pixel(int x, int y, int colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    // The mask also brings negative colours into range: -1 gives 3.
    pixels[y][x] = static_cast<uint8_t>(colour & 3);
}

void GraphicsScreen::next_row() {
    cursor_column = 0;
    if (++cursor_row < text_rows) return;
    // Source and target overlap, hence memmove: rows 1 to 24, 960 of the 1000 bytes, move up by
    // one.
    std::memmove(text[0], text[1], sizeof text - sizeof text[0]);
    std::memset(text[text_rows - 1], ' ', sizeof text[0]);
    cursor_row = text_rows - 1;
}

void GraphicsScreen::write_text(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c == '\n') {
            next_row();
        } else if (c == '\r') {
            cursor_column = 0;
        } else if (c == '\t') {
            // Column 5 goes to 8 and column 8 to 16; from 32 on the stop is 40, past the end, so
            // the text moves to the next row. Cells passed over keep their characters.
            cursor_column = (cursor_column / 8 + 1) * 8;
            if (cursor_column >= text_columns) next_row();
        } else if (glyph(c)) {
            text[cursor_row][cursor_column] = c;
            // Wrapping at once keeps cursor_column below 40 for the next store. A '\n' right after
            // 40 characters therefore leaves an empty row.
            if (++cursor_column == text_columns) next_row();
        }
    }
}

void GraphicsScreen::compose(uint8_t out[screen_height][screen_width]) const {
    std::memcpy(out, pixels, sizeof pixels);
    for (int r = 0; r < text_rows; ++r) {
        for (int c = 0; c < text_columns; ++c) {
            // A printed space equals an untouched cell, so the pixels show through it.
            if (text[r][c] == ' ') continue;
            const uint8_t* g = glyph(text[r][c]);
            for (int y = 0; y < glyph_size; ++y)
                for (int x = 0; x < glyph_size; ++x)
                    out[r * glyph_size + y][c * glyph_size + x] =
                        (g[y] & (0x80 >> x)) ? text_colour : 0;
        }
    }
}

namespace {

// The longest line typed into a window; the keys beyond it are dropped, as a
// terminal drops them beyond its line. More than any answer needs.
constexpr std::size_t max_typed_line = 255;

// Everything the graphics mode holds while it is on.
struct GraphicsMode : ConsoleWatcher {
    GraphicsScreen screen{};              // what the program drew and printed
    std::unique_ptr<Presenter> presenter; // where it shows; none when nowhere
    std::unique_ptr<Presenter> for_tests; // used instead of choosing, when set
    bool on = false;                      // between init_graphics and restore_text_mode
    std::string editing;                  // the line being typed into the presenter
    std::string lines;                    // lines typed there and not yet read
    GraphicsScreen echoed{};              // the screen with `editing` echoed on it

    ~GraphicsMode() override {
        if (on) set_console_watcher(nullptr);
    }

    bool printed(const char* text, std::size_t n) override {
        screen.write_text(text, n);
        return presenter && presenter->takes_output();
    }
    void line_read(const char* text, std::size_t n) override { screen.write_text(text, n); }
    bool wait_for_input(int fd, std::string& typed) override {
        if (!presenter) return true;
        while (lines.empty()) {
            std::string keys;
            if (!presenter->wait_for_input(fd, shown(), keys)) return false;
            if (keys.empty()) return true;  // input on fd
            for (char k : keys) edit(k);
        }
        std::size_t end = lines.find('\n') + 1;
        typed = lines.substr(0, end);
        lines.erase(0, end);
        // The terminal shows the lines typed on it; it shows this one too.
        if (!presenter->takes_output() && isatty(STDIN_FILENO) == 1 && output_is_terminal()) {
            std::fwrite(typed.data(), 1, typed.size(), stdout);
            std::fflush(stdout);
        }
        return true;
    }

    // One key, as a terminal's line editing takes it.
    void edit(char key) {
        if (key == '\n') {
            lines += editing + '\n';
            editing.clear();
        } else if (key == '\b') {
            // the whole last character, all of its UTF-8 bytes
            while (!editing.empty() && (editing.back() & 0xC0) == 0x80) editing.pop_back();
            if (!editing.empty()) editing.pop_back();
        } else if (editing.size() < max_typed_line) {
            editing += key;
        }
    }

    const GraphicsScreen& shown() {
        if (editing.empty()) return screen;
        echoed = screen;
        echoed.write_text(editing.data(), editing.size());
        return echoed;
    }
};

GraphicsMode& mode_state() {
    static GraphicsMode state;
    return state;
}

std::unique_ptr<Presenter> choose_presenter() {
#ifdef PLATFORM_WITH_SDL2
    if (auto window = open_window_presenter(false)) return window;
#endif
    if (output_is_terminal()) return std::make_unique<BraillePresenter>();
    return nullptr;
}

}  // namespace

void init_graphics(int*, int*, const char*) {
    auto& g = mode_state();
    g.screen.clear();
    if (!g.on) {
        // The move empties for_tests, so a test presenter serves one stretch of graphics mode and
        // has to be set again for the next.
        g.presenter = g.for_tests ? std::move(g.for_tests) : choose_presenter();
        set_console_watcher(&g);
        g.on = true;
    }
}

void put_pixel(int x, int y, int colour) { mode_state().screen.put_pixel(x, y, colour); }

void restore_text_mode() {
    auto& g = mode_state();
    if (!g.on) return;
    // Pending text has to go out while the watcher and the presenter are still in place.
    console().flush();
    set_console_watcher(nullptr);
    g.presenter.reset();
    g.on = false;
}

bool graphics_mode_on() { return mode_state().on; }

const GraphicsScreen& graphics_screen() { return mode_state().screen; }

void use_presenter_for_tests(std::unique_ptr<Presenter> presenter) {
    mode_state().for_tests = std::move(presenter);
}

}  // namespace platform
