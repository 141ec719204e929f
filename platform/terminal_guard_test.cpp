/*
 * Runs the guard in forked child processes, sends them real signals, and checks the bytes they
 * write and the way they stop or end. Each child engages its changes and then writes "ready"; the
 * parent must read that before it signals, or the signal could arrive while the handlers are not
 * yet installed. The children's standard output is a pipe, so undo and redo bytes can be compared
 * exactly, while line settings are checked on a pseudo-terminal.
 */
#include "platform/terminal_guard.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace platform {
namespace {

// Goes straight to the descriptor: text in a stdio buffer would be lost, as the child leaves by
// _exit or by a signal.
void say(const char* text) { write_all(STDOUT_FILENO, text, std::strlen(text)); }

// A program of its own, forked, whose standard output the test reads: the
// guard's handlers and the signals act on it as on a real program.
class Child {
public:
    explicit Child(const std::function<int()>& body) {
        int p[2];
        if (pipe(p) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(p[0]);
            dup2(p[1], STDOUT_FILENO);
            close(p[1]);
            // A group of its own, so that a stop is not discarded as in a group
            // with no shell behind it; and no core file from SIGQUIT.
            setpgid(0, 0);
            struct rlimit none {};
            setrlimit(RLIMIT_CORE, &none);
            // _exit keeps the forked copy from returning into the test runner or running its exit
            // handlers.
            _exit(body());
        }
        // With the parent's copy of the write end closed, the pipe ends when the child does, and
        // read() can return then instead of waiting out its time.
        close(p[1]);
        out_ = p[0];
    }
    // Clears up a child left behind when an ASSERT ends a test early. SIGKILL works on a stopped
    // process too. A child already waited for is left alone, because its process number may belong
    // to another by then.
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    void signal(int sig) { kill(pid_, sig); }

    // What the child writes next, until `n` bytes came or it wrote nothing for
    // `ms` milliseconds.
    std::string read(std::size_t n, int ms = 5000) {
        std::string got;
        while (got.size() < n) {
            struct pollfd p = {out_, POLLIN, 0};
            if (poll(&p, 1, ms) != 1) break;
            char buf[256];
            // Asks for no more than is still missing, so that later output stays in the pipe for
            // the next call.
            ssize_t r = ::read(out_, buf, n - got.size() < sizeof buf ? n - got.size() : sizeof buf);
            if (r <= 0) break;
            got.append(buf, static_cast<std::size_t>(r));
        }
        return got;
    }
    std::string read_text(const std::string& like) { return read(like.size()); }

    // The child's status once it has stopped (`stopped`) or ended.
    int wait(bool stopped = false) {
        int status = 0;
        waitpid(pid_, &status, stopped ? WUNTRACED : 0);
        // A stopped child still exists and has to be waited for again; only its end settles that.
        if (!stopped) reaped_ = true;
        return status;
    }
    bool running() {
        int status;
        // With WNOHANG a result of 0 means that the child exists and has not ended.
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
};

int wait_for_signals() {
    // pause() returns after each handled signal, so the loop keeps the child alive until a signal
    // ends it.
    for (;;) pause();
}

TEST(TerminalGuard, AFatalSignalPutsBackTheEngagedChangesNewestFirstThenEndsTheProgramByIt) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        Child child([] {
            TerminalChange a, b, released;
            a.set_bytes("<a undo>", "<a redo>");
            b.set_bytes("<b undo>", "<b redo>");
            released.set_bytes("<released undo>", "");
            a.engage();
            // Engaged between the other two and released again, so the test also covers taking a
            // change out of the middle of the table.
            released.engage();
            b.engage();
            released.release();
            say("ready");
            return wait_for_signals();
        });
        ASSERT_EQ(child.read_text("ready"), "ready") << sig;
        child.signal(sig);
        // More than is expected, so the read goes on to the end of the output and would show any
        // extra bytes.
        EXPECT_EQ(child.read(100), "<b undo><a undo>") << sig;
        int status = child.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << " status " << status;
    }
}

TEST(TerminalGuard, AStopPutsBackWhatAllowsItAndAContinueMakesItAgainAndAsksForARepaint) {
    Child child([] {
        // The false keeps the editor's change out of stops; just a fatal signal would undo it.
        TerminalChange screen, editor_settings(false);
        screen.set_bytes("<screen undo>", "<screen redo>");
        editor_settings.set_bytes("<editor undo>", "");
        screen.engage();
        editor_settings.engage();
        int before = terminal_repaints();
        say("ready");
        // Gives up after roughly ten seconds at most, so a missing continue signal yields "no
        // repaint" and not a hang.
        for (int i = 0; i < 10000 && terminal_repaints() == before; ++i) usleep(1000);
        say(terminal_repaints() != before ? "repaint asked" : "no repaint");
        return 0;
    });
    ASSERT_EQ(child.read_text("ready"), "ready");
    child.signal(SIGTSTP);
    // Once the stop is reported, the undo bytes are already in the pipe, since on_stop writes them
    // before it stops.
    int status = child.wait(true);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    // A stopped child keeps the pipe open, so no end of output comes; 300 ms of silence has to
    // stand for it.
    EXPECT_EQ(child.read(100, 300), "<screen undo>");  // the editor's settings stay while it runs
    child.signal(SIGCONT);
    // The order matters: the changes are made again before the program is asked to repaint on top
    // of them.
    EXPECT_EQ(child.read_text("<screen redo>repaint asked"), "<screen redo>repaint asked");
    status = child.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TerminalGuard, ASignalIgnoredWhenTheHandlersComeStaysIgnored) {
    Child child([] {
        // Has to come before engage(), which looks at the signal's current action when it installs
        // the handlers.
        std::signal(SIGHUP, SIG_IGN);  // as under nohup
        TerminalChange screen;
        screen.set_bytes("<undo>", "");
        screen.engage();
        say("ready");
        return wait_for_signals();
    });
    ASSERT_EQ(child.read_text("ready"), "ready");
    child.signal(SIGHUP);
    EXPECT_EQ(child.read(100, 300), "");
    EXPECT_TRUE(child.running());
    // Shows that the guard is at work in this child, so the silence after SIGHUP came from the
    // signal being ignored.
    child.signal(SIGTERM);
    EXPECT_EQ(child.read(100), "<undo>");
    int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

// Whether the terminal on `fd` reads whole lines (as it did at start) or single keys.
bool canonical(int fd) {
    struct termios t {};
    tcgetattr(fd, &t);
    return (t.c_lflag & ICANON) != 0;
}

// Polls because the child sets its line again at some moment after SIGCONT, with nothing written
// that the parent could wait for. The 2000 tries of 1 ms allow about two seconds.
bool becomes_canonical(int fd, bool want) {
    for (int i = 0; i < 2000; ++i) {
        if (canonical(fd) == want) return true;
        usleep(1000);
    }
    return false;
}

TEST(TerminalGuard, LineSettingsArePutBackAtAStopAndAtTheEndAndSetAgainAfterTheStop) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, which
    // would tie its signals to the test run.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_TRUE(canonical(terminal));
    Child child([terminal] {
        dup2(terminal, STDIN_FILENO);
        struct termios start {};
        tcgetattr(STDIN_FILENO, &start);
        struct termios raw = start;
        raw.c_lflag &= ~(ICANON | ECHO);
        TerminalChange key_pause;
        key_pause.set_settings(start, &raw);
        // Engaged before the line goes raw, so there is no moment when a signal could end the
        // program with raw mode left behind.
        key_pause.engage();
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        say("ready");
        return wait_for_signals();
    });
    ASSERT_EQ(child.read_text("ready"), "ready");
    EXPECT_FALSE(canonical(terminal));
    child.signal(SIGTSTP);
    ASSERT_TRUE(WIFSTOPPED(child.wait(true)));
    EXPECT_TRUE(canonical(terminal));  // the shell's settings while stopped
    child.signal(SIGCONT);
    EXPECT_TRUE(becomes_canonical(terminal, false));  // the key pause's again
    child.signal(SIGTERM);
    int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    // The child has ended, and its handler put the settings back before raising the signal, so no
    // polling is needed.
    EXPECT_TRUE(canonical(terminal));
    close(terminal);
    close(master);
}

TEST(TerminalGuard, WaitingForInputRepaintsAfterEveryStopAndResizeUntilInputComes) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    Child child([&input] {
        // Otherwise the child would itself hold the write end open, and its wait could never see
        // the input end.
        close(input[1]);
        TerminalChange screen, released;
        screen.repaint = [] { say("R"); };
        released.repaint = [] { say("never"); };
        screen.engage();
        released.engage();
        released.release();
        // The handler raises the count to 1 before the wait begins; the wait finds it differs from
        // the 0 it last served and repaints before it sleeps.
        raise(SIGWINCH);  // a resize before the wait is not lost
        say("ready");
        wait_for_terminal_input(input[0]);
        say("read");
        return 0;
    });
    close(input[0]);
    EXPECT_EQ(child.read_text("readyR"), "readyR");
    child.signal(SIGWINCH);
    EXPECT_EQ(child.read(1), "R");
    child.signal(SIGTSTP);
    ASSERT_TRUE(WIFSTOPPED(child.wait(true)));
    child.signal(SIGCONT);
    // A stop and continue adds one to the count, so one more repaint comes, and the silence
    // checked next shows there is no second.
    EXPECT_EQ(child.read(1), "R");
    EXPECT_EQ(child.read(100, 300), "");  // nothing more until something happens
    ASSERT_EQ(write(input[1], "x", 1), 1);
    EXPECT_EQ(child.read(100), "read");
    int status = child.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    close(input[1]);
}

TEST(TerminalGuard, BytesTooLongForAHandlerAreNotKeptInPart) {
    Child child([] {
        TerminalChange screen;
        // One byte over the limit, so nothing of it is kept; the change below is exactly at the
        // limit and is kept whole.
        screen.set_bytes(std::string(TerminalChange::max_bytes + 1, 'x'), "");
        screen.engage();
        TerminalChange fits;
        fits.set_bytes(std::string(TerminalChange::max_bytes, 'y'), "");
        fits.engage();
        say("ready");
        return wait_for_signals();
    });
    ASSERT_EQ(child.read_text("ready"), "ready");
    child.signal(SIGTERM);
    // 200 is more than both strings together (64 + 63 = 127), so any x that had been kept would
    // appear here.
    EXPECT_EQ(child.read(200), std::string(TerminalChange::max_bytes, 'y'));
    child.wait();
}

}  // namespace
}  // namespace platform
