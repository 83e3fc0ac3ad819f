// quorvane: the game's executable.
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "config/Strings.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {
// The page's game: made once and never destroyed, since the browser runs its frames after
// main has returned.
GameApp* pageGame = nullptr;
}  // namespace

// The automation protocol from the page: one command line in, its answer line out, valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_command(const char* line) {
    static std::string answer;
    answer = pageGame ? pageGame->HandleCommand(line) : R"({"ok":false,"error":"the game has not started"})";
    return answer.c_str();
}

// A text of the string table in the player's language, for what the page itself shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_text(const char* id) {
    static std::string text;
    text = Strings::Get(id);
    return text.c_str();
}

// The page went to the background (another app, a locked phone, a closing tab) or came back.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_page_hidden(int hidden) {
    if (pageGame) pageGame->SetPageHidden(hidden != 0);
}
#endif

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
#ifdef __EMSCRIPTEN__
    pageGame = new GameApp(parsed.options);
    // The frame loop never hands back in a page: Run returns only when the game could not start.
    const int exitCode = pageGame->Run();
    EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(); });
    return exitCode;
#else
#if defined(__GLIBC__)
    // Pictures' pixels (a full-screen background is 8 MB) come and go: each gets pages of
    // its own that go back to the system when it is freed. Otherwise the C library raises
    // this threshold after the first such free and keeps the freed space in the heap.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    GameApp app(parsed.options);
    return app.Run();
#endif
}
