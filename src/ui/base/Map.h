// Map<K, V>: a small dictionary that can make its values on demand.
//
// Values are "reference-like" (a shared_ptr, a pointer, or a plain value whose default
// stands for none): Get on a missing key returns V{} unless asked to create one. Pairs
// enumerate in insertion order.
#pragma once

#include "platform/engine/Log.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class K, class V>
class Map {
public:
    Map() = default;
    explicit Map(int capacity) { dictionary.reserve(static_cast<size_t>(capacity > 0 ? capacity : 0)); }

    // Reading map[key] never creates; writing replaces.
    V operator[](const K& key) const { return Get(key, false); }
    void Set(const K& key, V value) { Put(key, std::move(value), true); }

    // Adds a pair. Without overrideExist a present key is refused (logged, false).
    bool Put(const K& key, V value, bool overrideExist) {
        if (overrideExist) {
            Remove(key);
        } else if (Contains(key)) {
            Log::Error("Map.Put: an item with the same key has already been added");
            return false;
        }
        dictionary.emplace_back(key, std::move(value));
        return true;
    }

    V Remove(const K& key) {
        for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
            if (it->first == key) {
                V value = std::move(it->second);
                dictionary.erase(it);
                return value;
            }
        }
        return V{};
    }

    bool Contains(const K& key) const { return Find(key) != nullptr; }

    V Get(const K& key, bool autoNew) const {
        if (const V* found = Find(key)) return *found;
        if (autoNew) Log::Error("Map.Get: cannot create a value on a read-only map");
        return V{};
    }

    // The stored value; when missing and autoNew, a new V made from args and stored.
    template <class... Args>
    V Get(const K& key, bool autoNew, Args&&... args) {
        if (!IsNone(key)) {
            if (const V* found = Find(key)) return *found;
        }
        if (!autoNew) return V{};
        if (IsNone(key)) {
            Log::Error("Map.Get: cannot store a value under a none key");
            return V{};
        }
        V created = Make(std::forward<Args>(args)...);
        if (IsNone(created)) return V{};
        Put(key, created, true);
        return created;
    }

    V GetFirst() const { return dictionary.empty() ? V{} : dictionary.front().second; }
    std::vector<std::pair<K, V>> EntryArray() const { return dictionary; }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& entry : dictionary) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& entry : dictionary) values.push_back(entry.second);
        return values;
    }
    int Size() const { return static_cast<int>(dictionary.size()); }
    bool Empty() const { return dictionary.empty(); }
    bool NotEmpty() const { return !dictionary.empty(); }
    void Clear() { dictionary.clear(); }

    std::vector<std::pair<K, V>> dictionary;

private:
    const V* Find(const K& key) const {
        for (const auto& entry : dictionary) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }

    template <class X>
    static bool IsNone(const X& value) {
        if constexpr (std::is_pointer_v<X> || requires { value == nullptr; }) {
            return value == nullptr;
        } else {
            return false;
        }
    }

    template <class... Args>
    static V Make(Args&&... args) {
        if constexpr (requires { typename V::element_type; }) {
            using Element = typename V::element_type;
            if constexpr (std::is_constructible_v<Element, Args...>) {
                return V(new Element(std::forward<Args>(args)...));
            } else {
                Log::Error("Map.Get: the value type has no constructor for these arguments");
                return V{};
            }
        } else if constexpr (std::is_constructible_v<V, Args...> && !std::is_pointer_v<V>) {
            return V(std::forward<Args>(args)...);
        } else {
            Log::Error("Map.Get: the value type has no constructor for these arguments");
            return V{};
        }
    }
};
