// StandInConsentService: the consent library of this machine. The update completes after a
// short delay; a required form (the default, as in the European Economic Area) is a real
// dialog above everything, from the consent view template, which completes when its
// "Agree" button is tapped. Errors of the update or of the form are forced by settings.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/SdkTimer.h"

#include <memory>

class Engine;
class Node;
class ViewTemplate;

struct StandInConsentSettings {
    bool formRequired = true;
    bool failUpdate = false;
    bool failForm = false;
    double updateDelay = 0.3;
    std::shared_ptr<const ViewTemplate> dialogTemplate;  // needs a button at "Panel/Agree"
};

class StandInConsentService final : public ConsentService {
public:
    static constexpr const char* AGREE = "Panel/Agree";

    StandInConsentService(Engine& engine, StandInConsentSettings settings);
    ~StandInConsentService() override;

    void Update(const ConsentRequestParameters& parameters, Completion onUpdated) override;
    void LoadAndShowConsentFormIfRequired(Completion onDone) override;

    bool consentObtained() const { return obtained_; }

private:
    void Finish(Completion onDone, std::optional<FormError> error);

    StandInConsentSettings settings_;
    SdkTimer timer_;
    bool updated_ = false;
    bool obtained_ = false;
    Ref<Node> dialog_;
};
