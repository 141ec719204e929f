/*
 * Holds the program-wide state and resets it by copying a default-built instance over it.
 */
#include "workbench/workbench.h"

Workbench wb;

void reset_workbench() {
    static const Workbench defaults;
    wb = defaults;
}
