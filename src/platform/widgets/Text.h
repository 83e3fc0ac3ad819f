// Text: a label. The renderer lays the string out in the node's rectangle with the named
// font at `fontSize` canvas units and aligns it by `alignment`.
#pragma once

#include "platform/widgets/Graphic.h"
#include "platform/widgets/TextAnchor.h"

#include <string>

class Text : public Cloneable<Text, Graphic> {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    // Resource name of the font; empty for the default font.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    // Text has no mesh of its own: the renderer draws its glyphs.
    void BuildMesh(const Rect& rect, UIMesh& mesh) const override {
        (void)rect;
        mesh.Clear();
    }

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
