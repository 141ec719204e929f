/*
 * Draws the field of crosses and marks winners on it through the shared text display. The winner
 * comes from the activations and its colour from som.pattern, so both must belong to the same
 * scaled pattern when it is shown. Each drawing leaves colour 15 set for whatever is printed next.
 */
#include "screenmap/screen_view.h"

#include "platform/text_display.h"
#include "screenmap/map.h"
#include "screenmap/som.h"

namespace {
constexpr unsigned char cross_glyph = 0xC5;
constexpr unsigned char circle_glyph = 0x09;
}  // namespace

// The comparisons are strict, so a tie on one side only, such as 0.9, 0.5, 0.5, gives none.
SomShape som_shape(float p0, float p2, float p4) {
    if (p0 > p2 && p2 > p4) return SomShape::falling;
    if (p0 < p2 && p2 < p4) return SomShape::rising;
    if (p2 > p0 && p2 > p4) return SomShape::peak;
    if (p2 < p0 && p2 < p4) return SomShape::valley;
    if (p2 == p0 && p2 == p4) return SomShape::flat;
    return SomShape::none;
}

void som_fill_screen() {
    auto& display = platform::text_display();
    display.move_to(1, 1);
    display.set_colour(15);
    // Each glyph advances the cursor, so one move covers all the cells.
    for (int i = 0; i < som_neurons; ++i) display.put_glyph(cross_glyph);
    display.tick();
}

void som_show_winner(int training) {
    auto& display = platform::text_display();
    int w = som_winner();
    // Neuron 85 lands on column 6, row 2.
    display.move_to(w % 80 + 1, w / 80 + 1);
    display.text_mode();
    // The classes in their order, each with its colour set just before its test.
    static constexpr struct {
        SomShape shape;
        int colour;
    } classes[] = {{SomShape::falling, 4}, {SomShape::rising, 2}, {SomShape::peak, 14},
                   {SomShape::valley, 1},  {SomShape::flat, 3}};
    SomShape shape = som_shape(som.pattern[0], som.pattern[2], som.pattern[4]);
    for (const auto& k : classes) {
        if (!training) display.set_colour(k.colour);
        if (shape == k.shape) display.put_glyph(circle_glyph);
    }
    display.set_colour(15);
    display.text_mode();
}
