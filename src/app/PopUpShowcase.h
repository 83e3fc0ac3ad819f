// PopUpShowcase: a component for a test scene that opens the gold and notice pop-ups the
// way the game reaches them, for automation runs and screenshots while the screens that
// open them in play are not there yet. On start it loads the configuration and the player
// record and makes the ad services and the forms manager; buttons of the scene bind to its
// methods:
//   "CreditGold" (int): a gold credit with the gold-gain pop-up, as a win pays;
//   "BuyFor" (int): a purchase that checks the gold first, as a tool does, so too little
//                   gold opens the gold-shortage pop-up;
//   "ShowHint" (text): the short hint;
//   "AskConfirm": the confirm dialog; its answer is logged.
// The label at `goldLabel` shows the balance and follows the gold refreshes that an open
// game form follows.
//   {"type": "PopUpShowcase", "goldLabel": "TopBar/Gold"}
#pragma once

#include "platform/engine/Component.h"

#include <string>

class KeyValuesUpdate;

class PopUpShowcase : public Cloneable<PopUpShowcase> {
public:
    std::string goldLabel;

    void CreditGold(int value);
    void BuyFor(int price);
    void ShowHint(const std::string& content);
    void AskConfirm();

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

    // Makes the type and its methods known to templates.
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameMessage(const KeyValuesUpdate& message);
    void ShowGold() const;
};
