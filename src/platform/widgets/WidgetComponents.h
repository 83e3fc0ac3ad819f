// RegisterWidgetComponents: makes every widget type known to the component registry by
// its type name, so templates can create it and `GetComponent("Image")` finds it.
// Call once at start-up (calling again changes nothing).
#pragma once

void RegisterWidgetComponents();
