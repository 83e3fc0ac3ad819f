// KeyValuesInfo: a list of KeyValuesNode; a plain carrier kept beside the message center.
#pragma once

#include "ui/base/KeyValuesNode.h"

#include <vector>

class KeyValuesInfo {
public:
    std::vector<KeyValuesNode> ConfigInfo;
};
