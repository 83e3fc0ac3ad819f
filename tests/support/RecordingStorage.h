// RecordingStorage: the desktop's atomic file storage that also keeps every file it wrote,
// so that a test can look at each state a kill could have left on disk, and counts its syncs. PlayersWritten
// reads the player record out of each of them.
#pragma once

#include "platform/json/JsonMapper.h"
#include "platform/prefs/AtomicFileStorage.h"
#include "progress/Save.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class RecordingStorage : public PrefsStorage {
public:
    RecordingStorage(std::vector<std::string>& writes, int& syncs) : writes_(writes), syncs_(syncs) {}

    std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) override {
        writes_.emplace_back(content);
        return file_.Write(filePath, content);
    }
    void Sync(const std::filesystem::path& filePath) override {
        file_.Sync(filePath);
        ++syncs_;
    }

    // The player record of each written file that holds one, in the order written.
    static std::vector<Save> PlayersWritten(const std::vector<std::string>& writes) {
        std::vector<Save> players;
        for (const std::string& file : writes) {
            const nlohmann::json prefs = nlohmann::json::parse(file, nullptr, false);
            if (!prefs.is_object() || !prefs.contains("USER_SAVE")) continue;
            players.push_back(JsonMapper::FromText<Save>(prefs["USER_SAVE"].get<std::string>()).value);
        }
        return players;
    }

private:
    AtomicFileStorage file_;
    std::vector<std::string>& writes_;
    int& syncs_;
};
