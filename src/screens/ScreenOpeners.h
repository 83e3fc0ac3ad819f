// InstallScreenOpeners: hands the layers below the screens the calls that open screens, so
// those layers never include a screen: the save model's gold pop-ups, the forms manager's
// main menu, the device bridge's short notice, and the game form's win, revive, pause, lose
// and bomb-tutorial forms. A screen that is not built yet is reached through a seam that
// warns and opens nothing; building the screen replaces its seam with the screen's Create.
#pragma once

void InstallScreenOpeners();
