// Pixel graphics: the 320x200 screen of four colours that the old graphics
// mode gave, with the text printed while it is on drawn over it from the top
// left in an 8x8 font (40 columns, 25 rows).
//
// The screen is only a model; a presenter, chosen when the mode is set, shows
// it: a window where there is a display, else a picture in the terminal when
// standard output is one, else nothing (standard output then holds just the
// program's texts). Keys typed into the window are input as if typed in the
// terminal: the line is edited and echoed on the screen's text layer, and
// Return hands it to the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int text_columns = 40;
constexpr int text_rows = 25;
constexpr int text_colour = 3;  // the colour text is drawn in

struct Rgb {
    uint8_t r, g, b;
};
// CGA palette 0, bright: black, light green, light red, yellow.
extern const Rgb palette[4];

// The graphics screen: the pixels and the text layer over them.
struct GraphicsScreen {
    uint8_t pixels[screen_height][screen_width];  // colour 0 to 3 of every pixel
    char text[text_rows][text_columns];           // the text layer, ' ' where nothing stands
    int cursor_row;                               // where the next character goes
    int cursor_column;

    GraphicsScreen() { clear(); }
    // Black, no text, the text cursor home.
    void clear();
    // Sets one pixel; pixels off the screen are dropped. Colours are taken modulo 4.
    void put_pixel(int x, int y, int colour);
    // Text at the cursor: '\n' to the next row, '\r' to column 0, tabs to the next
    // multiple of 8; wraps at 40 columns and scrolls one row at the bottom.
    // Bytes outside printable ASCII show nothing.
    void write_text(const char* s, std::size_t n);
    // The colours as shown: every text cell that holds a character is drawn as
    // its glyph in the text colour on black, over the pixels.
    void compose(uint8_t out[screen_height][screen_width]) const;

private:
    void next_row();
};

// Shows the graphics screen somewhere.
class Presenter {
public:
    virtual ~Presenter() = default;
    // True when the program's texts show only in the picture and must not go
    // to standard output as well.
    virtual bool takes_output() const = 0;
    // Shows the screen as it is now.
    virtual void show(const GraphicsScreen& screen) = 0;
    // Keeps the screen shown until input can be read from `fd` or keys were
    // typed into the presenter itself (true), or no input will ever come, for
    // instance because the window was closed (false). Typed keys are added to
    // `keys` as a terminal would send them, Backspace as '\b' and Return as '\n'.
    virtual bool wait_for_input(int fd, const GraphicsScreen& screen, std::string& keys) = 0;
};

// Sets the graphics mode: clears the screen and homes the text cursor; from
// now on the program's texts and echoed input also land on the screen. The
// driver and mode are those of the old call; there is one mode, 320x200 in
// four colours, and no driver file, so it cannot fail. The presenter is chosen
// the first time, and kept while the mode stays on.
void init_graphics(int* driver, int* mode, const char* driver_path);
// One pixel of the graphics screen; pixels off the screen are dropped.
void put_pixel(int x, int y, int colour);
// Back to text mode: the presenter goes (the window closes, the terminal
// leaves its picture) and texts go to standard output only.
void restore_text_mode();

bool graphics_mode_on();
const GraphicsScreen& graphics_screen();

// For tests: the presenter that init_graphics uses instead of choosing one
// (nullptr: choose as usual).
void use_presenter_for_tests(std::unique_ptr<Presenter> presenter);

}  // namespace platform
