// KeyValuesNode: a key and a value, both text; a plain carrier kept beside the message center.
#pragma once

#include <string>
#include <utility>

class KeyValuesNode {
public:
    KeyValuesNode(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}

    std::string Key;
    std::string Value;
};
