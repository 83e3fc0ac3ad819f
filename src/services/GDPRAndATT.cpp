/*
 * Holds back the start of advertising until consent or a timer allows it. Start launches the
 * consent routine and, with flow control off, a timer beside it; both end in
 * DelayedInitialization, where a flag lets the first arrival through. WaitForConsent either finds
 * the stored answer or passes its continuation to AskForConsent. An error in either consent
 * callback ends that path with nothing stored, so the next start asks again.
 */
#include "services/GDPRAndATT.h"

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/SdkServices.h"
#include "services/AD_Wrapper.h"
#include "services/ServiceSettings.h"

#include <fmt/format.h>

#include <optional>

namespace {

void LogFormError(const FormError& error) { Log::Error(fmt::format("FormError {}: {}", error.ErrorCode, error.Message)); }

}  // namespace

// A refusal is stored as 0, which is also what a missing key reads as, so WaitForConsent asks
// again in both cases.
void GDPRAndATT::SetGDPRConsent(bool consent) { PlayerPrefs::SetInt(GDPR_CONSENT_KEY, consent ? 1 : 0); }

void GDPRAndATT::Awake() {
    const ServiceSettings& settings = ServiceSettings::Current();
    use_AdsFlowControl = settings.use_AdsFlowControl;
    firstLoadOption = settings.firstLoadOptionATT ? FirstLoadOption::ATT : FirstLoadOption::GDPR;
}

void GDPRAndATT::Start() {
    // No consent routine starts on the ATT branch, which leaves the timer below as the way to
    // initialisation.
    if (firstLoadOption == FirstLoadOption::ATT) {
        Log::Error("Select GDPR option as you are on android (ATT is for IOS only)");
        RequestTrackingAuthorization();
    } else {
        StartCoroutine(WaitForConsent([this] { OnGDPRConsentGiven(); }));
    }
    // The timer runs alongside the consent path. With consent already stored, that path gets there
    // after a frame plus one second and wins; with a form still open, the timer wins at three
    // seconds.
    if (!use_AdsFlowControl) StartCoroutine(DelayedInitialization(3.0f));
}

Routine GDPRAndATT::WaitForConsent(std::function<void()> onConsentGiven) {
    co_await Wait::NextFrame();
    if (PlayerPrefs::GetInt(GDPR_CONSENT_KEY, 0) == 1) {
        onConsentGiven();
    } else {
        AskForConsent(std::move(onConsentGiven));
    }
}

void GDPRAndATT::AskForConsent(std::function<void()> onConsentGiven) {
    ConsentService* consent = SdkServices::consent;
    if (!consent) {
        Log::Error("GDPRAndATT: no consent library is installed");
        return;
    }
    ConsentRequestParameters parameters;
    parameters.ConsentDebugSettings.DebugGeography = DebugGeography::EEA;
    parameters.ConsentDebugSettings.TestDeviceHashedIds = {TEST_DEVICE_HASHED_ID};
    // `onConsentGiven` wraps a bare `this` captured in Start, so it may be called only while this
    // Ref still holds. The Ref is carried through both nested callbacks for that test.
    Ref<GDPRAndATT> self = this;
    consent->Update(parameters, [self, consent, onConsentGiven](const std::optional<FormError>& updateError) {
        if (updateError) {
            LogFormError(*updateError);
            return;
        }
        consent->LoadAndShowConsentFormIfRequired([self, onConsentGiven](const std::optional<FormError>& formError) {
            if (formError) {
                LogFormError(*formError);
                return;
            }
            // Stored before the component is tested, so the answer is kept even if the component
            // went away while the form was open.
            SetGDPRConsent(true);
            if (self) onConsentGiven();
        });
    });
}

void GDPRAndATT::OnGDPRConsentGiven() {
    Log::Info("GDPR Consent Provided");
    if (firstLoadOption == FirstLoadOption::ATT) {
        Log::Info("Done Consent");
    } else {
        RequestTrackingAuthorization();
    }
    StartCoroutine(DelayedInitialization(1.0f));
}

Routine GDPRAndATT::DelayedInitialization(float seconds) {
    co_await Wait::Seconds(seconds);
    // Tested after the wait, not before: two routines can be waiting at once, and the later one
    // must see what the earlier one did. The flag is set before the facade is looked up, so a
    // missing facade uses up the single attempt.
    if (isInitializationDone) co_return;
    isInitializationDone = true;
    Log::Info("Initializing Advertiser...");
    if (AD_Wrapper* wrapper = AD_Wrapper::instance.Get()) {
        wrapper->InitializeADS();
    } else {
        Log::Warning("GDPRAndATT: no ad facade to initialise the advertising service with");
    }
}
