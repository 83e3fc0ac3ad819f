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
    // The English title, sent with the gallery-choice event; the screens show the string
    // table's text NameId(id), which is this title in English.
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

    static std::string NameId(int id) { return "gallery.name." + std::to_string(id); }

    friend bool operator==(const GalleryData&, const GalleryData&) = default;
};
