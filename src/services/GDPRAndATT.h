// GDPRAndATT: the consent flow that decides when the advertising service is initialised.
// Once consent is stored ("GDPRConsent" = 1) the consent library is not consulted again;
// until then every start asks for a consent information update and shows the consent form
// when one is required. One second after consent, or (with `use_AdsFlowControl` off) three
// seconds after the start, whichever comes first, the service is initialised, once.
#pragma once

#include "platform/engine/Component.h"
#include "platform/routine/Routine.h"

#include <functional>

enum class FirstLoadOption { GDPR = 0, ATT = 1 };

class GDPRAndATT : public Component {
public:
    static constexpr const char* GDPR_CONSENT_KEY = "GDPRConsent";
    static constexpr const char* TEST_DEVICE_HASHED_ID = "TEST-DEVICE-HASHED-ID";

    bool use_AdsFlowControl = true;
    FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;
    bool isInitializationDone = false;

    static void SetGDPRConsent(bool consent);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine WaitForConsent(std::function<void()> onConsentGiven);
    // Updates the consent information and shows the form when one is required.
    void AskForConsent(std::function<void()> onConsentGiven);
    void OnGDPRConsentGiven();
    // The tracking-authorisation request; on this platform there is none, so it never completes.
    void RequestTrackingAuthorization() {}
    Routine DelayedInitialization(float seconds);
};
