// AdOverlay: the full-screen advertisement of the stand-in ad network, a component on the
// root of its view (a template with its own top-most canvas). While it is open it covers
// every form and takes every tap, and game time stands still, as on a phone where the ad
// takes the whole screen. It counts its length down in unscaled frame time, shows its close
// button once closing is allowed, reports the full length once reached (a rewarded ad pays
// only then), and reports a close when the close button is tapped.
//
// Nodes it fills in, below its root: "Panel/Countdown", "Panel/Kind", "Panel/Card/Tip" (text),
// "Close" (a button, hidden until closing is allowed) and "Panel/Card" (a button: a click on
// the advertisement). Its own words are ids that the network's `Words` writes in the
// player's language, as a phone's ad library speaks the phone's.
#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <vector>

class AdOverlay : public Component {
public:
    static constexpr const char* COUNTDOWN = "Panel/Countdown";
    static constexpr const char* KIND = "Panel/Kind";
    static constexpr const char* TIP = "Panel/Card/Tip";
    static constexpr const char* CARD = "Panel/Card";
    static constexpr const char* CLOSE = "Close";

    // The countdown's words: the seconds left of a rewarded ad, its reward once earned, and
    // the seconds left of any other.
    static constexpr const char* REWARD_IN_TEXT = "ad.reward_in";
    static constexpr const char* REWARD_EARNED_TEXT = "ad.reward_earned";
    static constexpr const char* SECONDS_LEFT_TEXT = "ad.seconds_left";

    // The text of an id, its placeholders filled with `args`.
    using Words = std::function<std::string(const std::string& id, const std::vector<std::string>& args)>;
    // `words` applied, or the id itself when there are none (a network without its translations).
    static std::string Write(const Words& words, const std::string& id, const std::vector<std::string>& args = {});

    struct Script {
        std::string kind;        // what sort of advertisement, shown under the label
        std::string tip;         // the card's text
        Words words;             // writes the countdown
        double length = 5.0;     // seconds until it has run its full length
        double closableAfter = 2.0;
        bool rewarded = false;   // the countdown speaks of the reward
        std::function<void()> onCompleted;  // the full length was reached
        std::function<void()> onClicked;
        std::function<void()> onClosed;
    };

    void Play(Script script);
    double elapsed() const { return elapsed_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Close();
    void ReleaseTime();

    Script script_;
    double elapsed_ = 0.0;
    bool completed_ = false;
    bool closed_ = false;
    bool holdingTime_ = false;
    float heldTimeScale_ = 1.0f;
};
