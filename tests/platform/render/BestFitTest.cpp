// A best-fit label: a text too large for its rectangle is laid out and drawn at the largest
// size that fits, never below the smallest size allowed; a text that fits keeps its size.
#include "platform/render/SdlTextRasterizer.h"

#include <gtest/gtest.h>

namespace {

// Every style starts from 60 pixels. A fitHeight of 0 turns fitting off, so the tests below use
// such a style to measure the text at exactly its pixelSize.
TextStyle FittedStyle(int wrapWidth, int fitHeight, int minPixelSize) {
    TextStyle style;
    style.pixelSize = 60;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrapWidth = wrapWidth;
    style.fitHeight = fitHeight;
    style.minPixelSize = minPixelSize;
    return style;
}

TEST(BestFitTest, ATextTooLargeShrinksToTheLargestSizeThatFitsAndNoFurtherThanTheSmallest) {
    TextFonts fonts;
    fonts.defaultFont = TextFonts::SYSTEM_FONT;
    SdlTextRasterizer rasterizer(fonts);
    const std::string word = "BEWERTEN";
    TextStyle unfitted = FittedStyle(200, 0, 0);
    const TextLayout whole = rasterizer.Measure(word, unfitted);
    ASSERT_GT(whole.width, 200) << "the word must be too wide for the test to mean anything";

    const TextStyle fitted = FittedStyle(200, 80, 20);
    const TextLayout shrunk = rasterizer.Measure(word, fitted);
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_LE(shrunk.width, 200);
    EXPECT_LE(shrunk.height, 80);
    // Finds the expected size independently, with fitting off: stepping down from 60 one pixel at
    // a time, the first size within 200 by 80 is also the largest. The loop ignores the minimum of
    // 20, so the word must fit at 20 or above for the comparison to hold.
    TextStyle largestFitting = unfitted;
    for (largestFitting.pixelSize = 60; largestFitting.pixelSize > 1; --largestFitting.pixelSize) {
        const TextLayout tried = rasterizer.Measure(word, largestFitting);
        if (tried.width <= 200 && tried.height <= 80) break;
    }
    // Comparing whole layouts also catches a size chosen too small, which the upper bounds above
    // would let through.
    EXPECT_EQ(rasterizer.Measure(word, largestFitting), shrunk) << "the largest size that fits is " << largestFitting.pixelSize;
    // Rasterize has to settle on the same size as Measure, or the picture would not match the
    // space laid out for it.
    const auto drawn = rasterizer.Rasterize(word, fitted);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->width, shrunk.width);
    EXPECT_EQ(drawn->height, shrunk.height);

    EXPECT_EQ(rasterizer.Measure("OK", fitted), rasterizer.Measure("OK", unfitted)) << "a text that fits keeps its size";

    // The styles wrap at 50 and 200, yet must measure alike, since a single word has no space to
    // break at.
    TextStyle atSmallest = unfitted;
    atSmallest.pixelSize = 40;
    EXPECT_EQ(rasterizer.Measure(word, FittedStyle(50, 80, 40)), rasterizer.Measure(word, atSmallest))
        << "too large even at the smallest size: drawn at the smallest";
}

}  // namespace
