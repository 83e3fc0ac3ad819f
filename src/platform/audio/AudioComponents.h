// RegisterAudioComponents: makes the audio component types known to the component registry
// by their type names, so templates can create them and `GetComponent("AudioSource")`
// finds them. Call once at start-up (calling again changes nothing).
#pragma once

void RegisterAudioComponents();
