// The world of the main menu's pop-up tests: the started game (GameFixture) with the
// configuration and a new player's record loaded and the analytics stand-in running, and
// the checks those tests share: a node's active flag and text, and the analytics events.
#pragma once

#include "config/Config.h"
#include "platform/json/JsonParser.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/sdk/StandInSdk.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"
#include "support/GameFixture.h"

#include <fstream>
#include <memory>
#include <map>
#include <string>
#include <vector>

class MenuFormsFixture : public GameFixture {
protected:
    using Parameters = std::map<std::string, std::string>;

    void SetUp() override {
        GameFixture::SetUp();
        AppEventsService::Shutdown();
        ASSERT_TRUE(Config::Instance()->Init());
        SaveModel::DeSerialize();
        AppEventsService::Init(nullptr);
        Tick();
    }
    void TearDown() override {
        standIns.reset();
        Application::SetReachabilityOverride(std::nullopt);
        AppEventsService::Shutdown();
        GameFixture::TearDown();
    }

    // The outside services' stand-ins and facades, as the loading scene makes them, with
    // `settings`; the consent form is taken as agreed to in an earlier run.
    void StartServices(const ServiceSettings& settings) {
        PlayerPrefs::SetInt("GDPRConsent", 1);
        ServiceSettings::Use(settings);
        standIns = ServiceObjects::InstallStandIns(engine, settings, false);
        ASSERT_NE(ServiceObjects::Create(), nullptr);
    }

    static Node* Child(const std::shared_ptr<UIBase>& form, const std::string& path) {
        Node* node = form->root ? AppHelper::FindTheChild(form->root.Get(), path) : nullptr;
        EXPECT_NE(node, nullptr) << "no node " << path;
        return node;
    }
    static bool Shown(const Node* parent, const std::string& path) {
        const Node* node = AppHelper::FindTheChild(parent, path);
        EXPECT_NE(node, nullptr) << "no node " << path;
        return node && node->activeSelf();
    }
    static std::string TextOf(const Node* parent, const std::string& path) {
        const Text* label = AppHelper::GetTheChildComponent<Text>(parent, path);
        EXPECT_NE(label, nullptr) << "no label " << path;
        return label ? label->text : "";
    }

    // The parameters of every analytics event called `name`, in the order logged.
    static std::vector<Parameters> Events(const std::string& name) {
        std::vector<Parameters> found;
        std::ifstream file(AppEventsService::EventFilePath());
        for (std::string line; std::getline(file, line);) {
            JsonResult<JsonNodePtr> record = JsonParser::Parse(line);
            if (!record.Ok() || record.value->Get("type")->AsString() != "event") continue;
            if (record.value->Get("name")->AsString() != name) continue;
            Parameters parameters;
            for (const auto& [key, value] : record.value->Get("parameters")->Members()) parameters[key] = value->AsString();
            found.push_back(parameters);
        }
        return found;
    }

    std::unique_ptr<StandInSdk> standIns;
};
