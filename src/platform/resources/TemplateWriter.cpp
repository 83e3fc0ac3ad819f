/*
 * Walks a live node tree and builds the template JSON for it. Rectangle values are compared with
 * those of a freshly created blank node, so no table of defaults is kept here, while components
 * supply their own values through a PropertyBag. The recursion yields one ordered object per node,
 * and a single pass over the finished document then shortens the floats.
 */
#include "platform/resources/TemplateWriter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/RectTransform.h"

#include <fmt/format.h>

#include <cstdlib>

namespace {

using Json = nlohmann::ordered_json;

Json Numbers(Vector2 value) { return Json::array({value.x, value.y}); }
Json Numbers(Vector3 value) { return Json::array({value.x, value.y, value.z}); }

// A float stored as a double prints as 0.10000000149011612; its shortest float form 0.1
// reads back as the same float.
void TidyFloats(Json& json) {
    // Integers, strings and booleans fall through both branches untouched.
    if (json.is_number_float()) {
        const double value = json.get<double>();
        const auto single = static_cast<float>(value);
        // The round trip must be exact, so a number that needs double precision keeps its digits.
        // Running this twice changes nothing more: the double 0.1 differs from 0.1f widened to
        // double, so it fails the test and stays.
        if (static_cast<double>(single) == value) json = std::strtod(fmt::format("{}", single).c_str(), nullptr);
        return;
    }
    if (json.is_structured()) {
        for (auto& item : json) TidyFloats(item);
    }
}

void WriteRect(const RectTransform& transform, const RectTransform& defaults, Json& out) {
    // The lambda is generic so that overload resolution picks the two- or three-number form of
    // Numbers for each field.
    const auto put = [&out](const char* field, auto value, auto fallback) {
        if (!(value == fallback)) out[field] = Numbers(value);
    };
    put("anchorMin", transform.anchorMin(), defaults.anchorMin());
    put("anchorMax", transform.anchorMax(), defaults.anchorMax());
    put("pivot", transform.pivot(), defaults.pivot());
    put("anchoredPosition", transform.anchoredPosition3D(), defaults.anchoredPosition3D());
    put("sizeDelta", transform.sizeDelta(), defaults.sizeDelta());
    put("localScale", transform.localScale(), defaults.localScale());
    put("localEulerAngles", transform.localEulerAngles(), defaults.localEulerAngles());
}

Json WriteNode(const Node& node, const RectTransform& defaults) {
    Json out = Json::object();
    out["name"] = node.name;
    if (!node.activeSelf()) out["active"] = false;
    if (node.tag != "Untagged") out["tag"] = node.tag;
    WriteRect(*node.transform(), defaults, out);
    const auto& registry = ComponentRegistry::Instance();
    Json components = Json::array();
    for (const Component* component : node.Components()) {
        // A component waiting to be destroyed is still in the node's list, but must not come back
        // with the template.
        if (component->IsPendingDestroy()) continue;
        const std::string type = registry.NameOf(*component);
        if (type.empty()) {
            Log::Warning("Template of '" + node.Path() + "': a component without a registered type name is left out");
            continue;
        }
        PropertyBag properties;
        component->WriteProperties(properties);
        Json entry = Json::object();
        entry["type"] = type;
        // Properties are laid flat beside "type" in the same object, which is why that one key can
        // clash.
        for (const auto& [key, value] : properties.Values().items()) {
            if (key == "type") {
                // Templates keep "type" for the component's type name; the property cannot be
                // written without losing the component.
                Log::Warning("Template of '" + node.Path() + "': the property \"type\" of component '" + type +
                             "' clashes with the component type name and is left out");
                continue;
            }
            entry[key] = value;
        }
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    if (node.childCount() > 0) {
        Json children = Json::array();
        // The same blank transform serves every depth; a child is compared with the defaults, not
        // with its parent.
        for (const Node* child : node.Children()) children.push_back(WriteNode(*child, defaults));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace

Json TemplateWriter::ToJson(const Node& root) {
    // Owns the transform that WriteNode reads by reference, so it has to live until the whole tree
    // is written.
    const auto blank = Node::CreateDetached("defaults");
    Json out = WriteNode(root, *blank->transform());
    // Runs last so that it also reaches the numbers that components put into their properties.
    TidyFloats(out);
    return out;
}

std::string TemplateWriter::ToText(const Node& root, int indent) { return ToJson(root).dump(indent); }
