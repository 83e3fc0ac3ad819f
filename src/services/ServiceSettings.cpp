/*
 * Turns the JSON settings document into one ServiceSettings value held for the whole program.
 * Current loads it on first use, Use replaces it and Reset drops it, while Load hands the
 * document's text to Parse. Parse starts from the struct's defaults and lets Section readers
 * overwrite them key by key, so a value of the wrong kind costs only itself and a warning.
 * Template names and the remote configuration document are resolved in the same pass, so parsing
 * also needs the prefab index and the resource manager.
 */
#include "services/ServiceSettings.h"

#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonDocument.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

using Json = nlohmann::json;

// Empty until Current loads it or Use fills it. Current returns a reference into this optional, so
// a caller must not keep that reference across Reset.
std::optional<ServiceSettings> inUse;

// Reads the values of one section; an absent value keeps its default quietly (a per-run
// document may name only what it changes), one of the wrong kind keeps it with a warning.
class Section {
public:
    // The section at a dotted path ("standIns.ads"); none when a part of it is not an object.
    Section(const Json& root, std::string path, const std::string& where) : where_(where), path_(std::move(path)) {
        const Json* scope = &root;
        size_t start = 0;
        // Each pass steps into one part of the path: "standIns.ads" gives "standIns" with the dot
        // at 8, then, from 9, "ads" with no further dot, which ends the loop.
        while (scope) {
            const size_t dot = path_.find('.', start);
            // Without a further dot the count is far larger than the text, and substr cuts it at
            // the end, which yields the last part.
            auto found = scope->find(path_.substr(start, dot - start));
            scope = found != scope->end() && found->is_object() ? &*found : nullptr;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        // Null when a part was absent or not an object; Find then answers null for every key, so a
        // missing section keeps its defaults without a warning.
        scope_ = scope;
    }

    void Bool(const char* key, bool& value) const {
        // Check answers true for a rejected value, hence the negation: the assignment runs only
        // when the kind fits.
        if (const Json* found = Find(key); found && !Check(found->is_boolean(), key, "true or false")) value = found->get<bool>();
    }
    void Number(const char* key, double& value, double lowest, double highest) const {
        if (const Json* found = Find(key)) {
            // Both ends are allowed and integers count as numbers: for 0 to 1, a 1 is taken, while
            // 1.5 is warned about and leaves the default. The kind is tested first because get
            // would throw on a text.
            const bool fits = found->is_number() && found->get<double>() >= lowest && found->get<double>() <= highest;
            if (!Check(fits, key, fmt::format("a number from {} to {}", lowest, highest))) value = found->get<double>();
        }
    }
    void Whole(const char* key, long long& value) const {
        // The parser treats a number written with a decimal point as a float, so 3 is taken but
        // 3.0 is rejected.
        if (const Json* found = Find(key); found && !Check(found->is_number_integer(), key, "a whole number")) {
            value = found->get<long long>();
        }
    }
    void Text(const char* key, std::string& value) const {
        if (const Json* found = Find(key); found && !Check(found->is_string(), key, "a text")) value = found->get<std::string>();
    }
    void Texts(const char* key, std::vector<std::string>& value) const {
        const Json* found = Find(key);
        if (!found) return;
        // One entry that is not a text rejects the whole list. An empty list fits and replaces the
        // default with nothing.
        const bool fits = found->is_array() && std::all_of(found->begin(), found->end(), [](const Json& v) { return v.is_string(); });
        if (!Check(fits, key, "a list of texts")) value = found->get<std::vector<std::string>>();
    }
    // Adds to the set without clearing it. An unknown name is skipped with a warning while the
    // other names still count; a list of the wrong kind leaves names empty and so adds nothing.
    void Formats(const char* key, std::set<AdFormat>& value) const {
        std::vector<std::string> names;
        Texts(key, names);
        for (const std::string& name : names) {
            std::optional<AdFormat> format;
            // A format missing from this list cannot be named in the document, so a new one has to
            // be added here too.
            for (AdFormat each : {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded,
                                  AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
                if (name == AdFormatName(each)) format = each;
            }
            if (format) {
                value.insert(*format);
            } else {
                Log::Warning(fmt::format("{}: \"{}.{}\" names no ad format: '{}'", where_, path_, key, name));
            }
        }
    }
    void Units(AdUnitIds& ids) const {
        Text("appId", ids.appId);
        Text("interstitial", ids.interstitial);
        Text("rewardedInterstitial", ids.rewardedInterstitial);
        Text("rewardedVideo", ids.rewardedVideo);
        Text("banner", ids.banner);
        Text("mrec", ids.mrec);
        Text("appOpen", ids.appOpen);
    }

private:
    const Json* Find(const char* key) const {
        if (!scope_) return nullptr;
        auto found = scope_->find(key);
        return found == scope_->end() ? nullptr : &*found;
    }
    // True (warned) when the value is not of the kind wanted.
    bool Check(bool fits, const char* key, const std::string& kind) const {
        if (!fits) Log::Warning(fmt::format("{}: \"{}.{}\" must be {}; the default is kept", where_, path_, key, kind));
        return !fits;
    }

    // A reference, not a copy: the string passed in must outlive the section. Parse's own
    // parameter does.
    const std::string& where_;
    std::string path_;
    const Json* scope_ = nullptr;
};

// Null for an empty name, so a document can do without a template by giving an empty text; also
// null when the index has no path for the name.
std::shared_ptr<const ViewTemplate> TemplateNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string path = IndexManager::Instance()->getPrefabPath(name);
    return path.empty() ? nullptr : iResourceManager::Load<ViewTemplate>(path);
}

// The remote switches are true or false; the service reads another kind as false, which
// switches a format off with nothing said. Said at start, for whoever edited the file.
void WarnAboutSwitchKinds(const std::string& document, const std::string& text) {
    const Json switches = ParseJsonDocument<Json>(text).value;
    if (!switches.is_object()) {
        Log::Warning(fmt::format("\"{}\" is not a JSON object; a fetch delivers no switches", document));
        return;
    }
    for (const auto& [key, value] : switches.items()) {
        if (value.is_boolean()) continue;
        // dump writes the value as JSON, so the text "true" appears with its quotes and can be
        // told from a real true.
        Log::Warning(fmt::format("\"{}\": \"{}\" is {} rather than true or false, so its format is switched off", document, key,
                                 value.dump()));
    }
}

}  // namespace

const ServiceSettings& ServiceSettings::Current() {
    // The document is read once; a later change to it shows only after Reset.
    if (!inUse) inUse = Load();
    return *inUse;
}

void ServiceSettings::Use(const ServiceSettings& settings) { inUse = settings; }
void ServiceSettings::Reset() { inUse.reset(); }

ServiceSettings ServiceSettings::Load() {
    std::shared_ptr<TextAsset> document = iResourceManager::Load<TextAsset>(RESOURCE);
    if (!document) {
        Log::Warning(fmt::format("No settings document \"{}\" in the resources; using the defaults", RESOURCE));
        // Parsing an empty object, rather than returning a bare ServiceSettings, still resolves
        // the default templates and the remote configuration document.
        return Parse("{}", RESOURCE);
    }
    return Parse(document->text, RESOURCE);
}

ServiceSettings ServiceSettings::Parse(const std::string& text, const std::string& where) {
    ServiceSettings settings;
    // The false turns exceptions off: broken text gives a discarded value, which is not an object
    // and takes the branch below.
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Log::Warning(fmt::format("{}: not a JSON object; using the defaults", where));
        root = Json::object();
    }
    const Section network(root, "network", where);
    network.Bool("reachable", settings.reachable);

    const Section switches(root, "remoteSwitches", where);
    switches.Bool("BannerAd", settings.BannerAd);
    switches.Bool("InterstitialAd", settings.InterstitialAd);
    switches.Bool("RewardedAd", settings.RewardedAd);
    switches.Bool("RewardedInterstitialAd", settings.RewardedInterstitialAd);
    switches.Bool("AppOpenAd", settings.AppOpenAd);
    switches.Bool("MRECAd", settings.MRECAd);
    switches.Bool("isTestMode", settings.isTestMode);

    const Section facade(root, "adFacade", where);
    facade.Bool("showAppOpen", settings.showAppOpen);
    facade.Bool("use_AdsFlowControl", settings.use_AdsFlowControl);
    std::string firstLoadOption = "GDPR";
    facade.Text("firstLoadOption", firstLoadOption);
    // Only the exact text "ATT" gives true; "GDPR", "att" or another text gives false, without a
    // warning.
    settings.firstLoadOptionATT = firstLoadOption == "ATT";

    Section(root, "adUnits.android", where).Units(settings.android);
    Section(root, "adUnits.ios", where).Units(settings.ios);
    Section(root, "crashReporter", where).Text("appId", settings.crashReportAppId);
    Section(root, "storePage", where).Text("url", settings.storePageUrl);

    StandInAdSettings& ads = settings.ads;
    const Section adStandIn(root, "standIns.ads", where);
    adStandIn.Number("initDelay", ads.initDelay, 0.0, 60.0);
    adStandIn.Number("loadLatency", ads.loadLatency, 0.0, 60.0);
    adStandIn.Number("fillRate", ads.fillRate, 0.0, 1.0);
    long long seed = ads.fillSeed;
    adStandIn.Whole("fillSeed", seed);
    // Whole works on a long long, so the seed passes through a wider local. The cast wraps: with a
    // 32-bit unsigned, -1 becomes 4294967295.
    ads.fillSeed = static_cast<unsigned>(seed);
    adStandIn.Formats("failLoad", ads.failLoad);
    adStandIn.Formats("failShow", ads.failShow);
    adStandIn.Number("interstitialSeconds", ads.interstitialSeconds, 0.0, 600.0);
    adStandIn.Number("rewardedSeconds", ads.rewardedSeconds, 0.0, 600.0);
    adStandIn.Number("appOpenSeconds", ads.appOpenSeconds, 0.0, 600.0);
    adStandIn.Number("closableAfter", ads.closableAfter, 0.0, 600.0);
    adStandIn.Text("paidCurrency", ads.paidCurrency);
    adStandIn.Whole("paidValueMicros", ads.paidValueMicros);
    adStandIn.Text("rewardType", ads.rewardType);
    adStandIn.Number("rewardAmount", ads.rewardAmount, 0.0, 1e9);
    adStandIn.Texts("tips", ads.tips);
    // The settings hold loaded templates, not names, so the default names live here and are
    // resolved after the document had its chance to change them.
    std::string overlay = "AdOverlay", view = "AdBanner";
    adStandIn.Text("overlayTemplate", overlay);
    adStandIn.Text("viewTemplate", view);
    ads.overlayTemplate = TemplateNamed(overlay);
    ads.viewTemplate = TemplateNamed(view);

    StandInConsentSettings& consent = settings.consent;
    const Section consentStandIn(root, "standIns.consent", where);
    consentStandIn.Bool("formRequired", consent.formRequired);
    consentStandIn.Bool("failUpdate", consent.failUpdate);
    consentStandIn.Bool("failForm", consent.failForm);
    consentStandIn.Number("updateDelay", consent.updateDelay, 0.0, 60.0);
    std::string dialog = "ConsentDialog";
    consentStandIn.Text("dialogTemplate", dialog);
    consent.dialogTemplate = TemplateNamed(dialog);

    StandInRemoteConfigSettings& remote = settings.remoteConfig;
    const Section remoteStandIn(root, "standIns.remoteConfig", where);
    remoteStandIn.Number("delay", remote.delay, 0.0, 60.0);
    std::string document = "Settings/RemoteConfig";
    remoteStandIn.Text("document", document);
    remote.source = "\"" + document + "\"";
    if (std::shared_ptr<TextAsset> config = iResourceManager::Load<TextAsset>(document)) {
        // The text is kept as it stands; the check after it only warns and changes no switch.
        remote.configText = config->text;
        WarnAboutSwitchKinds(document, config->text);
    } else {
        Log::Warning(fmt::format("{}: no remote configuration document \"{}\"; a fetch delivers no keys", where, document));
    }
    return settings;
}
