// Every text the string table gives a label fits that label, in every language the game
// ships and at the three screen shapes it is laid out for. Each view template is built as
// the game builds it (a form's under the game's canvas, a scene's or a service's as the
// root canvas it is), laid out by its rect transforms and layout groups, and each label's
// text is laid out, without drawing, in the style the renderer would draw it in at that
// screen. A text wider than its rectangle, or with more lines than its rectangle holds, is
// reported with where it is, and the test fails.
#include "app/AppSettings.h"
#include "board/GameUI.h"
#include "config/GalleryData.h"
#include "config/ObjectExtentions.h"
#include "config/Strings.h"
#include "config/iResourceManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlTextRasterizer.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/StandInFullScreenAd.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "screens/GalleryUI.h"
#include "screens/GameManager.h"
#include "services/AD_Wrapper.h"
#include "services/SDKAndroid.h"
#include "support/FileBytes.h"
#include "support/GameFixture.h"
#include "ui/SceneManagerHelper.h"
#include "util/LocalizedText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_ROOT = QUORVANE_SOURCE;

struct Shape {
    int width;
    int height;
};
// The reference screen, a short one and a tall one.
constexpr std::array<Shape, 3> SHAPES{{{1080, 1920}, {1080, 1620}, {1080, 2400}}};

// What stands in a text's placeholders: every one of them is a number, and three of the
// widest digit are more than most of them ever show.
constexpr const char* NUMBER_STAND_IN = "888";
// A laid-out size may pass its rectangle by this much, the rounding of a fractional size.
constexpr float ROUNDING = 1.0f;

// Labels the code fills with an id it chooses while the game runs, which no literal in the
// form's source names: the view (its index name), the label's path in it, the ids it may show.
struct ChosenIds {
    std::string view;
    std::string path;
    std::vector<std::string> ids;
};

std::vector<ChosenIds> IdsChosenAtRunTime() {
    const std::vector<std::string> lossReasons{GameUI::TIME_UP_TEXT, GameUI::BOMB_WENT_OFF_TEXT};
    std::vector<ChosenIds> chosen{
        {"LoseUI", "TimeOutText", lossReasons},
        {"RebornUI", "HintText", lossReasons},
        {"GuideUI", "GuideTipLabel", {GameUI::BOMB_GUIDE_TIP}},
        {"GameUI", "UndoBtn/Text", {GameUI::UNDO_FREE_TEXT}},
        {"HintUI",
         "Content",
         {GameUI::RESHUFFLE_NOTICE, AD_Wrapper::OFFLINE_NOTICE, AD_Wrapper::NO_VIDEO_NOTICE, SDKAndroid::COPIED_NOTICE,
          GameManager::KEPT_ASIDE_NOTICE, GameManager::CANNOT_SAVE_NOTICE, GalleryUI::MIN_SELECTED_HINT}},
        {"WaitingPanel", "TextContent", {SceneManagerHelper::LOADING_TEXT}},
        {"ConfirmDialogUI", "TextTitle", {"stats.reset_title"}},
        {"ConfirmDialogUI", "TextContent", {"stats.reset_question"}},
        // A row of the language list shows its language's own name: every table's in turn.
        {"LanguageUI", "Item/Text", {"language.name"}},
    };
    // The pictures' titles, on the gallery's cards and on the theme chooser's buttons.
    std::vector<std::string> titles;
    const auto galleries = nlohmann::json::parse(FileBytes(SOURCE_ROOT / "resources/Config/Gallery.json"))["gallery"];
    for (const auto& gallery : galleries) titles.push_back(GalleryData::NameId(gallery["id"].get<int>()));
    chosen.push_back({"GalleryItem", "Title", titles});
    for (int theme = 1; theme <= 8; ++theme) chosen.push_back({"Hall", fmt::format("Theme{}/Name", theme), titles});
    // The stand-in ad network's own words on its full-screen overlay.
    std::vector<std::string> kinds;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
        kinds.push_back(StandInFullScreenAd::KindTextId(format));
    }
    chosen.push_back({"AdOverlay", "Panel/Kind", kinds});
    chosen.push_back({"AdOverlay", "Panel/Countdown",
                      {AdOverlay::REWARD_IN_TEXT, AdOverlay::REWARD_EARNED_TEXT, AdOverlay::SECONDS_LEFT_TEXT}});
    const auto services = nlohmann::json::parse(FileBytes(SOURCE_ROOT / "resources/Settings/Services.json"));
    chosen.push_back({"AdOverlay", "Panel/Card/Tip", services["standIns"]["ads"]["tips"].get<std::vector<std::string>>()});
    return chosen;
}

// The source of the form that opens the view `view`: its own file pair, or its name with
// "UI", or a form laid out by concern in several files named after it ("GameUITime.cpp").
std::vector<fs::path> FormSourcesOf(const std::string& view) {
    std::vector<fs::path> sources;
    for (const char* folder : {"screens", "board"}) {
        for (const auto& entry : fs::directory_iterator(SOURCE_ROOT / "src" / folder)) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() != ".cpp" || !stem.starts_with(view)) continue;
            if (stem.size() == view.size() || std::isupper(static_cast<unsigned char>(stem[view.size()]))) {
                sources.push_back(entry.path());
            }
        }
    }
    return sources;
}

// The (path, id) pairs a form's code binds with SetTextId("path", "id"...), on itself or on
// a node it names first.
std::vector<std::pair<std::string, std::string>> CodeBindingsOf(const std::string& view) {
    static const std::regex BINDING(R"re(SetTextId\((?:[^,"()]+,\s*)?"([^"]+)",\s*"([^"]+)")re");
    std::vector<std::pair<std::string, std::string>> bindings;
    for (const fs::path& source : FormSourcesOf(view)) {
        const std::string code = FileBytes(source);
        for (std::sregex_iterator it(code.begin(), code.end(), BINDING), end; it != end; ++it) {
            bindings.emplace_back((*it)[1], (*it)[2]);
        }
    }
    return bindings;
}

// The text of `id` in the current language, its placeholders filled by stand-ins.
std::string ShownText(const std::string& id) {
    static const std::regex PLACEHOLDER(R"(\{([0-9]+)\})");
    const std::string english = Strings::TextIn(Strings::ENGLISH, id);
    size_t count = 0;
    for (std::sregex_iterator it(english.begin(), english.end(), PLACEHOLDER), end; it != end; ++it) {
        count = std::max(count, static_cast<size_t>(std::stoi((*it)[1])) + 1);
    }
    return Strings::Format(id, std::vector<std::string>(count, NUMBER_STAND_IN));
}

// "HintUI/Content": the names from `top` down to `node`.
std::string PathFrom(const Node* top, const Node* node) {
    std::string path = node->name;
    while (node != top && node->parent()) {
        node = node->parent();
        path = node->name + "/" + path;
    }
    return path;
}

template <class Visit>
void ForEachNode(Node& node, const Visit& visit) {
    visit(node);
    for (Node* child : node.Children()) ForEachNode(*child, visit);
}

class TextFitTest : public GameFixture {
protected:
    // One label of a laid-out view and the ids it may show.
    struct Label {
        std::string where;  // "Prefabs/PopUps/HintUI HintUI/Content"
        const Text* text = nullptr;
        float width = 0.0f;  // its rectangle, canvas units
        float height = 0.0f;
        float pixelScale = 1.0f;  // output pixels a canvas unit, on a screen drawn at its own size
        std::set<std::string> ids;
    };

    // A view built asleep, outside every scene, on the canvas it is drawn on.
    struct BuiltView {
        std::unique_ptr<Node> top;  // the root canvas
        Node* view = nullptr;
    };

    // Builds the view at `templatePath` as the game places it on a screen of the current
    // size, and lays it out.
    static BuiltView BuildLaidOut(const std::string& templatePath) {
        const auto view = iResourceManager::LoadPrefab(templatePath);
        EXPECT_TRUE(view) << templatePath;
        std::unique_ptr<Node> built = view ? view->BuildDetached() : nullptr;
        if (!built) return {};
        BuiltView result{nullptr, built.get()};
        if (built->GetComponent<Canvas>()) {
            // A scene or a service: a root canvas of its own.
            result.top = std::move(built);
        } else {
            // A form, its parts and items: on the game's canvas, every layer of which covers it whole.
            result.top = iResourceManager::LoadPrefab("Prefabs/UIBase/UICanvas")->BuildDetached();
            result.top->Find("Normal")->AddChild(std::move(built));
        }
        result.top->GetComponent<Canvas>()->FitToScreen();
        // The layout rebuild stops at a hidden node; the game lays its part out when it shows.
        LayoutRebuilder::ForceRebuildLayoutImmediate(result.top.get());
        ForEachNode(*result.top, [](Node& node) {
            if (node.activeSelf()) return;
            for (Node* child : node.Children()) LayoutRebuilder::ForceRebuildLayoutImmediate(child);
        });
        return result;
    }

    // The labels of the view `view` that show texts of the table, with the ids of each.
    static std::vector<Label> LabelsOf(const std::string& view, const std::string& templatePath, Node* copy) {
        std::map<const Text*, std::set<std::string>> ids;
        ForEachNode(*copy, [&ids](Node& node) {
            const auto* binding = node.GetComponent<LocalizedText>();
            const auto* text = node.GetComponent<Text>();
            if (binding && text && !binding->id().empty()) ids[text].insert(binding->id());
        });
        const auto bindAt = [&](const std::string& path, const std::string& id, const char* how) {
            EXPECT_TRUE(Strings::Has(id)) << view << " " << how << " \"" << id << "\", which en.json lacks";
            if (const Text* text = ObjectExtentions::FindAChild<Text>(copy, path)) {
                ids[text].insert(id);
            } else {
                ADD_FAILURE() << view << " " << how << " \"" << id << "\" to \"" << path << "\", a label "
                              << templatePath << " lacks";
            }
        };
        for (const auto& [path, id] : CodeBindingsOf(view)) bindAt(path, id, "binds");
        static const std::vector<ChosenIds> CHOSEN = IdsChosenAtRunTime();
        for (const ChosenIds& chosen : CHOSEN) {
            if (chosen.view != view) continue;
            for (const std::string& id : chosen.ids) bindAt(chosen.path, id, "may show");
        }
        std::vector<Label> labels;
        for (const auto& [text, textIds] : ids) {
            const Rect rect = text->node()->transform()->rect();
            const Canvas* canvas = Canvas::NearestTo(text->node());
            labels.push_back({templatePath + " " + PathFrom(copy, text->node()), text, rect.width, rect.height,
                              canvas ? canvas->scaleFactor() : 1.0f, textIds});
        }
        return labels;
    }

    // How `text` lays out in `style`, measured once for each text and style.
    TextLayout Measured(const std::string& text, const TextStyle& style) {
        const auto key = std::make_tuple(text, style.font, style.pixelSize, static_cast<int>(style.fontStyle),
                                         style.lineSpacing, style.wrapWidth, style.fallbackHint);
        auto found = measured_.find(key);
        if (found == measured_.end()) found = measured_.emplace(key, rasterizer_->Measure(text, style)).first;
        return found->second;
    }

    void SetUp() override {
        GameFixture::SetUp();
        // The fonts as the game finds them: its settings', its packaged ones by resource name.
        rasterizer_ = std::make_unique<SdlTextRasterizer>(AppSettings::Load(iResourceManager::CurrentStore()).fonts);
    }

    std::unique_ptr<SdlTextRasterizer> rasterizer_;
    std::map<std::tuple<std::string, std::string, int, int, float, int, std::string>, TextLayout> measured_;
};

std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(SOURCE_ROOT / "resources" / Strings::TABLE_FOLDER)) {
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

TEST_F(TextFitTest, EveryTextFitsItsLabelInEveryLanguageAtEveryScreenShape) {
    const auto index = nlohmann::json::parse(FileBytes(SOURCE_ROOT / "resources/Config/Index/PrefabPathJson.json"));
    const std::vector<std::string> languages = Languages();
    std::vector<std::string> overflows;
    size_t checked = 0;
    for (const Shape shape : SHAPES) {
        Screen::SetResolution(shape.width, shape.height);
        std::vector<BuiltView> views;
        std::vector<Label> labels;
        for (const auto& [view, templatePath] : index.items()) {
            BuiltView built = BuildLaidOut(templatePath.get<std::string>());
            if (!built.view) continue;
            for (Label& label : LabelsOf(view, templatePath.get<std::string>(), built.view)) {
                labels.push_back(std::move(label));
            }
            views.push_back(std::move(built));
        }
        for (const std::string& language : languages) {
            // As the game changes language: the table, and the order of the fallback faces.
            Strings::Use(language);
            for (const Label& label : labels) {
                const TextStyle style = Renderer::LabelStyle(*label.text, {label.width, label.height}, label.pixelScale);
                const float roomWidth = label.width * label.pixelScale;
                const float roomHeight = label.height * label.pixelScale;
                for (const std::string& id : label.ids) {
                    const std::string text = ShownText(id);
                    const TextLayout layout = Measured(text, style);
                    ++checked;
                    if (static_cast<float>(layout.width) <= roomWidth + ROUNDING &&
                        static_cast<float>(layout.height) <= roomHeight + ROUNDING) {
                        continue;
                    }
                    overflows.push_back(fmt::format("{} {}x{} {} \"{}\": {} x {} px in {:.0f} x {:.0f} px: \"{}\"",
                                                    language, shape.width, shape.height, label.where, id,
                                                    layout.width, layout.height, roomWidth, roomHeight, text));
                }
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no label of the templates shows a text of the table";
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts overflow their labels:\n"
                                   << fmt::format("{}", fmt::join(overflows, "\n"));
}

}  // namespace
