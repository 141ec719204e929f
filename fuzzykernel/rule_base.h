// The rule base editor, its AND-link check and the paged display.
#pragma once

// Choice 1: the three counts, then rule after rule from current_rule until
// Confirm or the last slot; ends with check_and_links.
void define_rules();

// One error block for every AND-linked rule in use whose consequence differs
// from that of the next slot.
void check_and_links();

// Choice 2: ten slots a page, Next, Prev, Home, End, Quit.
void display_rules();
