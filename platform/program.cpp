#include "platform/program.h"

#include <cstdio>

#include "platform/console.h"

namespace platform {

int run_program(const std::function<int()>& session) {
    auto& con = console();
    int status;
    try {
        status = session();
    } catch (const EndOfInput&) {
        con.print("\n");
        status = 1;
    }
    con.flush();
    // Output lost to a full disk or a closed pipe is no success.
    if (std::ferror(stdout) && status == 0) status = unwritable_output_status;
    return status;
}

}  // namespace platform
