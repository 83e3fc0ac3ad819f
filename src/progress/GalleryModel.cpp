/*
 * Answers questions about picture sets from in-memory rows and applies changes to the id lists in
 * the player record. Queries first make sure the rows are built, then search them; changes edit
 * the record, save it and refresh the affected rows. The static lists are shared by the whole
 * process, so code that alters the record's ids elsewhere must call RebuildLists before the
 * answers match again.
 */
#include "progress/GalleryModel.h"

#include "config/Config.h"
#include "config/JsonExtention.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

bool HoldsId(const std::vector<GalleryData>& rows, int id) {
    return std::any_of(rows.begin(), rows.end(), [id](const GalleryData& row) { return row.id == id; });
}

} // namespace

// Builds lazily, once until Reset. With the flag already set, a RebuildLists call made while the
// record is being read goes straight to the two rebuilds and does not start this function again.
void GalleryModel::EnsureBuilt() {
    if (built) return;
    // Marked first: reading the record may create it, and its migration rebuilds the lists.
    built = true;
    galleryData = Config::Instance()->GetGalleryData();
    RebuildOwned();
    RebuildSelected();
}

void GalleryModel::RebuildLists() {
    // A first build fills both lists itself, so nothing is left to rebuild after it.
    if (!built) return EnsureBuilt();
    RebuildOwned();
    RebuildSelected();
}

void GalleryModel::RebuildOwned() {
    alreadyGalleryData = Config::Instance()->GetGalleryDataByIds(SaveModel::GetPlayer().galleryIds);
}

void GalleryModel::RebuildSelected() {
    currentGalleryData = Config::Instance()->GetGalleryDataByIds(SaveModel::GetPlayer().currentGalleryIds);
}

// Touches memory only; the ids in the player record stay as they are.
void GalleryModel::Reset() {
    built = false;
    galleryData.clear();
    alreadyGalleryData.clear();
    currentGalleryData.clear();
}

bool GalleryModel::HaveThisGallery(int id) {
    EnsureBuilt();
    return HoldsId(alreadyGalleryData, id);
}

bool GalleryModel::GalleryUsed(int id) {
    EnsureBuilt();
    return HoldsId(currentGalleryData, id);
}

// Ownership is saved and then synced to the disk at once, unlike a mere change of selection, which
// is saved without the sync.
void GalleryModel::UnlockGallery(int id) {
    EnsureBuilt();
    Save& record = SaveModel::GetPlayer();
    record.galleryIds.push_back(id);
    record.currentGalleryIds.push_back(id);
    SaveModel::ForceStorageSave();
    LocalSave::SyncPendingNow();
    RebuildOwned();
    RebuildSelected();
}

void GalleryModel::UseGallery(int id) {
    // Both checks build the lists if needed, and both results are logged before the guard, so a
    // refused call leaves a trace too.
    bool owned = HaveThisGallery(id);
    bool used = GalleryUsed(id);
    Log::Info(fmt::format("GalleryModel.UseGallery({}): not owned {}", id, !owned));
    Log::Info(fmt::format("GalleryModel.UseGallery({}): selected {}", id, used));
    if (!owned || used) return;
    Save& record = SaveModel::GetPlayer();
    Log::Info(fmt::format("GalleryModel.UseGallery({}): {} galleries selected before", id,
                          record.currentGalleryIds.size()));
    record.currentGalleryIds.push_back(id);
    RebuildSelected();
    SaveModel::ForceStorageSave();
}

bool GalleryModel::UnloadGallery(int id) {
    if (!HaveThisGallery(id)) return false;
    int minGalleryCount = JsonExtention::GetInt(Config::Instance()->commonNode(), "minGalleryCount", true, 0);
    std::vector<int>& selected = SaveModel::GetPlayer().currentGalleryIds;
    // The count is of ids in the record, before removal. With a minimum of 3, three selected ids
    // refuse and four allow, leaving three. The test comes before the search, so at the minimum
    // even an unselected gallery gives false.
    if (static_cast<int>(selected.size()) <= minGalleryCount) return false;
    if (auto found = std::find(selected.begin(), selected.end(), id); found != selected.end()) selected.erase(found);
    RebuildSelected();
    SaveModel::ForceStorageSave();
    return true;
}

int GalleryModel::GetRandomGallery() {
    EnsureBuilt();
    // Without this exit the pick below would index into an empty vector.
    if (currentGalleryData.empty()) {
        Log::Error("GalleryModel.GetRandomGallery: no gallery is selected");
        return -1;
    }
    return currentGalleryData[Random::Range(0, static_cast<int>(currentGalleryData.size()))].id;
}

std::string GalleryModel::GetImgByType(int galleryId, int type, int& itemType) {
    std::optional<GalleryData> gallery = GetGalleryById(galleryId);
    // Tested before the gallery, so an empty cell logs no error even when the gallery is unknown.
    if (type == -1) {
        itemType = -1;
        return "";
    }
    // A typeCount below 1 must stop here, because the remainder below would divide by zero.
    if (!gallery || gallery->typeCount < 1) {
        Log::Error(fmt::format("GalleryModel.GetImgByType: gallery {} {}", galleryId,
                               gallery ? "has no pictures" : "is not in the gallery table"));
        itemType = -1;
        return "";
    }
    // Types count from 1, hence the shift down and back up. With typeCount 5, type 5 gives 4 % 5 +
    // 1 = 5 and type 7 gives 6 % 5 + 1 = 2.
    itemType = (type - 1) % gallery->typeCount + 1;
    return fmt::format("img_{}_{}", gallery->imgName, itemType);
}

// Returns a copy of the row, so the result stays valid after Reset clears the table.
std::optional<GalleryData> GalleryModel::GetGalleryById(int id) {
    EnsureBuilt();
    auto found = std::find_if(galleryData.begin(), galleryData.end(), [id](const GalleryData& row) { return row.id == id; });
    if (found == galleryData.end()) return std::nullopt;
    return *found;
}
