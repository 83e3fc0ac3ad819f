// The consent flow: stored consent skips the consent library, a required form is a dialog
// whose "Agree" stores consent, errors stop the flow, and the advertising service starts
// once, one second after consent or three seconds after the start.
#include "ServicesFixture.h"

#include "services/GDPRAndATT.h"

namespace {

class GDPRAndATTTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        settings.showAppOpen = false;
    }
    int Initialisations() const { return log.Count(LogLevel::Info, "Initializing Advertiser..."); }
    // Seconds of game time until the advertising service starts; -1 when it does not within `limit`.
    double SecondsUntilInitialised(double limit) {
        for (double t = 0.0; t < limit; t += FRAME) {
            if (Initialisations() > 0) return engine.Tick(0.0f), t;
            Frames(1);
        }
        return -1.0;
    }
};

TEST_F(GDPRAndATTTest, WithConsentStoredTheServiceStartsAfterOneSecondAndTheThreeSecondPathDoesNothing) {
    PlayerPrefs::SetInt("GDPRConsent", 1);
    settings.use_AdsFlowControl = false;
    Start();
    const double started = SecondsUntilInitialised(5.0);
    EXPECT_NEAR(started, 1.0 + FRAME, 2 * FRAME);
    Seconds(5.0);
    EXPECT_EQ(Initialisations(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GDPR Consent Provided"));
    EXPECT_EQ(Root("ConsentDialog"), nullptr);
    EXPECT_TRUE(Wrapper().adsInitialized);
}

TEST_F(GDPRAndATTTest, ARequiredFormIsADialogAndAgreeingStoresConsentAndStartsTheServiceASecondLater) {
    Start();
    Seconds(1.0);
    Node* dialog = Root("ConsentDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Initialisations(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPRConsent", 0), 0);

    TapOn(dialog->Find("Panel/Agree"));
    EXPECT_EQ(PlayerPrefs::GetInt("GDPRConsent", 0), 1);
    Frames(2);
    EXPECT_EQ(Root("ConsentDialog"), nullptr);
    Seconds(0.9);
    EXPECT_EQ(Initialisations(), 0);
    Seconds(0.2);
    EXPECT_EQ(Initialisations(), 1);
}

TEST_F(GDPRAndATTTest, WithoutAFormRequiredConsentIsStoredAfterTheUpdateAlone) {
    settings.consent.formRequired = false;
    Start();
    Seconds(2.0);
    EXPECT_EQ(Root("ConsentDialog"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPRConsent", 0), 1);
    EXPECT_EQ(Initialisations(), 1);
}

// A consent error ends the flow with the library's error logged; only the three-second path,
// when enabled, still starts the service.
struct ConsentErrorCase {
    const char* name;
    bool failUpdate;
    bool failForm;
    bool flowControl;
    int initialisations;
};

class ConsentErrorTest : public GDPRAndATTTest, public ::testing::WithParamInterface<ConsentErrorCase> {};

TEST_P(ConsentErrorTest, AnErrorStopsTheFlowAndLeavesConsentUnstored) {
    const ConsentErrorCase& test = GetParam();
    settings.consent.failUpdate = test.failUpdate;
    settings.consent.failForm = test.failForm;
    settings.use_AdsFlowControl = test.flowControl;
    Start();
    Seconds(2.9);
    EXPECT_EQ(Initialisations(), 0);
    Seconds(2.0);
    EXPECT_EQ(Initialisations(), test.initialisations);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FormError"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "GDPR Consent Provided"));
    EXPECT_EQ(PlayerPrefs::GetInt("GDPRConsent", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ConsentErrorTest,
    ::testing::Values(ConsentErrorCase{"UpdateWithFlowControl", true, false, true, 0},
                      ConsentErrorCase{"FormWithFlowControl", false, true, true, 0},
                      ConsentErrorCase{"UpdateWithoutFlowControl", true, false, false, 1},
                      ConsentErrorCase{"FormWithoutFlowControl", false, true, false, 1}),
    [](const ::testing::TestParamInfo<ConsentErrorCase>& test) { return std::string(test.param.name); });

TEST_F(GDPRAndATTTest, TheAttOptionLogsItsErrorAndNeverCompletesOnThisPlatform) {
    settings.firstLoadOptionATT = true;
    PlayerPrefs::SetInt("GDPRConsent", 1);
    Start();
    Seconds(5.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Select GDPR option as you are on android (ATT is for IOS only)"));
    EXPECT_EQ(Initialisations(), 0);
}

}  // namespace
