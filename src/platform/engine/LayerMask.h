// LayerMask: the named render layers a node can be put on. Cameras and raycasters may choose
// layers to see; the game names them rather than numbering them.
#pragma once

#include <string>
#include <string_view>

class LayerMask {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 1;

    // The layer of that name, or -1 when there is none.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed one.
    static std::string LayerToName(int layer);
};
