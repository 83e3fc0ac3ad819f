/*
 * Opens one menu form by its view name. One table pairs each name with the function that creates
 * the form, and FormNames, Knows and Build all read it, so an entry added there is listed,
 * accepted and opened alike. Build prepares what the form relies on first and opens the form last.
 */
#include "app/FormScene.h"

#include "config/Config.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Image.h"
#include "progress/SaveModel.h"
#include "screens/GalleryUI.h"
#include "screens/IntroductionUI.h"
#include "screens/SettingUI.h"
#include "screens/StatsUI.h"
#include "services/FBstatistics.h"
#include "services/ServiceObjects.h"
#include "ui/UIManager.h"

#include <functional>
#include <map>

namespace {

constexpr const char* BACKDROP = "Backdrop";
constexpr const char* BACKDROP_PICTURE = "img_bg_001";

// Built at the first call and shared from then on; the map keeps the names sorted, which is the
// order FormNames gives.
const std::map<std::string, std::function<void()>>& Openers() {
    static const std::map<std::string, std::function<void()>> openers = {
        {SettingUI::VIEW, [] { SettingUI::Create(); }},
        {GalleryUI::VIEW, [] { GalleryUI::Create(); }},
        {IntroductionUI::VIEW, [] { IntroductionUI::Create(); }},
        {StatsUI::VIEW, [] { StatsUI::Create(); }},
    };
    return openers;
}

}  // namespace

std::vector<std::string> FormScene::FormNames() {
    std::vector<std::string> names;
    for (const auto& [name, open] : Openers()) names.push_back(name);
    return names;
}

bool FormScene::Knows(const std::string& formName) { return Openers().contains(formName); }

void FormScene::Build(const std::string& formName) {
    // What the loading scene and the start-up would have made by now.
    ServiceObjects::Create();
    // A failed load ends the build here: no player record is read, no analytics start and no
    // backdrop is made.
    if (!Config::Instance()->Init()) {
        Log::Error("FormScene: the configuration cannot be loaded, so no form opens");
        return;
    }
    SaveModel::DeSerialize();
    FBstatistics::Instance()->Init();
    // The main menu's picture stands behind the pop-up, as the menu would.
    if (Node* normalLayer = UIManager::GetInstance()->_CanTransformNormal.Get()) {
        Node* backdrop = Node::Create(BACKDROP, normalLayer);
        // Anchors on opposite corners with no extra size make the backdrop exactly as large as its
        // layer.
        backdrop->transform()->SetAnchorMin({0.0f, 0.0f});
        backdrop->transform()->SetAnchorMax({1.0f, 1.0f});
        backdrop->transform()->SetSizeDelta({0.0f, 0.0f});
        auto* picture = backdrop->AddComponent<Image>();
        picture->sprite = iResourceManager::LoadSprite(BACKDROP_PICTURE);
        picture->coverAspect = true;
        // The picture is only scenery, so it must not catch touches.
        picture->raycastTarget = false;
    }
    const auto opener = Openers().find(formName);
    // An unknown name opens nothing and reports nothing; GameApp asks Knows before it registers
    // this scene.
    if (opener != Openers().end()) opener->second();
}
