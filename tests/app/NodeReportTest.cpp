// Paths as outside tools write them: plain names, and "Name#n" for the n-th of a name.
#include "app/NodeReport.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeReportTest, ACountedStepPicksTheNthOfItsNameUnlessANodeHasThatVeryName) {
    Engine engine;
    Node* first = Node::Create("Board");
    Node* second = Node::Create("Board");
    Node* tileA = Node::Create("Tile", first);
    Node::Create("Gap", first);
    Node::Create("Tile", first);
    Node* literal = Node::Create("Tile#1", first);
    Node* deep = Node::Create("Mark", Node::Create("Tile", second));
    struct PathCase {
        const char* path;
        const Node* found;
    };
    const PathCase cases[] = {
        {"Board/Tile", tileA},
        {"Board/Tile#0", tileA},
        {"Board/Tile#1", literal},  // a node of that very name comes first
        {"Board/Tile#2", nullptr},  // only two nodes are named Tile
        {"Board/Gap#0", first->GetChild(1)},
        {"Board/Tile#x", nullptr},
        {"Board/Tile#", nullptr},
        {"Board#1/Tile#0/Mark", deep},
        {"Board/Tile/Mark", deep},  // as before: the first root under which the path exists
        {"Board#1", second},
        {"Board#2", nullptr},
        {"Board/", nullptr},
    };
    for (const PathCase& path : cases) {
        EXPECT_EQ(NodeReport::Find(engine, path.path), path.found) << path.path;
    }
}

}  // namespace
