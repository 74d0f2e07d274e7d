/*
 * Reports each step of an ad's life to analytics, to the promo tracker for interstitials and to
 * attribution when an ad is about to show, then dispatches it to listeners. The id, load time and
 * zone last from one load until _cleanup, so a step has to be reported before its clean-up.
 */
#include "interstitials/ads/BaseAd.h"

#include "core/native/AdEvent.h"
#include "core/native/DeviceUtil.h"
#include "platform/Loop.h"
#include "server/IGameHost.h"
#include "tracking/IAttributionDataProvider.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

// The dispatcher is only bound here, not used, because a unit may pass itself before it is fully
// constructed.
BaseAd::BaseAd(std::string adProvider, std::string adType, EventDispatcher& events)
    : _adProvider(std::move(adProvider)),
      _adType(std::move(adType)),
      _device(DeviceUtil::isiOS() ? "ios" : DeviceUtil::isAndroid() ? "android" : "unknown"),
      _events(events) {}

void BaseAd::_handleEvent(const std::string& name, const Value& additionalData) {
    const std::int64_t now = Loop::current().now();
    if (name == AdEvent::WILL_LOAD) {
        ++_adIndex;
        _loadStart = now;
        // Session "s", time 5000 and index 2 give "s50002". The index separates two loads that
        // start in the same millisecond.
        _currentAdId = TrackingService::instance().sessionId().value_or("") + std::to_string(_loadStart) +
                       std::to_string(_adIndex);
    }
    const std::int64_t timeFromLoad = now - _loadStart;

    // The deep copy keeps the keys added below out of _adEventData, which later steps reuse.
    // Caller keys override the network's, and the fixed keys, set last, override both.
    Value data = _adEventData.isObject() ? _adEventData.deepCopy() : Value::object();
    if (additionalData.isObject())
        for (const auto& key : additionalData.keys()) data.set(key, additionalData[key]);
    data.set("provider", Value(_adProvider));
    data.set("type", Value(_adType));
    data.set("device", Value(_device));
    data.set("index", Value(static_cast<std::int64_t>(_adIndex)));
    data.set("id", _currentAdId ? Value(*_currentAdId) : Value());
    data.set("timeFromLoad", Value(timeFromLoad));
    data.set("zone", _currentAdZone ? Value(*_currentAdZone) : Value());
    TrackingService::instance().trackEvent(name, data);

    if (_adType == TYPE_INTERSTITIAL)
        if (auto* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::INTERSTITIAL_AD, _adProvider, name, _currentAdZone.value_or(""));

    if (name == AdEvent::WILL_SHOW)
        if (auto* host = IGameHost::installed())
            if (auto* attribution = host->attributionDataProvider())
                attribution->trackAdsDisplay(_currentAdId.value_or(""), _adProvider, _currentAdZone.value_or(""), _adType);

    _events.dispatchEvent(std::make_shared<AdEvent>(name));
}

// _adIndex is kept, so numbering continues across loads.
void BaseAd::_cleanup() {
    _currentAdZone.reset();
    _adEventData = Value::object();
    _currentAdId.reset();
    _loadStart = 0;
}

}  // namespace qx
