// RegisterScreenComponents: makes the screens' scene components and their button methods
// known to templates, and makes the forms manager's lobby the main menu.
#pragma once

void RegisterScreenComponents();
