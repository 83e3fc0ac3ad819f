// One headless frame of many active nodes whose components do nothing in Update.
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

struct Idle : Component {
    void Update() override {}
};

void BM_TickHeadless(benchmark::State& state) {
    Engine engine;
    Node* root = Node::Create("root");
    for (int i = 0; i < state.range(0); ++i) Node::Create("n", root)->AddComponent<Idle>();
    engine.Tick(1.0f / 60.0f);  // runs every Start once
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_TickHeadless)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
