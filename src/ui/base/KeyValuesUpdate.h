// KeyValuesUpdate: one message of the message center: what happened (a MyMessage key) and
// an optional payload (for example the gold amount as a boxed int). Never changed after
// it is made.
#pragma once

#include <any>
#include <utility>

class KeyValuesUpdate {
public:
    KeyValuesUpdate(int key, std::any values) : _Key(key), _Values(std::move(values)) {}

    int Key() const { return _Key; }
    // Empty when the message carries no payload.
    const std::any& Values() const { return _Values; }

private:
    int _Key;
    std::any _Values;
};
