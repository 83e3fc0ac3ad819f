/*
 * Draws banner and medium-rectangle ads as a box made from a view template. LoadAd waits on the
 * service's timer, then creates the box if there is none, places it and raises the events; Show
 * and Hide set a flag that a later load also obeys. Timer and click callbacks hold the view weakly
 * and look the service up again, so either may be gone by the time they run.
 */
#include "platform/sdk/StandInAdView.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/sdk/StandInAdService.h"
#include "platform/widgets/Button.h"

#include <fmt/format.h>

namespace {
// The node of a view template that is placed and sized; its root is the canvas.
constexpr const char* FRAME = "Frame";

// Anchor (and pivot) of each position on the screen.
Vector2 AnchorOf(AdPosition position) {
    // Coordinates run from the bottom left, so y is 1 at the top edge. A value outside the
    // enumerators falls through to the bottom centre.
    switch (position) {
        case AdPosition::Top: return {0.5f, 1.0f};
        case AdPosition::Bottom: return {0.5f, 0.0f};
        case AdPosition::TopLeft: return {0.0f, 1.0f};
        case AdPosition::TopRight: return {1.0f, 1.0f};
        case AdPosition::BottomLeft: return {0.0f, 0.0f};
        case AdPosition::BottomRight: return {1.0f, 0.0f};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

}  // namespace

StandInAdView::StandInAdView(StandInAdService& service, AdFormat format, AdSize size, AdPosition position)
    : service_(service.Lifeline()), format_(format), size_(size), position_(position) {}

StandInAdView::~StandInAdView() {
    // The leading :: is needed because the member Destroy hides the engine's free function of that
    // name.
    if (Node* view = view_.Get()) ::Destroy(view);
}

StandInAdService* StandInAdView::Service() const {
    auto alive = service_.lock();
    return alive ? *alive : nullptr;
}

// The view must be owned by a shared_ptr: without one weak_from_this is empty and the callback
// returns without raising anything. Destroying the view during the wait likewise ends the load
// with no event.
void StandInAdView::LoadAd(const AdRequest&) {
    StandInAdService* service = Service();
    if (!service || destroyed_) return;
    std::weak_ptr<StandInAdView> self = weak_from_this();
    service->timer().After(service->settings().loadLatency, [self, refused = service->RequestError()] {
        auto view = self.lock();
        StandInAdService* owner = view ? view->Service() : nullptr;
        if (!owner || view->destroyed_) return;
        // A failed reload returns before view_ is touched, so a box from an earlier load stays as
        // it was.
        if (const std::optional<AdError> error = refused ? refused : owner->DrawFill(view->format_)) {
            Log::Info(fmt::format("Ads: {} view failed to load: {}", AdFormatName(view->format_), error->message));
            RaiseAdEvent(view->OnBannerAdLoadFailed, *error);
            return;
        }
        // A repeated load reuses the box, which also keeps the click listener from being added
        // twice. Without a template the load still succeeds and raises its events, with nothing
        // drawn.
        if (!view->view_ && owner->settings().viewTemplate) {
            Node* node = owner->settings().viewTemplate->Instantiate(nullptr);
            if (node) {
                DontDestroyOnLoad(node);
                view->view_ = node;
                view->ListenForClicks();
            }
        }
        view->Place();
        // Hide may have been called before the load finished, so the new box takes its state from
        // hidden_.
        if (Node* node = view->view_.Get()) node->SetActive(!view->hidden_);
        Log::Info(fmt::format("Ads: {} view loaded", AdFormatName(view->format_)));
        RaiseAdEvent(view->OnBannerAdLoaded);
        RaiseAdEvent(view->OnAdImpressionRecorded);
        RaiseAdEvent(view->OnAdPaid, AdValue{owner->settings().paidCurrency, owner->settings().paidValueMicros});
    });
}

void StandInAdView::ListenForClicks() {
    Node* frame = view_ ? view_->Find(FRAME) : nullptr;
    Button* button = frame ? frame->GetComponent<Button>() : nullptr;
    if (!button) return;
    // A tap opens the advertiser's page over the game, and the player comes straight back.
    std::weak_ptr<StandInAdView> self = weak_from_this();
    button->onClick.AddListener([self] {
        auto view = self.lock();
        StandInAdService* owner = view ? view->Service() : nullptr;
        if (!owner || view->destroyed_) return;
        Log::Info(fmt::format("Ads: {} view clicked", AdFormatName(view->format_)));
        RaiseAdEvent(view->OnAdClicked);
        RaiseAdEvent(view->OnAdFullScreenContentOpened);
        // A zero delay still goes through the timer, so closed is raised apart from opened and not
        // inside the click handler.
        owner->timer().After(0.0, [self] {
            if (auto back = self.lock()) RaiseAdEvent(back->OnAdFullScreenContentClosed);
        });
    });
}

void StandInAdView::Place() {
    Node* frame = view_ ? view_->Find(FRAME) : nullptr;
    if (!frame) return;
    const Vector2 anchor = AnchorOf(position_);
    RectTransform* rect = frame->transform();
    // With both anchors and the pivot on one point and no offset, the box sits flush with its edge
    // or corner: TopRight puts its top right corner on the screen's. Since the anchors coincide,
    // the size delta is the full size, so 320 x 50 points become 960 x 150 units.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({static_cast<float>(size_.width) * UNITS_PER_POINT, static_cast<float>(size_.height) * UNITS_PER_POINT});
}

void StandInAdView::Show() {
    hidden_ = false;
    if (Node* view = view_.Get()) view->SetActive(true);
}

void StandInAdView::Hide() {
    hidden_ = true;
    if (Node* view = view_.Get()) view->SetActive(false);
}

// This is final: destroyed_ is not reset, so later loads return at once. Clearing view_ leaves the
// destructor nothing to destroy again.
void StandInAdView::Destroy() {
    destroyed_ = true;
    if (Node* view = view_.Get()) ::Destroy(view);
    view_ = nullptr;
}
