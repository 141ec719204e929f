// Signals held back for as long as a HeldSignals lives: one that comes
// meanwhile takes effect when it ends.
#pragma once

#include <csignal>
#include <initializer_list>

namespace platform {

inline sigset_t signal_set(std::initializer_list<int> signals) {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : signals) sigaddset(&s, sig);
    return s;
}

class HeldSignals {
public:
    explicit HeldSignals(const sigset_t& held) { sigprocmask(SIG_BLOCK, &held, &before_); }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
};

}  // namespace platform
