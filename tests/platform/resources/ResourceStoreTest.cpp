// The packaged-resource store: each kind's files, misses, bad files and read counting.
#include "platform/engine/CapturingLogSink.h"
#include "platform/resources/MemoryFileSource.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TextureDecoder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Drives a ResourceStore over an in-memory file source, so a test decides exactly which files
// exist. The fixture and the store share the source, and files added after the store was built are
// found by the next load. Tests ask for a path without an extension, and the store tries the file
// names that belong to the requested kind. A load then ends in one of three ways: a resource, a
// silent null for a missing file, or a null with a logged error naming a file that exists but
// can't be used. The log sink is how the last two are told apart.
class ResourceStoreTest : public ::testing::Test {
protected:
    ResourceStoreTest() : files(std::make_shared<MemoryFileSource>()), store(files) {}

    // Must stay declared before `store`: members are initialised in declaration order, and the
    // store is built from this pointer.
    std::shared_ptr<MemoryFileSource> files;
    ResourceStore store;
    CapturingLogSink log;
};

TEST_F(ResourceStoreTest, TextPrefersJsonOverTxtAndIsNamedAfterTheLastPathPart) {
    files->Add("Config/Index/ConfigIndex.json", "{\"a\": 1}");
    files->Add("Config/Index/ConfigIndex.txt", "plain");
    // Has no .json beside it, so this path shows the fallback to .txt.
    files->Add("JsonData/Text/sensitive.txt", "word");

    auto index = store.LoadText("Config/Index/ConfigIndex");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->name, "ConfigIndex");
    EXPECT_EQ(index->text, "{\"a\": 1}");
    auto words = store.LoadText("JsonData/Text/sensitive");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->text, "word");
}

TEST_F(ResourceStoreTest, EveryKindGivesNullForAMissingResourceWithoutAMessage) {
    // A neighbour in the same folder, so the misses below happen in a source that does hold files.
    files->Add("Prefabs/Other.prefab.json", "{}");
    for (ResourceKind kind : {ResourceKind::Text, ResourceKind::Sprite, ResourceKind::Template, ResourceKind::AudioClip,
                              ResourceKind::Material, ResourceKind::Texture, ResourceKind::Font}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Load returns a variant, and a miss is its empty alternative, not a null pointer of the
        // requested kind.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(store.Load("Prefabs/Missing", kind)));
        EXPECT_TRUE(std::holds_alternative<std::monostate>(store.Load("", kind)));
    }
    // Checked once after the loop, so it covers all fourteen loads: seven kinds, each with a
    // missing and an empty path.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourceStoreTest, KindsDoNotPickUpEachOthersFiles) {
    files->Add("Prefabs/MainUI.prefab.json", "{\"name\": \"MainUI\"}");
    files->Add("Materials/Grey.mat.json", "{}");
    // Text looks for MainUI.json and MainUI.txt. The stored name ends in .prefab.json, so neither
    // matches even though it too is a JSON file.
    EXPECT_FALSE(store.LoadText("Prefabs/MainUI")) << "a template is not a text document";
    EXPECT_FALSE(store.LoadText("Materials/Grey"));
    EXPECT_TRUE(store.LoadTemplate("Prefabs/MainUI"));
    EXPECT_TRUE(store.LoadMaterial("Materials/Grey"));
}

TEST_F(ResourceStoreTest, ReadCountCountsEveryLookUpOfTheSource) {
    files->Add("Config/Index/ConfigIndex.json", "{}");
    store.LoadText("Config/Index/ConfigIndex");
    // One read is enough here because .json is tried first and found; .txt is never looked up.
    EXPECT_EQ(store.ReadCount(), 1);
    store.LoadText("Config/Index/ConfigIndex");
    EXPECT_EQ(store.ReadCount(), 2) << "the store itself does not cache";
    store.LoadText("Config/Missing");
    EXPECT_EQ(store.ReadCount(), 4) << "a miss tries .json and .txt";
}

TEST_F(ResourceStoreTest, SpriteCoversItsTextureWithRowsBottomUpAndReadsItsBorder) {
    files->Add("Images/img_fruit_1.png", testfiles::TwoPixelPng());
    files->Add("UI/panel.png", testfiles::TwoPixelPng());
    // Entries 0 and 2 share the width, 1 and 3 the height. Here 0 + 1 = 1 fills the width of 1 and
    // 1 + 1 = 2 fills the height of 2, the largest border that still fits.
    files->Add("UI/panel.sprite.json", "{\"border\": [0, 1, 1, 1]}");

    auto sprite = store.LoadSprite("Images/img_fruit_1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "img_fruit_1");
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 1, 2}));
    EXPECT_TRUE(sprite->border.IsZero());
    ASSERT_TRUE(sprite->texture && sprite->texture->HasPixels());
    const auto& pixels = sprite->texture->pixels;
    // Four bytes per pixel and one pixel per row, so bytes 0 to 3 are the bottom row (blue, alpha
    // 128) and bytes 4 to 7 the top row (opaque red).
    EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.begin() + 4), (std::vector<int>{0, 0, 255, 128}))
        << "the first row is the picture's bottom row";
    EXPECT_EQ(std::vector<int>(pixels.begin() + 4, pixels.end()), (std::vector<int>{255, 0, 0, 255}));
    // Let go once a backend holds them, the pixels come back from the file as they were.
    const std::vector<std::uint8_t> first = pixels;
    // `pixels` is a reference into the texture and changes with this call, which is why the
    // comparison below uses the copy in `first`.
    sprite->texture->ReleasePixels();
    EXPECT_FALSE(sprite->texture->HasPixels());
    ASSERT_TRUE(sprite->texture->LoadPixels());
    EXPECT_EQ(sprite->texture->pixels, first);

    auto panel = store.LoadSprite("UI/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border, (SpriteBorder{0, 1, 1, 1})) << "edges as wide and tall as the 1 x 2 picture fit";
}

TEST_F(ResourceStoreTest, BadPicturesAndSettingsAreReportedNamingTheFile) {
    files->Add("Images/broken.png", "not a picture");
    files->Add("UI/odd.png", testfiles::TwoPixelPng());
    // Two faults of different weight: a border with two numbers instead of four is an error, an
    // unknown field only a warning. Both are reported from one read of the file.
    files->Add("UI/odd.sprite.json", "{\"border\": [1, 2], \"slices\": 3}");

    EXPECT_FALSE(store.LoadSprite("Images/broken"));
    EXPECT_FALSE(store.LoadTexture("Images/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Images/broken.png"));

    auto odd = store.LoadSprite("UI/odd");
    ASSERT_TRUE(odd) << "a bad settings file keeps the picture";
    EXPECT_TRUE(odd->border.IsZero());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI/odd.sprite.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field 'slices'"));

    files->Add("UI/tight.png", testfiles::TwoPixelPng());
    // Each border breaks the fit in its own way on a 1 x 2 picture: 1 + 1 = 2 is wider than 1, 2 +
    // 1 = 3 is taller than 2, and the last has a negative edge.
    for (const char* border : {"[1, 0, 1, 0]", "[0, 2, 0, 1]", "[-1, 0, 0, 0]"}) {
        files->Add("UI/tight.sprite.json", std::string("{\"border\": ") + border + "}");
        // Without clearing, warnings from earlier rounds would add to the count of exactly one
        // expected below.
        log.Clear();
        auto tight = store.LoadSprite("UI/tight");
        ASSERT_TRUE(tight) << border;
        EXPECT_TRUE(tight->border.IsZero()) << border << ": drawn unsliced";
        EXPECT_EQ(log.Count(LogLevel::Warning, "UI/tight.sprite.json': the border"), 1) << border;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not fit the 1 x 2 picture; it is drawn unsliced")) << border;
    }
}

TEST_F(ResourceStoreTest, TextureDecoderReadsBytesFromAnywhere) {
    auto texture = TextureDecoder::Decode(testfiles::TwoPixelPng(), "photo");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 1);
    EXPECT_EQ(texture->height, 2);
    EXPECT_FALSE(TextureDecoder::Decode("", "empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty"));
}

// A picture's size is read from its header and a side beyond the limit refused before the
// decoder allocates its pixels (16000 x 16000 would take a gigabyte).
TEST_F(ResourceStoreTest, APictureLargerThanTheLimitIsRefusedFromItsHeader) {
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, after the 8-byte
    // signature and the header chunk's length and type. The string is taken by value, so the
    // caller's picture stays as it was. The chunk's checksum is not recomputed, so reading the
    // size must not depend on it.
    const auto withSides = [](std::string png, std::uint32_t width, std::uint32_t height) {
        for (int k = 0; k < 4; ++k) {
            // Most significant byte first: 16000 is 0x3E80, so k = 0 to 3 write 00, 00, 3E, 80.
            png[static_cast<std::size_t>(16 + k)] = static_cast<char>(width >> (24 - 8 * k));
            png[static_cast<std::size_t>(20 + k)] = static_cast<char>(height >> (24 - 8 * k));
        }
        return png;
    };
    // Both sides too long, then a width just one over the limit, then a height above the largest
    // 32-bit signed value, which would turn negative in an int and pass a plain "greater than"
    // test. The first entry names std::pair so that the bare braces after it can take its type.
    for (const auto& [width, height] : {std::pair{16000u, 16000u}, {TextureDecoder::MAX_SIDE + 1u, 1u}, {1u, 4000000000u}}) {
        const std::string png = withSides(testfiles::TwoPixelPng(), width, height);
        // The size is still readable, so the null from Decode below is not caused by an unreadable
        // header.
        ASSERT_TRUE(TextureDecoder::DeclaredSize(png));
        EXPECT_FALSE(TextureDecoder::Decode(png, "huge"));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture 'huge' declares 16000 x 16000 pixels, more than 4096 on a side"));
    const auto fits = TextureDecoder::DeclaredSize(withSides(testfiles::TwoPixelPng(), 4096, 4096));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->width, 4096);

    // A JPEG's frame header comes after its other segments.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x3E\x80\x07\xD0\x03", 18);
    // The reader has to step over the FF E0 segment, whose length of 4 includes its own two bytes,
    // to reach FF C0. There the height (3E 80 = 16000) comes before the width (07 D0 = 2000). The
    // string's length is given explicitly because it contains zero bytes.
    const auto declared = TextureDecoder::DeclaredSize(jpeg);
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->width, 2000);
    EXPECT_EQ(declared->height, 16000);
    // The width of 2000 is within the limit, so the height alone causes the refusal.
    EXPECT_FALSE(TextureDecoder::Decode(jpeg, "tall"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture 'tall' declares 2000 x 16000 pixels"));
    EXPECT_FALSE(TextureDecoder::DeclaredSize("GIF89a"));
}

TEST_F(ResourceStoreTest, AudioClipsKnowTheirLengthFromTheHeader) {
    struct Case {
        const char* path;
        std::string bytes;
        const char* extension;
        float length;
        int frequency;
        int channels;
        AudioFormat format;
    };
    // Lengths are in seconds. "clear" has 8000 x 2 channels x 2 bytes = 32000 bytes a second, so
    // 16000 bytes last 0.5. "cut" declares 8000 bytes but holds 2000, and at 8000 bytes a second
    // the real data gives 0.25, not 1. "bg" ends at sample 88200, and 88200 / 44100 = 2.
    const Case cases[] = {
        {"Sound/clear", testfiles::Wav(8000, 2, 16, 16000, 16000), ".wav", 0.5f, 8000, 2, AudioFormat::Wav},
        {"Sound/cut", testfiles::Wav(8000, 1, 8, 8000, 2000), ".wav", 0.25f, 8000, 1, AudioFormat::Wav},
        {"Sound/bg", testfiles::OggVorbis(44100, 2, 88200), ".ogg", 2.0f, 44100, 2, AudioFormat::Ogg},
    };
    for (const auto& c : cases) files->Add(std::string(c.path) + c.extension, c.bytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = store.LoadAudioClip(c.path);
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(clip->length, c.length);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->format, c.format);
        // The clip carries the file's bytes unchanged, still encoded.
        EXPECT_EQ(clip->bytes, c.bytes);
    }
}

TEST_F(ResourceStoreTest, AudioWithoutAReadableHeaderIsNullAndReported) {
    // Starts with the right markers but has no format or data chunk, so the markers alone must not
    // be accepted.
    files->Add("Sound/noise.wav", "RIFF....WAVEjunk");
    files->Add("Sound/hum.ogg", "OggS but not really");
    EXPECT_FALSE(store.LoadAudioClip("Sound/noise"));
    EXPECT_FALSE(store.LoadAudioClip("Sound/hum"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound/noise.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound/hum.ogg"));
}

TEST_F(ResourceStoreTest, MaterialsReadShaderColourAndFloats) {
    files->Add("Materials/Grey.mat.json",
               R"({"shader": "UI/Grey", "color": "#FF000080", "floats": {"_GreyAmount": 1}, "texture": "x"})");
    files->Add("Materials/Bad.mat.json", R"({"floats": {"_GreyAmount": "high"}})");
    files->Add("Materials/Broken.mat.json", "[1, 2");

    auto grey = store.LoadMaterial("Materials/Grey");
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->name, "Grey");
    EXPECT_EQ(grey->shader, "UI/Grey");
    // The colour's last two hex digits are alpha: 0x80 is 128 of 255.
    EXPECT_FLOAT_EQ(grey->color.a, 128.0f / 255.0f);
    EXPECT_TRUE(grey->HasProperty("_GreyAmount"));
    EXPECT_FLOAT_EQ(grey->GetFloat("_GreyAmount"), 1.0f);
    // An absent float reads as 0, so only HasProperty can tell it from one that was set to 0.
    EXPECT_FLOAT_EQ(grey->GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field 'texture'"));

    // A value of the wrong type rejects the whole material, whereas a sprite with bad settings
    // keeps its picture.
    EXPECT_FALSE(store.LoadMaterial("Materials/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/Bad.mat.json"));
    EXPECT_FALSE(store.LoadMaterial("Materials/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/Broken.mat.json"));
}

TEST_F(ResourceStoreTest, AFontNeedsAFileOnDisk) {
    files->Add("Fonts/Body.ttf", "font bytes");
    // The file is found, but a memory source has only its bytes and no place on disk. That is
    // reported as an error, unlike a missing font, which is silent.
    EXPECT_FALSE(store.LoadFont("Fonts/Body"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Fonts/Body.ttf"));
}

}  // namespace
