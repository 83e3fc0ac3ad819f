#include "app/QuitSignals.h"

namespace {

constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t received = 0;

extern "C" void NoteQuitSignal(int) { received = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    received = 0;
    struct sigaction action = {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(SIGNALS[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(SIGNALS[i], &previous_[i], nullptr);
}

bool QuitSignals::Received() { return received != 0; }
