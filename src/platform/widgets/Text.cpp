/*
 * Carries a label's settings to and from a property bag, with the Graphic base handling its own
 * share first in both directions.
 */
#include "platform/widgets/Text.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/PropertyEnum.h"

namespace {
// One name per FontStyle enumerator, in the same order; a new style needs its name at the matching
// position.
constexpr std::array<const char*, 4> FONT_STYLE_NAMES{"Normal", "Bold", "Italic", "BoldAndItalic"};
}

void Text::ReadProperties(const PropertyBag& properties) {
    Graphic::ReadProperties(properties);
    // Each read passes the field's present value as the fallback. Keys here must match those in
    // WriteProperties, or a written label would not read back.
    text = properties.GetString("text", text);
    font = properties.GetString("font", font);
    fontSize = properties.GetInt("fontSize", fontSize);
    fontStyle = ReadEnum(properties, "fontStyle", fontStyle, FONT_STYLE_NAMES);
    alignment = ReadEnum(properties, "alignment", alignment, TEXT_ANCHOR_NAMES);
    lineSpacing = properties.GetFloat("lineSpacing", lineSpacing);
    bestFit = properties.GetBool("bestFit", bestFit);
    minFontSize = properties.GetInt("minFontSize", minFontSize);
}

void Text::WriteProperties(PropertyBag& properties) const {
    Graphic::WriteProperties(properties);
    properties.Set("text", text);
    properties.Set("font", font);
    properties.Set("fontSize", fontSize);
    WriteEnum(properties, "fontStyle", fontStyle, FONT_STYLE_NAMES);
    WriteEnum(properties, "alignment", alignment, TEXT_ANCHOR_NAMES);
    properties.Set("lineSpacing", lineSpacing);
    properties.Set("bestFit", bestFit);
    properties.Set("minFontSize", minFontSize);
}
