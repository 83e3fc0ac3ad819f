/*
 * Lets scene buttons credit gold, spend it, show a hint and ask for confirmation against the
 * stored player record. Register publishes the methods under string names, and Start loads the
 * configuration and the record before the first balance is drawn. The balance is written only by
 * ShowGold, which reads the record afresh: the gold methods call it directly, and OnGameMessage
 * calls it on REFRESH_RES. The listener that Start adds is taken off again in OnDestroy.
 */
#include "app/PopUpShowcase.h"

#include "config/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ComponentMethods.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "screens/ConfirmDialogUI.h"
#include "screens/HintUI.h"
#include "services/ServiceObjects.h"
#include "ui/MessageCenter.h"
#include "ui/MyMessage.h"
#include "ui/MyMessageType.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

namespace {

constexpr int SCENE_SORTING_ORDER = -10;

}  // namespace

void PopUpShowcase::Register() {
    ComponentRegistry::Instance().Register<PopUpShowcase>("PopUpShowcase");
    ComponentMethods& methods = ComponentMethods::Instance();
    // The quoted names are what a button's binding refers to, so a change here has to be made in
    // the templates too.
    methods.RegisterMethod<PopUpShowcase>("CreditGold", &PopUpShowcase::CreditGold);
    methods.RegisterMethod<PopUpShowcase>("BuyFor", &PopUpShowcase::BuyFor);
    methods.RegisterMethod<PopUpShowcase>("ShowHint", &PopUpShowcase::ShowHint);
    methods.RegisterMethod<PopUpShowcase>("AskConfirm", &PopUpShowcase::AskConfirm);
}

void PopUpShowcase::Start() {
    Config::Instance()->Init();
    SaveModel::DeSerialize();
    // As the loading scene does: the ad services, whose rewarded advertisement pays gold.
    ServiceObjects::Create();
    // The scene is drawn by the forms' camera, below every layer of theirs, as a screen
    // under the pop-ups would be.
    UIManager* forms = UIManager::GetInstance();
    if (auto* canvas = node()->GetComponent<Canvas>()) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = forms->uiCamera;
        canvas->sortingOrder = SCENE_SORTING_ORDER;
    }
    // The delivery carries a raw this, so OnDestroy has to name the same object and method to take
    // it off before the component is gone.
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, MessageCenter::DelMessageDelivery(this, &PopUpShowcase::OnGameMessage));
    ShowGold();
}

void PopUpShowcase::OnDestroy() {
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, MessageCenter::DelMessageDelivery(this, &PopUpShowcase::OnGameMessage));
}

void PopUpShowcase::CreditGold(int value) {
    SaveModel::AddGold(value, true);
    ShowGold();
}

// A failed check returns before UseGold, so nothing is spent or logged.
void PopUpShowcase::BuyFor(int price) {
    if (!SaveModel::CheckGold(price, true)) return;
    SaveModel::UseGold(price);
    Log::Info(fmt::format("PopUpShowcase: bought for {} gold", price));
    ShowGold();
}

void PopUpShowcase::ShowHint(const std::string& content) { HintUI::Create(content); }

void PopUpShowcase::AskConfirm() {
    ConfirmDialogUI::Create()
        ->SetTitle("RESTART")
        ->SetContent("Start this level again? The clock starts over.")
        ->SetCallBack([](bool confirmed) { Log::Info(fmt::format("PopUpShowcase: confirmed {}", confirmed)); });
}

void PopUpShowcase::OnGameMessage(const KeyValuesUpdate& message) {
    if (message.Key() == MyMessage::REFRESH_RES) ShowGold();
}

// An empty path means that no label is wanted and passes silently, while a path that leads to no
// Text is warned about. Writing the total rather than a difference makes repeated calls harmless.
void PopUpShowcase::ShowGold() const {
    if (goldLabel.empty()) return;
    Node* target = node()->Find(goldLabel);
    Text* text = target ? target->GetComponent<Text>() : nullptr;
    if (!text) {
        Log::Warning(fmt::format("PopUpShowcase {}: no label at '{}'", node()->Path(), goldLabel));
        return;
    }
    text->text = std::to_string(SaveModel::GetPlayer().gold);
}

void PopUpShowcase::ReadProperties(const PropertyBag& properties) {
    // The present value is the default, so a bag without the key leaves it as it was.
    goldLabel = properties.GetString("goldLabel", goldLabel);
}

void PopUpShowcase::WriteProperties(PropertyBag& properties) const { properties.Set("goldLabel", goldLabel); }
