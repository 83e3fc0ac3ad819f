// The game killed with SIGKILL at random instants while it plays by itself, and started again
// each time on the same data folder. Most kills come just after a write of the preference
// store began, the rest some milliseconds after one finished (or during start-up), so both
// kills inside a write and kills between writes are many. After every kill:
// - the file loads as it stands: nothing moved aside, no warning, a record that maps, no
//   unreadable record kept aside, and the game's own next start says the same;
// - the level in progress reopens (as Play opens it) with exactly the arrangement, stars and
//   bomb of the last stored snapshot, on screen and in the snapshot it stores again (a
//   stored board with no linkable pair is reshuffled on opening, as the game does with any
//   dead board, so there only its pictures must be the same; a bomb spotlight the player has
//   not seen yet shows the bomb tile's picture and is closed first);
// - gold went down only by what the tools bought meanwhile can have cost.
// The instants come from a fixed seed; where each kill landed depends on the machine, so
// the share of kills inside a write is printed, not checked.
#include "AutoplayChild.h"
#include "app/GameProcess.h"
#include "board/Item.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonMapper.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/LevelPlay.h"
#include "progress/LevelPlayModel.h"
#include "progress/LocalSave.h"
#include "progress/Save.h"
#include "progress/SaveModel.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// The shuffle, the dearest of the tools a level sells (GameUI's resetPrice).
constexpr int MOST_A_TOOL_COSTS = 120;
const std::string FORM = "UICanvas/Normal/GameUI/";

std::string ReadText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The game's own log lines for a store file set aside or a record it could not read.
void ExpectNoFallbackIn(const fs::path& logFile) {
    const std::string log = ReadText(logFile);
    EXPECT_EQ(log.find("is unusable"), std::string::npos) << logFile;
    EXPECT_EQ(log.find("is unreadable"), std::string::npos) << logFile;
}

// What the next start finds in the data folder, loaded as the game loads it.
struct Stored {
    bool hasRecord = false;
    Save record;
    int theme = 0;
};

Stored LoadStored(const fs::path& data) {
    Stored stored;
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "the store set its file aside: " << entry.path();
    }
    CapturingLogSink log;
    PrefsStore store(data / PrefsStore::FILE_NAME);
    for (const LogEntry& entry : log.Entries()) ADD_FAILURE() << "loading the store logged: " << entry.message;
    const std::string text = store.GetString(LocalSave::KEY_LOCAL_SAVE_USER);
    EXPECT_FALSE(store.HasKey(std::string(SaveModel::UNREADABLE_KEY_PREFIX) + "1")) << "an unreadable record was kept aside";
    stored.theme = store.GetInt("Theme");
    if (text.empty()) return stored;
    JsonResult<Save> mapped = JsonMapper::FromText<Save>(text);
    EXPECT_TRUE(mapped.Ok()) << mapped.error << " in " << text;
    stored.hasRecord = mapped.Ok();
    stored.record = std::move(mapped.value);
    return stored;
}

// Picture file stem and picture count of every gallery, as the packaged table has them.
std::map<int, std::pair<std::string, int>> PackagedGalleries() {
    std::map<int, std::pair<std::string, int>> galleries;
    const Json table = Json::parse(ReadText(fs::path(QUORVANE_RESOURCES) / "Config/Gallery.json"), nullptr, false);
    if (table.is_discarded()) return galleries;
    for (const Json& row : table["gallery"]) galleries[row["id"]] = {row["imgName"], row["typeCount"]};
    return galleries;
}

// The node named `name` among the children of a `tree` entry; null when absent.
const Json* ChildNamed(const Json& entry, const std::string& name) {
    if (!entry.contains("children")) return nullptr;
    for (const Json& child : entry["children"]) {
        if (child["name"] == name) return &child;
    }
    return nullptr;
}

// The picture of every shown tile of the board container `path` (a tree path below the
// form), in sibling order.
std::vector<std::string> ShownPictures(GameProcess& game, const std::string& container) {
    std::vector<std::string> pictures;
    const Json tree = game.Ask({{"cmd", "tree"}});
    const Json* node = nullptr;
    for (const Json& root : tree["tree"]) {
        if (root["name"] == "UICanvas") node = &root;
    }
    for (const char* step : {"Normal", "GameUI", container.c_str()}) node = node ? ChildNamed(*node, step) : nullptr;
    if (!node) return pictures;
    for (const Json& tile : (*node)["children"]) {
        if (tile["name"] != "GameItem") continue;
        for (const Json& part : tile.value("children", Json::array())) {
            if (part["name"].get<std::string>().rfind("img_", 0) == 0) pictures.push_back(part["name"]);
        }
    }
    return pictures;
}

// A bomb level reopened before the player's first bomb spotlight was stored (the flag is
// written after the board, so a kill between the two writes leaves it unseen; a level
// played relaxed shows none either) opens the spotlight again. It lifts a copy of the bomb
// tile above its cover and hides the tile itself until it closes: the copy must show the
// stored picture (any, on a board reshuffled as it opened), and a tap closes it, so that the
// board can be compared.
void ExpectSpotlightShowsTheBomb(GameProcess& game, const Save& record, bool reshuffled, const std::string& imgName,
                                 int typeCount) {
    const CurrentLevel& snapshot = record.currentLevel;
    const std::string spotlight = "UICanvas/Novice/GuideUI";
    if (!game.Ask({{"cmd", "find"}, {"path", spotlight}}).value("activeSelf", false)) return;
    EXPECT_FALSE(record.bobmGuide) << "the spotlight shown again to a player stored as having seen it";
    ASSERT_GE(snapshot.bobmPos, 0) << "a spotlight on a level stored with no bomb";
    const int type = snapshot.itemTypeList.at(static_cast<size_t>(snapshot.bobmPos));
    ASSERT_NE(type, -1) << "a spotlight on the empty cell of a bomb already removed";
    std::string copy = spotlight + "/GameItem(Clone)";
    if (!reshuffled) copy += fmt::format("/img_{}_{}", imgName, (type - 1) % typeCount + 1);
    EXPECT_EQ(game.Ask({{"cmd", "find"}, {"path", copy}}).value("exists", false), true) << copy;
    ASSERT_EQ(game.Ask({{"cmd", "tap"}, {"path", spotlight + "/Button"}}).value("ok", false), true);
    ASSERT_EQ(game.Ask({{"cmd", "tick"}, {"frames", 2}}).value("ok", false), true);
    EXPECT_EQ(game.Ask({{"cmd", "find"}, {"path", spotlight}}).value("exists", true), false) << "the spotlight stays";
}

// The stored level in progress, opened as Play opens it, against the snapshot it came from:
// the same cells hold tiles, with the same pictures in the same places, the same stars and
// bomb. A snapshot with no linkable pair left (a kill between the write of a removal and
// the automatic reshuffle it calls for, which is never stored) is reshuffled at once when
// it reopens, as any dead board is: then the pictures only have to be the same ones.
void ExpectLevelReopensAsStored(const fs::path& data, const Stored& stored, const fs::path& logFile) {
    const CurrentLevel& snapshot = stored.record.currentLevel;
    const auto galleries = PackagedGalleries();
    const auto gallery = galleries.find(stored.theme == 0 ? 1 : stored.theme);
    ASSERT_NE(gallery, galleries.end()) << "theme " << stored.theme;
    const auto& [imgName, typeCount] = gallery->second;

    GameProcess game(QUORVANE_EXECUTABLE, {"--data-dir", data.string(), "--play-level", std::to_string(stored.record.level)},
                     logFile);
    ASSERT_EQ(game.Ask({{"cmd", "tick"}, {"frames", 2}}).value("ok", false), true);
    const bool reshuffled = ReadText(logFile).find("需要洗牌") != std::string::npos;
    ExpectSpotlightShowsTheBomb(game, stored.record, reshuffled, imgName, typeCount);
    // The board sits in the one container of its size that is shown.
    std::string container;
    for (int size = 1; container.empty(); ++size) {
        const Json found = game.Ask({{"cmd", "find"}, {"path", FORM + "ItemContent" + std::to_string(size)}});
        ASSERT_EQ(found.value("exists", false), true) << "no board container is shown";
        if (found["activeSelf"] == true) container = "ItemContent" + std::to_string(size);
    }
    const std::string board = FORM + container + "/GameItem#";
    std::vector<std::string> expected;
    for (size_t k = 0; k < snapshot.itemTypeList.size(); ++k) {
        const int type = snapshot.itemTypeList[k];
        const std::string cell = board + std::to_string(k);
        const Json found = game.Ask({{"cmd", "find"}, {"path", cell}});
        ASSERT_EQ(found.value("exists", false), true) << cell;
        EXPECT_EQ(found["activeSelf"], type != -1) << cell << " holds " << type;
        if (type != -1) expected.push_back(fmt::format("img_{}_{}", imgName, (type - 1) % typeCount + 1));
    }
    std::vector<std::string> shown = ShownPictures(game, container);
    if (reshuffled) {
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
    }
    EXPECT_EQ(shown, expected) << (reshuffled ? "a dead board reshuffled on reopening" : "");
    // The reopened board stores its own snapshot at once; it must be the one it came from.
    const Json prefs = game.Ask({{"cmd", "prefs"}});
    if (snapshot.bobmPos >= 0 && snapshot.itemTypeList.at(static_cast<size_t>(snapshot.bobmPos)) != -1) {
        // A level played relaxed shows no bomb's danger.
        const JsonResult<LevelPlay> play =
            JsonMapper::FromText<LevelPlay>(prefs["prefs"].value(LevelPlayModel::LEVEL_PLAY_KEY, "{}"));
        const bool relaxed = play.Ok() && play.value.level == snapshot.level && play.value.relaxed;
        const std::string mark = board + std::to_string(snapshot.bobmPos) + "/Bg/Bomb";
        EXPECT_EQ(game.Ask({{"cmd", "find"}, {"path", mark}})["activeSelf"], !relaxed) << mark;
    }
    EXPECT_EQ(game.Ask({{"cmd", "find"}, {"path", FORM + "TopArea/Star/Text"}})["text"], std::to_string(snapshot.star));

    const JsonResult<Save> again = JsonMapper::FromText<Save>(prefs["prefs"].value(LocalSave::KEY_LOCAL_SAVE_USER, ""));
    ASSERT_TRUE(again.Ok()) << prefs.dump();
    EXPECT_EQ(again.value.currentLevel.itemTypeList, snapshot.itemTypeList);
    EXPECT_EQ(again.value.currentLevel.star, snapshot.star);
    EXPECT_EQ(again.value.currentLevel.bobmPos, snapshot.bobmPos);
    if (snapshot.bobmPos >= 0) {
        // A bomb stored with less than a second left (or run out) starts its countdown again.
        EXPECT_EQ(again.value.currentLevel.bobmTime, snapshot.bobmTime > 0 ? snapshot.bobmTime : Item::TOTAL_TIME);
    }
    EXPECT_EQ(again.value.gold, stored.record.gold) << "reopening a level changes no gold";
}

// When to kill: just after the `write`-th write began (plus a few microseconds), or some
// milliseconds after the `write`-th write finished (the 0th: after start).
struct KillPlan {
    bool afterBegin = false;
    int write = 0;
    std::chrono::microseconds delay{0};
};

KillPlan DrawPlan(std::mt19937& random) {
    KillPlan plan;
    plan.afterBegin = std::bernoulli_distribution(0.6)(random);
    plan.write = std::uniform_int_distribution<int>(plan.afterBegin ? 1 : 0, 40)(random);
    plan.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, plan.afterBegin ? 300 : 20000)(random));
    return plan;
}

// Lets the child run to the instant of `plan` and kills it there; false when it ended or
// stalled before.
bool KillAsPlanned(AutoplayChild& child, const KillPlan& plan) {
    const auto giveUp = Clock::now() + std::chrono::seconds(120);
    auto reached = [&] { return (plan.afterBegin ? child.WritesBegun() : child.WritesFinished()) >= plan.write; };
    while (!reached()) {
        if (!child.ReadFor(std::chrono::milliseconds(5)) || Clock::now() > giveUp) return false;
    }
    const auto at = Clock::now() + plan.delay;
    if (plan.afterBegin) {
        // A write takes a fraction of a millisecond: spin rather than sleep through it.
        while (Clock::now() < at) {
        }
    } else {
        while (Clock::now() < at) {
            if (!child.ReadFor(std::chrono::duration_cast<std::chrono::microseconds>(at - Clock::now()))) return false;
        }
    }
    const int status = child.Kill();
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A shop of its own, killed the same way: a player with 599 gold opens the gallery, is 1
// short of a 600-gold set, watches the shortage pop-up's advertisement (50 gold, and 150 on
// the reward count "CC"), and buys the set. Whatever instant the kill hits, the stored gold
// is what the stored reward count and ownership say it must be: each pays in one write.
constexpr int SHOP_GOLD = 599;
constexpr int SHOP_SET = 4;
constexpr int SHOP_SET_PRICE = 600;
constexpr int AD_GOLD = 50;

std::string ShopScript() {
    const std::string pay = "UICanvas/PopUp/GalleryUI/Scroll/Content/GalleryItem4/ButtonGroup/PayBtn";
    const Json drag = {{"cmd", "drag"}, {"x", 540}, {"y", 500}, {"toX", 540}, {"toY", 1700}};
    const auto tick = [](double seconds) { return Json{{"cmd", "tick"}, {"seconds", seconds}}; };
    const auto tap = [](const std::string& path) { return Json{{"cmd", "tap"}, {"path", path}}; };
    const Json lines[] = {tick(3), drag, tick(1), tap(pay), tick(1), tap("UICanvas/PopUp/GoldNotEnoughUI/Panel/AdBtn"),
                          tick(12), tap("AdOverlay/Close"), tick(1), tap("UICanvas/PopUp/GetGoldUI"), tick(1), drag,
                          tick(1), tap(pay), tick(1)};
    std::string script;
    for (const Json& line : lines) script += line.dump() + "\n";
    return script;
}

void ExpectShopPaidInWholeWrites(const fs::path& data) {
    const Stored stored = LoadStored(data);
    ASSERT_TRUE(stored.hasRecord);
    const int rewards = PrefsStore(data / PrefsStore::FILE_NAME).GetInt(LocalSave::KEY_REWARD_COUNT) / LocalSave::REWARD_COUNT_STEP;
    const auto& owned = stored.record.galleryIds;
    const bool bought = std::find(owned.begin(), owned.end(), SHOP_SET) != owned.end();
    EXPECT_EQ(stored.record.gold, SHOP_GOLD + rewards * AD_GOLD - (bought ? SHOP_SET_PRICE : 0))
        << rewards << " rewards, set " << (bought ? "bought" : "not bought");
}

// Kills the shop at the instant `plan` draws; whether it fell inside a write.
bool KillTheShop(const fs::path& folder, KillPlan plan) {
    const fs::path data = folder / "shop";
    fs::remove_all(data);
    fs::create_directories(data);
    Save player;
    player.name = "shop";
    player.gold = SHOP_GOLD;
    player.guide = player.bobmGuide = true;
    std::ofstream(data / PrefsStore::FILE_NAME) << Json{{"USER_SAVE", JsonMapper::ToText(player)}, {"GDPRConsent", 1}}.dump();
    std::ofstream(folder / "shop.jsonl") << ShopScript();
    // The shop writes three times: the record loaded, the reward and the purchase.
    plan.write = std::min(plan.write % 4, 3);
    if (plan.afterBegin) plan.write = std::max(plan.write, 1);
    AutoplayChild child(QUORVANE_EXECUTABLE,
                        {"--headless", "--automation", "--fps", "10", "--open-form", "GalleryUI", "--data-dir", data.string()},
                        folder / "shop.log", folder / "shop.jsonl");
    EXPECT_TRUE(child.Started());
    KillAsPlanned(child, plan);
    const bool inside = child.WritesBegun() > child.WritesFinished();
    ExpectNoFallbackIn(folder / "shop.log");
    ExpectShopPaidInWholeWrites(data);
    return inside;
}

// Where each kill lands depends on the machine's timing, so a failing run may not come again:
// on a failure its data folder and logs are copied beside the temporary folder, and named.
class KeptOnFailure {
public:
    explicit KeptOnFailure(const fs::path& folder) : folder_(folder) {}
    ~KeptOnFailure() {
        if (!::testing::Test::HasFailure()) return;
        const fs::path kept = folder_.string() + "-kept";
        std::error_code error;
        fs::copy(folder_, kept, fs::copy_options::recursive, error);
        std::printf("the failing run's data and logs: %s%s\n", kept.c_str(), error ? " (not copied in full)" : "");
    }
    KeptOnFailure(const KeptOnFailure&) = delete;
    KeptOnFailure& operator=(const KeptOnFailure&) = delete;

private:
    fs::path folder_;
};

TEST(KillDurabilityTest, AKillAtAnyInstantLosesNoStoredProgressAndTheLevelReopensAsStored) {
    TempFolder folder;
    const KeptOnFailure kept(folder.path());
    const fs::path data = folder / "data";
    fs::create_directories(data);
    std::mt19937 random(23);
    const auto started = Clock::now();
    int insideWrites = 0;
    int levelsCompared = 0;
    int gold = -1;  // as stored before the run now killed; none yet
    int kill = 0;
    int shopKills = 0;
    for (; kill < QUORVANE_KILLS && !::testing::Test::HasFailure(); ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        const KillPlan plan = DrawPlan(random);
        // One kill in five is the shop's, out of the same count.
        if (kill % 5 == 4) {
            insideWrites += KillTheShop(folder.path(), plan);
            ++shopKills;
            continue;
        }
        const fs::path playLog = folder / "autoplay.log";
        AutoplayChild child(QUORVANE_EXECUTABLE,
                            {"--autoplay", "1000000", "--headless", "--fps", "10", "--seed", std::to_string(kill + 1),
                             "--data-dir", data.string()},
                            playLog);
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(KillAsPlanned(child, plan))
            << "autoplay ended before its kill; its output:\n" << child.Output() << "\nits log: " << ReadText(playLog);
        if (child.WritesBegun() > child.WritesFinished()) ++insideWrites;
        ExpectNoFallbackIn(playLog);

        // The next run's log shows the game's own load of what this kill left.
        const Stored stored = LoadStored(data);
        if (!stored.hasRecord) continue;
        if (gold >= 0) {
            const int tools = Occurrences(ReadText(playLog), "clicktool");
            EXPECT_GE(stored.record.gold, gold - tools * MOST_A_TOOL_COSTS)
                << "gold went down by more than " << tools << " tools can cost";
        }
        gold = stored.record.gold;

        const CurrentLevel& snapshot = stored.record.currentLevel;
        if (snapshot.level == stored.record.level && !snapshot.itemTypeList.empty()) {
            const fs::path checkLog = folder / "reopen.log";
            ExpectLevelReopensAsStored(data, stored, checkLog);
            ExpectNoFallbackIn(checkLog);
            ++levelsCompared;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("kills: %d (of them in the shop: %d), inside a write: %d, levels in progress compared: %d, seconds: %.1f\n",
                kill, shopKills, insideWrites, levelsCompared, seconds);
    ::testing::Test::RecordProperty("killsInsideAWrite", insideWrites);
    EXPECT_GT(levelsCompared, 0) << "no kill left a level in progress to reopen";
}

}  // namespace
