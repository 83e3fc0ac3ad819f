// SDKInterface: the platform's rating and sharing features, reached through one object whose
// class depends on the platform. This class and SDKDefault answer both with "Not supported";
// SDKAndroid is the class of this (Android) build.
#pragma once

#include <functional>
#include <memory>
#include <string>

class SDKInterface {
public:
    virtual ~SDKInterface() = default;

    // The one instance, made on first use: an SDKAndroid.
    static SDKInterface* Instance();

    // Opens the store's rating prompt.
    virtual void Evaluate();
    // Composes the share message and hands it on.
    virtual void Share();

    // Shows a short notice ("Copied to clipboard"); installed with the screens' openers.
    static inline std::function<void(const std::string&)> showNotice;

private:
    static inline std::unique_ptr<SDKInterface> _instance;
};
