// The forms tests' world: the shared game fixture with the test forms' templates
// (tests/fixtures/ui) in front of the game's own resources, so the real canvas, camera,
// waiting-panel and fade-out templates are used.
//
// TestForm is a screen written the way the game's screens are: a Create that sets the
// descriptor and calls Redisplay, a Redisplay override that builds the view with
// CreateAndAttachRoot and wires the "Close" button, an OnDestroyRoot override. With
// `rebuildsOnRedisplay` false it keeps the base Redisplay, as a screen without an override.
#pragma once

#include "platform/widgets/Canvas.h"
#include "support/GameFixture.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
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

class UIFormsFixture : public GameFixture {
protected:
    std::vector<std::filesystem::path> FrontFolders() const override { return {std::string(QUORVANE_FIXTURES) + "/ui"}; }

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

};
