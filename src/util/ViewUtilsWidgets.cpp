// ViewUtils: node and widget helpers, and the waiting panel.
#include "config/ObjectExtentions.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/resources/Material.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "util/LocalizedText.h"
#include "util/ViewUtils.h"

#include <exception>
#include <string>

namespace {

constexpr const char* GRAYSCALE_MATERIAL = "Materials/UI-Grayscale";

// A null parent is written as "(none)", so the error paths can call this without knowing which
// part of the lookup failed.
std::string Where(const Node* parent, std::string_view path) {
    return (parent ? parent->Path() : std::string("(none)")) + " / " + std::string(path);
}

}  // namespace

// Reports a missing node as an error, while the text, colour and image setters below pass over one
// in silence.
void ViewUtils::SetActive(const Node* parent, std::string_view path, bool isActive) {
    Node* node = ObjectExtentions::FindAChild(parent, path);
    if (!node) {
        Log::Error("ViewUtils.SetActive: no node at " + Where(parent, path));
        return;
    }
    node->SetActive(isActive);
}

void ViewUtils::SetText(const Node* parent, std::string_view path, const std::string& text) {
    if (auto* label = ObjectExtentions::FindAChild<Text>(parent, path)) LocalizedText::WritePlain(*label, text);
}

// Hands over an id and its arguments where SetText writes a finished string, and ties them to the
// label's node.
void ViewUtils::SetTextId(const Node* parent, std::string_view path, std::string id, std::vector<std::string> args) {
    if (auto* label = ObjectExtentions::FindAChild<Text>(parent, path)) {
        LocalizedText::Bind(label->node(), std::move(id), std::move(args));
    }
}

void ViewUtils::SetTextColor(const Node* parent, std::string_view path, Color color) {
    if (auto* label = ObjectExtentions::FindAChild<Text>(parent, path)) label->color = color;
}

void ViewUtils::SetImage(const Node* parent, std::string_view path, const std::string& spriteName) {
    if (auto* image = ObjectExtentions::FindAChild<Image>(parent, path)) {
        // The sprite is loaded only once an image is found, and the result is assigned without a
        // check, so whatever the loader returns for an unknown name replaces the old sprite.
        image->sprite = iResourceManager::LoadSprite(spriteName);
    }
}

void ViewUtils::AddButtonClick(const Node* parent, std::string_view path, std::function<void()> action) {
    auto* button = ObjectExtentions::FindAChild<Button>(parent, path);
    if (!button) return;
    // Clearing first makes this a replacement: a widget set up three times still runs one action
    // per click. InitBtn adds instead.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action = std::move(action)] {
        // An empty action is allowed. It still removes the earlier listeners and leaves a button
        // that does nothing.
        if (!action) return;
        // A failure in the action is logged here, so it does not travel out through the click
        // event into the code that raised it.
        try {
            action();
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        } catch (...) {
            Log::Exception("a click handler failed with an unknown error");
        }
    });
}

// Adds the action beside any listeners already there, so calling it twice for one button runs both
// actions on a click. The action is not wrapped against exceptions as in AddButtonClick. A missing
// button is logged and gives null, which the caller must check.
Button* ViewUtils::InitBtn(const Node* root, std::string_view path, std::function<void()> action) {
    Node* node = root ? root->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("ViewUtils.InitBtn: no button at " + Where(root, path));
        return nullptr;
    }
    button->onClick.AddListener(std::move(action));
    return button;
}

void ViewUtils::RemoveAllChildren(Node* node, const std::string& exceptObjName) {
    if (!node) return;
    // Runs from the last child down, so a removal shifts only places already visited. Going up,
    // removing child 0 of three would move child 1 into its place and skip it.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        Node* child = node->GetChild(i);
        // Each child bearing the excepted name stays, not just the first one.
        if (child->name != exceptObjName) DestroyImmediate(child);
    }
}

// Each call replaces the image's material with a new copy, whatever the amount, so 0 does not
// bring back the material the image had before.
void ViewUtils::SetGrayScale(const Node* node, std::string_view path, float grayScale) {
    auto* image = ObjectExtentions::FindAChild<Image>(node, path);
    if (!image) return;
    std::shared_ptr<Material> shared = iResourceManager::LoadMaterial(GRAYSCALE_MATERIAL);
    if (!shared) {
        Log::Warning(std::string("ViewUtils.SetGrayScale: the material ") + GRAYSCALE_MATERIAL + " is missing");
        return;
    }
    // A copy of its own, so greying one image leaves every other user of the material alone.
    auto own = std::make_shared<Material>(*shared);
    own->SetFloat(Material::GREY_AMOUNT, grayScale);
    image->material = std::move(own);
}

void ViewUtils::SetRawImage(const Node* parent, std::string_view path, std::shared_ptr<Texture> texture) {
    Node* node = parent ? parent->Find(path) : nullptr;
    // The texture is handed over only when the widget is found. A null texture is passed on too
    // and takes the place of the one shown.
    if (auto* raw = node ? node->GetComponent<RawImage>() : nullptr) raw->texture = std::move(texture);
}

void ViewUtils::ForceLayout(Node* node) {
    // Rebuilds at once, so a caller can read sizes right after changing the content instead of
    // waiting for a later layout pass.
    if (node) LayoutRebuilder::ForceRebuildLayoutImmediate(node);
}

bool ViewUtils::CheckNullObj(const Ref<Object>& obj) { return !obj; }

// --- Waiting panel ------------------------------------------------------------------------

WaitingPanel* ViewUtils::ShowWaiting(bool showLogoBg, bool needDelayShow) {
    // The std::string picks the overload that takes a content, where the panel is actually
    // requested.
    return ShowWaiting(std::string(), showLogoBg, needDelayShow);
}

WaitingPanel* ViewUtils::ShowWaiting(const std::string& content, bool showLogoBg, bool needDelayShow) {
    return UIManager::GetInstance()->ShowWaitingPanel(content, showLogoBg, needDelayShow);
}

// Differs from RemoveAllWaitings only in the flag, which decides whether one request or all of
// them end.
void ViewUtils::RemoveWaiting() { UIManager::GetInstance()->HideWaitingPanel(false); }

void ViewUtils::RemoveAllWaitings() { UIManager::GetInstance()->HideWaitingPanel(true); }
