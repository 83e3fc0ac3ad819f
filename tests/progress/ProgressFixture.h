// ProgressFixture: a fresh data folder with its preference store, the configuration loaded
// from small in-memory documents, and no player record in memory, for each test of the
// player's progress. Restart() drops everything the process holds, as a new start of the
// game would find it: only what was flushed to the file survives.
#pragma once

#include "config/Config.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonMapper.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/MemoryFileSource.h"
#include "progress/GalleryModel.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "screens/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        documents["Config/Index/ConfigIndex"] = R"({"Gallery": "Config/Gallery", "Common": "Config/Common"})";
        documents["Config/Gallery"] = R"({"gallery": [
            {"id": 1, "imgName": "fruit", "name": "Fruit", "unlockType": "pay", "gold": 0, "typeCount": 10},
            {"id": 2, "imgName": "animal", "name": "Animals", "unlockType": "ad", "gold": 0, "typeCount": 10},
            {"id": 3, "imgName": "sweet", "name": "Sweets", "unlockType": "pay", "gold": 500, "typeCount": 12},
            {"id": 4, "imgName": "sea", "name": "Sea", "unlockType": "pay", "gold": 500, "typeCount": 8},
            {"id": 5, "imgName": "space", "name": "Space", "unlockType": "ad", "gold": 0, "typeCount": 8},
            {"id": 6, "imgName": "sport", "name": "Sport", "unlockType": "pay", "gold": 800, "typeCount": 8},
            {"id": 7, "imgName": "tools", "name": "Tools", "unlockType": "pay", "gold": 800, "typeCount": 8},
            {"id": 8, "imgName": "empty", "name": "Empty", "unlockType": "pay", "gold": 800, "typeCount": 0}]})";
        SetCommon(R"({"defaultGallery": [1, 2, 3], "minGalleryCount": 2})");
        Restart();
    }

    void TearDown() override {
        ResetGameState();
        PlayerPrefs::Use(nullptr);
    }

    void SetCommon(const std::string& common) { documents["Config/Common"] = common; }

    // A new process: the record, the gallery lists, the configuration and the store are
    // gone; the store is opened again from its file and the configuration reloaded from
    // packaged resources holding `documents`.
    void Restart() {
        ResetGameState();
        PlayerPrefs::Use(nullptr);
        store = std::make_unique<PrefsStore>(file);
        PlayerPrefs::Use(store.get());
        auto files = std::make_shared<MemoryFileSource>();
        for (const auto& [path, text] : documents) files->Add(path + ".json", text);
        iResourceManager::UseStore(std::make_shared<ResourceStore>(files));
        ASSERT_TRUE(Config::Instance()->Init());
    }

    // What a next start would read under "USER_SAVE": only flushed text counts.
    std::string StoredText() const { return PrefsStore(file).GetString(LocalSave::KEY_LOCAL_SAVE_USER); }

    Save StoredRecord() const {
        JsonResult<Save> mapped = JsonMapper::FromText<Save>(StoredText());
        EXPECT_TRUE(mapped.Ok()) << mapped.error << " in " << StoredText();
        return mapped.value;
    }

    // Starts the game on `stored` as the flushed record text.
    void StartWith(const std::string& stored) {
        store->SetString(LocalSave::KEY_LOCAL_SAVE_USER, stored);
        store->Flush();
        Restart();
        SaveModel::DeSerialize();
    }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
    std::unique_ptr<PrefsStore> store;
    std::map<std::string, std::string> documents;
    CapturingLogSink log;
};
