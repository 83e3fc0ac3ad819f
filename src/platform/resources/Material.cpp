/*
 * Turns the JSON text of a material file into a Material, refusing the whole file when a float
 * entry is malformed but only warning about fields it does not know.
 */
#include "platform/resources/Material.h"

#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/json/JsonDocument.h"

std::shared_ptr<Material> Material::FromJson(std::string name, std::string_view text, const std::string& fileName) {
    auto json = ParseJsonDocument<nlohmann::ordered_json>(text).value;
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Material '" + fileName + "' is not a JSON object");
        return nullptr;
    }
    const PropertyBag properties(std::move(json));
    auto material = std::make_shared<Material>();
    // The name comes from the caller; a "name" member in the file is not asked for here.
    material->name = std::move(name);
    material->shader = properties.GetString("shader", material->shader);
    material->color = properties.GetColor("color", material->color);
    if (const auto* floats = properties.GetRaw("floats")) {
        if (!floats->is_object()) {
            Log::Error("Material '" + fileName + "': \"floats\" must be an object of numbers");
            return nullptr;
        }
        // Property names are not checked against a list, so a misspelt one is stored like the
        // others.
        for (const auto& [property, value] : floats->items()) {
            if (!value.is_number()) {
                Log::Error("Material '" + fileName + "': float property '" + property + "' is not a number");
                return nullptr;
            }
            material->floats[property] = value.get<float>();
        }
    }
    // Must follow the reads above, or the fields they fetch would be reported as unknown.
    for (const auto& unknown : properties.UnreadNames()) {
        Log::Warning("Material '" + fileName + "': unknown field '" + unknown + "'");
    }
    return material;
}
