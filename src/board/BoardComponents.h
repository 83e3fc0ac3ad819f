// RegisterBoardComponents: makes the board's view components known to the component
// registry by type name, so templates can carry them ("Rotate") and look-ups by name find
// them. Calling it again changes nothing.
#pragma once

void RegisterBoardComponents();
