#include "ui/SysDefine.h"

#include "platform/engine/Application.h"
#include "util/AppHelper.h"

std::string SysDefine::GetLogPath() { return PackagedFileAddress("/LogConfigInfo.xml"); }

std::string SysDefine::GetUIFormsConfigFilePath() { return PackagedFileAddress("/UIFormsConfigInfo.xml"); }

std::string SysDefine::PackagedFileAddress(const std::string& fileName) {
    // Phones read their packaged folder by plain path; everywhere else it is a file address.
    const bool phone = AppHelper::IsAndroid() || AppHelper::IsIOS();
    return (phone ? "" : "file://") + Application::dataPath() + fileName;
}
