// ServiceObjects: the node of the outside services' facades, made from the view template
// "AdServices": the remote ad switches, the ad network controller, the ad facade with its
// fake loading panel, the consent flow and the crash-reporter start. The loading scene calls
// Create; the node is kept across scenes from then on, so later calls find it and make
// nothing.
#pragma once

#include <memory>

class Engine;
class Node;
class StandInSdk;
struct ServiceSettings;

class ServiceObjects {
public:
    static constexpr const char* TEMPLATE = "AdServices";

    // The service node: the one alive, or a new one from the template (null, logged, when
    // the template cannot be made).
    static Node* Create();
    // Makes the facades' component types and methods known to view templates.
    static void RegisterComponents();
    // The stand-ins of the outside services as the settings describe them, installed until
    // the returned object dies; the device's reachability is set as the settings say unless
    // `offline` already forces it off.
    static std::unique_ptr<StandInSdk> InstallStandIns(Engine& engine, const ServiceSettings& settings, bool offline);
};
