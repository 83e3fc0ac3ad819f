#include "screens/GameComponents.h"

#include "platform/audio/AudioComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "services/ServiceObjects.h"
#include "ui/UIComponents.h"

void RegisterGameComponents() {
    RegisterWidgetComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
    ServiceObjects::RegisterComponents();
}
