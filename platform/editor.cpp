#include "platform/editor.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/terminal_guard.h"

namespace platform {

namespace {

std::vector<std::string> split_blanks(const char* text) {
    std::vector<std::string> words;
    std::string w;
    for (const char* p = text;; ++p) {
        // The closing NUL counts as a blank, so the last word is stored before the loop ends. In a
        // run of blanks w is empty and nothing is added.
        if (*p == '\0' || *p == ' ' || *p == '\t') {
            if (!w.empty()) words.push_back(w);
            w.clear();
            if (*p == '\0') break;
        } else {
            w.push_back(*p);
        }
    }
    return words;
}

}  // namespace

bool program_on_path(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (!path) path = "/usr/bin:/bin";
    // An empty entry of PATH stands for the current folder.
    for (const char* start = path;;) {
        const char* end = std::strchr(start, ':');
        std::size_t len = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
        std::string candidate = len ? std::string(start, len) + "/" : std::string("./");
        candidate += program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        if (!end) return false;
        start = end + 1;
    }
}

std::vector<std::string> editor_arguments(const char* name, const char* visual, const char* editor,
                                          const std::function<bool(const std::string&)>& found) {
    std::vector<std::vector<std::string>> candidates;
    for (const char* setting : {visual, editor})
        if (setting) candidates.push_back(split_blanks(setting));
    candidates.push_back({"editor"});
    candidates.push_back({"vi"});
    for (auto& words : candidates) {
        // A setting of blanks only gives no words, so emptiness must be tested before words[0] is
        // read.
        if (words.empty() || !found(words[0])) continue;
        std::string file = name;
        if (file[0] == '-' || file[0] == '+') file = "./" + file;
        words.push_back(file);
        return words;
    }
    return {};
}

void open_in_editor(const char* name) {
    if (!isatty(STDIN_FILENO) || !output_is_terminal()) return;
    std::vector<std::string> args =
        editor_arguments(name, std::getenv("VISUAL"), std::getenv("EDITOR"), program_on_path);
    if (args.empty()) return;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    console().flush();
    TerminalState before = save_terminal_state(STDIN_FILENO);
    // Ended by a signal while the editor runs, the program still leaves the
    // terminal as it found it, whatever the editor has made of it. Engaged
    // before Ctrl-C is ignored below: the guard leaves alone a signal that is
    // ignored when it installs its handlers.
    TerminalChange settings_before(false);
    if (before.valid) {
        settings_before.set_settings(before.settings, nullptr);
        settings_before.engage();
    }
    // The editor owns Ctrl-C and Ctrl-\ while it runs; the program waits on.
    struct sigaction ignore {}, old_int {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (child > 0) {
        int status;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    restore_terminal_state(STDIN_FILENO, before);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace platform
