// StandInAdSettings: how the stand-in ad network behaves: its delays, its fill, the
// failures it is told to produce, how long each full-screen format runs, and the view
// templates it draws with. The defaults make a pleasant desktop game; tests and per-run
// settings reach every failure path with them.
#pragma once

#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdService.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class ViewTemplate;

struct StandInAdSettings {
    double initDelay = 0.5;     // seconds from Initialize to its completion
    double loadLatency = 1.0;   // seconds from a load to its completion
    double fillRate = 1.0;      // share of loads that find an advertisement, 0 to 1
    unsigned fillSeed = 1;      // the fill draws' own generator, so the game's is untouched
    std::set<AdFormat> failLoad;  // loads of these formats end with an error
    std::set<AdFormat> failShow;  // shows of these formats end with "failed to show"

    double interstitialSeconds = 5.0;  // full length of each full-screen format
    double rewardedSeconds = 10.0;
    double appOpenSeconds = 4.0;
    double closableAfter = 2.0;        // the close button appears after this many seconds

    std::string paidCurrency = "USD";
    long long paidValueMicros = 1500;  // what one impression earns
    std::string rewardType = "reward";
    double rewardAmount = 1.0;

    std::vector<std::string> tips;     // ids of the texts shown on the overlays' cards, in turn
    AdOverlay::Words words;            // writes the overlays' texts in the player's language
    std::shared_ptr<const ViewTemplate> overlayTemplate;  // the full-screen overlay
    std::shared_ptr<const ViewTemplate> viewTemplate;     // a banner or MREC box

    double LengthOf(AdFormat format) const;
};
