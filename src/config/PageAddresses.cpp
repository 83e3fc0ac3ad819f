#include "config/PageAddresses.h"

#include "config/JsonExtention.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonParser.h"

#include <fmt/format.h>

PageAddresses PageAddresses::Load() {
    PageAddresses addresses;
    std::shared_ptr<TextAsset> text = iResourceManager::Load<TextAsset>(RESOURCE);
    if (!text) {
        Log::Warning(fmt::format("PageAddresses: the settings document \"{}\" was not found", RESOURCE));
        return addresses;
    }
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text->text);
    if (!parsed.Ok() || !parsed.value->IsObject()) {
        Log::Warning(fmt::format("PageAddresses: the settings document \"{}\" is not a JSON object ({})", RESOURCE,
                                 parsed.Ok() ? JsonKindName(parsed.value->Kind()) : parsed.error));
        return addresses;
    }
    addresses.privacyPolicy = JsonExtention::GetString(parsed.value, "privacyPolicy", true, "");
    addresses.termsOfUse = JsonExtention::GetString(parsed.value, "termsOfUse", true, "");
    return addresses;
}
