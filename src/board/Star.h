// Star: a piece of a removed pair's link path that, after showing its part of the link for
// a moment, flies a star to the star counter and reports its arrival to the game form
// (MyMessageType.GAME_UI / MyMessage.REFRESH_STAR). Its node is a "StarItem" copy, whose
// descendant "Star" is the star picture.
#pragma once

#include "board/LineItem.h"
#include "platform/engine/Math.h"

class Star : public LineItem {
public:
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float POP_TIME = 0.3f;
    static constexpr float SETTLE_TIME = 0.1f;

    // Draws the piece, then pops the star up and waits before the flight to `flyPos`
    // (a world position).
    void initLine(int index, const PointList& pointList, int height, Vector3 flyPos, Item* item);
    void fly();
    // Seconds a star starting on grid row `row` takes to reach the counter.
    static float FlyTime(int row);

    Vector3 flyPos;
    bool flyFlag = false;
    float timer = 0.0f;
    int index = 0;

protected:
    void Update() override;
};
