// What the map shows on the text screen: the field of crosses and the winners.
#pragma once

// Shape classes of a scaled pattern, judged on components 0, 2 and 4.
enum class SomShape { falling, rising, peak, valley, flat, none };
SomShape som_shape(float p0, float p2, float p4);

// The cross glyph in colour 15 on all 2000 cells; the cursor ends back at (1,1).
void som_fill_screen();

// The circle glyph on the winner's cell: in training in the normal colour, in
// verification (training 0) in the colour of the pattern's shape class, and
// not at all for a pattern of no class. The colour ends as the normal one.
void som_show_winner(int training);
