// A portrait 1080 × 1920 screen with one root canvas (scaler and raycaster) and an event
// system, so canvas units equal screen pixels and the canvas centre is at (540, 960).
#pragma once

#include "platform/engine/Engine.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/WidgetComponents.h"

#include <gtest/gtest.h>

class WidgetScene : public ::testing::Test {
protected:
    static constexpr float CENTER_X = 540.0f;
    static constexpr float CENTER_Y = 960.0f;

    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        RegisterWidgetComponents();
        canvasNode = Node::Create("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<CanvasScaler>();
        canvasNode->AddComponent<GraphicRaycaster>();
        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // An image of `size` whose centre is `center` canvas units from its parent's centre.
    static Image* AddImage(Node* parent, const std::string& name, Vector2 center, Vector2 size) {
        Node* node = Node::Create(name, parent);
        node->transform()->SetAnchoredPosition(center);
        node->transform()->SetSizeDelta(size);
        return node->AddComponent<Image>();
    }

    // Press and release at a point given relative to the canvas centre, then run a frame.
    void Tap(Vector2 at) { TapAt(at, at); }
    void TapAt(Vector2 pressAt, Vector2 releaseAt) {
        events->PushPointer(PointerAction::Down, CENTER_X + pressAt.x, CENTER_Y + pressAt.y);
        events->PushPointer(PointerAction::Up, CENTER_X + releaseAt.x, CENTER_Y + releaseAt.y);
        engine.Tick(1.0f / 60.0f);
    }
    // The node hit at a point relative to the canvas centre, or null.
    Node* HitAt(Vector2 at) { return events->Raycast({CENTER_X + at.x, CENTER_Y + at.y}).node.Get(); }

    Engine engine;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};
