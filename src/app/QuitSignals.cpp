/*
 * Shares one handler among three signals, keeps their arrival in a flag, and restores the saved
 * actions on destruction.
 */
#include "app/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t received = 0;
int emptyInput = -1;  // /dev/null, opened before the handlers are installed

extern "C" void NoteQuitSignal(int) {
    received = 1;
    if (emptyInput >= 0) dup2(emptyInput, STDIN_FILENO);  // async-signal-safe
}

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal noted under an earlier instance does not
    // count for this one.
    received = 0;
    if (emptyInput < 0) emptyInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action = {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(SIGNALS[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(SIGNALS[i], &previous_[i], nullptr);
}

bool QuitSignals::Received() { return received != 0; }
