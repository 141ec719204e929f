// The graphics screen as a picture in the terminal, for where there is no
// window: the terminal's alternate screen, 80x25 cells on a black background,
// each cell a braille character of 2x4 dots, each dot standing for 2x2 pixels
// (160x100 dots for the 320x200 pixels). The text layer is written as real
// characters, text row r and column c in cell (r, c), so it reads as plain
// text and what the user types is echoed right after the prompt; text wins
// its cells.
//
// A terminal smaller than 80x25 shows the picture's top rows, as many as fit,
// so that the menu stays in sight, but always down to the text cursor's row,
// where the answer is typed; the columns beyond its right edge are dropped.
#pragma once

#include <string>

#include "platform/graphics.h"
#include "platform/terminal_guard.h"

namespace platform {

constexpr int picture_columns = 80;
constexpr int picture_rows = 25;

// The braille dots of cell (row, column): bit i for dot i+1 of the braille
// pattern, whose Unicode character is U+2800 plus the bits. A dot is set when
// any pixel of its 2x2 block is not black.
unsigned braille_dots(const GraphicsScreen& screen, int row, int column);

// The whole picture for a terminal of `columns` x `rows`, written from the
// top left over what the terminal shows, ending with the cursor at the text
// cursor's cell. Empty cells are blanks.
std::string braille_picture(const GraphicsScreen& screen, int columns = picture_columns,
                            int rows = picture_rows);

class BraillePresenter : public Presenter {
public:
    // Enters the alternate screen.
    BraillePresenter();
    // Leaves it: the terminal shows what it showed before.
    ~BraillePresenter() override;
    BraillePresenter(const BraillePresenter&) = delete;
    BraillePresenter& operator=(const BraillePresenter&) = delete;

    bool takes_output() const override { return true; }
    void show(const GraphicsScreen& screen) override;
    bool wait_for_input(int fd, const GraphicsScreen& screen, std::string& keys) override;

private:
    void draw();  // shown_, at the terminal's size

    TerminalChange alternate_screen_;  // left at a signal or a stop, entered again after it
    GraphicsScreen shown_;             // the screen last shown, for a repaint
    int columns_ = 0, rows_ = 0;       // the terminal's size at the last picture
};

}  // namespace platform
