// GameUI, time and bomb: the level countdown, the game over and the revive, pausing and the
// other result codes, the way back to the main menu, the gold counter and the bomb tutorial.
// The bomb's own countdown is the bomb tile's (Item).
#include "board/GameUI.h"

#include "audio/Vibration.h"
#include "board/GameModel.h"
#include "board/Item.h"
#include "board/PlayClock.h"
#include "board/TextTimer.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "screens/GameManager.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"
#include "ui/base/BehaviourDelegate.h"
#include "ui/base/CoroutineHelper.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Divides the timer's raw reading into seconds: a reading of 125'000 is 12.5 seconds, which
// SecondsLeft() floors to 12.
constexpr long long TIME_UNITS_PER_SECOND = 10'000;

// Whole seconds left on a countdown.
int SecondsLeft(const TextTimer& timer) {
    return static_cast<int>(std::floor(timer.getTime() / static_cast<float>(TIME_UNITS_PER_SECOND)));
}

}  // namespace

// The popups get a weak handle to the form, so a result that arrives after the form is gone is
// dropped.
GameUI::ResultCallback GameUI::ResultHandler() {
    return [weak = WeakSelf<GameUI>()](const std::string& param) {
        if (std::shared_ptr<GameUI> self = weak.lock()) self->BackToGame(param);
    };
}

void GameUI::InitTime() {
    IsTiming = false;
    TextTimer* timer = textTimer.Get();
    if (!timer) return;
    int seconds = config.time;
    if (IsResume() && currentLevel->levelRemainTime > 0) seconds = currentLevel->levelRemainTime;
    timer->setTimeBySeconds(seconds);
    if (PlayClock* clock = playClock.Get(); clock && levelPlay) clock->seconds = levelPlay->playSeconds;
    timer->setCallback(WeakCall(&GameUI::GameOver));
    // Saving every second would write the record every second; in steps of two a level left
    // at any moment resumes within a second of where it was.
    timer->setUpdataCallback([weak = WeakSelf<GameUI>()] {
        std::shared_ptr<GameUI> self = weak.lock();
        if (!self || !self->currentLevel || !self->textTimer) return;
        const int left = SecondsLeft(*self->textTimer);
        if (std::abs(left - self->currentLevel->levelRemainTime) < 2) return;
        self->ChangeCurrentLevel([left](CurrentLevel& snapshot) { snapshot.levelRemainTime = left; });
    });
    if (auto* forwarder = root ? root->GetComponent<BehaviourDelegate>() : nullptr) {
        forwarder->RegisterOnApplicationPause([weak = WeakSelf<GameUI>()](bool paused) {
            std::shared_ptr<GameUI> self = weak.lock();
            if (self && paused) self->SaveSecondsShown();
        });
    }
}

void GameUI::SaveSecondsShown() {
    // A lost or won level is no longer the one in progress.
    if (gameOver || !IsResume() || !textTimer) return;
    const Item* bomb = bombItem.Get();
    ChangeCurrentLevel([seconds = SecondsLeft(*textTimer), bomb = bomb && bomb->isBomb ? bomb : nullptr](CurrentLevel& snapshot) {
        snapshot.levelRemainTime = seconds;
        if (bomb) snapshot.bobmTime = static_cast<int>(std::floor(bomb->nowSec));
    });
}

void GameUI::StartTiming(bool isTiming) {
    if (isTiming == IsTiming) return;
    IsTiming = isTiming;
    ApplyClocks();
}

void GameUI::GameOver() { LoseLevel(TIME_UP_TEXT); }

void GameUI::LoseLevel(const std::string& reason) {
    if (gameOver) return;
    gameOver = true;
    lossReason = reason;
    ClearUndo();
    Vibration::Pulse(Vibration::LEVEL_LOST);
    StopRoutine(coroutine);
    SaveModel::ClearCurrentLevel();
    Checkpoint();
    StartTiming(false);
    // Its answer would start the clock again under the revive offer.
    if (std::shared_ptr<UIBase> pause = pauseForm.lock()) pause->Close();
    if (openRebornUI) openRebornUI(ResultHandler(), lossReason);
}

void GameUI::OnClickPause() {
    // Any answer of the pause form would go wrong here: "contiue" would start the clock
    // under the coming win form, "close" would leave before the win is paid.
    if (win) return;
    StartTiming(false);
    Checkpoint();
    if (openPauseUI) pauseForm = openPauseUI(ResultHandler());
    FBstatistics::LogEvent("gamepause");
}

void GameUI::BackToGame(const std::string& param) {
    if (param == GameModel::BACK_GAME_CLOSE) {
        BackToMainUI();
    } else if (param == GameModel::BACK_GAME_CONTIUE) {
        StartTiming(true);
        if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) {
            ads->ShowInterstitial();
        } else {
            Log::Warning("GameUI.BackToGame: there is no ad facade, so no interstitial after the pause");
        }
    } else if (param == GameModel::BACK_GAME_RESTART) {
        ChangeCurrentLevel([](CurrentLevel& snapshot) { snapshot.level = -1; });
        GameUI::Create();
    } else if (param == GameModel::BACK_GAME_FAIL) {
        RecordLoss();
        if (openLoseUI) openLoseUI(lossReason);
    } else if (param == GameModel::BACK_GAME_ADDTIME) {
        gameOver = false;
        if (TextTimer* timer = textTimer.Get()) timer->startTimingBySeconds(REVIVE_TIME);
        IsTiming = true;
        ApplyClocks();
        RefreshUndo();
        // Game over gave the player a fresh record: the revived level takes it over.
        Save& player = SaveModel::GetPlayer();
        currentLevel = &player.currentLevel;
        ChangeCurrentLevel([this, level = player.level](CurrentLevel& snapshot) {
            snapshot.levelRemainTime = textTimer ? SecondsLeft(*textTimer) : REVIVE_TIME;
            snapshot.level = level;
            snapshot.star = _score;
        });
        SaveModel::ResetItemList(itemList);
    } else {
        Log::Info(fmt::format("GameUI.BackToGame: no such result code \"{}\"; ignored", param));
    }
}

void GameUI::BackToMainUI() {
    StopRoutine(coroutine);
    Checkpoint();
    GameManager::Instance()->showInterstitial = true;
    FBstatistics::levelParameters.clear();
    UIManager::GetInstance()->ShowLobbyView();
}

void GameUI::RefreshGold(int addGold) {
    ColourPrice(resetText.Get(), resetPrice);
    ColourPrice(changeImageText.Get(), changeImagePrice);
    ColourPrice(hintText.Get(), hintPrice);
    RefreshUndo();
    if (addGold <= 0) {
        if (Text* label = goldText.Get()) label->text = std::to_string(SaveModel::GetPlayer().gold);
        return;
    }
    const float amount = static_cast<float>(addGold);
    const float step = amount > GOLD_ANI_MAX_NUM ? amount / GOLD_ANI_MAX_NUM : 1.0f;
    StartGoldAni(amount, GOLD_ANI_TIME / (amount - step), step);
}

// Each round shows the balance less what is still to come, then calls itself with the rest. With
// 105 gold, 5 of it new, the label runs 101, 102, 103, 104, 105.
void GameUI::StartGoldAni(float addGold, float interval, float goldInterval) {
    const float rest = addGold - goldInterval;
    if (Text* label = goldText.Get()) {
        // Halves to even, as the default rounding mode does.
        const float shown = std::nearbyint(static_cast<float>(SaveModel::GetPlayer().gold) - rest);
        label->text = std::to_string(static_cast<long long>(shown));
    }
    if (rest <= 0.0f) return;
    goldAniCoro = CoroutineHelper::Instance()->WaitForSeconds(
        interval, [weak = WeakSelf<GameUI>(), rest, interval, goldInterval] {
            if (std::shared_ptr<GameUI> self = weak.lock()) self->StartGoldAni(rest, interval, goldInterval);
        });
}

void GameUI::Guide() {
    Item* bomb = bombItem.Get();
    Save& player = SaveModel::GetPlayer();
    // A reopened level keeps the cell of a bomb removed with its partner: spotlighting that
    // empty cell would show it when the spotlight closes, and start the gone bomb's countdown.
    if (!bomb || !bomb->hasItem || player.bobmGuide || relaxed) return;
    if (openGuideUI) openGuideUI(bomb->node(), [] {}, BOMB_GUIDE_TIP);
    player.bobmGuide = true;
    SaveModel::ForceStorageSave();
}
