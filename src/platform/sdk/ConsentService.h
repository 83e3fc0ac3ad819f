// ConsentService: the advertising service's consent library: a consent information update
// with request parameters (debug settings apply only on registered test devices) and a
// consent form shown when the update says one is required. Completions carry the error, or
// none on success.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    ::DebugGeography DebugGeography = ::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    ::ConsentDebugSettings ConsentDebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

class ConsentService {
public:
    using Completion = std::function<void(const std::optional<FormError>& error)>;

    virtual ~ConsentService() = default;
    virtual void Update(const ConsentRequestParameters& parameters, Completion onUpdated) = 0;
    virtual void LoadAndShowConsentFormIfRequired(Completion onDone) = 0;
};
