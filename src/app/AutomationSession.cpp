/*
 * Lets a tool drive the running game through text: one JSON command per line comes in and one JSON
 * answer per line goes out. Run reads a line, Handle looks the command up by name and calls its
 * method, and bad input becomes an answer with "ok" false instead of ending the session. Game
 * frames are run only from within commands, through RunFrames, so between two lines this code
 * leaves the game where it was. Pointer commands check all their input first, then push events and
 * run frames so the game can react. The loop ends on a quit command, a quit by the game, a stop
 * request or the end of the input.
 */
#include "app/AutomationSession.h"

#include "app/NodeReport.h"
#include "platform/engine/Application.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/json/JsonDocument.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/ScrollRect.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <iostream>
#include <sstream>

namespace {

// Also bounds "seconds": at 60 frames a second the longest tick is about 16666.7 seconds.
constexpr long long MAX_FRAMES = 1000000;
// Pointer members are read within this range first, so the float they become is a number
// an error can write; a point off the screen is then refused, as no finger can touch it.
constexpr double MAX_POINTER_OFFSET = 1000000.0;
// The drag limits, and the default below, serve pinches as well.
constexpr long long MAX_DRAG_FRAMES = 1000;
constexpr long long DEFAULT_DRAG_FRAMES = 10;
constexpr double MIN_PINCH_SCALE = 0.1;
constexpr double MAX_PINCH_SCALE = 10.0;
constexpr double DEFAULT_PINCH_SPAN = 300.0;  // pixels between the fingers as they come down
// Finger ids of a pinch: any two a backend could give.
constexpr int PINCH_FINGERS[] = {1, 2};

AutomationSession::Json Failure(std::string message) { return {{"ok", false}, {"error", std::move(message)}}; }
AutomationSession::Json Success() { return {{"ok", true}}; }

// The member as text, or the error naming it.
bool TextMember(const AutomationSession::Json& command, const char* name, std::string& value, std::string& error) {
    auto found = command.find(name);
    // The type is tested before the text is read, as reading a member of another type as a string
    // would throw.
    if (found == command.end() || !found->is_string() || found->get<std::string>().empty()) {
        error = fmt::format("\"{}\" must be a non-empty text", name);
        return false;
    }
    value = found->get<std::string>();
    return true;
}

// The member as a number from `lowest` to `highest`, or the error naming it and the range.
bool NumberMember(const AutomationSession::Json& command, const char* name, double lowest, double highest, double& value,
                  std::string& error) {
    auto found = command.find(name);
    // NaN stands for a member that is absent or no number. It fails both comparisons below, so
    // those cases and a number out of range share one error. `value` is overwritten even on
    // failure, so a caller with a default must check that the member is there before it calls.
    value = found != command.end() && found->is_number() ? found->get<double>() : std::nan("");
    if (value >= lowest && value <= highest) return true;
    error = fmt::format("\"{}\" must be a number from {} to {}", name, lowest, highest);
    return false;
}

bool OnScreen(Vector2 at) {
    // The far edges are outside: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is not.
    return at.x >= 0.0f && at.x < static_cast<float>(Screen::width()) && at.y >= 0.0f &&
           at.y < static_cast<float>(Screen::height());
}

// The error for a point no finger can touch, or empty.
std::string OffScreenError(Vector2 at) {
    if (OnScreen(at)) return {};
    return fmt::format("the point ({}, {}) is off the screen of {} x {} pixels", at.x, at.y, Screen::width(),
                       Screen::height());
}

// The scroll view whose visible area leaves `at` out, among those `node` lies in; null when
// every one of them shows that point.
const Node* ClippingScrollView(const Node& node, Vector2 at) {
    // Starts at the parent, so a scroll view is not tested against its own viewport when it is
    // itself the target. The innermost view that hides the point is returned, and disabled ones
    // are passed over.
    for (const Node* above = node.parent(); above; above = above->parent()) {
        const ScrollRect* scroll = above->GetComponent<ScrollRect>();
        if (scroll && scroll->enabled() && !NodeReport::ScreenRect(*scroll->viewport()).Contains(at)) return above;
    }
    return nullptr;
}

// The mask (a zoomed board's frame) that cuts `at` away from `node`, or null.
const Node* ClippingMask(const Node& node, Vector2 at) {
    // Starts at the node itself, unlike the scroll view search, so a mask on the target counts
    // too.
    for (const Node* above = &node; above; above = above->parent()) {
        const RectMask2D* mask = above->GetComponent<RectMask2D>();
        if (mask && mask->enabled() && !mask->ScreenRect().Contains(at)) return above;
    }
    return nullptr;
}

// "frames" as a whole number from 1 to `most`, `frames` untouched when absent; or the error.
std::string FramesMember(const AutomationSession::Json& command, long long most, long long& frames) {
    auto count = command.find("frames");
    if (count == command.end()) return {};
    // The order matters: the value is read only once it is known to be an integer. An unsigned
    // number too large for a long long turns negative when read, so it fails the lower bound.
    if (!count->is_number_integer() || count->get<long long>() < 1 || count->get<long long>() > most) {
        return fmt::format("\"frames\" must be a whole number from 1 to {}", most);
    }
    frames = count->get<long long>();
    return {};
}

bool FitsInt(const AutomationSession::Json& number) {
    // Unsigned numbers are compared as such, because reading one as signed could wrap it into
    // range: 18446744073709551615 would become -1 and pass. The caller must have made sure the
    // member is an integer.
    if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const auto value = number.get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

// A new command needs its method and an entry in this table, where Handle finds it. Of the hooks,
// runFrame and saveScreenshot are called without a check and must be set, while stopRequested and
// framesDrawn may be left empty. `fps` serves to turn the seconds of a tick into frames.
AutomationSession::AutomationSession(Engine& engine, PrefsStore& prefs, CapturingLogSink& log, int fps, Hooks hooks)
    : engine_(engine), prefs_(prefs), log_(log), fps_(fps), hooks_(std::move(hooks)) {
    commands_ = {{"tick", &AutomationSession::Tick},       {"tap", &AutomationSession::Tap},
                 {"press", &AutomationSession::Press},     {"release", &AutomationSession::Release},
                 {"drag", &AutomationSession::Drag},       {"pinch", &AutomationSession::Pinch},
                 {"key", &AutomationSession::Key},         {"find", &AutomationSession::Find},
                 {"tree", &AutomationSession::Tree},       {"screenshot", &AutomationSession::Screenshot},
                 {"prefs", &AutomationSession::Prefs},     {"log", &AutomationSession::Log},
                 {"network", &AutomationSession::Network}, {"quit", &AutomationSession::Quit}};
}

void AutomationSession::Run(std::istream& in, std::ostream& out) {
    std::string line;
    auto stopped = [this] { return hooks_.stopRequested && hooks_.stopRequested(); };
    while (!finished_ && !stopped() && std::getline(in, line)) out << AnswerLine(line) << '\n' << std::flush;
}

std::string AutomationSession::AnswerLine(const std::string& line) {
    // Text the answer echoes (the line itself, a log message) need not be valid UTF-8;
    // it is written with replacement characters so every answer stays one JSON line.
    return Handle(line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

AutomationSession::Json AutomationSession::Handle(const std::string& line) {
    // Answered all the same: a tool waits for one answer to every line it writes.
    if (line.find_first_not_of(" \t\r") == std::string::npos) return Failure("an empty line is not a command");
    // Parse errors other than nesting are not told apart here.
    const auto parsed = ParseJsonDocument<Json>(line);
    // Not echoed: the line would be a hundred thousand brackets.
    if (parsed.error == JsonParser::NestingError()) return Failure(parsed.error);
    const Json& command = parsed.value;
    if (!command.is_object()) return Failure("not a JSON object: " + line);
    Json answer;
    auto name = command.find("cmd");
    if (name == command.end() || !name->is_string()) {
        answer = Failure("\"cmd\" must name a command");
    } else if (auto found = commands_.find(name->get<std::string>()); found == commands_.end()) {
        answer = Failure(fmt::format("unknown command '{}'", name->get<std::string>()));
    } else {
        answer = (this->*found->second)(command);
    }
    // The id goes back as it came, whatever its JSON type, on successes and failures alike, so a
    // tool can match answers to commands. The early returns above carry none, as no usable object
    // was read.
    if (auto id = command.find("id"); id != command.end()) answer["id"] = *id;
    // The quit command sets finished_ itself, so "quitting" marks only an end the tool did not ask
    // for with that command.
    if (!finished_ && Application::isQuitRequested()) {
        // The game itself asked to stop (its back key on the main menu, say).
        finished_ = true;
        answer["quitting"] = true;
    }
    return answer;
}

// The quit request is tested before each frame, so none runs after it and the result may be less
// than asked, down to 0.
long long AutomationSession::RunFrames(long long frames) {
    long long ran = 0;
    for (; ran < frames && !Application::isQuitRequested(); ++ran) hooks_.runFrame();
    return ran;
}

AutomationSession::Json AutomationSession::Tick(const Json& command) {
    long long frames = 1;
    // "frames" wins over "seconds" when both are given, and with neither the tick is one frame.
    if (auto count = command.find("frames"); count != command.end()) {
        if (!count->is_number_integer() || count->get<long long>() < 1 || count->get<long long>() > MAX_FRAMES) {
            return Failure(fmt::format("\"frames\" must be a whole number from 1 to {}", MAX_FRAMES));
        }
        frames = count->get<long long>();
    } else if (auto seconds = command.find("seconds"); seconds != command.end()) {
        // Anything but a number becomes -1 and is refused with the values that are not positive.
        // The negated test below also catches NaN.
        const double wanted = seconds->is_number() ? seconds->get<double>() : -1.0;
        const double longest = static_cast<double>(MAX_FRAMES) / fps_;
        if (!(wanted > 0.0) || wanted > longest) {
            return Failure(fmt::format("\"seconds\" must be a positive number of at most {:.10g} ({} frames)", longest, MAX_FRAMES));
        }
        // Enough whole frames for at least that much game time.
        frames = std::max(1LL, static_cast<long long>(std::ceil(wanted * fps_ - 1e-6)));
    }
    // A quit (the back key, a signal) cuts the tick short: the answer says how far it got.
    const long long ran = RunFrames(frames);
    Json answer = Success();
    answer["frames"] = ran;
    answer["frame"] = Time::frameCount;
    answer["time"] = Time::time;
    if (hooks_.framesDrawn) answer["drawn"] = hooks_.framesDrawn();
    return answer;
}

// Finds the point a pointer command acts on, from a node's path or from pixels; a path wins when
// both are given. The result is the error text, or empty on success, and only then is `at` meant
// to be used.
std::string AutomationSession::PointerTarget(const Json& command, Vector2& at) {
    if (command.contains("path")) {
        std::string path;
        std::string error;
        if (!TextMember(command, "path", path, error)) return error;
        const Node* node = NodeReport::Find(engine_, path);
        if (!node) return fmt::format("no node at '{}'", path);
        if (!node->activeInHierarchy()) return fmt::format("the node at '{}' is not active", path);
        const Rect rect = NodeReport::ScreenRect(*node);
        if (rect.width <= 0.0f || rect.height <= 0.0f) return fmt::format("the node at '{}' has no area on the screen", path);
        // The centre alone stands for the node in all checks below: a node partly in view is
        // refused if its centre is hidden, and accepted if only its edges are.
        at = rect.center();
        // Scroll views and masks are tested before the screen edge, because a node scrolled far
        // away often fails both, and naming the view tells the tool what to move.
        if (const Node* scroll = ClippingScrollView(*node, at)) {
            return fmt::format("the node at '{}' is outside the visible area of the scroll view '{}'; drag it into view first",
                               path, scroll->Path());
        }
        if (const Node* mask = ClippingMask(*node, at)) {
            return fmt::format("the node at '{}' is cut away by the mask of '{}'; pan it into view first", path,
                               mask->Path());
        }
        if (!OnScreen(at)) return fmt::format("the node at '{}' is off the screen: {}", path, OffScreenError(at));
        return {};
    }
    if (!command.contains("x") || !command.contains("y")) return "give \"path\", or \"x\" and \"y\" in screen pixels";
    if (std::string error = PointMember(command, "x", "y", at); !error.empty()) return error;
    return OffScreenError(at);
}

// Writes `at` only when both members are valid. The first bad one is reported and the second is
// then not looked at.
std::string AutomationSession::PointMember(const Json& command, const char* xName, const char* yName, Vector2& at) {
    double x = 0.0;
    double y = 0.0;
    std::string error;
    if (!NumberMember(command, xName, -MAX_POINTER_OFFSET, MAX_POINTER_OFFSET, x, error) ||
        !NumberMember(command, yName, -MAX_POINTER_OFFSET, MAX_POINTER_OFFSET, y, error)) {
        return error;
    }
    at = {static_cast<float>(x), static_cast<float>(y)};
    return {};
}

// What a finger there touches, named before frames run: a tap that closes what it hit
// destroys the node.
AutomationSession::Json AutomationSession::HitAt(EventSystem& events, Vector2 at) {
    // The answer gets the path as text, not the node, so it stays valid after the node is gone.
    // JSON null means nothing was hit.
    const Node* hitNode = events.Raycast(at).node.Get();
    return hitNode ? Json(hitNode->Path()) : Json();
}

// Tap, press and release share this method and differ only in which halves run.
AutomationSession::Json AutomationSession::Pointer(const Json& command, bool down, bool up) {
    Vector2 at;
    if (std::string error = PointerTarget(command, at); !error.empty()) return Failure(error);
    EventSystem* events = EventSystem::Current();
    if (!events) return Failure("there is no event system");
    const Json hit = HitAt(*events, at);
    // A finger rests for at least one frame, so the press is seen before the release.
    if (down) {
        events->PushPointer(PointerAction::Down, at.x, at.y);
        RunFrames(1);
    }
    // The frame after the press may have loaded another scene and replaced the event system. The
    // old pointer is then only compared, never used, and the lift is left out while the command
    // still succeeds.
    if (up && EventSystem::Current() == events) {
        events->PushPointer(PointerAction::Up, at.x, at.y);
        RunFrames(1);
    }
    Json answer = Success();
    answer["at"] = {at.x, at.y};
    answer["hit"] = hit;
    return answer;
}

AutomationSession::Json AutomationSession::Drag(const Json& command) {
    Vector2 from;
    if (std::string error = PointerTarget(command, from); !error.empty()) return Failure(error);
    if (!command.contains("toX") || !command.contains("toY")) return Failure("give \"toX\" and \"toY\", where the finger lifts");
    Vector2 to;
    if (std::string error = PointMember(command, "toX", "toY", to); !error.empty()) return Failure(error);
    // The end point is checked along with all other input before the finger goes down, so a
    // refused drag leaves no finger resting on the screen.
    if (std::string error = OffScreenError(to); !error.empty()) return Failure(error);
    long long frames = DEFAULT_DRAG_FRAMES;
    if (std::string error = FramesMember(command, MAX_DRAG_FRAMES, frames); !error.empty()) return Failure(error);
    EventSystem* events = EventSystem::Current();
    if (!events) return Failure("there is no event system");
    const Json hit = HitAt(*events, from);
    events->PushPointer(PointerAction::Down, from.x, from.y);
    RunFrames(1);
    // The finger moves in even steps, one a frame, and rests at the end before it lifts.
    for (long long step = 1; step <= frames && EventSystem::Current() == events; ++step) {
        // Counting from 1 makes the last step exactly 1, which puts the finger on the target. From
        // x = 100 to 300 in 10 frames, the first move goes to 120.
        const float t = static_cast<float>(step) / static_cast<float>(frames);
        events->PushPointer(PointerAction::Move, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        RunFrames(1);
    }
    if (EventSystem::Current() == events) {
        events->PushPointer(PointerAction::Up, to.x, to.y);
        RunFrames(1);
    }
    Json answer = Success();
    answer["at"] = {from.x, from.y};
    answer["to"] = {to.x, to.y};
    answer["hit"] = hit;
    // The planned count, not a measured one: a frame for the press, one per move and one for the
    // lift, so 12 by default.
    answer["frames"] = frames + 2;
    return answer;
}

AutomationSession::Json AutomationSession::Pinch(const Json& command) {
    Vector2 centre;
    if (std::string error = PointerTarget(command, centre); !error.empty()) return Failure(error);
    double scale = 0.0;
    std::string error;
    if (!NumberMember(command, "scale", MIN_PINCH_SCALE, MAX_PINCH_SCALE, scale, error)) return Failure(error);
    double span = DEFAULT_PINCH_SPAN;
    // The member is tested for first, because NumberMember would replace the default span when it
    // is absent.
    if (command.contains("span") && !NumberMember(command, "span", 1.0, MAX_POINTER_OFFSET, span, error)) return Failure(error);
    long long frames = DEFAULT_DRAG_FRAMES;
    if (std::string framesError = FramesMember(command, MAX_DRAG_FRAMES, frames); !framesError.empty()) {
        return Failure(framesError);
    }
    // Two fingers on a level line through the centre, each half the span from it.
    const auto finger = [centre](int k, double apart) {
        const float offset = static_cast<float>(apart / 2.0) * (k == 0 ? -1.0f : 1.0f);
        return Vector2{centre.x + offset, centre.y};
    };
    for (int k = 0; k < 2; ++k) {
        // The distance changes in one direction only, so the wider of its start and end covers
        // every step between. A span of 300 at scale 2 ends 600 apart, and with the centre at x =
        // 250 the left finger would reach -50, so the pinch is refused before it begins.
        const std::string offScreen = OffScreenError(finger(k, std::max(span, span * scale)));
        if (!offScreen.empty()) return Failure("a finger of the pinch would be off the screen: " + offScreen);
    }
    EventSystem* events = EventSystem::Current();
    if (!events) return Failure("there is no event system");
    // Both fingers are pushed before a frame runs, so the game sees them land, move and lift
    // together.
    const auto push = [&](PointerAction action, double apart) {
        for (int k = 0; k < 2; ++k) {
            const Vector2 at = finger(k, apart);
            events->PushTouch(action, PINCH_FINGERS[k], at.x, at.y);
        }
    };
    push(PointerAction::Down, span);
    RunFrames(1);
    // The fingers spread (or close) in even steps, one a frame, and lift where they end.
    for (long long step = 1; step <= frames && EventSystem::Current() == events; ++step) {
        const double t = static_cast<double>(step) / static_cast<double>(frames);
        // The distance itself grows evenly: from 300 at scale 2, step 5 of 10 puts the fingers 300
        // * 1.5 = 450 apart.
        push(PointerAction::Move, span * (1.0 + (scale - 1.0) * t));
        RunFrames(1);
    }
    if (EventSystem::Current() == events) {
        push(PointerAction::Up, span * scale);
        RunFrames(1);
    }
    Json answer = Success();
    answer["at"] = {centre.x, centre.y};
    answer["scale"] = scale;
    answer["frames"] = frames + 2;
    return answer;
}

AutomationSession::Json AutomationSession::Tap(const Json& command) { return Pointer(command, true, true); }
// The finger stays down after this answer, so ticks and other commands can run while it is held,
// until a release lifts it.
AutomationSession::Json AutomationSession::Press(const Json& command) { return Pointer(command, true, false); }
// Needs a target like the others, since the finger lifts at that point, which may differ from
// where it was pressed.
AutomationSession::Json AutomationSession::Release(const Json& command) { return Pointer(command, false, true); }

AutomationSession::Json AutomationSession::Key(const Json& command) {
    std::string key;
    std::string error;
    if (!TextMember(command, "key", key, error)) return Failure(error);
    if (key != "back") return Failure(fmt::format("unknown key '{}'; the keys are: back", key));
    EventSystem* events = EventSystem::Current();
    if (!events) return Failure("there is no event system");
    events->PushBackKey();
    // One frame runs so the game has handled the key by the time the answer is written. If that
    // makes it quit, Handle notes it in the same answer.
    RunFrames(1);
    return Success();
}

AutomationSession::Json AutomationSession::Find(const Json& command) {
    std::string path;
    std::string error;
    if (!TextMember(command, "path", path, error)) return Failure(error);
    Json answer = Success();
    // A path that leads to no node is not a failure here: the null goes to Describe, and "ok" says
    // only that the question was understood.
    answer.update(NodeReport::Describe(NodeReport::Find(engine_, path)));
    return answer;
}

AutomationSession::Json AutomationSession::Tree(const Json& command) {
    bool detail = false;
    // Without "detail" the short form is given. Any value but a boolean is refused, not converted.
    if (auto found = command.find("detail"); found != command.end()) {
        if (!found->is_boolean()) return Failure("\"detail\" must be true or false");
        detail = found->get<bool>();
    }
    Json answer = Success();
    answer["tree"] = NodeReport::ActiveTree(engine_, detail);
    return answer;
}

AutomationSession::Json AutomationSession::Screenshot(const Json& command) {
    std::string file;
    std::string error;
    if (!TextMember(command, "file", file, error)) return Failure(error);
    // No frame is run first, so a tool that wants the effect of a change in the picture should
    // tick before it asks.
    if (!hooks_.saveScreenshot(file)) return Failure(fmt::format("cannot write the screenshot {}", file));
    Json answer = Success();
    answer["file"] = file;
    return answer;
}

// Stores the pairs in "set" if there are any, then reports the whole store. Without "set" it is a
// plain read, though pending changes are still flushed.
AutomationSession::Json AutomationSession::Prefs(const Json& command) {
    if (auto set = command.find("set"); set != command.end()) {
        if (!set->is_object()) return Failure("\"set\" must be an object of keys and values");
        // Checked whole before anything is stored, so a bad value changes nothing.
        for (const auto& [key, value] : set->items()) {
            if (!value.is_number_integer() && !value.is_number_float() && !value.is_string()) {
                return Failure(fmt::format("\"set\": \"{}\" must be an int, a float or a text", key));
            }
            // Tested before the value is read as an int below, where a larger number would be cut
            // to a wrong one without an error.
            if (value.is_number_integer() && !FitsInt(value)) {
                return Failure(fmt::format("\"set\": \"{}\" is beyond the range of an int", key));
            }
        }
        for (const auto& [key, value] : set->items()) {
            // The JSON type chooses the stored type: 5 is kept as an int, 5.5 as a float and "5"
            // as a text. Keys that "set" does not name keep their values.
            if (value.is_number_integer()) prefs_.SetInt(key, value.get<int>());
            else if (value.is_number_float()) prefs_.SetFloat(key, value.get<float>());
            else prefs_.SetString(key, value.get<std::string>());
        }
    }
    // A failed write does not fail the command: the answer still lists the values and "saved"
    // tells whether they were written.
    const bool saved = prefs_.Flush();
    // What the store holds, as its file writes it; a member set aside at load (which may
    // hold a number beyond any double) as its text.
    Json values = Json::object();
    Json setAside = Json::object();
    for (const std::string& key : prefs_.Keys()) {
        // A key without text is reported as null, so the parse below always has something to read.
        const std::string text = prefs_.JsonOf(key).value_or("null");
        if (prefs_.IsSetAside(key)) {
            setAside[key] = text;
        } else {
            values[key] = ParseJsonDocument<Json>(text).value;
        }
    }
    Json answer = Success();
    answer["prefs"] = std::move(values);
    answer["setAside"] = std::move(setAside);
    answer["saved"] = saved;
    return answer;
}

AutomationSession::Json AutomationSession::Log(const Json& command) {
    long long after = 0;
    if (auto found = command.find("after"); found != command.end()) {
        if (!found->is_number_integer() || found->get<long long>() < 0) return Failure("\"after\" must be a whole number");
        after = found->get<long long>();
    }
    Json lines = Json::array();
    // Starts at the caller's own position, so it comes back unchanged when nothing new was logged.
    // A tool can poll by passing each "last" as the next "after", and gets no line twice.
    long long last = after;
    for (const LogEntry& entry : log_.EntriesAfter(after)) {
        lines.push_back({{"seq", entry.sequence}, {"level", LogLevelName(entry.level)}, {"message", entry.message}});
        last = entry.sequence;
    }
    Json answer = Success();
    answer["lines"] = std::move(lines);
    answer["last"] = last;
    return answer;
}

AutomationSession::Json AutomationSession::Network(const Json& command) {
    auto reachable = command.find("reachable");
    if (reachable == command.end() || !reachable->is_boolean()) return Failure("\"reachable\" must be true or false");
    // True lifts the override and does not force a connection; false makes the game see no
    // network.
    Application::SetReachabilityOverride(reachable->get<bool>() ? std::nullopt
                                                                : std::optional(NetworkReachability::NotReachable));
    Json answer = Success();
    // Read back after the change, so it can be false though true was asked for, when the device
    // itself has no network.
    answer["reachable"] = Application::internetReachability() != NetworkReachability::NotReachable;
    return answer;
}

AutomationSession::Json AutomationSession::Quit(const Json&) {
    // Set before Handle looks at the quit request, so this answer carries no "quitting". Run still
    // writes it and then stops reading.
    finished_ = true;
    Application::Quit();
    return Success();
}
