/*
 * Keeps a table of engaged terminal changes which the signal handlers walk to undo them, and after
 * a stop to redo them. Changes enter the table by engage() and leave by release(), both with the
 * guarded signals blocked. Continue and resize signals do no drawing in their handler: they raise
 * a counter, and wait_for_terminal_input() compares it with the count it last served and runs the
 * repaint functions in ordinary code.
 */
#include "platform/terminal_guard.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/held_signals.h"

namespace platform {

// ---------------------------------------------------------------------------
// The engaged changes and the handlers. Everything a handler reads is changed
// only with the guarded signals blocked, so no handler sees it half made.
// ---------------------------------------------------------------------------

namespace {

constexpr int max_changes = 8;
TerminalChange* changes[max_changes];  // engaged, oldest first
int change_count = 0;
volatile sig_atomic_t repaints = 0;
// Starts equal to the counter, so a first wait repaints only if a continue or resize has already
// come.
int repainted_at = 0;                  // the count the last repaints ran for
struct sigaction stop_action;          // set again after each stop

sigset_t guarded_signals() {
    return signal_set({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH});
}

// The guarded signals held off for as long as it lives.
struct Blocked : HeldSignals {
    Blocked() : HeldSignals(guarded_signals()) {}
};

// A signal is blocked while its own handler runs, so a raise() there would stay pending until the
// handler returned. Unblocking it first makes the raise act at once.
void unblock(int sig) {
    sigset_t s = signal_set({sig});
    sigprocmask(SIG_UNBLOCK, &s, nullptr);
}

void on_fatal_signal(int sig) {
    for (int i = change_count - 1; i >= 0; --i) changes[i]->undo();
    // With the default action back, the raised signal itself ends the process, and a parent sees
    // that signal in the status instead of an exit code.
    signal(sig, SIG_DFL);
    unblock(sig);
    raise(sig);
}

// SIGCONT is in this handler's mask. It still wakes the process, but its handler runs after this
// one returns, so the repaint count goes up only when the changes have been made again.
void on_stop(int) {
    int saved_errno = errno;
    for (int i = change_count - 1; i >= 0; --i)
        if (changes[i]->around_stops()) changes[i]->undo();
    signal(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);  // stopped here until continued
    sigaction(SIGTSTP, &stop_action, nullptr);
    // Oldest first, the reverse of the undoing, so that later changes again lie on top of earlier
    // ones.
    for (int i = 0; i < change_count; ++i)
        if (changes[i]->around_stops()) changes[i]->redo();
    // The interrupted code may be about to read errno, which the calls above can overwrite.
    errno = saved_errno;
}

void on_continue_or_resize(int) { repaints = repaints + 1; }

void install_once() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction act {};
    act.sa_mask = guarded_signals();
    // Interrupted reads and writes go on by themselves. ppoll is not restarted even so, and
    // wait_for_terminal_input() relies on that.
    act.sa_flags = SA_RESTART;
    auto install = [&act](int sig, void (*handler)(int), bool unless_ignored) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (unless_ignored && old.sa_handler == SIG_IGN) return;
        act.sa_handler = handler;
        sigaction(sig, &act, nullptr);
    };
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) install(sig, on_fatal_signal, true);
    install(SIGTSTP, on_stop, true);
    // Read back after the installation, so that on_stop can restore exactly this action, mask and
    // flags included.
    sigaction(SIGTSTP, nullptr, &stop_action);
    install(SIGCONT, on_continue_or_resize, false);
    install(SIGWINCH, on_continue_or_resize, false);
}

}  // namespace

// ---------------------------------------------------------------------------

void TerminalChange::set_bytes(std::string_view undo, std::string_view redo) {
    // The change may already be engaged, and a handler must not meet new bytes with an old length.
    Blocked hold;
    // 63 bytes are kept and 64 become none: half an escape sequence could leave the terminal worse
    // than no sequence.
    undo_length_ = undo.size() <= max_bytes ? undo.size() : 0;
    redo_length_ = redo.size() <= max_bytes ? redo.size() : 0;
    std::memcpy(undo_bytes_, undo.data(), undo_length_);
    std::memcpy(redo_bytes_, redo.data(), redo_length_);
}

void TerminalChange::set_settings(const struct termios& undo, const struct termios* redo) {
    Blocked hold;
    undo_settings_ = undo;
    has_undo_settings_ = true;
    if (redo) redo_settings_ = *redo;
    has_redo_settings_ = redo != nullptr;
}

void TerminalChange::engage() {
    if (engaged_) return;
    install_once();
    Blocked hold;
    // When the table is full the change stays out of it, and engaged() goes on returning false.
    if (change_count == max_changes) return;
    changes[change_count++] = this;
    engaged_ = true;
}

void TerminalChange::release() {
    if (!engaged_) return;
    Blocked hold;
    // Closes the gap while keeping the order: releasing x from a, x, b leaves a, b, so undoing
    // newest first still holds.
    int kept = 0;
    for (int i = 0; i < change_count; ++i)
        if (changes[i] != this) changes[kept++] = changes[i];
    change_count = kept;
    engaged_ = false;
}

void TerminalChange::undo() const {
    if (has_undo_settings_) tcsetattr(STDIN_FILENO, TCSANOW, &undo_settings_);
    write_all(STDOUT_FILENO, undo_bytes_, undo_length_);
}

void TerminalChange::redo() const {
    if (has_redo_settings_) tcsetattr(STDIN_FILENO, TCSANOW, &redo_settings_);
    write_all(STDOUT_FILENO, redo_bytes_, redo_length_);
}

// A short write moves on: of 10 bytes with 4 taken, the next call offers the last 6. A result of
// zero ends the loop too, so it cannot spin.
void write_all(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, bytes, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        bytes += w;
        n -= static_cast<std::size_t>(w);
    }
}

int terminal_repaints() { return repaints; }

TerminalSize terminal_size(int fd) {
    struct winsize ws {};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_col, ws.ws_row};
}

void wait_for_terminal_input(int fd) {
    // The continue and resize signals are let in only inside ppoll, so that
    // one coming just before the wait still ends it.
    sigset_t resume, old;
    sigemptyset(&resume);
    sigaddset(&resume, SIGCONT);
    sigaddset(&resume, SIGWINCH);
    sigprocmask(SIG_BLOCK, &resume, &old);
    for (;;) {
        if (repaints != repainted_at) {
            // Noted before the repaints run, so a resize during them makes the counts differ again
            // and brings another round. Several signals before this point share one round.
            repainted_at = repaints;
            // A copy, so that a repaint function may engage or release changes without disturbing
            // this loop.
            std::vector<TerminalChange*> engaged(changes, changes + change_count);
            sigprocmask(SIG_SETMASK, &old, nullptr);
            for (TerminalChange* c : engaged)
                if (c->repaint) c->repaint();
            sigprocmask(SIG_BLOCK, &resume, nullptr);
            // Compares the counts again with the signals blocked before going to sleep.
            continue;
        }
        struct pollfd p = {fd, POLLIN, 0};
        // ppoll puts the old mask in place and sleeps as one step, so no signal slips in between
        // the check and the wait. A handled signal gives EINTR and another round; input, end of
        // input or another error ends the wait.
        if (ppoll(&p, 1, nullptr, &old) >= 0 || errno != EINTR) break;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace platform
