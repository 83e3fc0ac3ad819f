// AutomationSession: the game driven by another program, one JSON command a line on
// standard input, one JSON answer a line on standard output (docs/automation.md). Frames
// run only when a command asks for them, at the headless frame time, so a session gives
// the same results on every run. Taps and key presses go through the event system, so
// they hit whatever a player's finger would hit there.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

class CapturingLogSink;
class Engine;
class EventSystem;
class PrefsStore;
struct Vector2;

class AutomationSession {
public:
    using Json = nlohmann::ordered_json;

    struct Hooks {
        std::function<void()> runFrame;                          // one frame at the headless frame time
        std::function<bool(const std::string&)> saveScreenshot;  // draws the tree into a PNG file
        std::function<bool()> stopRequested;                     // from outside (a signal); may be null
        std::function<long long()> framesDrawn;                  // frames drawn since the start; may be null
    };

    AutomationSession(Engine& engine, PrefsStore& prefs, CapturingLogSink& log, int fps, Hooks hooks);

    // Answers commands from `in` on `out` until "quit", the end of the input, the game
    // asking to quit or a stop requested from outside.
    void Run(std::istream& in, std::ostream& out);
    // The answer to one command line.
    Json Handle(const std::string& line);
    // That answer as the one line of JSON a tool reads.
    std::string AnswerLine(const std::string& line);
    bool finished() const { return finished_; }

private:
    using Command = Json (AutomationSession::*)(const Json& command);

    Json Tick(const Json& command);
    Json Tap(const Json& command);
    Json Press(const Json& command);
    Json Release(const Json& command);
    Json Drag(const Json& command);
    // Two fingers about a centre, their distance times `scale` over `frames` frames.
    Json Pinch(const Json& command);
    Json Key(const Json& command);
    Json Find(const Json& command);
    Json Tree(const Json& command);
    Json Screenshot(const Json& command);
    Json Prefs(const Json& command);
    Json Log(const Json& command);
    Json Network(const Json& command);
    Json Quit(const Json& command);

    // Where a pointer command points: the centre of the node at "path" on the screen, or
    // "x" and "y" in screen pixels. Empty error when found and a finger could touch it
    // there: on the screen, and inside the visible area of any scroll view the node is in.
    std::string PointerTarget(const Json& command, Vector2& at);
    // The two members as a point in screen pixels. Empty error when both are numbers in range.
    static std::string PointMember(const Json& command, const char* xName, const char* yName, Vector2& at);
    static Json HitAt(EventSystem& events, Vector2 at);
    Json Pointer(const Json& command, bool down, bool up);
    // Runs up to `frames` frames, fewer when a quit comes first; how many ran.
    long long RunFrames(long long frames);

    Engine& engine_;
    PrefsStore& prefs_;
    CapturingLogSink& log_;
    int fps_;
    Hooks hooks_;
    std::map<std::string, Command, std::less<>> commands_;
    bool finished_ = false;
};
