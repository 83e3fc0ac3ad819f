/*
 * Publishes itself on waking and resolves the panel from its template path, which must be read by
 * then; a path that finds nothing is logged and leaves `_Canvas` empty.
 */
#include "screens/Modes.h"

#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"

void Modes::Awake() {
    instance = this;
    _Canvas = node()->Find(canvasPath_);
    if (!_Canvas) Log::Error("Modes: no theme chooser at '" + canvasPath_ + "' below " + node()->Path());
}

void Modes::ReadProperties(const PropertyBag& properties) { canvasPath_ = properties.GetString("_Canvas", canvasPath_); }

void Modes::WriteProperties(PropertyBag& properties) const { properties.Set("_Canvas", canvasPath_); }
