/*
 * Takes a snapshot of what a running engine holds, merges snapshots into a running peak and prints
 * one as a line of text. Read gathers the numbers, while KeepHighest and ToText work only on the
 * stored fields.
 */
#include "app/EngineCounters.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/tween/TweenManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace {

// Counts the node itself and its whole subtree: a root with two children, one of which has a
// child, gives 4.
long long CountNodes(const Node& node) {
    long long count = 1;
    for (int k = 0; k < node.childCount(); ++k) count += CountNodes(*node.GetChild(k));
    return count;
}

long long ResidentKb() {
    // The second field of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // Multiplying before dividing keeps the sum exact: 15000 pages of 4096 bytes give 60000.
    return resident * ::sysconf(_SC_PAGESIZE) / 1024;
}

}  // namespace

EngineCounters EngineCounters::Read(Engine& engine) {
    EngineCounters counters;
    counters.forms = UIManager::_DicALLUIForms.Size();
    for (const Node* root : engine.AllRoots()) counters.nodes += CountNodes(*root);
    counters.components = static_cast<long long>(engine.ComponentCount());
    counters.routines = static_cast<long long>(engine.routines().RunningCount());
    // With no tween manager the count stays 0.
    if (TweenManager* tweens = TweenManager::Current()) counters.tweens = tweens->ActiveCount();
    counters.residentKb = ResidentKb();
    return counters;
}

// Each field peaks on its own, so the result can mix moments: 800 nodes and 3 tweens, raised by
// 700 and 12, become 800 and 12.
void EngineCounters::KeepHighest(const EngineCounters& other) {
    forms = std::max(forms, other.forms);
    nodes = std::max(nodes, other.nodes);
    components = std::max(components, other.components);
    routines = std::max(routines, other.routines);
    tweens = std::max(tweens, other.tweens);
    residentKb = std::max(residentKb, other.residentKb);
}

std::string EngineCounters::ToText() const {
    return fmt::format("forms={} nodes={} components={} routines={} tweens={} rss_kb={}", forms, nodes, components, routines,
                       tweens, residentKb);
}
