#pragma once

#include "core/native/IAppsFlyerBridge.h"

namespace qx {

// No attribution SDK on the desktop: events go nowhere and no data or failure is announced, so
// every install counts as organic.
class DesktopAppsFlyerBridge final : public IAppsFlyerBridge {
public:
    void start(const std::string&) override {}
    void trackEvent(const std::string&, const Value&) override {}
    void setAppUserId(const std::optional<std::string>&) override {}
    // Never dispatched.
    Signal<const std::string&>& attributionDataReceived() override { return _attributionData; }
    Signal<const std::string&>& attributionRequestFailed() override { return _attributionFailed; }
    Signal<const std::string&>& conversionDataReceived() override { return _conversionData; }
    Signal<const std::string&>& conversionRequestFailed() override { return _conversionFailed; }

private:
    Signal<const std::string&> _attributionData;
    Signal<const std::string&> _attributionFailed;
    Signal<const std::string&> _conversionData;
    Signal<const std::string&> _conversionFailed;
};

}  // namespace qx
