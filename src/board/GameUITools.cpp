// GameUI, tools: the hint, the shuffle and the change of pictures. Not built yet: each only
// says so, until the issue that builds the tools replaces their bodies.
#include "board/GameUI.h"

#include "progress/SaveModel.h"

void GameUI::AutoHint(bool /*hint*/) {
    // Automatic hints exist on the first level only.
    if (SaveModel::GetPlayer().level > 1) return;
    NotBuiltYet("AutoHint", "the automatic hint");
}

void GameUI::OnClickReset() { NotBuiltYet("OnClickReset", "the shuffle tool"); }

void GameUI::OnClickImage() { NotBuiltYet("OnClickImage", "the change-picture tool"); }

void GameUI::OnClickHint(bool /*needGold*/) { NotBuiltYet("OnClickHint", "the hint tool"); }
