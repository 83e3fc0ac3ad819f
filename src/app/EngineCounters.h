// EngineCounters: how much the running game holds, for watching a long run stay flat: the
// forms registry, the nodes of the loaded scenes, live components, running timed routines,
// active tweens and the process's resident memory.
#pragma once

#include <string>

class Engine;

struct EngineCounters {
    int forms = 0;
    long long nodes = 0;
    long long components = 0;
    long long routines = 0;
    long long tweens = 0;
    long long residentKb = 0;  // 0 where the system does not tell

    static EngineCounters Read(Engine& engine);
    // Raises every count to `other`'s where that is higher.
    void KeepHighest(const EngineCounters& other);
    // "forms=6 nodes=812 components=2400 routines=4 tweens=12 rss_kb=61234"
    std::string ToText() const;
};
