#pragma once

#include "core/native/ICrashlyticsBridge.h"

namespace qx {

// No crash reporter on the desktop: keys and identifiers go nowhere and no crash is announced.
class DesktopCrashlyticsBridge final : public ICrashlyticsBridge {
public:
    void start(bool) override {}
    void setUserIdentifier(const std::string&) override {}
    void setInt(const std::string&, std::int32_t) override {}
    void setBool(const std::string&, bool) override {}
    void setString(const std::string&, const std::string&) override {}
    // Never dispatched.
    Signal<const Value&>& crashDetected() override { return _crashDetected; }

private:
    Signal<const Value&> _crashDetected;
};

}  // namespace qx
