// Image geometry for each drawing type, fill clamping, and widget properties through templates.
#include "WidgetScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/WidgetAssets.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds half the absolute cross product of two edges for each index triple, so winding does not
// matter and overlapping triangles count twice. Writing the test as i + 2 < size keeps an empty
// index list from wrapping below zero.
float Area(const UIMesh& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position;
        const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Reads the vertices rather than the indices, so a vertex that no triangle uses would still widen
// the box. An empty mesh gives an inverted box with a width of -2e9.
Rect Bounds(const UIMesh& mesh) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Sets only the texture's dimensions, which is what borders, aspect and native size are worked out
// from. The size is cut to whole pixels.
std::shared_ptr<Sprite> SquareSprite(float size, SpriteBorder border = {}) {
    auto texture = std::make_shared<Texture>();
    texture->width = static_cast<int>(size);
    texture->height = static_cast<int>(size);
    auto sprite = Sprite::FromTexture(texture, "square");
    sprite->border = border;
    return sprite;
}

// Spans x from -50 to 50 and y from -25 to 25, an area of 5000, so each expected area below is the
// fill amount times 5000: 0.3 gives 1500.
constexpr Rect RECT{-50, -25, 100, 50};  // 100 × 50 about a centred pivot

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;
    Rect expectedBounds;
};

TEST(ImageMeshTest, FilledImagesCoverTheirShareFromTheirOrigin) {
    using M = Image::FillMethod;
    // A quarter clockwise from the bottom centre sweeps the lower-left quadrant, 50 × 25 = 1250.
    // The sweep is stretched with the rectangle: an eighth ends exactly at the corner, a triangle
    // of 50 × 25 / 2 = 625, where a true 45-degree ray would meet the bottom edge at x = -25 and
    // cover only 312.5. Counter-clockwise from the bottom and clockwise from the top both fill the
    // right half.
    const FillCase cases[] = {
        {"bar from the left", M::Horizontal, Image::ORIGIN_LEFT, true, 0.3f, 1500, {-50, -25, 30, 50}},
        {"bar from the right", M::Horizontal, Image::ORIGIN_RIGHT, true, 0.3f, 1500, {20, -25, 30, 50}},
        {"column from the top", M::Vertical, Image::ORIGIN_TOP, true, 0.5f, 2500, {-50, 0, 100, 25}},
        {"quarter sweep from the bottom, clockwise",
         M::Radial360,
         Image::ORIGIN_360_BOTTOM,
         true,
         0.25f,
         1250,
         {-50, -25, 50, 25}},
        {"eighth sweep reaches the corner",
         M::Radial360,
         Image::ORIGIN_360_BOTTOM,
         true,
         0.125f,
         625,
         {-50, -25, 50, 25}},
        {"half sweep, counter-clockwise", M::Radial360, Image::ORIGIN_360_BOTTOM, false, 0.5f, 2500, {0, -25, 50, 50}},
        {"half sweep from the top", M::Radial360, Image::ORIGIN_360_TOP, true, 0.5f, 2500, {0, -25, 50, 50}},
        {"full sweep", M::Radial360, Image::ORIGIN_360_LEFT, true, 1.0f, 5000, {-50, -25, 100, 50}},
    };
    for (const FillCase& c : cases) {
        Image image;
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        UIMesh mesh;
        image.BuildMesh(RECT, mesh);
        EXPECT_NEAR(Area(mesh), c.expectedArea, 0.1f) << c.name;
        // Area alone cannot tell the sides apart, since the left and right bars both cover 1500;
        // the box shows which edge the fill grew from.
        const Rect bounds = Bounds(mesh);
        EXPECT_NEAR(bounds.x, c.expectedBounds.x, 1e-3f) << c.name;
        EXPECT_NEAR(bounds.y, c.expectedBounds.y, 1e-3f) << c.name;
        EXPECT_NEAR(bounds.width, c.expectedBounds.width, 1e-3f) << c.name;
        EXPECT_NEAR(bounds.height, c.expectedBounds.height, 1e-3f) << c.name;
    }
    // A zero fill must leave no triangles at all, not a set of triangles with no area.
    Image empty;
    empty.type = Image::Type::Filled;
    empty.SetFillAmount(0.0f);
    UIMesh mesh;
    empty.BuildMesh(RECT, mesh);
    EXPECT_TRUE(mesh.indices.empty());
}

TEST(ImageMeshTest, FillAmountStaysWithinZeroAndOne) {
    Image image;
    // NaN needs its own row: comparisons with it are false, so a clamp made only of them could let
    // it through. Here it has to become 0.
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
    }
    // Template input obeys the same limits as the setter. The image still holds 0 from the NaN
    // row, so a result of 1 shows that the property was both read and capped.
    image.ReadProperties(PropertyBag(nlohmann::ordered_json{{"fillAmount", 3}}));
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST(ImageMeshTest, SlicedKeepsBordersAndShrinksThemWhenTooWide) {
    Image image;
    image.type = Image::Type::Sliced;
    // Borders of 10 on a 30-pixel sprite cut it into thirds, giving a grid of three by three
    // pieces.
    image.sprite = SquareSprite(30, {10, 10, 10, 10});
    UIMesh mesh;
    image.BuildMesh(RECT, mesh);
    // Nine pieces of two triangles make 54 indices. This is an assertion because the lines below
    // index into the vertices.
    ASSERT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_EQ(mesh.vertices[0].position.x, -50);  // lower-left corner piece, 10 × 10
    EXPECT_EQ(mesh.vertices[2].position.x, -40);
    EXPECT_EQ(mesh.vertices[2].position.y, -15);
    // The border keeps its size in units but takes its share of the picture: 10 of 30 pixels is a
    // uv of 1/3, although it covers only a tenth of the rectangle's width.
    EXPECT_NEAR(mesh.vertices[2].uv.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Area(mesh), 5000, 0.1f);

    image.fillCenter = false;
    // The same mesh is passed in again, so 48 indices after 54 also shows that BuildMesh replaces
    // the earlier contents instead of adding to them.
    image.BuildMesh(RECT, mesh);
    EXPECT_EQ(mesh.indices.size(), 8u * 6u);
    // The centre left out measures 100 - 20 by 50 - 20, so 5000 - 2400 = 2600 remains.
    EXPECT_NEAR(Area(mesh), 5000 - 80 * 30, 0.1f);

    // A 15 × 15 rectangle cannot hold two 10-unit borders: each shrinks to 7.5.
    image.fillCenter = true;
    // The scale is 15 / (10 + 10) = 0.75. Nothing is left for the centre, and the four corners
    // alone fill 15 × 15 = 225.
    image.BuildMesh({0, 0, 15, 15}, mesh);
    EXPECT_EQ(mesh.vertices[2].position.x, 7.5f);
    EXPECT_NEAR(Area(mesh), 225, 0.01f);

    // Borders the picture itself cannot hold draw it whole rather than inside out.
    image.sprite = SquareSprite(30, {20, 0, 20, 0});
    // Two 20-pixel borders need 40 of the picture's 30 pixels, so a middle piece would run from 20
    // back to 10. One quad of 6 indices is drawn instead.
    image.BuildMesh(RECT, mesh);
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_NEAR(Area(mesh), 5000, 0.1f);
}

TEST(ImageMeshTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    Image image;
    // At 200 × 100 the sprite is twice as wide as it is high, so width is the limit in the square
    // rectangles below.
    image.sprite = Sprite::FromTexture(std::make_shared<Texture>(Texture{"wide", 200, 100, {}, 0, {}}));
    image.preserveAspect = true;
    UIMesh mesh;
    // The drawn height is 100 / 2 = 50, which leaves 50 spare. The pivot is the origin of the
    // rectangle's coordinates, here halfway up, so half the spare height goes below: -50 + 25 =
    // -25.
    image.BuildMesh({-50, -50, 100, 100}, mesh);
    const Rect bounds = Bounds(mesh);
    EXPECT_EQ(bounds.y, -25);
    EXPECT_EQ(bounds.height, 50);
    EXPECT_EQ(bounds.width, 100);
    // With the pivot at the bottom none of the spare height goes below, so the picture starts at y
    // = 0.
    image.BuildMesh({0, 0, 100, 100}, mesh);  // pivot at the lower-left corner
    EXPECT_EQ(Bounds(mesh).y, 0);
}

TEST(ImageMeshTest, CoverAspectDrawsTheMiddleOfTheSpriteOverTheWholeRectangle) {
    Image image;
    image.sprite = Sprite::FromTexture(std::make_shared<Texture>(Texture{"tall", 100, 200, {}, 0, {}}));
    image.coverAspect = true;
    struct Case {
        Rect rect;
        Rect uv;  // the part of the sprite drawn
    };
    // The crop follows from the two shapes. A square over this 1:2 sprite shows 100 of its 200
    // rows, v from 0.25 to 0.75; a 1:4 rectangle shows 50 of its 100 columns, u from 0.25 to 0.75.
    const Case cases[] = {
        {{0, 0, 100, 200}, {0, 0, 1, 1}},          // the sprite's own shape: all of it
        {{0, 0, 100, 100}, {0, 0.25f, 1, 0.5f}},   // wider: its middle rows
        {{0, 0, 100, 400}, {0.25f, 0, 0.5f, 1}},   // taller: its middle columns
    };
    UIMesh mesh;
    for (const Case& c : cases) {
        image.BuildMesh(c.rect, mesh);
        const Rect bounds = Bounds(mesh);
        // The cropping happens in the uv coordinates alone; the geometry must still fill the
        // rectangle.
        EXPECT_EQ(bounds.width, c.rect.width);
        EXPECT_EQ(bounds.height, c.rect.height);
        float minU = 1, minV = 1, maxU = 0, maxV = 0;
        for (const UIVertex& v : mesh.vertices) {
            minU = std::min(minU, v.uv.x);
            minV = std::min(minV, v.uv.y);
            maxU = std::max(maxU, v.uv.x);
            maxV = std::max(maxV, v.uv.y);
        }
        EXPECT_NEAR(minU, c.uv.x, 1e-6f);
        EXPECT_NEAR(minV, c.uv.y, 1e-6f);
        EXPECT_NEAR(maxU - minU, c.uv.width, 1e-6f);
        EXPECT_NEAR(maxV - minV, c.uv.height, 1e-6f);
    }
}

// The component's registered name and the JSON its template would hold. Numbers inside arrays must
// be exact as floats, such as 0.5, because the tolerance in the test covers only single numbers.
struct RoundTripCase {
    const char* type;
    const char* properties;
};

TEST(WidgetPropertiesTest, TemplatePropertiesReadEveryFieldAndWriteTheSameBack) {
    // Components are created by name below, and these plain tests have no fixture to register them
    // first.
    RegisterWidgetComponents();
    const RoundTripCase cases[] = {
        {"Image", R"({"color": [1, 0, 0, 0.5], "raycastTarget": false, "sprite": "Images/frame", "imageType": "Filled",
                     "fillMethod": "Vertical", "fillOrigin": 1, "fillClockwise": false, "fillCenter": false,
                     "preserveAspect": true, "coverAspect": true, "fillAmount": 0.25})"},
        {"Text", R"({"color": "#00FF00", "text": "HOW TO PLAY", "font": "Fonts/main", "fontSize": 48,
                    "fontStyle": "Bold", "alignment": "MiddleCenter", "lineSpacing": 1.5})"},
        {"RawImage", R"({"texture": "Textures/video", "uvRect": [0, 0.5, 1, 0.5]})"},
        {"Button", R"({"interactable": false, "onClick": [{"component": "Item", "method": "OnClickItem"}]})"},
        {"Canvas", R"({"renderMode": "ScreenSpaceCamera", "sortingOrder": 30, "overrideSorting": true})"},
        {"CanvasScaler", R"({"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                            "screenMatchMode": "Expand", "matchWidthOrHeight": 1})"},
        {"CanvasGroup",
         R"({"alpha": 0.5, "blocksRaycasts": false, "interactable": false, "ignoreParentGroups": true})"},
        {"Camera", R"({"depth": 100, "orthographic": true, "orthographicSize": 960})"},
        {"SortingGroup", R"({"sortingOrder": 7})"},
        {"VerticalLayoutGroup", R"({"padding": [1, 2, 3, 4], "childAlignment": "LowerRight", "spacing": 12,
                                   "childControlWidth": true, "childForceExpandHeight": false})"},
        {"GridLayoutGroup", R"({"cellSize": [150, 200], "spacing": [5, 6], "startCorner": "LowerLeft",
                               "startAxis": "Vertical", "constraint": "FixedColumnCount", "constraintCount": 3})"},
        {"ContentSizeFitter", R"({"verticalFit": "PreferredSize"})"},
        {"LayoutElement", R"({"ignoreLayout": true, "preferredHeight": 90})"},
        {"ScrollRect",
         R"({"vertical": true, "scrollSensitivity": 60, "content": "Viewport/Content", "viewport": "Viewport"})"},
    };
    for (const RoundTripCase& c : cases) {
        auto component = ComponentRegistry::Instance().Create(c.type);
        ASSERT_TRUE(component) << c.type;
        const PropertyBag given(nlohmann::ordered_json::parse(c.properties));
        component->ReadProperties(given);
        // The bag keeps track of the names that were asked for, so a property the component does
        // not know, or a misspelt one in the table, shows up here.
        EXPECT_TRUE(given.UnreadNames().empty()) << c.type << " left a property unread";
        PropertyBag written;
        component->WriteProperties(written);
        // Walks the given names only, since a component may also write properties that the case
        // leaves out.
        for (const auto& [key, value] : given.Values().items()) {
            const auto& back = written.Values()[key];
            if (value.is_string() && value.get<std::string>()[0] == '#') continue;  // colours come back as numbers
            EXPECT_TRUE(back == value ||
                        (value.is_number() && std::fabs(back.get<double>() - value.get<double>()) < 1e-6))
                << c.type << "." << key << " wrote " << back.dump() << " for " << value.dump();
        }
        // A second component built from the written values must write the same again. This covers
        // what the loop above passes over: colours given as text and properties the case did not
        // name.
        auto again = ComponentRegistry::Instance().Create(c.type);
        again->ReadProperties(PropertyBag(written.Values()));
        PropertyBag rewritten;
        again->WriteProperties(rewritten);
        EXPECT_EQ(rewritten.Values(), written.Values()) << c.type;
    }
}

TEST(WidgetPropertiesTest, SpriteNamesResolveThroughTheInstalledLoader) {
    auto sprite = SquareSprite(64);
    WidgetAssets::SetSpriteLoader([&](const std::string& name) { return name == "Images/known" ? sprite : nullptr; });
    Image image;
    image.ReadProperties(PropertyBag(nlohmann::ordered_json{{"sprite", "Images/known"}}));
    // Compares pointers: the image holds the loader's own sprite, not a copy of it.
    EXPECT_EQ(image.sprite, sprite);
    image.ReadProperties(PropertyBag(nlohmann::ordered_json{{"sprite", "Images/unknown"}}));
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name, "Images/unknown") << "kept by name, drawn without a texture";
    EXPECT_FALSE(image.sprite->texture);
    // The loader is shared by the whole process and refers to the local sprite, so left installed
    // it could be called after that variable is gone.
    WidgetAssets::SetSpriteLoader(nullptr);
}

// GoogleTest wants one fixture class per suite, so the test that needs a scene cannot join the
// plain ImageMeshTest suite.
class ImageCopyTest : public WidgetScene {};

TEST_F(ImageCopyTest, InstantiateCopiesImageStateAndSharesTheSprite) {
    Image* image = AddImage(canvasNode, "icon", {10, 20}, {30, 40});
    image->sprite = SquareSprite(16);
    image->color = {0.2f, 0.4f, 0.6f, 0.8f};
    image->type = Image::Type::Filled;
    image->SetFillAmount(0.3f);
    // Needs the sprite to be set already. It replaces the 30 × 40 size with the sprite's 16 × 16,
    // the size the copy is checked for below.
    image->SetNativeSize();
    const Image* copy = Instantiate(image->node())->GetComponent<Image>();
    ASSERT_NE(copy, nullptr);
    // Equal pointers mean that the copy shares the sprite, while colour, fill amount and size are
    // compared by value.
    EXPECT_EQ(copy->sprite, image->sprite);
    EXPECT_EQ(copy->color, image->color);
    EXPECT_EQ(copy->fillAmount(), 0.3f);
    EXPECT_EQ(copy->node()->transform()->sizeDelta(), (Vector2{16, 16}));
}

}  // namespace
