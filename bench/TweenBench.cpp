// One tween frame with many tweens running: scales, moves and fades on their own nodes.
#include "platform/engine/Engine.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/CanvasGroup.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Tweens(benchmark::State& state) {
    Engine engine;
    Node* root = Node::Create("root");
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::Create("n", root);
        // Long enough that none ends while the benchmark runs.
        switch (i % 3) {
            case 0: DOScale(node, 2.0f, 1.0e6f)->SetLoops(-1, LoopType::Yoyo); break;
            case 1: DOLocalMove(node, {100.0f, 50.0f, 0.0f}, 1.0e6f)->SetEase(Ease::OutBack); break;
            default: DOFade(node->AddComponent<CanvasGroup>(), 0.0f, 1.0e6f)->SetEase(Ease::InOutSine); break;
        }
    }
    engine.Tick(1.0f / 60.0f);
    if (TweenManager::Current()->ActiveCount() != state.range(0)) {
        state.SkipWithError("not every tween is running");
        return;
    }
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
