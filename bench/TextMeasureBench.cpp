// Laying a label's text out without drawing it (TextRasterizer::Measure), as a test that
// checks every template's texts in every language calls it: with the game's fonts, a
// wrapped sentence in English and in Chinese, at one size, and at sizes that change from
// call to call (a fallback face is one font set to each label's size).
#include "app/AppSettings.h"
#include "platform/render/SdlTextRasterizer.h"
#include "support/FileBytes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_MeasureSentence(benchmark::State& state) {
    const std::string path = std::string(QUORVANE_RESOURCES) + "/Settings/Settings.json";
    SdlTextRasterizer rasterizer(AppSettings::Parse(FileBytes(path), "Settings").fonts);
    const bool chinese = state.range(0) != 0;
    const bool changingSizes = state.range(1) != 0;
    const std::string text = chinese ? "点击两块相同的图块，它们就会消失。连接它们的线最多只能转两个弯。"
                                     : "Tap two tiles with the same picture; they vanish when a line with at most two turns joins them.";
    TextStyle style;
    style.wrapWidth = 600;
    int sizes = 0;
    for (auto _ : state) {
        style.pixelSize = changingSizes ? 36 + (sizes++ % 3) * 4 : 40;
        benchmark::DoNotOptimize(rasterizer.Measure(text, style));
    }
}
BENCHMARK(BM_MeasureSentence)->ArgNames({"chinese", "changingSizes"})->Args({0, 0})->Args({1, 0})->Args({1, 1});

}  // namespace
