// GalleryData: one picture set. Its tile pictures are "img_" + imgName + "_" + n for n from
// 1 to typeCount.
#pragma once

#include "platform/json/JsonMember.h"

#include <string>
#include <tuple>

struct GalleryData {
    // The player record stores galleries by this id.
    int id = -1;
    std::string imgName;
    // Title on the gallery screen, also sent with the gallery-choice event.
    std::string name;
    // "pay": bought with `gold`; anything else ("ad") is unlocked by a rewarded advertisement.
    std::string unlockType;
    int gold = 0;
    // Number of distinct tile pictures; at least 1.
    int typeCount = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"id", &GalleryData::id},         JsonMember{"imgName", &GalleryData::imgName},
                          JsonMember{"name", &GalleryData::name},     JsonMember{"unlockType", &GalleryData::unlockType},
                          JsonMember{"gold", &GalleryData::gold},     JsonMember{"typeCount", &GalleryData::typeCount}};
    }

    friend bool operator==(const GalleryData&, const GalleryData&) = default;
};
