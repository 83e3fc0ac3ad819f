// Modes: the hall scene's holder of the theme chooser, the panel `_Canvas` that the main
// menu's Play shows. The template names the panel by its path below the holder's node:
//   {"type": "Modes", "_Canvas": "ThemeChooser"}
// The holder that wakes last is `instance`, until it goes with its scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

class Modes : public Component {
public:
    static inline Modes* instance = nullptr;

    Ref<Node> _Canvas;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string canvasPath_;
};
