// GameUI, time and bomb: the level's clock, the gold counter, pausing and the bomb tutorial.
// Not built yet beyond what an opened level shows: the full time and the gold. Each says in
// the log what is missing, until the issue that builds them replaces their bodies.
#include "board/GameUI.h"

#include "board/TextTimer.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"

#include <string>

void GameUI::InitTime() {
    // The label shows the level's full time, as a level that has not started does.
    if (TextTimer* timer = textTimer.Get()) timer->setTimeBySeconds(config.time);
    NotBuiltYet("InitTime", "the level countdown");
}

void GameUI::Guide() {
    if (!bombItem || SaveModel::GetPlayer().bobmGuide) return;
    NotBuiltYet("Guide", "the bomb tutorial");
}

void GameUI::RefreshGold(int addGold) {
    ColourPrice(resetText.Get(), resetPrice);
    ColourPrice(changeImageText.Get(), changeImagePrice);
    ColourPrice(hintText.Get(), hintPrice);
    if (Text* label = goldText.Get()) label->text = std::to_string(SaveModel::GetPlayer().gold);
    if (addGold > 0) NotBuiltYet("RefreshGold", "the gold count-up");
}

void GameUI::OnClickPause() { NotBuiltYet("OnClickPause", "the pause form"); }
