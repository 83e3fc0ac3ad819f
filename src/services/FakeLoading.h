// FakeLoading: the loading panel shown for a few seconds before a level, over the game form
// that is built beneath it. Each time it is shown its bar fills from empty over
// `fillingTime` seconds of game time; then it hides itself, requests an interstitial when
// `ShowInterOnDisable` is set, and calls the `Action` listeners (bound in its template, or
// added by code). Whenever it is hidden, the MREC is hidden too.
//
// Properties: "fillSlider" (path of the bar's Image below the panel), "targetFillValue",
// "fillingTime", "Action" (listener bindings, as a button's "onClick").
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/ClickEvent.h"

#include <string>

class Image;

class FakeLoading : public Component {
public:
    Ref<Image> fillSlider;
    float targetFillValue = 1.0f;
    float fillingTime = 5.0f;
    float initialFillValue = 0.0f;
    double fillStartTime = 0.0;
    bool isFilling = false;
    bool ShowInterOnDisable = false;
    ClickEvent Action;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string fillSliderPath_ = "Bar/Fill";
};
