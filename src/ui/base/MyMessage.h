// MyMessage: the message keys. CLOSE and REFRESH_STAR share a value; the channel
// (MyMessageType) tells them apart.
#pragma once

class MyMessage {
public:
    static constexpr int TIME_OUT = 10001;      // a bomb's countdown ran out
    static constexpr int REFRESH_RES = 10002;   // gold was credited; payload: the amount as int, or none
    static constexpr int CLOSE = 10003;         // an open hint closes itself
    static constexpr int REFRESH_STAR = 10003;  // a flying star reached the star counter
    static constexpr int RELAXED_CHANGED = 10004;  // the level's mode was switched; payload: relaxed as bool
};
