// Modes: the hall scene's holder of the theme chooser, the panel `_Canvas` that the main
// menu's Play shows. The template names the panel by its path below the holder's node:
//   {"type": "Modes", "_Canvas": "ThemeChooser"}
// The holder that wakes last is `instance`; held by Ref, it reads as gone with its scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

class Modes : public Component {
public:
    static inline Ref<Modes> instance;

    Ref<Node> _Canvas;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Awake() override;

private:
    std::string canvasPath_;
};
