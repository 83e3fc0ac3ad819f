#include "services/ServiceObjects.h"

#include "config/IndexManager.h"
#include "config/Strings.h"
#include "config/iResourceManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/sdk/StandInSdk.h"
#include "services/AD_Wrapper.h"
#include "services/FakeLoading.h"
#include "services/GDPRAndATT.h"
#include "services/GoogleAdMobController_Single.h"
#include "services/RemoteConfigHandler.h"
#include "services/SDKBugly.h"
#include "services/ServiceSettings.h"

Node* ServiceObjects::Create() {
    // The facade's instance stands for the whole node: while it is alive its node is returned, so
    // repeated calls do not build a second set of services.
    if (AD_Wrapper* wrapper = AD_Wrapper::instance.Get()) return wrapper->node();
    const std::string path = IndexManager::Instance()->getPrefabPath(TEMPLATE);
    std::shared_ptr<ViewTemplate> view = path.empty() ? nullptr : iResourceManager::Load<ViewTemplate>(path);
    Node* node = view ? view->Instantiate(nullptr) : nullptr;
    if (!node) {
        Log::Error("ServiceObjects: the service node could not be made from the template \"" + std::string(TEMPLATE) + "\"");
        return nullptr;
    }
    DontDestroyOnLoad(node);
    return node;
}

void ServiceObjects::RegisterComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<RemoteConfigHandler>("RemoteConfigHandler");
    registry.Register<GoogleAdMobController_Single>("GoogleAdMobController_Single");
    registry.Register<AD_Wrapper>("AD_Wrapper");
    registry.Register<GDPRAndATT>("GDPRAndATT");
    registry.Register<FakeLoading>("FakeLoading");
    registry.Register<SDKBugly>("SDKBugly");
    AD_Wrapper::RegisterMethods();
}

std::unique_ptr<StandInSdk> ServiceObjects::InstallStandIns(Engine& engine, const ServiceSettings& settings, bool offline) {
    // The override is set only when the settings say unreachable and offline is false; in the
    // other cases the current reachability is left as it is.
    if (!settings.reachable && !offline) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    // The network speaks the player's language: its words come from the game's string tables.
    StandInAdSettings ads = settings.ads;
    // The settings are const, so the hook goes into a copy. Each text is looked up when it is
    // asked for, not at installation.
    ads.words = [](const std::string& id, const std::vector<std::string>& args) { return Strings::Format(id, args); };
    return std::make_unique<StandInSdk>(engine, ads, settings.consent, settings.remoteConfig, settings.storePageUrl);
}
