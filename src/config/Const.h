// Const: named constants shared by the screens and the board.
#pragma once

class Const {
public:
    static constexpr const char* REWARD_TYPE_DIAMOND = "diamond";
    static constexpr const char* REWARD_TYPE_GOLD = "coins";
    // Seconds a star effect holds before it flies.
    static constexpr float STAR_STAY_TIME = 0.5f;
    // Base flight time of a star to the score counter, in seconds.
    static constexpr float STAR_FLY_TIME = 0.5f;
    // Extra flight time per row of the star's tile, in seconds.
    static constexpr float STAR_FLY_INTERVAL_TIME = 0.05f;
    // Winning this level asks the player to rate the game.
    static constexpr int EVALUETE_LEVEL = 4;
    static constexpr const char* UNLOCK_TYPE_PAY = "pay";
    static constexpr const char* UNLOCK_TYPE_AD = "ad";
};
