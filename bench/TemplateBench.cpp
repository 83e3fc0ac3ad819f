// Instantiating a view template the size of a busy form: 200 nodes, each with a widget.
#include "platform/engine/Engine.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/widgets/WidgetComponents.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

// Rows of one panel each, a picture and labels inside, until `nodes` nodes are made.
std::string FormText(int nodes) {
    using Json = nlohmann::ordered_json;
    Json root = {{"name", "Form"},
                 {"anchorMin", {0, 0}},
                 {"anchorMax", {1, 1}},
                 {"sizeDelta", {0, 0}},
                 {"components", Json::array({{{"type", "CanvasGroup"}, {"alpha", 1.0}}})},
                 {"children", Json::array()}};
    // The root is the first node counted, so the total compared with NodeCount includes it.
    int made = 1;
    // A full row adds ten nodes, a panel and nine items. For 200 nodes, the root and 19 full rows
    // make 191, and the last row stops after its panel and eight items.
    for (int row = 0; made < nodes; ++row) {
        Json panel = {{"name", "Row" + std::to_string(row)},
                      {"anchoredPosition", {0, -120 * row}},
                      {"sizeDelta", {1000, 110}},
                      {"components", Json::array({{{"type", "Image"}, {"sprite", "Images/UI/panel"}, {"color", "#FFFFFFCC"}}})},
                      {"children", Json::array()}};
        ++made;
        for (int item = 0; item < 9 && made < nodes; ++item, ++made) {
            Json child = {{"name", "Item" + std::to_string(item)},
                          {"anchoredPosition", {-450 + 110 * item, 0}},
                          {"sizeDelta", {100, 100}}};
            // Items 0, 3 and 6 become labels and the rest pictures, so a full row holds three
            // texts and six images besides its panel.
            if (item % 3 == 0) {
                child["components"] = Json::array({{{"type", "Text"}, {"text", "1200"}, {"fontSize", 40}}});
            } else {
                child["components"] = Json::array({{{"type", "Image"}, {"sprite", "Images/Tiles/img_fruit_1"}, {"raycastTarget", false}}});
            }
            panel["children"].push_back(std::move(child));
        }
        root["children"].push_back(std::move(panel));
    }
    return root.dump();
}

void BM_InstantiateTemplate(benchmark::State& state) {
    // The template names its components by type, so the types are registered before it is parsed
    // and instantiated.
    RegisterWidgetComponents();
    Engine engine;
    Node* layer = Node::Create("Canvas");
    auto view = ViewTemplate::Parse(FormText(static_cast<int>(state.range(0))), "Prefabs/BenchForm.prefab.json");
    // The null test has to come first. The count test keeps a wrongly sized form from being timed
    // as if it had the requested number of nodes.
    if (!view || view->NodeCount() != state.range(0)) {
        state.SkipWithError("the benchmark template did not parse to the expected size");
        return;
    }
    for (auto _ : state) {
        Node* form = view->Instantiate(layer);
        benchmark::DoNotOptimize(form);
        // The form is destroyed in each iteration, so the tree under the layer does not grow from
        // one to the next, and with the clock stopped only Instantiate is measured.
        state.PauseTiming();
        DestroyImmediate(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
