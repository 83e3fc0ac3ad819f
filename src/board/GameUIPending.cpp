// What opening a level calls of play, the tools and the time limit before those are built:
// each does the least that keeps the opened level honest on the screen and says in the log
// what is missing. The issues that build selection, the tools and the time limit replace
// these bodies.
#include "board/GameUI.h"

#include "board/Item.h"
#include "board/TextTimer.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "ui/KeyValuesUpdate.h"

#include <fmt/format.h>

#include <string>

namespace {

void NotBuilt(const std::string& operation, const std::string& what) {
    Log::Warning(fmt::format("GameUI.{}: {} is not built yet", operation, what));
}

}  // namespace

void GameUI::ClickItem(Item* item) {
    NotBuilt("ClickItem", fmt::format("selecting and matching (tile {} {})", item->pos ? item->pos->x : -1,
                                      item->pos ? item->pos->y : -1));
}

void GameUI::OnMessage(const KeyValuesUpdate& kv) { NotBuilt("OnMessage", fmt::format("handling message {}", kv.Key())); }

void GameUI::InitTime() {
    // The label shows the level's full time, as a level that has not started does.
    if (TextTimer* timer = textTimer.Get()) timer->setTimeBySeconds(config.time);
    NotBuilt("InitTime", "the level countdown");
}

void GameUI::AutoHint(bool /*hint*/) {
    // Automatic hints exist on the first level only.
    if (SaveModel::GetPlayer().level > 1) return;
    NotBuilt("AutoHint", "the automatic hint");
}

void GameUI::Guide() {
    if (!bombItem || SaveModel::GetPlayer().bobmGuide) return;
    NotBuilt("Guide", "the bomb tutorial");
}

void GameUI::RefreshGold(int addGold) {
    ColourPrice(resetText.Get(), resetPrice);
    ColourPrice(changeImageText.Get(), changeImagePrice);
    ColourPrice(hintText.Get(), hintPrice);
    if (Text* label = goldText.Get()) label->text = std::to_string(SaveModel::GetPlayer().gold);
    if (addGold > 0) NotBuilt("RefreshGold", "the gold count-up");
}

void GameUI::OnClickPause() { NotBuilt("OnClickPause", "the pause form"); }

void GameUI::OnClickReset() { NotBuilt("OnClickReset", "the shuffle tool"); }

void GameUI::OnClickImage() { NotBuilt("OnClickImage", "the change-picture tool"); }

void GameUI::OnClickHint(bool /*needGold*/) { NotBuilt("OnClickHint", "the hint tool"); }
