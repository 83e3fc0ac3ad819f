// StandInAdView: a banner or medium-rectangle view of the stand-in ad network: a box on
// its own canvas above the forms (below a full-screen overlay), placed at its position and
// sized from its size in points (three canvas units a point on the 1080-unit-wide
// reference screen). It appears when its load succeeds and raises loaded, impression and
// paid; a failed load raises load-failed and shows nothing. A tap on it raises click, opened
// and, in the next frame, closed.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/sdk/AdService.h"

#include <memory>

class Node;
class StandInAdService;

class StandInAdView final : public AdView, public std::enable_shared_from_this<StandInAdView> {
public:
    static constexpr float UNITS_PER_POINT = 3.0f;

    StandInAdView(StandInAdService& service, AdFormat format, AdSize size, AdPosition position);
    ~StandInAdView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    Node* view() const { return view_.Get(); }

private:
    StandInAdService* Service() const;
    void Place();
    void ListenForClicks();

    std::weak_ptr<StandInAdService*> service_;
    AdFormat format_;
    AdSize size_;
    AdPosition position_;
    Ref<Node> view_;
    bool hidden_ = false;
    bool destroyed_ = false;
};
