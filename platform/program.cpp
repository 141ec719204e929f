#include "program.h"

#include "console.h"

namespace platform {

int run_program(const std::function<int()>& session) {
    auto& con = console();
    try {
        int status = session();
        con.flush();
        return status;
    } catch (const EndOfInput&) {
        con.print("\n");
        con.flush();
        return 1;
    }
}

}  // namespace platform
