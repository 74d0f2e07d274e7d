/*
 * Holds the single offers proxy and tells listeners when an offer list changes. Static
 * initialisation registers it with the game's resets and service factories, whose callbacks reach
 * it through static methods. Setters write a field before they trigger its key, because getAttr
 * turns that key back into the current value.
 */
#include "shop/OffersProxy.h"

#include <memory>
#include <utility>

#include "app/GameServiceFactories.h"
#include "core/native/DeviceUtil.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::unique_ptr<OffersProxy>& offersProxyCurrent() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which static objects of different files are initialised.
    static std::unique_ptr<OffersProxy> proxy;
    return proxy;
}

const InstanceResets::Registration offersProxyResetRegistration(InstanceResets::Game, &OffersProxy::resetInstance);

// The game object makes the proxy at start-up (as its offers) and purges it at logout.
const bool offersProxyRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("offers", [](Game&) {
    OffersProxy::instance();
    GameServiceFactories::Made made;
    // Looks the instance up on each run instead of keeping a reference, which resetInstance would
    // leave dangling.
    made.purge = [] { OffersProxy::instance().purge(); };
    made.listenerCount = [] { return OffersProxy::instance().getCount(); };
    return made;
});

}  // namespace

std::string OffersProxy::getDeviceTypeForOffers() {
    if (!DeviceUtil::isMobile()) return "Canvas";
    return DeviceUtil::isAndroid() ? DeviceUtil::TYPE_ANDROID : DeviceUtil::TYPE_IOS;
}

OffersProxy& OffersProxy::instance() {
    if (!offersProxyCurrent()) offersProxyCurrent() = std::make_unique<OffersProxy>();
    return *offersProxyCurrent();
}

void OffersProxy::resetInstance() { offersProxyCurrent().reset(); }

void OffersProxy::setCoinsList(Value list) {
    _cashOffersList = std::move(list);
    triggerUpdate(onUpdateCoinsList);
}

void OffersProxy::setTicketsList(Value list) {
    _ticketsList = std::move(list);
    triggerUpdate(onUpdateTicketsList);
}

void OffersProxy::setPowerupsList(Value list) {
    _powerupsList = std::move(list);
    triggerUpdate(onUpdatePowerupsList);
}

void OffersProxy::setAvailableGenreLocales(std::optional<std::vector<std::string>> locales) {
    _availableGenreLocales = std::move(locales);
    triggerUpdate(onUpdateAvailableGenreLocales);
}

void OffersProxy::purge() {
    // Listeners go first, so the setters below do not notify them of the emptied lists.
    AbstractProxy::purge();
    setCoinsList(Value());
    setTicketsList(Value());
    setPowerupsList(Value());
    setAvailableGenreLocales(std::nullopt);
    // With minus infinity, the time elapsed since the last refresh exceeds any finite period.
    _lastOffersListsRefreshTime = -std::numeric_limits<double>::infinity();
}

Value OffersProxy::getAttr(const std::string& key) const {
    if (key == onUpdateCoinsList) return _cashOffersList;
    if (key == onUpdateTicketsList) return _ticketsList;
    if (key == onUpdatePowerupsList) return _powerupsList;
    if (key == onUpdateAvailableGenreLocales) {
        // Absent locales give null, while a present but empty vector gives an empty list.
        if (!_availableGenreLocales) return Value();
        Value::List locales;
        for (const std::string& locale : *_availableGenreLocales) locales.emplace_back(locale);
        return Value::list(std::move(locales));
    }
    return Value();
}

}  // namespace qx
