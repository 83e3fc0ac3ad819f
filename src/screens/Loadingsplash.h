// Loadingsplash: the loading screen. Its bar fills from empty to full in `fillDuration`
// seconds while the percentage label follows it; independently, after `loadDelay` seconds
// and once the app-open advertisement has loaded or failed (at most APP_OPEN_WAIT seconds
// more; no wait offline) it asks for that advertisement and starts loading the scene
// `sceneName`, which replaces the loading scene whether or not the bar is full by then.
//
// The outside services' node is made when the loading screen wakes and kept from then on.
//
// The template names the bar and the label by their paths below the component's node:
//   {"type": "Loadingsplash", "bar": "Bar/Fill", "barText": "Bar/Percent",
//    "sceneName": "Hall", "loadDelay": 2, "fillDuration": 2}
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/routine/Routine.h"

#include <string>

class Image;
class Text;

class Loadingsplash : public Component {
public:
    static constexpr float APP_OPEN_WAIT = 5.0f;

    Ref<Image> bar;
    Ref<Text> barText;
    std::string sceneName;
    int loadDelay = 0;
    float fillDuration = 2.0f;
    float fillAmount = 0.0f;
    float fillSpeed = 0.0f;

    // The label for a fill of 0..1: the whole percentage with no leading zeros, and
    // nothing before the "%" at 0 ("%", "50%", "100%").
    static std::string PercentText(float fill);

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine Load();
    Routine Fill();

    std::string barPath_;
    std::string barTextPath_;
};
