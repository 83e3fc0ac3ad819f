// MyMessageType: the listening channels of the message center.
#pragma once

class MyMessageType {
public:
    static constexpr int GAME_UI = 100001;  // the game form
    static constexpr int HINT_UI = 100002;  // the short hint form
};
