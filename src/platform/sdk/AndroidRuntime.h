// AndroidRuntime: the engine's bridge to the Android runtime as the game uses it: read a
// static field of a Java class as an object, and call a static method of a class with object
// arguments. A call names what it reaches by text, as the bridge does; an unknown class,
// field or method is an error the bridge reports (false, or an empty object).
#pragma once

#include <string>
#include <vector>

// The engine's player class, whose static field holds the activity the game runs in.
inline constexpr const char* ENGINE_PLAYER_CLASS = "com.vestrel.puzzle.engine.GamePlayer";
inline constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";

// A handle to a Java object on the other side; empty when nothing was found.
struct AndroidJavaObject {
    std::string className;
    long long handle = 0;
    bool empty() const { return handle == 0; }
};

class AndroidRuntime {
public:
    virtual ~AndroidRuntime() = default;
    virtual AndroidJavaObject GetStatic(const std::string& className, const std::string& field) = 0;
    virtual bool CallStatic(const std::string& className, const std::string& method,
                            const std::vector<AndroidJavaObject>& arguments) = 0;
};
