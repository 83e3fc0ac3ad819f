// FBstatistics over the app-events stand-in: initialisation with its activation report,
// resume after a pause, and events as JSON lines in the data folder and in the log.
#include "services/FBstatistics.h"

#include "platform/engine/Application.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonParser.h"
#include "platform/sdk/AppEventsService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Steps the engine by hand and judges the service by what lands in its event file and in the
// captured log. AppEventsService is static and outlives a test, so it is shut down both before and
// after one.
class FBstatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath((folder / "data").string());
        AppEventsService::Shutdown();
    }
    void TearDown() override {
        AppEventsService::Shutdown();
        // The path is global state, so it must not keep pointing at this fixture's folder once the
        // fixture is gone.
        Application::SetPersistentDataPath("");
    }

    // Every line of the event file, parsed.
    std::vector<JsonNodePtr> Records() const {
        std::vector<JsonNodePtr> records;
        // Opened afresh at each call, so a record is seen as soon as it has been flushed. A
        // missing file leaves the stream failed, the loop does not run and the result is empty,
        // which is how the tests see that nothing was reported. A line that does not parse fails
        // the test but is left out of the result.
        std::ifstream file(AppEventsService::EventFilePath());
        for (std::string line; std::getline(file, line);) {
            JsonResult<JsonNodePtr> parsed = JsonParser::Parse(line);
            EXPECT_TRUE(parsed.Ok()) << line << ": " << parsed.error;
            if (parsed.Ok()) records.push_back(parsed.value);
        }
        return records;
    }

    static std::string TypeOf(const JsonNodePtr& record) { return record->Get("type")->AsString(); }

    // Members are destroyed in reverse order, so the folder outlives the engine and the log.
    TempFolder folder;
    Engine engine;
    CapturingLogSink log;
};

TEST_F(FBstatisticsTest, InitCompletesOnTheNextFrameAndThenReportsAnActivation) {
    FBstatistics::Instance()->Init();
    // Init returns before the service is up. Completion waits for a tick, and the activation is
    // written then.
    EXPECT_FALSE(AppEventsService::IsInitialized());
    EXPECT_TRUE(Records().empty());

    engine.Tick(0.016f);
    EXPECT_TRUE(AppEventsService::IsInitialized());
    std::vector<JsonNodePtr> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(TypeOf(records[0]), "activation");
    EXPECT_FALSE(records[0]->Get("time")->AsString().empty());

    // Once initialised, Init reports the activation at once.
    FBstatistics::Instance()->Init();
    // The count goes from 1 to 2 with no tick in between.
    EXPECT_EQ(Records().size(), 2u);
}

TEST_F(FBstatisticsTest, ResumeAfterAPauseReportsAnActivationAndPausingReportsNothing) {
    FBstatistics::Instance()->Init();
    engine.Tick(0.016f);
    ASSERT_EQ(Records().size(), 1u);

    FBstatistics::Instance()->OnApplicationPause(true);
    // The tick gives a deferred report the chance to show up before the count is checked. The
    // resume below is checked without one, because its activation is written during the call.
    engine.Tick(0.016f);
    EXPECT_EQ(Records().size(), 1u);

    FBstatistics::Instance()->OnApplicationPause(false);
    std::vector<JsonNodePtr> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(TypeOf(records[1]), "activation");
}

TEST_F(FBstatisticsTest, EventIsOneFlushedJsonLineWithItsTextParametersAndGoesToTheLog) {
    FBstatistics::Instance()->Init();
    engine.Tick(0.016f);
    FBstatistics::LogEvent("gamelevel", {{"name", "level7"},
                                         {"ispassed", "true"},
                                         {"getstars", "20"},
                                         {"lefttime", "45"},
                                         {"getcoins", "13"}});
    FBstatistics::LogEvent("gamepause");

    std::vector<JsonNodePtr> records = Records();
    // The activation from Init is record 0, so the two events are records 1 and 2.
    ASSERT_EQ(records.size(), 3u);
    const JsonNodePtr& level = records[1];
    EXPECT_EQ(TypeOf(level), "event");
    EXPECT_EQ(level->Get("name")->AsString(), "gamelevel");
    EXPECT_EQ(level->Get("valueToSum"), nullptr);
    const JsonNodePtr parameters = level->Get("parameters");
    ASSERT_TRUE(parameters && parameters->IsObject());
    EXPECT_EQ(parameters->Count(), 5);
    EXPECT_EQ(parameters->Get("name")->AsString(), "level7");
    EXPECT_EQ(parameters->Get("getcoins")->AsString(), "13");
    EXPECT_EQ(records[2]->Get("name")->AsString(), "gamepause");
    // An event logged without parameters still carries a parameters node, with nothing in it.
    EXPECT_EQ(records[2]->Get("parameters")->Count(), 0);

    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"name\":\"gamelevel\""));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"lefttime\":\"45\""));
}

TEST_F(FBstatisticsTest, ValueToSumIsWrittenWhenTheServiceIsGivenOne) {
    // Going to the service directly with no callback leaves out the activation that FBstatistics
    // reports, so the purchase is record 0. The value 2.5 is exact in a float and reaches the
    // double comparison unchanged.
    AppEventsService::Init(nullptr);
    engine.Tick(0.016f);
    AppEventsService::LogAppEvent("purchase", 2.5f, {{"item", "gold"}});
    std::vector<JsonNodePtr> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0]->Get("valueToSum")->AsDouble(), 2.5);
}

TEST_F(FBstatisticsTest, CallsBeforeInitialisationAreRefusedWithAWarning) {
    FBstatistics::LogEvent("clickhelp");
    AppEventsService::ActivateApp();
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AppEventsService.LogAppEvent: the service is not initialised"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AppEventsService.ActivateApp: the service is not initialised"));
}

TEST_F(FBstatisticsTest, UnwritableDataFolderIsReportedAndTheGameGoesOn) {
    // An ordinary file takes the folder's name, so opening a path below it fails with the system's
    // "Not a directory".
    std::ofstream(folder / "blocked") << "a file where the data folder should be";
    Application::SetPersistentDataPath((folder / "blocked").string());
    AppEventsService::Init(nullptr);
    engine.Tick(0.016f);
    FBstatistics::LogEvent("clickchange");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AppEventsService: cannot write " + (folder / "blocked").string() +
                                                  "/analytics.jsonl: Not a directory"))
        << "the system's own reason";
    // The log copy does not depend on the file: the event appears there although it could not be
    // written.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"name\":\"clickchange\""));
}

}  // namespace
