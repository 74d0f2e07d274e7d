#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "tracking/IAttributionDataProvider.h"

namespace qx {

class IAppsFlyerBridge;
class IAttributionGameAccess;
class IFacebook;
class State;
class StateMachine;

// The install-attribution provider: receives the install's conversion data from the
// attribution SDK (following a campaign's deep link), gives the campaign fields to the
// session-start event, and reports registrations, game starts, coin purchases, openings from
// push notifications and ad displays to the attribution SDK and to the social SDK's app events.
// The SDK's notifications arrive directly or as status events on the app's root object; those
// wait for the run's first device-init reply. One manager per run, reached through instance().
class LinkCampaignManager final : public IAttributionDataProvider {
    // The right to construct, which only instance() has.
    struct Token {
        explicit Token() = default;
    };

public:
    // The attribution events.
    static constexpr const char* AFEventCompleteRegistration = "af_complete_registration";
    static constexpr const char* KVCustomEventPlay = "kv_play";
    static constexpr const char* AFEventSpentCredits = "af_spent_credits";
    static constexpr const char* AFEventOpenedFromPushNotification = "af_opened_from_push_notification";
    static constexpr const char* KVCustomEventAdDisplay = "kv_ad_display";
    static constexpr const char* KVCustomEventAdDisplayD7 = "kv_ad_display_d7";
    // The social SDK's counterpart of an ad display.
    static constexpr const char* AD_IMPRESSION = "AdImpression";
    // The conversion data's af_status of a campaign install.
    static constexpr const char* NON_ORGANIC = "Non-organic";
    // The whole days after the install within which a player counts as a first-week player.
    static constexpr double D7_DAYS = 7;
    // The prefix of the campaign fields.
    static constexpr const char* ATTRIBUTION_PREFIX = "afconv_";
    // The 14 conversion keys passed on by getAttributionData.
    static const std::vector<std::string>& attributionFields();

    // Made only by instance(), over the desktop attribution stand-in and no social SDK until
    // setBridges.
    explicit LinkCampaignManager(Token);
    ~LinkCampaignManager() override;
    LinkCampaignManager(const LinkCampaignManager&) = delete;
    LinkCampaignManager& operator=(const LinkCampaignManager&) = delete;

    // The manager, created on first use.
    static LinkCampaignManager& instance();
    // Drops the manager (tests).
    static void resetInstance();

    // The attribution and social SDKs (the attribution stand-in when none; without a social SDK
    // its app events go nowhere); listens to
    // the attribution SDK's four notifications, and starts it when a developer key is given.
    void setBridges(std::shared_ptr<IAppsFlyerBridge> attribution, std::shared_ptr<IFacebook> social,
                    const std::string& devKey = {});
    // The game, once it is built: the session's user becomes the attribution SDK's app user id,
    // game starts and playlist purchases are reported, and status-event notifications received
    // so far are handled once the device initialisation has completed.
    void setGameAccess(std::shared_ptr<IAttributionGameAccess> game);

    void setMain(EventDispatcher& app) override;
    Value getAttributionData() override;
    void trackRegistrationCompletion(const std::string& method) override;
    void trackPlay(const std::string& gameType) override;
    void trackCreditsPurchase(const std::string& itemType, const std::string& id, double quantity,
                              double price) override;
    void trackOpenedFromPushNotification() override;
    void trackAdsDisplay(const std::string& adId, const std::string& adProvider, const std::string& adZone,
                         const std::string& adType) override;

private:
    // One notification of the attribution SDK, by its type.
    void handleNotification(const std::string& type, const std::string& text);
    void onConversionData(const std::string& text);
    void onAttributionData(const std::string& text);
    // Runs fn once the device initialisation has completed (once the game is known).
    void whenDeviceInitComplete(std::function<void()> fn);
    void onQuizStateChanged(StateMachine& machine, State* nextState);
    void setDeepLinkPath(const std::string& path);
    // User.isD7User: 0 to 7 whole days from the own profile's install date to the server clock;
    // false while no own profile with an install date is held.
    bool isD7User() const;

    std::shared_ptr<IAppsFlyerBridge> _attribution;
    std::shared_ptr<IFacebook> _social;
    std::shared_ptr<IAttributionGameAccess> _game;
    // The last conversion data that parsed; null until then.
    Value _conversionData;
    // Status-event notifications received before the game was known.
    std::vector<std::function<void()>> _waitingForGame;
    // A campaign deep link that arrived before the game was known.
    std::optional<std::string> _pendingDeepLink;
    // Owns the listeners on the attribution SDK.
    Lifetime _bridgeLifetime;
    // Owns the listeners on the game.
    Lifetime _gameLifetime;
    // Owns the listeners on the root object and the waits for the device initialisation.
    Lifetime _lifetime;
};

}  // namespace qx
