// quorvane: the game's executable.
#include "app/GameApp.h"
#include "app/LaunchOptions.h"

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
    GameApp app(parsed.options);
    return app.Run();
}
