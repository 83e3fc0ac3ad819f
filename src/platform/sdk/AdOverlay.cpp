/*
 * Plays one advertisement script over a node tree. Play stores the script, stops game time and
 * wires the buttons; from then on Update adds unscaled frame time to elapsed_, and Refresh derives
 * the countdown and the close button from that one value. Because Time::timeScale is zero
 * meanwhile, scaled time could not drive the countdown. Closing and teardown both go through
 * ReleaseTime, which puts the saved scale back once.
 */
#include "platform/sdk/AdOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

#include <algorithm>
#include <cmath>

namespace {
void SetText(Node* root, const char* path, const std::string& text) {
    Node* node = root->Find(path);
    if (Text* label = node ? node->GetComponent<Text>() : nullptr) label->text = text;
}
}  // namespace

std::string AdOverlay::Write(const Words& words, const std::string& id, const std::vector<std::string>& args) {
    return words ? words(id, args) : id;
}

void AdOverlay::Play(Script script) {
    script_ = std::move(script);
    elapsed_ = 0.0;
    completed_ = false;
    // Playing again while time is held keeps the first saved scale; saving anew would store 0 and
    // leave the game stopped after closing.
    if (!holdingTime_) {
        heldTimeScale_ = Time::timeScale;
        Time::timeScale = 0.0f;
        holdingTime_ = true;
    }
    if (Node* close = node()->Find(CLOSE)) {
        if (auto* button = close->GetComponent<Button>()) button->onClick.AddListener([this] { Close(); });
    }
    if (Node* card = node()->Find(CARD)) {
        if (auto* button = card->GetComponent<Button>()) {
            button->onClick.AddListener([this] {
                if (script_.onClicked) script_.onClicked();
            });
        }
    }
    SetText(node(), KIND, script_.kind);
    SetText(node(), TIP, script_.tip);
    Refresh();
}

void AdOverlay::Update() {
    elapsed_ += Time::unscaledDeltaTime;
    // The tolerance absorbs rounding in the summed frame times. The flag is set before the
    // callback, so completion is reported once per Play.
    if (!completed_ && elapsed_ + 1e-6 >= script_.length) {
        completed_ = true;
        if (script_.onCompleted) script_.onCompleted();
    }
    Refresh();
    // The countdown changes at every whole second left, the close button once.
    if (Engine* engine = Engine::Current(); engine && !completed_) {
        const double left = script_.length - elapsed_;
        // Time until the rounded-up number drops: with 3.4 s left it shows 4, and 3.4 - 4 + 1
        // gives 0.4 s. At exactly 3.0 the wait is 1.0, not 0.
        double wait = left - std::ceil(left - 1e-6) + 1.0;
        if (elapsed_ < script_.closableAfter) wait = std::min(wait, script_.closableAfter - elapsed_);
        engine->WakeWithin(wait);
    }
}

void AdOverlay::Refresh() {
    const int left = static_cast<int>(std::ceil(std::max(0.0, script_.length - elapsed_) - 1e-6));
    std::string countdown;
    const std::vector<std::string> seconds{std::to_string(left)};
    if (script_.rewarded) {
        countdown = completed_ ? Write(script_.words, REWARD_EARNED_TEXT) : Write(script_.words, REWARD_IN_TEXT, seconds);
    } else if (!completed_) {
        countdown = Write(script_.words, SECONDS_LEFT_TEXT, seconds);
    }
    SetText(node(), COUNTDOWN, countdown);
    if (Node* close = node()->Find(CLOSE)) close->SetActive(elapsed_ + 1e-6 >= script_.closableAfter);
}

void AdOverlay::Close() {
    // A second tap must not destroy the node or report the close again. Time is released before
    // onClosed, so that callback already sees the restored scale.
    if (closed_) return;
    closed_ = true;
    ReleaseTime();
    Destroy(node());
    if (script_.onClosed) script_.onClosed();
}

void AdOverlay::ReleaseTime() {
    if (!holdingTime_) return;
    Time::timeScale = heldTimeScale_;
    holdingTime_ = false;
}

// A scene teardown or a test that drops the overlay must not leave the game's time held.
void AdOverlay::OnDestroy() { ReleaseTime(); }
