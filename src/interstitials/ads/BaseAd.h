#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/EventDispatcher.h"

namespace qx {

// What every ad unit shares: the report of each step of its life as an analytics event and as
// an AdEvent dispatched to its listeners. The unit's dispatcher is given by the unit (units are
// dispatchers themselves, or through the interface they implement).
class BaseAd {
public:
    static constexpr const char* TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* TYPE_REWARD_VIDEO = "reward";
    static constexpr const char* TYPE_BANNER = "banner";
    static constexpr const char* TYPE_OFFERWALL = "offerwall";
    static constexpr const char* TYPE_NATIVE_AD = "nativeAd";

    BaseAd(std::string adProvider, std::string adType, EventDispatcher& events);
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;
    virtual ~BaseAd() = default;

    // Shows the loaded ad; the base does nothing.
    virtual void show() {}
    // Whether an ad can be shown now.
    virtual bool ready() { return false; }
    // What the network reported about the loaded ad.
    const Value& adEventData() const { return _adEventData; }

    const std::string& adProvider() const { return _adProvider; }
    const std::string& adType() const { return _adType; }
    int adIndex() const { return _adIndex; }
    const std::optional<std::string>& currentAdId() const { return _currentAdId; }

protected:
    // Reports one step: tracked, then dispatched as an AdEvent of that name.
    void _handleEvent(const std::string& name, const Value& additionalData = Value());
    // Forgets the current load.
    virtual void _cleanup();

    std::optional<std::string> _currentAdZone;
    Value _adEventData = Value::object();

private:
    std::string _adProvider;
    std::string _adType;
    std::string _device;
    std::optional<std::string> _currentAdId;
    std::int64_t _loadStart = 0;
    int _adIndex = 0;
    EventDispatcher& _events;
};

}  // namespace qx
