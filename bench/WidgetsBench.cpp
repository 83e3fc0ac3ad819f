// The pointer hit test over a canvas full of graphics, as one frame's pointer event runs it:
// the draw list rebuilt from the tree, then searched from the top for the point.
#include "platform/engine/Engine.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"

#include <benchmark/benchmark.h>

namespace {

// A board-like view: rows of tiles, each tile a background with a picture on it.
void BM_Raycast(benchmark::State& state) {
    Engine engine;
    Screen::SetResolution(1080, 1920);
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<CanvasScaler>();
    canvasNode->AddComponent<GraphicRaycaster>();
    auto* events = Node::Create("EventSystem")->AddComponent<EventSystem>();
    Node* board = Node::Create("Board", canvasNode);
    const int graphics = static_cast<int>(state.range(0));
    for (int i = 0; i < graphics / 2; ++i) {
        Node* tile = Node::Create("Tile", board);
        tile->transform()->SetAnchoredPosition(
            {static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10) * 8 - 400});
        tile->transform()->SetSizeDelta({90, 90});
        tile->AddComponent<Image>();
        Node* picture = Node::Create("Image", tile);
        picture->transform()->SetSizeDelta({70, 70});
        picture->AddComponent<Image>()->raycastTarget = false;
    }
    // A point that only the bottom-most tile covers, so every graphic above is tested.
    const Vector2 point{540 - 450 - 40, 960 - 400 - 40};
    for (auto _ : state) {
        RaycastResult hit = events->Raycast(point);
        benchmark::DoNotOptimize(hit);
    }
    if (!events->Raycast(point).isValid()) state.SkipWithError("the point hits nothing");
}
BENCHMARK(BM_Raycast)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
