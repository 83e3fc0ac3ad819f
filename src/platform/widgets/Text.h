// Text: a label. The renderer lays the string out in the node's rectangle with the named
// font at `fontSize` canvas units (smaller, with `bestFit`, when it does not fit) and aligns
// it by `alignment`.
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
    // A text too large for the rectangle at fontSize is drawn smaller, down to minFontSize,
    // at the largest size that fits (a button's word in a long language).
    bool bestFit = false;
    int minFontSize = 0;

    // Text has no mesh of its own: the renderer draws its glyphs.
    void BuildMesh(const Rect& rect, UIMesh& mesh) const override {
        (void)rect;
        mesh.Clear();
    }

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
