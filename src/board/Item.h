// Item: one cell of the board grid, with the tile state the rules read and write and the view
// of the tile that stands there.
//
// Every cell, ring included, is an Item on its own copy of the "GameItem" view: a button on
// the root, the tile background "Bg" (with the bomb's glow "Bg/Bomb" below it), the picture
// "Image", the bomb's badge "BombBadge" over the picture with its fill "Progress" and its
// digits "BombText", the selection mark "CheckMark", and the glow's image "BombHint". The
// view shows the picture, the check mark while selected, a twinkle while hinted, and
// shrinks a little while the finger is down.
#pragma once

#include "board/Point.h"
#include "platform/engine/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/EventInterfaces.h"

#include <memory>

class Button;
class CanvasGroup;
class GameUI;
class Image;
class RectTransform;
class TextTimer;
class Tween;

class Item : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float SCALE_SMALL = 0.8f;  // while the pointer is down
    static constexpr float SCALE_BIG = 1.0f;    // after it is released
    static constexpr int TOTAL_TIME = 40;       // full bomb time, seconds
    static constexpr int TIP_TIME = 10;         // the bomb shows its seconds below this
    static constexpr float PRESS_TIME = 0.1f;
    static constexpr float TWINKLE_SCALE = 0.7f;
    static constexpr float TWINKLE_STEP_TIME = 0.5f;
    static constexpr float FADE_IN_TIME = 0.2f;
    static constexpr float FADE_IN_MAX_DELAY = 0.5f;
    static constexpr float BOMB_PULSE_ALPHA = 0.5f;
    static constexpr float BOMB_PULSE_STEP_TIME = 0.5f;
    static constexpr float SHAKE_TIME = 0.25f;
    static constexpr float SHAKE_DISTANCE = 14.0f;
    static constexpr int SHAKE_SWINGS = 6;

    // Shows picture `type` of gallery `typeIndex`, folded into the gallery's pictures, and
    // keeps the folded type in itemType. -1 (or a gallery without pictures) hides the view
    // for good: this never shows a hidden view.
    void SetItemType(int typeIndex, int type);
    // Re-skins the tile with another gallery and fades it in after a random delay.
    void ChangeGallery(int galleryId, int type);
    // The opacity of the whole tile.
    void SetAlpha(float alpha);
    // The background picture number is accepted and not used: tiles keep their own look.
    void SetImageBg(int bgIndex);
    // Width and height of the tile, in whole units.
    void SetItemSize(float s);
    // A tap: shows the check mark and reports the tile to the game form.
    void OnClickItem();
    void CancleClick();
    void HintItem();
    void Twinkle();
    void StopTwinkle();
    // A pair that cannot be joined: the tile shakes sideways and comes to rest where it was.
    void Shake();
    // The picture, just given to this cell, glides in from `offset` (in the board's units)
    // to its place over `seconds`, as if the tile moved here from another cell.
    void GlidePictureFrom(Vector3 offset, float seconds);
    // Removal: the tile's view is hidden; the cell stays in the grid.
    void fly();
    void xiaohui();
    void MyClick(const PointerEventData& eventData);
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Marks the cell as the bomb tile (shows "Bg/Bomb") or as an ordinary one. A bomb counts
    // down from `bombTime` seconds (TOTAL_TIME when 0 or less) while its view shows and no
    // loading panel or advertisement covers the board, its "BombHint" pulsing; its seconds
    // show in "BombText" below TIP_TIME.
    void IsBomb(bool isBomb, int bombTime);
    // Every counting frame: the seconds left, saved with the level in progress about once a
    // second, the fill, and the digits once fewer than TIP_TIME seconds are left.
    void BombCallback();
    // The bomb ran out: the cell becomes an ordinary tile and the game form hears TIME_OUT.
    void SendGameOverMessage();
    // A held bomb neither counts nor shows its mark (a level played relaxed); released, it
    // counts on from the seconds it had. Nothing for a cell that is no bomb.
    void HoldBomb(bool hold);
    // Undo of a removal: the tile stands in its cell again and shows.
    void Return();

    int itemType = -1;             // picture type, or -1 for a cell that never holds a tile
    Ref<Image> image;              // "Image": the picture
    Ref<Image> bg;                 // "Bg": the tile background
    Ref<Button> uiBtn;             // the button on the tile's root
    RectTransform* rect = nullptr; // the tile's own placement (lives as long as its node)
    std::shared_ptr<Point> pos;    // the cell's grid position, set by the game form
    std::weak_ptr<GameUI> gameUI;  // the form that owns the board
    Ref<Node> checkMark;           // "CheckMark": shown while selected
    Ref<TextTimer> textTimer;      // the bomb countdown (bomb tile only)
    int totalSce = TOTAL_TIME;
    Ref<Image> progress;           // "Progress": the bomb fill
    float nowSec = 0.0f;           // bomb seconds left
    float lastSec = 0.0f;          // bomb seconds left at the last save
    std::shared_ptr<Tween> twinkleTween;
    bool hasItem = false;          // a tile stands in this cell
    bool isBomb = false;           // this cell carries the bomb mark

protected:
    void Awake() override;

private:
    CanvasGroup* Group();
    void ShowBombMark(bool show);

    std::shared_ptr<Tween> bombPulse_;  // the endless pulse of "BombHint"
    Vector3 pictureHome_;               // where "Image" stands in the tile
};
