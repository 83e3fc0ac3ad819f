// Singleton<T>: one shared plain object per T, created on first use.
//
// The first creation is the only place in the game guarded by a lock, so concurrent first
// calls make exactly one object. Destory() forgets the shared object; the next Instance()
// makes a new one, while references to the old one stay valid (it is retired, not freed).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

template <class T>
class Singleton {
public:
    static T* Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance) return instance;
        std::lock_guard lock(_lock);
        instance = _instance.load(std::memory_order_relaxed);
        if (!instance) {
            Owned().push_back(std::unique_ptr<T>(new T()));
            instance = Owned().back().get();
            _instance.store(instance, std::memory_order_release);
        }
        return instance;
    }

    static void Destory() {
        std::lock_guard lock(_lock);
        _instance.store(nullptr, std::memory_order_release);
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Every object ever created, kept until exit so old references never dangle.
    static std::vector<std::unique_ptr<T>>& Owned() {
        static std::vector<std::unique_ptr<T>> owned;
        return owned;
    }

    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _lock;
};
