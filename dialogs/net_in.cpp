/*
 * Opens net.in and reports a failure; the caller closes the file.
 */
#include "dialogs/net_in.h"

#include "platform/console.h"
#include "platform/textfile.h"

std::FILE* open_net_in() {
    std::FILE* f = platform::open_for_reading("net.in");
    if (!f) platform::console().print("ERROR OPENING FILE NET.IN\n");
    return f;
}
