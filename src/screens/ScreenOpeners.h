// InstallScreenOpeners: hands the layers below the screens the calls that open screens, so
// those layers never include a screen: the save model's gold pop-ups, the forms manager's
// main menu, the device bridge's short notice, and the game form's win, revive, pause, lose
// and bomb-tutorial forms.
#pragma once

void InstallScreenOpeners();
