// Save: the player's whole progress, one record, stored as JSON by SaveModel. Its JSON form
// writes the members in the order listed here; reading fills them by name onto a record
// with the defaults below, which is what a new player starts with.
#pragma once

#include "platform/json/JsonMember.h"
#include "progress/CurrentLevel.h"

#include <string>
#include <tuple>
#include <vector>

struct Save {
    // 32 lower-case hexadecimal digits of a random UUID; a new record gets a fresh one.
    std::string name;
    // The next level to play, counted from 1.
    int level = 1;
    int gold = 300;
    bool soundSwitch = true;
    bool musicSwitch = true;
    bool notifySwitch = true;
    // The bomb-tile tutorial has been shown.
    bool bobmGuide = false;
    // The first-play tutorial has been shown.
    bool guide = false;
    CurrentLevel currentLevel;
    // Owned galleries, in the order they were acquired.
    std::vector<int> galleryIds;
    // Owned galleries selected for play, in the order they were selected.
    std::vector<int> currentGalleryIds;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"name", &Save::name},
                          JsonMember{"level", &Save::level},
                          JsonMember{"gold", &Save::gold},
                          JsonMember{"soundSwitch", &Save::soundSwitch},
                          JsonMember{"musicSwitch", &Save::musicSwitch},
                          JsonMember{"notifySwitch", &Save::notifySwitch},
                          JsonMember{"bobmGuide", &Save::bobmGuide},
                          JsonMember{"guide", &Save::guide},
                          JsonMember{"currentLevel", &Save::currentLevel},
                          JsonMember{"galleryIds", &Save::galleryIds},
                          JsonMember{"currentGalleryIds", &Save::currentGalleryIds}};
    }

    friend bool operator==(const Save&, const Save&) = default;
};
