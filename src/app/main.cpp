// quorvane: the game's executable.
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "platform/engine/Log.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = LaunchOptions::Parse(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvane: %s\n%s", parsed.error.c_str(), LaunchOptions::Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(LaunchOptions::Usage(), stdout);
        return 0;
    }
    if (!parsed.options.headless) {
        std::fputs("quorvane: the window backend is not built yet; run with --headless\n", stderr);
        return 1;
    }
    GameApp app(parsed.options);
    return app.RunHeadless();
}
