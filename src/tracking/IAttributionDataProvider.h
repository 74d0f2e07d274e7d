#pragma once

#include <string>

#include "core/value/Value.h"

namespace qx {

class EventDispatcher;

// Install attribution as the rest of the app sees it (Game.attributionDataProvider): the
// campaign fields of the install, and the marketing moments reported to the attribution and
// social SDKs.
class IAttributionDataProvider {
public:
    virtual ~IAttributionDataProvider() = default;

    // Listens on the app's root object for the attribution SDK's notifications delivered as
    // status events.
    virtual void setMain(EventDispatcher& app) = 0;
    // The campaign fields for the session-start event, each under "afconv_" and its lower-cased
    // key; an empty object for an organic install or before the conversion data arrived.
    virtual Value getAttributionData() = 0;
    // A login or sign-up succeeded, by that method ("login_facebook", "new_email", ...).
    virtual void trackRegistrationCompletion(const std::string& method) = 0;
    // A game started: "practice", "pvp" or "party".
    virtual void trackPlay(const std::string& gameType) = 0;
    // A purchase paid with coins: the item's type and id, the quantity and the price in coins.
    virtual void trackCreditsPurchase(const std::string& itemType, const std::string& id, double quantity,
                                      double price) = 0;
    // The app was opened from a push notification.
    virtual void trackOpenedFromPushNotification() = 0;
    // An ad is about to be shown.
    virtual void trackAdsDisplay(const std::string& adId, const std::string& adProvider, const std::string& adZone,
                                 const std::string& adType) = 0;
};

}  // namespace qx
