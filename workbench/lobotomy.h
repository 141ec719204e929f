// Menu j: the lobotomy, which cuts the first links between the hidden layers
// and keeps them for a resume, and the surgery of a single weight.
#pragma once

#include <cstdint>

struct Workbench;

void lobotomy_menu(Workbench& w);

// Choice 1: asks the count and cuts; when the net is too small for any cut,
// says so once and changes nothing.
void lobotomy(Workbench& w);
// Cuts the first n links of w2, row by row over the hidden-1 columns.
void cut_links(Workbench& w, int n);
// Choice 2: puts every stored link back where it was cut.
void resume_brain(Workbench& w);
// Choice 3: one weight of w1, w2 or w3 set to a typed value.
void synapse_surgery(Workbench& w);
