// GraphicRaycaster: the input hit-tester of a canvas. The event system hits the graphics of
// a canvas only when the canvas's node carries an enabled raycaster, so a canvas without
// one is display-only. A nested canvas is its own canvas here and needs its own.
#pragma once

#include "platform/engine/Component.h"

class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
public:
    ~GraphicRaycaster() override { ForgetWidgetPart(*this); }
};
