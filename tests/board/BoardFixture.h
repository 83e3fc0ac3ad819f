// BoardFixture: the game as a level opens in it: the real templates, level table and
// pictures, a gallery table with two small test galleries in front (tests/fixtures/board),
// the configuration loaded and the player's record read, as the start-up does, and the
// random generator seeded, so a test deals the same board every run.
#pragma once

#include "board/GameUI.h"
#include "board/Item.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/SaveModel.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class BoardFixture : public GameFixture {
protected:
    static constexpr int ONE_PICTURE_GALLERY = 9;
    static constexpr int TEN_PICTURE_GALLERY = 10;
    static constexpr std::uint32_t DEAL_SEED = 1;

    std::vector<std::filesystem::path> FrontFolders() const override {
        return {std::string(QUORVANE_FIXTURES) + "/board"};
    }

    void SetUp() override {
        GameFixture::SetUp();
        // The same deal every run: a deal that happens to hold no linkable pair starts a
        // reshuffle, whose glide holds back the taps a test makes next.
        Random::InitState(DEAL_SEED);
        ASSERT_TRUE(Config::Instance()->Init());
        SaveModel::DeSerialize();
    }

    // Opens the game form on `level` with gallery `theme`, as Play does, and runs a frame.
    std::shared_ptr<GameUI> Open(int level, int theme = 1) {
        SaveModel::GetPlayer().level = level;
        SaveModel::ForceStorageSave();
        PlayerPrefs::SetInt(GameUI::THEME_KEY, theme);
        std::shared_ptr<GameUI> form = GameUI::Create();
        Tick();
        return form;
    }

    static CurrentLevel& Saved() { return SaveModel::GetPlayer().currentLevel; }

    // Taps the first linkable pair away.
    void RemoveAPair(const GameUI& form) {
        ASSERT_FALSE(form.canLinkList.empty());
        const ItemPair pair = form.canLinkList[0];
        TapOn(pair[0]->node());
        TapOn(pair[1]->node());
        ASSERT_FALSE(pair[1]->hasItem);
    }

    // Runs the frames that last `seconds` of game time, each `dt` long.
    void RunFor(float seconds, float dt = FRAME) { Tick(static_cast<int>(std::ceil(seconds / dt - 1e-3)), dt); }

    // The playing cells' picture types, row by row (ring left out).
    static std::vector<std::vector<int>> Types(const GameUI& form) {
        std::vector<std::vector<int>> types;
        for (int i = 1; i <= form.row; ++i) {
            std::vector<int>& line = types.emplace_back();
            for (int j = 1; j <= form.col; ++j) line.push_back(form.itemList[i][j]->itemType);
        }
        return types;
    }

    static bool IsRing(const GameUI& form, int i, int j) {
        return i == 0 || j == 0 || i == form.row + 1 || j == form.col + 1;
    }
};
