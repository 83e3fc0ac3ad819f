// ShownBoard: the board of the game form as a `tree` answer with detail shows it, read the
// way a player reads the screen: each tile's grid cell worked out from where it stands in
// the board container, the picture it shows and the middle of its rectangle, so a test can
// tap a linkable pair at its place.
#pragma once

#include "support/ReferenceLinkSearch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ShownTile {
    int row;
    int col;
    std::string picture;
    double x;
    double y;
};

class ShownBoard {
public:
    using Json = nlohmann::json;

    // The board of the board container shown (the level's size picks one of several);
    // `found` is false when the answer shows none.
    explicit ShownBoard(const Json& treeAnswer) {
        auto tree = treeAnswer.find("tree");
        if (tree == treeAnswer.end()) return;
        const Json* form = EntryAt(*tree, {"UICanvas", "Normal", "GameUI"});
        const Json* board = nullptr;
        if (form && form->contains("children")) {
            for (const Json& child : (*form)["children"]) {
                if (!board && child["name"].get<std::string>().rfind("ItemContent", 0) == 0) board = &child;
            }
        }
        if (!board) return;
        found = true;
        const Json& area = (*board)["rect"];
        // A twinkling hint tile is drawn smaller: the cell size is that of the largest tile.
        double width = 0.0;
        double height = 0.0;
        for (const Json& tile : Tiles(*board)) {
            width = std::max(width, tile["rect"]["width"].get<double>());
            height = std::max(height, tile["rect"]["height"].get<double>());
        }
        if (width <= 0.0 || height <= 0.0) return;
        cols = static_cast<int>(std::lround(area["width"].get<double>() / width));
        rows = static_cast<int>(std::lround(area["height"].get<double>() / height));
        for (const Json& tile : Tiles(*board)) {
            const Json& rect = tile["rect"];
            const double x = rect["x"].get<double>() + rect["width"].get<double>() / 2;
            const double y = rect["y"].get<double>() + rect["height"].get<double>() / 2;
            ShownTile shown{static_cast<int>(std::lround((area["y"].get<double>() + area["height"].get<double>() - y) / height + 0.5)),
                            static_cast<int>(std::lround((x - area["x"].get<double>()) / width + 0.5)), "", x, y};
            for (const Json& child : tile["children"]) {
                if (child["name"].get<std::string>().starts_with("img_")) shown.picture = child["sprite"].get<std::string>();
            }
            tiles.push_back(shown);
        }
    }

    // Two tiles of one picture that the rules let the player link; none when there is none.
    std::optional<std::pair<ShownTile, ShownTile>> LinkablePair() const {
        // The board drawn as the link search reads it, ring included.
        std::vector<std::string> picture(rows + 2, std::string(cols + 2, '.'));
        for (const ShownTile& tile : tiles) picture[tile.row][tile.col] = '#';
        const ReferenceLinkSearch search(picture);
        for (size_t a = 0; a < tiles.size(); ++a) {
            for (size_t b = a + 1; b < tiles.size(); ++b) {
                if (tiles[a].picture != tiles[b].picture) continue;
                if (search.HasLink(tiles[a].row, tiles[a].col, tiles[b].row, tiles[b].col)) return std::pair{tiles[a], tiles[b]};
            }
        }
        return std::nullopt;
    }

    bool found = false;
    int rows = 0;
    int cols = 0;
    std::vector<ShownTile> tiles;

    // The entry at `path` (names from a root down) of a tree; null when it is not shown.
    static const Json* EntryAt(const Json& tree, const std::vector<std::string>& path) {
        const Json* entry = nullptr;
        for (const Json& root : tree) {
            if (root["name"] == path.front()) entry = &root;
        }
        for (size_t k = 1; entry && k < path.size(); ++k) {
            const Json* next = nullptr;
            auto children = entry->find("children");
            if (children == entry->end()) return nullptr;
            for (const Json& child : *children) {
                if (child["name"] == path[k]) {
                    next = &child;
                    break;
                }
            }
            entry = next;
        }
        return entry;
    }

private:
    // The tiles among the container's children (the stars still flying are not).
    static std::vector<Json> Tiles(const Json& board) {
        std::vector<Json> found;
        auto children = board.find("children");
        if (children == board.end()) return found;
        for (const Json& child : *children) {
            if (child["name"] == "GameItem") found.push_back(child);
        }
        return found;
    }
};
