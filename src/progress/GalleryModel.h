// GalleryModel: which picture sets the player owns and has selected for play, the changes
// to both, a random pick among the selected ones, and the picture name of a tile type.
//
// The player record's id lists are the truth; the owned and selected lists here are rows
// of the gallery table rebuilt from them (an id without a row counts as neither). Every
// change writes the record and rebuilds the list it touched.
#pragma once

#include "config/GalleryData.h"

#include <optional>
#include <string>
#include <vector>

class GalleryModel {
public:
    // The whole gallery table, in table order.
    static inline std::vector<GalleryData> galleryData;
    // Owned galleries, in table order.
    static inline std::vector<GalleryData> alreadyGalleryData;
    // Selected galleries, in table order.
    static inline std::vector<GalleryData> currentGalleryData;

    static bool HaveThisGallery(int id);
    static bool GalleryUsed(int id);
    // Owns and selects a gallery not yet owned (the id is appended without a duplicate check).
    static void UnlockGallery(int id);
    // Selects an owned gallery that is not selected yet; anything else changes nothing.
    static void UseGallery(int id);
    // Deselects an owned gallery unless that would leave fewer than "minGalleryCount"
    // selected; true when allowed (even if the gallery was not selected).
    static bool UnloadGallery(int id);
    // A selected gallery's id, uniformly at random; -1 (logged) when none is selected.
    static int GetRandomGallery();
    // "img_<imgName>_<n>" with n = the type folded into 1..typeCount, stored in itemType;
    // an empty cell (type -1), or an unknown gallery, gives "" and itemType -1.
    static std::string GetImgByType(int galleryId, int type, int& itemType);
    static std::optional<GalleryData> GetGalleryById(int id);

    // Rebuilds the owned and selected lists from the player record.
    static void RebuildLists();
    // Forgets the table and both lists; the next use builds them again from the
    // configuration and the record.
    static void Reset();

private:
    static void EnsureBuilt();
    static void RebuildOwned();
    static void RebuildSelected();

    static inline bool built = false;
};
