/*
 * Walks a consent request through two steps: Update has to succeed once before
 * LoadAndShowConsentFormIfRequired will consider a form. The form is a template instance whose
 * button records the consent and closes it. Results reach the caller through Finish, from a timer
 * callback or from the tap on the button.
 */
#include "platform/sdk/StandInConsentService.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/widgets/Button.h"

#include <fmt/format.h>

namespace {
constexpr int INTERNAL_ERROR = 1;
constexpr int INVALID_OPERATION = 3;
}  // namespace

StandInConsentService::StandInConsentService(Engine& engine, StandInConsentSettings settings)
    : settings_(std::move(settings)), timer_(engine) {}

StandInConsentService::~StandInConsentService() {
    // The dialog is kept across scene changes, so it has to be removed here if it is still open.
    if (Node* dialog = dialog_.Get()) Destroy(dialog);
}

void StandInConsentService::Update(const ConsentRequestParameters& parameters, Completion onUpdated) {
    Log::Info(fmt::format("Consent: updating the consent information ({} test device id(s))",
                          parameters.ConsentDebugSettings.TestDeviceHashedIds.size()));
    timer_.After(settings_.updateDelay, [this, onUpdated = std::move(onUpdated)] {
        // A failed update leaves updated_ alone, so an earlier success continues to count.
        if (settings_.failUpdate) {
            Finish(onUpdated, FormError{INTERNAL_ERROR, "Consent information update failed (forced by the settings)."});
            return;
        }
        updated_ = true;
        Finish(onUpdated, std::nullopt);
    });
}

void StandInConsentService::LoadAndShowConsentFormIfRequired(Completion onDone) {
    if (!updated_) {
        timer_.After(0.0, [this, onDone = std::move(onDone)] {
            Finish(onDone, FormError{INVALID_OPERATION, "Consent information has not been updated yet."});
        });
        return;
    }
    // Consent lasts as long as this object: after one agreement, later calls succeed without a
    // dialog.
    if (!settings_.formRequired || obtained_) {
        timer_.After(0.0, [this, onDone = std::move(onDone)] { Finish(onDone, std::nullopt); });
        return;
    }
    // The last condition turns away a second request while a dialog is open, instead of stacking
    // another one over it.
    if (settings_.failForm || !settings_.dialogTemplate || dialog_) {
        timer_.After(0.0, [this, onDone = std::move(onDone)] {
            Finish(onDone, FormError{INTERNAL_ERROR, "The consent form could not be loaded."});
        });
        return;
    }
    Node* dialog = settings_.dialogTemplate->Instantiate(nullptr);
    Node* agree = dialog ? dialog->Find(AGREE) : nullptr;
    Button* button = agree ? agree->GetComponent<Button>() : nullptr;
    // Checked before the dialog is kept, because without this button the player would have no way
    // to complete the form.
    if (!button) {
        if (dialog) Destroy(dialog);
        timer_.After(0.0, [this, onDone = std::move(onDone)] {
            Finish(onDone, FormError{INTERNAL_ERROR, "The consent form has no \"Agree\" button."});
        });
        return;
    }
    DontDestroyOnLoad(dialog);
    dialog_ = dialog;
    Log::Info("Consent: showing the consent form");
    button->onClick.AddListener([this, onDone = std::move(onDone)] {
        // Ignores a further tap once the dialog has been let go, so onDone is not called twice.
        if (!dialog_) return;
        obtained_ = true;
        Destroy(dialog_.Get());
        // The state is settled before the callback runs, so a caller that asks again from inside
        // onDone takes the path without a form.
        dialog_ = nullptr;
        Finish(onDone, std::nullopt);
    });
}

void StandInConsentService::Finish(Completion onDone, std::optional<FormError> error) {
    if (error) Log::Info(fmt::format("Consent: error {}: {}", error->ErrorCode, error->Message));
    if (onDone) onDone(error);
}
