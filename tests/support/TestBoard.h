// TestBoard: a board grid of Item cells on real nodes, drawn as text, for tests and benchmarks.
//
// The picture has one string per grid row, ring included. '.' is an empty cell; any other
// character is a tile whose picture type is that character's code, so equal characters show
// equal pictures. Every cell carries its own Point, as the game form gives it. The nodes
// live under one root in the active scene, so an Engine must exist for the board's lifetime.
#pragma once

#include "board/Item.h"
#include "board/ItemGrid.h"
#include "platform/engine/Node.h"

#include <memory>
#include <string>
#include <vector>

class TestBoard {
public:
    explicit TestBoard(const std::vector<std::string>& picture) : root_(Node::Create("Board")) {
        for (int x = 0; x < static_cast<int>(picture.size()); ++x) {
            std::vector<Item*>& cells = itemList_.emplace_back();
            for (int y = 0; y < static_cast<int>(picture[x].size()); ++y) {
                Item* item = Node::Create("Item", root_)->AddComponent<Item>();
                const char mark = picture[x][y];
                item->pos = std::make_shared<Point>(x, y);
                item->hasItem = mark != '.';
                item->itemType = item->hasItem ? static_cast<unsigned char>(mark) : -1;
                cells.push_back(item);
            }
        }
    }
    ~TestBoard() { DestroyImmediate(root_); }
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;

    const ItemGrid& itemList() const { return itemList_; }
    Item* At(int x, int y) const { return itemList_[x][y]; }
    int rows() const { return static_cast<int>(itemList_.size()); }
    int cols() const { return static_cast<int>(itemList_[0].size()); }

    // The board drawn back in the same characters.
    std::vector<std::string> Picture() const {
        std::vector<std::string> picture;
        for (const auto& cells : itemList_) {
            std::string& line = picture.emplace_back();
            for (const Item* cell : cells) line += cell->hasItem ? static_cast<char>(cell->itemType) : '.';
        }
        return picture;
    }

private:
    Node* root_;
    ItemGrid itemList_;
};
