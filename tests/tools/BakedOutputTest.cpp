// The baked files the game ships with (build/resources): every tile set complete and
// distinct, the six backgrounds as JPEG, the UI pieces at their sizes with usable slice
// borders, the sounds as 16-bit PCM, and the font's licence notice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/resources/DirectoryFileSource.h"
#include "platform/resources/ResourceStore.h"
#include "tools/BakedFiles.h"

namespace {

// Holds the baker's output against the JSON recipes and against fixed limits. Recipes come from
// ART and finished files from BAKED, two folders set at compile time, so the bake must have run
// before these tests do. Some checks read raw bytes and headers through BakedFiles; others load by
// name through a ResourceStore. The tests only read files and share no changing state, so they can
// run in any order.
const std::filesystem::path ART = std::filesystem::path(QUORVANE_RESOURCES) / "art";
const std::filesystem::path BAKED = QUORVANE_BUILD_RESOURCES;

// Parsing runs with exceptions off. A missing file reads as an empty string and, like broken JSON,
// gives a discarded value instead of a throw, so callers must assert is_object() before they index
// the result.
nlohmann::json ReadRecipe(const char* name) {
    return nlohmann::json::parse(BakedFiles::ReadBytes(ART / name), nullptr, false);
}

// The ASSERT here leaves only this helper, not the calling test. A loop over many pictures
// therefore reports one missing file and still checks the rest.
void ExpectPng(const std::filesystem::path& path, uint32_t width, uint32_t height) {
    const auto header = BakedFiles::ReadPngHeader(path);
    ASSERT_TRUE(header.has_value()) << path << " is missing or not a PNG";
    EXPECT_EQ(header->width, width) << path;
    EXPECT_EQ(header->height, height) << path;
    EXPECT_EQ(header->colourType, 6) << path << " is not RGBA";
}

TEST(BakedTiles, EverySetHasTwentyDistinctPictures) {
    const auto recipe = ReadRecipe("tiles.json");
    ASSERT_TRUE(recipe.is_object());
    const auto size = recipe["pictureSize"].get<uint32_t>();
    ASSERT_GE(recipe["sets"].size(), 8u);
    std::set<std::string> stems;
    for (const auto& set : recipe["sets"]) {
        const auto stem = set["stem"].get<std::string>();
        // insert() reports false for a stem already seen. Two sets with one stem would share file
        // names, and the same twenty files would be checked twice.
        EXPECT_TRUE(stems.insert(stem).second) << "stem used twice: " << stem;
        EXPECT_FALSE(set["theme"].get<std::string>().empty()) << stem;
        ASSERT_EQ(set["pictures"].size(), 20u) << stem;
        // Holds whole file contents, so two byte-identical pictures leave 19 entries instead of
        // 20. A missing file still adds an entry, the empty string; ExpectPng is what reports it.
        std::set<std::string> contents;
        for (int n = 1; n <= 20; ++n) {
            const auto path = BAKED / "Images/Tiles" / ("img_" + stem + "_" + std::to_string(n) + ".png");
            ExpectPng(path, size, size);
            contents.insert(BakedFiles::ReadBytes(path));
        }
        // Twenty different files: no glyph fell back to one shared placeholder.
        EXPECT_EQ(contents.size(), 20u) << stem;
        // Numbering starts at 1 and ends at 20, so a file numbered 21 would be a picture the
        // recipe does not list.
        EXPECT_FALSE(std::filesystem::exists(BAKED / "Images/Tiles" / ("img_" + stem + "_21.png"))) << stem;
    }
}

TEST(BakedBackgrounds, SixPortraitJpegsThatTheStoreFindsByName) {
    const auto recipe = ReadRecipe("backgrounds.json");
    ASSERT_TRUE(recipe.is_object());
    ASSERT_EQ(recipe["backgrounds"].size(), 6u);
    ResourceStore store(std::make_shared<DirectoryFileSource>(std::vector<std::filesystem::path>{BAKED}));
    for (const auto& background : recipe["backgrounds"]) {
        const auto name = background["name"].get<std::string>();
        const std::string jpeg = BakedFiles::ReadBytes(BAKED / "Images/Backgrounds" / (name + ".jpg"));
        // A missing file reads as empty and stops the test here, before its first bytes are
        // compared.
        ASSERT_GT(jpeg.size(), 2u) << name;
        // A JPEG starts with the start-of-image marker FF D8. The bytes are checked because the
        // file extension alone proves nothing about the encoding.
        EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8") << name << " is not a JPEG";
        // The store is asked for the name without an extension, so a PNG beside the JPEG would
        // leave two candidates for one name.
        EXPECT_FALSE(std::filesystem::exists(BAKED / "Images/Backgrounds" / (name + ".png"))) << name;
        const auto texture = store.LoadTexture("Images/Backgrounds/" + name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->width, 1080) << name;
        EXPECT_EQ(texture->height, 1920) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(BAKED / "Images/Backgrounds/img_bg_007.jpg"));
}

TEST(BakedUi, EveryPieceExistsAtItsRecipeSize) {
    const auto recipe = ReadRecipe("ui.json");
    ASSERT_TRUE(recipe.is_object());
    std::set<std::string> names;
    for (const auto& piece : recipe["pieces"]) {
        const auto name = piece["name"].get<std::string>();
        names.insert(name);
        // The recipe gives size as [width, height]. Each listed piece has its file checked here,
        // so finding a name in the set below also ties it to a checked file.
        ExpectPng(BAKED / "Images/UI" / (name + ".png"), piece["size"][0].get<uint32_t>(), piece["size"][1].get<uint32_t>());
    }
    // The pieces the screens are built from.
    for (const char* required :
         {"ui_panel", "ui_button_green", "ui_button_blue", "ui_button_orange", "ui_tile_bg", "ui_check", "ui_star", "ui_bomb",
          "ui_bomb_fill", "ui_heart", "ui_gift_1", "ui_gift_2", "ui_gift_3", "ui_rays", "ui_switch_on", "ui_switch_off",
          "ui_lock_cover", "ui_progress_bg", "ui_progress_fill", "ui_coin", "ui_icon_pause", "ui_icon_hint", "ui_icon_shuffle",
          "ui_icon_change", "ui_white", "ui_spinner"}) {
        EXPECT_EQ(names.count(required), 1u) << required;
    }
    // The size is written out instead of read from the recipe, so changing it in the recipe alone
    // passes the loop above but fails here.
    ExpectPng(BAKED / "Images/UI/ui_white.png", 4, 4);
}

TEST(BakedUi, SlicedPiecesLoadWithBordersThatLeaveAMiddleToStretch) {
    ResourceStore store(std::make_shared<DirectoryFileSource>(std::vector<std::filesystem::path>{BAKED}));
    for (const char* sliced : {"ui_panel", "ui_panel_well", "ui_button_green", "ui_tile_bg", "ui_progress_bg",
                               "ui_progress_fill"}) {
        const auto sprite = store.LoadSprite(std::string("Images/UI/") + sliced);
        ASSERT_NE(sprite, nullptr) << sliced;
        const SpriteBorder& border = sprite->border;
        // The smallest of the four borders being positive means all four are.
        EXPECT_GT(std::min({border.left, border.bottom, border.right, border.top}), 0.0f) << sliced;
        // Opposite borders must add up to less than the picture, or no middle is left to stretch.
        // With 42 on the left and right, a panel has to be wider than 84.
        EXPECT_LT(border.left + border.right, sprite->rect.width) << sliced;
        EXPECT_LT(border.bottom + border.top, sprite->rect.height) << sliced;
    }
    const auto panel = store.LoadSprite("Images/UI/ui_panel");
    // Only one border is 52, so the comparison fails if the reordering puts it on the wrong side.
    EXPECT_EQ(panel->border, (SpriteBorder{42, 52, 42, 42})) << "the recipe's [left, top, right, bottom] reordered";
    EXPECT_TRUE(store.LoadSprite("Images/UI/ui_star")->border.IsZero());
}

// One sound's file name without extension and its permitted length in seconds, both ends included.
struct SoundCase {
    const char* name;
    double shortest;
    double longest;
};

TEST(BakedSounds, AreAudibleUnclipped16BitPcmOfFittingLength) {
    for (const SoundCase& sound : {SoundCase{"bg", 20.0, 120.0}, SoundCase{"click", 0.02, 0.3}, SoundCase{"clear", 0.1, 1.5},
                                   SoundCase{"gameFinish", 0.5, 5.0}, SoundCase{"miss", 0.05, 0.3}}) {
        // The expectations below do not print the sound's name, so the trace adds it to their
        // failure messages.
        SCOPED_TRACE(sound.name);
        const auto wav = BakedFiles::ReadWav(BAKED / "Sound" / (std::string(sound.name) + ".wav"));
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_GE(wav->sampleRate, 22050);
        EXPECT_GE(wav->Seconds(), sound.shortest);
        EXPECT_LE(wav->Seconds(), sound.longest);
        int loudest = 0;
        // Widening to int comes before abs because the magnitude of -32768 is 32768, which does
        // not fit in 16 bits.
        for (const int16_t sample : wav->samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        EXPECT_GT(loudest, 3000) << "too quiet";
        // Strictly below 32767, so a sample at either end of the 16-bit range, 32767 or -32768,
        // counts as clipped.
        EXPECT_LT(loudest, 32767) << "clipped";
    }
}

// Loudness in LUFS as broadcast meters weigh it (the K-weighting of ITU-R BS.1770: a shelf
// lifting the presence band, then a high-pass), over the whole of a sound shorter than a
// meter's 400 ms block, so without gating.
double Loudness(const BakedFiles::Wav& wav) {
    // A second-order filter that remembers its last two inputs and outputs. The coefficients must
    // already be divided by a0, since Step has no a0 term. The memory starts at zero, so every
    // sound needs fresh filters.
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Step(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The commas run left to right, and the older value must move first: x2 takes the old
            // x1 before x1 takes the new input.
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            return y;
        }
    };
    const double pi = std::acos(-1.0);
    const double rate = wav.sampleRate;
    // The corner frequency as an angle per sample, so the coefficients follow the file's own rate.
    // At 48000 Hz it is about 0.22 radians.
    const double shelfW = 2.0 * pi * 1681.974450955533 / rate;
    // Dividing the decibels by 40 gives the square root of the shelf's gain: about 1.259 here,
    // whose square 1.585 is a lift of 4 dB.
    const double shelfA = std::pow(10.0, 3.999843853973347 / 40.0);
    const double shelfAlpha = std::sin(shelfW) / (2.0 * 0.7071752369554196);
    const double rootA = std::sqrt(shelfA);
    const double shelfA0 = (shelfA + 1) - (shelfA - 1) * std::cos(shelfW) + 2 * rootA * shelfAlpha;
    Biquad shelf{shelfA * ((shelfA + 1) + (shelfA - 1) * std::cos(shelfW) + 2 * rootA * shelfAlpha) / shelfA0,
                 -2 * shelfA * ((shelfA - 1) + (shelfA + 1) * std::cos(shelfW)) / shelfA0,
                 shelfA * ((shelfA + 1) + (shelfA - 1) * std::cos(shelfW) - 2 * rootA * shelfAlpha) / shelfA0,
                 2 * ((shelfA - 1) - (shelfA + 1) * std::cos(shelfW)) / shelfA0,
                 ((shelfA + 1) - (shelfA - 1) * std::cos(shelfW) - 2 * rootA * shelfAlpha) / shelfA0};
    const double passW = 2.0 * pi * 38.13547087602444 / rate;
    const double passAlpha = std::sin(passW) / (2.0 * 0.5003270373238773);
    const double passA0 = 1 + passAlpha;
    // The first three coefficients add up to zero, so a constant offset in the samples adds no
    // lasting loudness.
    Biquad pass{(1 + std::cos(passW)) / 2 / passA0, -(1 + std::cos(passW)) / passA0, (1 + std::cos(passW)) / 2 / passA0,
                -2 * std::cos(passW) / passA0, (1 - passAlpha) / passA0};
    double energy = 0.0;
    for (const int16_t sample : wav.samples) {
        // Dividing by 32768 brings samples into the range -1 to 1. Both filters keep their memory
        // from sample to sample, so samples must go through in playing order.
        const double weighted = pass.Step(shelf.Step(sample / 32768.0));
        energy += weighted * weighted;
    }
    // Turns the mean square into decibels; a mean of 0.01 gives -0.691 - 20 = -20.691. The result
    // is finite only if some weighted sample is not zero.
    return -0.691 + 10.0 * std::log10(energy / static_cast<double>(wav.samples.size()));
}

TEST(BakedSounds, TheMissSoundIsShortPeaksBelowOneDecibelUnderFullScaleAndIsAsLoudAsTheClick) {
    const auto click = BakedFiles::ReadWav(BAKED / "Sound/click.wav");
    const auto miss = BakedFiles::ReadWav(BAKED / "Sound/miss.wav");
    ASSERT_TRUE(click.has_value());
    ASSERT_TRUE(miss.has_value());
    EXPECT_LE(miss->Seconds(), 0.3);
    int loudest = 0;
    for (const int16_t sample : miss->samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    // A limit of -1 dB is a factor of about 0.891, so the highest peak that passes is 29204 of
    // 32768.
    EXPECT_LE(20.0 * std::log10(loudest / 32768.0), -1.0) << "peak in dBFS";
    EXPECT_NEAR(Loudness(*miss), Loudness(*click), 2.0) << "LU apart";
}

TEST(BakedSounds, BackgroundTuneLoopsWithoutAJump) {
    const auto wav = BakedFiles::ReadWav(BAKED / "Sound/bg.wav");
    ASSERT_TRUE(wav.has_value());
    ASSERT_GT(wav->samples.size(), 2u);
    int largestStep = 0;
    for (size_t i = 1; i < wav->samples.size(); ++i) {
        // The samples are promoted to int before the subtraction, so even a step from one end of
        // the range to the other does not overflow.
        largestStep = std::max(largestStep, std::abs(wav->samples[i] - wav->samples[i - 1]));
    }
    // Going from the last sample back to the first must be no rougher than any step inside.
    EXPECT_LE(std::abs(wav->samples.front() - wav->samples.back()), largestStep);
    // Nor may the tune fade out at its end, which would leave a gap at every repeat.
    auto loudness = [&](size_t from, size_t count) {
        // Root mean square over a window, in raw sample units. It is only used to compare two
        // parts of one file, so it needs no weighting.
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(wav->samples[i]) * wav->samples[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    // A tenth of a second in samples, 2205 at 22050 Hz. One sample per moment is assumed, which
    // holds for a mono file.
    const auto tenth = static_cast<size_t>(wav->sampleRate / 10);
    // The last tenth of a second must keep more than a fifth of the whole tune's level: with 5000
    // overall, the ending has to exceed 1000.
    EXPECT_GT(loudness(wav->samples.size() - tenth, tenth), loudness(0, wav->samples.size()) * 0.2);
}

TEST(Notice, CarriesTheEmojiFontLicence) {
    // Read from the source resources, not from the baked folder. A missing file reads as empty and
    // fails all three searches.
    const std::string notice = BakedFiles::ReadBytes(std::filesystem::path(QUORVANE_RESOURCES) / "NOTICE");
    EXPECT_NE(notice.find("Noto Color Emoji"), std::string::npos);
    EXPECT_NE(notice.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(notice.find("Copyright"), std::string::npos);
}

}  // namespace
