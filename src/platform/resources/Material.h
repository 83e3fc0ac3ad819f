// Material: how a widget is drawn beyond its colour: a shader name and named float
// properties such as GREY_AMOUNT. Read from .mat.json files of the packaged store:
//   {"shader": "UI/Grayscale", "color": [1, 1, 1, 1], "floats": {"_GrayscaleAmount": 1}}
#pragma once

#include "platform/engine/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct Material {
    // The float the renderer draws as grey: 0 in colour, 1 all grey. The one spelling of it
    // in code; material files write it too.
    static constexpr const char* GREY_AMOUNT = "_GrayscaleAmount";

    std::string name;
    std::string shader = "UI/Default";
    Color color = Color::white();
    std::map<std::string, float, std::less<>> floats;

    bool HasProperty(std::string_view property) const { return floats.find(property) != floats.end(); }
    // The property's value, or 0 when the material has none of that name.
    float GetFloat(std::string_view property) const {
        auto found = floats.find(property);
        return found == floats.end() ? 0.0f : found->second;
    }
    void SetFloat(const std::string& property, float value) { floats[property] = value; }

    // Parses a material file; null (with an error naming `fileName`) when it is malformed.
    static std::shared_ptr<Material> FromJson(std::string name, std::string_view text, const std::string& fileName);
};
