#include "menu.h"

int main() { return korvale_main(); }
