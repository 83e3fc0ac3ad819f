// RegisterGameComponents: makes every component type the game's view templates may name known
// to the component registry: the widget toolkit's, audio's, the forms framework's and the
// board's and the outside services' facades'. The one place a new component type is added; calling it again changes nothing.
#pragma once

void RegisterGameComponents();
