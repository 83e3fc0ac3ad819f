/*
 * Runs one cell of the board: it dresses the tile's view, passes taps on, plays the tile's small
 * animations and drives the bomb countdown. Awake must come first, since it looks up the child
 * widgets the other methods use; most of them skip a widget that was not found. A tap goes from
 * the button through OnClickItem to the game form, which calls back into the cell to clear the
 * check mark, hint, shake or hide it. On a bomb tile a TextTimer calls BombCallback as it counts
 * and SendGameOverMessage at the end, and that message is how the loss leaves the cell.
 */
#include "board/Item.h"

#include "board/GameUI.h"
#include "board/TextTimer.h"
#include "config/ObjectExtentions.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "progress/GalleryModel.h"
#include "progress/SaveModel.h"
#include "services/AD_Wrapper.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <cmath>

void Item::Awake() {
    uiBtn = GetComponent<Button>();
    image = ObjectExtentions::FindAChild<Image>(node(), "Image");
    bg = ObjectExtentions::FindAChild<Image>(node(), "Bg");
    rect = node()->transform();
    checkMark = ObjectExtentions::FindAChild(node(), "CheckMark");
    progress = ObjectExtentions::FindAChild<Image>(node(), "Progress");
    // Taken once, before anything moves the picture, so that every later glide has a fixed place
    // to end at.
    if (Image* picture = image.Get()) pictureHome_ = picture->node()->transform()->localPosition();
    if (Button* button = uiBtn.Get()) {
        button->onClick.RemoveAllListeners();
        // The listener holds a Ref instead of a bare pointer, so a click arriving after the cell
        // is gone does nothing.
        button->onClick.AddListener([self = Ref<Item>(this)] {
            if (Item* item = self.Get()) item->OnClickItem();
        });
    }
}

void Item::SetItemType(int typeIndex, int type) {
    // This call also stores the folded type in itemType, so it has to run before the test for -1
    // below.
    const std::string pictureName = GalleryModel::GetImgByType(typeIndex, type, itemType);
    if (Image* picture = image.Get()) picture->node()->name = pictureName;
    if (itemType == -1) {
        node()->SetActive(false);
        return;
    }
    if (Image* picture = image.Get()) picture->sprite = iResourceManager::LoadSprite(pictureName);
}

CanvasGroup* Item::Group() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    return group ? group : node()->AddComponent<CanvasGroup>();
}

void Item::ChangeGallery(int galleryId, int type) {
    CanvasGroup* group = Group();
    // A fade left from an earlier change would go on raising the alpha that is set to zero next.
    // The new fade ends at most 0.7 s from now: up to 0.5 s of delay plus 0.2 s of fading.
    DOKill(group);
    group->alpha = 0.0f;
    SetAlpha(0.0f);
    SetItemType(galleryId, type);
    DOFade(group, 1.0f, FADE_IN_TIME)->SetDelay(Random::Range(0.0f, FADE_IN_MAX_DELAY));
}

void Item::SetAlpha(float alpha) { Group()->alpha = alpha; }

void Item::SetImageBg(int /*bgIndex*/) {}

void Item::SetItemSize(float s) {
    // Rounds down, so 97.8 gives a tile of 97 by 97.
    const float whole = std::floor(s);
    node()->transform()->SetSizeDelta({whole, whole});
}

void Item::OnClickItem() {
    // The mark goes on before the form is told, so a CancleClick made by the form during ClickItem
    // has the last word.
    if (Node* mark = checkMark.Get()) mark->SetActive(true);
    if (std::shared_ptr<GameUI> form = gameUI.lock()) form->ClickItem(this);
}

void Item::CancleClick() {
    if (Node* mark = checkMark.Get()) mark->SetActive(false);
    node()->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void Item::HintItem() { Twinkle(); }

void Item::Twinkle() {
    // The tweens are bound to the node, so they call nothing back once it is gone.
    twinkleTween = DOScale(node(), TWINKLE_SCALE, TWINKLE_STEP_TIME)->OnComplete([this] {
        // Each half stores its own tween in twinkleTween, so StopTwinkle can always reach the one
        // running. The end of this half starts the next round, one second per round, until it is
        // killed.
        twinkleTween = DOScale(node(), 1.0f, TWINKLE_STEP_TIME)->OnComplete([this] { Twinkle(); });
    });
}

void Item::StopTwinkle() {
    if (twinkleTween) twinkleTween->Kill();
    twinkleTween.reset();
    // A twinkle killed midway leaves the tile at some scale between 0.7 and 1.
    node()->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void Item::Shake() {
    for (int k = 0; k < node()->childCount(); ++k) {
        // The parts swing, not the root: the root's position belongs to the slides of GameUI,
        // which a shake there would disturb.
        Node* part = node()->GetChild(k);
        // A shake still swinging ends first, so the new one starts from where the part rests.
        DOKill(part, true);
        DOPunchPosition(part, {SHAKE_DISTANCE, 0.0f, 0.0f}, SHAKE_TIME, SHAKE_SWINGS);
    }
}

void Item::GlidePictureFrom(Vector3 offset, float seconds) {
    Image* picture = image.Get();
    if (!picture) return;
    Node* part = picture->node();
    DOKill(part, true);
    // Measured from the stored home and not from the current position, so glides that interrupt
    // each other never add up to a drift.
    part->transform()->SetLocalPosition(pictureHome_ + offset);
    DOLocalMove(part, pictureHome_, seconds)->SetEase(Ease::OutQuad);
}

// Only the view goes; hasItem is left as it is, whereas Return sets both.
void Item::fly() { node()->SetActive(false); }

void Item::xiaohui() { Destroy(node()); }

void Item::MyClick(const PointerEventData& /*eventData*/) { Log::Info("点击"); }

void Item::OnPointerDown(PointerEventData& /*eventData*/) { DOScale(node(), SCALE_SMALL, PRESS_TIME); }

void Item::OnPointerUp(PointerEventData& /*eventData*/) { DOScale(node(), SCALE_BIG, PRESS_TIME); }

void Item::ShowBombMark(bool show) {
    // The mark is in two parts: the glow "Bg/Bomb" under the picture and the badge with the
    // fill and the digits over it, so that the picture never hides the seconds.
    for (const char* part : {"Bg/Bomb", "BombBadge"}) {
        if (Node* mark = ObjectExtentions::FindAChild(node(), part)) mark->SetActive(show);
    }
}

void Item::IsBomb(bool bomb, int bombTime) {
    ShowBombMark(bomb);
    isBomb = bomb;
    if (!bomb) return;
    // A saved 17 resumes at 17 seconds; 0 or less starts the full 40.
    const float seconds = static_cast<float>(bombTime > 0 ? bombTime : TOTAL_TIME);
    nowSec = lastSec = seconds;
    if (Node* digits = ObjectExtentions::FindAChild(node(), "BombText")) {
        TextTimer* timer = digits->AddComponent<TextTimer>();
        textTimer = timer;
        timer->setTextShow(false);
        timer->setFormat("{1}");
        timer->setUpdataCallback([self = Ref<Item>(this)] {
            if (Item* item = self.Get()) item->BombCallback();
        });
        timer->setCallback([self = Ref<Item>(this)] {
            if (Item* item = self.Get()) item->SendGameOverMessage();
        });
        timer->startTimingBySeconds(static_cast<int>(std::nearbyint(seconds)));
    }
    if (Image* glow = ObjectExtentions::FindAChild<Image>(node(), "BombHint")) {
        // The pulse loops without end, so the handle is kept for SendGameOverMessage to kill it.
        bombPulse_ = Sequence::Create()
                         ->Append(DOFade(glow, BOMB_PULSE_ALPHA, BOMB_PULSE_STEP_TIME))
                         ->Append(DOFade(glow, 1.0f, BOMB_PULSE_STEP_TIME))
                         ->SetLoops(-1, LoopType::Restart);
    }
}

void Item::BombCallback() {
    TextTimer* timer = textTimer.Get();
    if (!timer) return;
    // Called before the frame is counted: a bomb the player cannot see loses no time.
    timer->setTimeScale(AD_Wrapper::IsBoardCovered() ? 0 : 1);
    nowSec = static_cast<float>(static_cast<double>(timer->_delta) / TextTimer::TICKS_PER_SECOND);
    // Called every counting frame, so the threshold keeps the store from being written each time.
    // From lastSec 40, the first frame at 38.98 passes it and saves 38.
    if (std::abs(lastSec - nowSec) > 1.0f) {
        lastSec = nowSec;
        SaveModel::ChangeCurrentLevel(
            [seconds = static_cast<int>(std::floor(nowSec))](CurrentLevel& snapshot) { snapshot.bobmTime = seconds; });
    }
    // Divided by the full time, not by the seconds the bomb started with: one resumed at 20 begins
    // half filled.
    if (Image* fill = progress.Get()) fill->SetFillAmount(nowSec / static_cast<float>(totalSce));
    if (nowSec < static_cast<float>(TIP_TIME)) timer->setTextShow(true);
}

void Item::SendGameOverMessage() {
    // Cleared before the message goes out, so whatever it sets off already finds an ordinary cell,
    // and HoldBomb no longer acts on it.
    isBomb = false;
    ShowBombMark(false);
    if (bombPulse_) bombPulse_->Kill();
    bombPulse_.reset();
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    if (TextTimer* timer = textTimer.Get()) timer->stopTiming();
}

void Item::HoldBomb(bool hold) {
    if (!isBomb) return;
    ShowBombMark(!hold);
    TextTimer* timer = textTimer.Get();
    if (!timer) return;
    // Stopping keeps the remaining time in the timer, and startTiming takes no seconds, so the
    // count goes on from there.
    if (hold) {
        timer->stopTiming();
    } else {
        timer->startTiming();
    }
}

// Touches neither the position nor the bomb's seconds: undo has already put the cell back in its
// place, and a returned bomb keeps the time it had.
void Item::Return() {
    hasItem = true;
    node()->SetActive(true);
}
