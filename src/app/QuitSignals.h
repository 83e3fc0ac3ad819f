// QuitSignals: SIGINT, SIGTERM and SIGHUP turned into the game's own orderly quit, for every
// backend alike, so that a run stopped from a terminal, a service manager or a closed
// session still saves the player's preferences on its way out.
//
// The handler only notes the signal; the frame loop and the automation session ask
// Received() and quit as the game's own back key would. Handlers are installed without
// SA_RESTART, so a blocking read of automation input returns at once and ends the session;
// a signal that lands just before that read starts would be missed by it, so the handler also
// points standard input at an empty file, which ends the read the moment it begins.
// The window library leaves handlers it finds in place, so these serve the window too.
#pragma once

#include <csignal>

class QuitSignals {
public:
    // Installs the handlers; the destructor puts the earlier ones back.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether one of the signals arrived since the handlers were installed.
    static bool Received();

private:
    struct sigaction previous_[3] = {};
};
