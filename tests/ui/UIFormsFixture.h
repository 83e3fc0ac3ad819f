// The forms tests' world: a portrait 1080 x 1920 screen, an engine, an event system and a
// packaged store of the test forms' templates (tests/fixtures/ui) in front of the game's
// own resources, so the real canvas, camera, waiting-panel and fade-out templates are used.
//
// TestForm is a screen written the way the game's screens are: a Create that sets the
// descriptor and calls Redisplay, a Redisplay override that builds the view with
// CreateAndAttachRoot and wires the "Close" button, an OnDestroyRoot override. With
// `rebuildsOnRedisplay` false it keeps the base Redisplay, as a screen without an override.
#pragma once

#include "config/Config.h"
#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/WaitingPanel.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TestForm : public UIBase {
public:
    using Tune = std::function<void(UIType&)>;

    static std::shared_ptr<TestForm> Create(const std::string& templateName, UIFormsType layer, UIFormsShowMode mode,
                                            const Tune& tune = {}, bool rebuildsOnRedisplay = true) {
        auto form = std::make_shared<TestForm>();
        form->templateName = templateName;
        form->rebuildsOnRedisplay = rebuildsOnRedisplay;
        form->CurrentUIType().UIForms_Type = layer;
        form->CurrentUIType().UIForms_ShowMode = mode;
        if (tune) tune(form->CurrentUIType());
        if (rebuildsOnRedisplay) {
            form->Redisplay();
        } else {
            form->CreateAndAttachRoot(templateName);
        }
        return form;
    }
    static std::shared_ptr<TestForm> Normal(const std::string& templateName, const Tune& tune = {}) {
        return Create(templateName, UIFormsType::Normal, UIFormsShowMode::Normal, tune);
    }
    static std::shared_ptr<TestForm> PopUp(const std::string& templateName, const Tune& tune = {}) {
        return Create(templateName, UIFormsType::PopUp, UIFormsShowMode::PopUp, tune);
    }

    void Redisplay() override {
        ++redisplays;
        if (!rebuildsOnRedisplay) {
            UIBase::Redisplay();
            return;
        }
        CreateAndAttachRoot(templateName);
        if (root && AppHelper::FindTheChild(root.Get(), "Close")) AddBtnListener("Close", WeakCall(&TestForm::Close));
    }
    void OnDestroyRoot() override {
        ++viewsDestroyed;
        UIBase::OnDestroyRoot();
    }
    void Update() override { ++updates; }

    std::string templateName;
    bool rebuildsOnRedisplay = true;
    int redisplays = 0;
    int viewsDestroyed = 0;
    int updates = 0;
};

class UIFormsFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        auto source = std::make_shared<DirectoryFileSource>(std::vector<std::filesystem::path>{
            std::string(QUORVANE_FIXTURES) + "/ui", QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES});
        iResourceManager::UseStore(std::make_shared<ResourceStore>(source));
        Singleton<IndexManager>::Destory();
        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
    }

    void TearDown() override {
        UIManager::ClearAllCache();
        UIManager::SetLobbyViewCreator(nullptr);
        Singleton<PopUpManager>::Destory();
        Singleton<IndexManager>::Destory();
        Config::Instance()->displayWaitingPanelDelay = 0.0f;
        WaitingPanel::SetClock(nullptr);
        iResourceManager::UseStore(nullptr);
    }

    UIManager& Manager() { return *UIManager::GetInstance(); }
    void Tick(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }

    // Presses and releases the pointer on the middle of `node` as placed on the screen,
    // then runs the frame that dispatches it.
    void TapOn(const Node* node) {
        ASSERT_NE(node, nullptr);
        const auto corners = node->transform()->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) * 0.5f;
        const float y = (corners[0].y + corners[2].y) * 0.5f;
        events->PushPointer(PointerAction::Down, x, y);
        events->PushPointer(PointerAction::Up, x, y);
        Tick();
    }
    void TapOn(const std::shared_ptr<UIBase>& form, const std::string& path) {
        ASSERT_TRUE(form->root) << form->uiName << " has no view";
        TapOn(AppHelper::FindTheChild(form->root.Get(), path));
    }

    static int OrderOf(const UIBase& form) {
        const Canvas* canvas = form.root ? form.root->GetComponent<Canvas>() : nullptr;
        return canvas ? canvas->sortingOrder : -1;
    }
    static float DepthOf(const UIBase& form) { return form.root->transform()->localPosition().z; }
    int Base(UIFormsType layer) { return Manager().GetBaseNodeSortingOrder(layer); }

    static bool Registered(const std::string& name) { return UIManager::_DicALLUIForms.Contains(name); }
    static std::vector<std::string> RegisteredNames() { return UIManager::_DicALLUIForms.Keys(); }
    static const std::vector<UIManager::UIBasePtr>& NormalStack() { return UIManager::_StaNormalUIForms; }
    static const std::vector<UIManager::UIBasePtr>& PopUpStack() { return UIManager::_StaPopUpForms; }

    Engine engine;
    EventSystem* events = nullptr;
    CapturingLogSink log;
};
