// quorvane: the game's executable.
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: quorvane [--help]\nThe window and the game arrive with the desktop backend.");
            return 0;
        }
    }
    Engine engine;
    engine.Tick(1.0f / 60.0f);
    Log::Info("quorvane: the window backend is not built yet");
    return 0;
}
