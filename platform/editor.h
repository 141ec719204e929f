// The edit command: opens a file in the user's text editor and waits for it.
//
// The editor is started directly, never through a shell, with the file name as
// its last argument whatever characters it holds. It runs only when standard
// input and standard output are both terminals: an editor fed piped answers
// would take them as keystrokes. Its result is ignored and a missing editor is
// not reported; the terminal's settings come back whatever the editor left.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

void open_in_editor(const char* name);

// The argument list open_in_editor starts, built without starting anything:
// $VISUAL, else $EDITOR (each split on blanks), else "editor", else "vi",
// the first whose program `found` accepts; then the name, with "./" before a
// name that an editor would take as an option or a command. Empty when no
// candidate is found.
std::vector<std::string> editor_arguments(const char* name, const char* visual, const char* editor,
                                          const std::function<bool(const std::string&)>& found);

// Whether `program` can be started: a path that is executable, or a name
// found executable on PATH.
bool program_on_path(const std::string& program);

}  // namespace platform
