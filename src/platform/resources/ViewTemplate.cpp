/*
 * Turns a parsed template into live nodes. BuildDetached creates the root and BuildNode fills it
 * recursively: tag and active state, rectangle, components, then children. Any unknown component
 * type stops the recursion with false, and the partial tree dies with its owning pointer.
 * Instantiate hands a finished tree to the parent or to the active scene.
 */
#include "platform/resources/ViewTemplate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/resources/TemplateParser.h"
#include "platform/widgets/RectTransform.h"

namespace {
// The fields are optional: one that the template leaves out keeps the value the new transform
// already has.
void ApplyRect(const TemplateRect& rect, RectTransform& transform) {
    if (rect.anchorMin) transform.SetAnchorMin(*rect.anchorMin);
    if (rect.anchorMax) transform.SetAnchorMax(*rect.anchorMax);
    if (rect.pivot) transform.SetPivot(*rect.pivot);
    if (rect.anchoredPosition) transform.SetAnchoredPosition3D(*rect.anchoredPosition);
    if (rect.sizeDelta) transform.SetSizeDelta(*rect.sizeDelta);
    if (rect.localScale) transform.SetLocalScale(*rect.localScale);
    if (rect.localEulerAngles) transform.SetLocalEulerAngles(*rect.localEulerAngles);
}

int CountNodes(const TemplateNode& node) {
    int count = 1;
    for (const auto& child : node.children) count += CountNodes(child);
    return count;
}
}

ViewTemplate::ViewTemplate(std::string fileName, TemplateNode root)
    : fileName_(std::move(fileName)), root_(std::move(root)) {}

std::shared_ptr<ViewTemplate> ViewTemplate::Parse(std::string_view text, std::string fileName) {
    // The parser gets its own copy of the name, since the original is moved into the template
    // below.
    auto root = TemplateParser(fileName).Parse(text);
    if (!root) return nullptr;
    return std::make_shared<ViewTemplate>(std::move(fileName), std::move(*root));
}

int ViewTemplate::NodeCount() const { return CountNodes(root_); }

std::unique_ptr<Node> ViewTemplate::BuildDetached() const {
    if (!Engine::Current()) {
        Log::Error("View template '" + fileName_ + "' cannot be instantiated without an engine");
        return nullptr;
    }
    auto root = Node::CreateDetached(root_.name);
    if (!BuildNode(root_, *root, root_.name)) return nullptr;
    // Set only after a complete build. The flag stays false throughout the first one, so every
    // node in it can report its unknown properties.
    propertiesReported_ = true;
    return root;
}

Node* ViewTemplate::Instantiate(Node* parent) const {
    auto root = BuildDetached();
    if (!root) return nullptr;
    if (parent) return parent->AddChild(std::move(root));
    // A non-null root means that BuildDetached found a current engine, so it is not checked again
    // here.
    return Engine::Current()->ActiveScene().AddRoot(std::move(root));
}

// The path serves only the messages and grows by one name per level, as in "Panel/Row/Icon".
bool ViewTemplate::BuildNode(const TemplateNode& source, Node& target, const std::string& path) const {
    target.tag = source.tag;
    if (!source.active) target.SetActive(false);
    // Placement first: a component reading its properties may look at its rectangle.
    ApplyRect(source.rect, *target.transform());
    const auto& registry = ComponentRegistry::Instance();
    for (const auto& entry : source.components) {
        auto component = registry.Create(entry.type);
        if (!component) {
            Log::Error("View template '" + fileName_ + "', node '" + path + "': unknown component type '" +
                       entry.type + "'");
            return false;
        }
        Component* added = target.AddComponent(std::move(component));
        const PropertyBag properties(entry.properties);
        // Has to run before UnreadNames is asked, because the names left over are those the
        // component did not read.
        added->ReadProperties(properties);
        if (propertiesReported_) continue;
        for (const auto& unread : properties.UnreadNames()) {
            Log::Warning("View template '" + fileName_ + "', node '" + path + "', component '" + entry.type +
                         "': unknown property '" + unread + "'");
        }
    }
    for (const auto& childSource : source.children) {
        Node* child = target.AddChild(Node::CreateDetached(childSource.name));
        // The child already belongs to the target here, so a failure needs no cleanup at this
        // level.
        if (!BuildNode(childSource, *child, path + "/" + childSource.name)) return false;
    }
    return true;
}
