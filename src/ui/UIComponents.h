// RegisterUIComponents: makes the user-interface framework's components known to the
// component registry by type name, so the framework's templates can create them
// ("WaitingPanel", "LoadingSpinner") and look-ups by name find them ("BehaviourDelegate").
// Calling it again changes nothing.
#pragma once

void RegisterUIComponents();
