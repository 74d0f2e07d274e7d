/*
 * Turns what the attribution SDK sends into a deep link for the game and prefixed fields for
 * analytics, and passes play, purchase and ad events on to the attribution and social SDKs.
 * Notifications come in by two routes, the bridge's signals and the root object's status events,
 * and meet in handleNotification, which either keeps conversion data or logs an error. Anything
 * that needs the game before setGameAccess has supplied it is held back: one deep link and a list
 * of status-event handlers. The bridge, game and general listeners have separate lifetimes, so the
 * bridges or the game can be replaced without touching the other listeners.
 */
#include "tracking/LinkCampaignManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/StateMachine.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IAppsFlyerBridge.h"
#include "core/native/IFacebook.h"
#include "core/native/desktop/DesktopAppsFlyerBridge.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "platform/EventDispatcher.h"
#include "platform/InstanceResets.h"
#include "platform/StatusEvent.h"
#include "platform/TextCase.h"
#include "tracking/IAttributionGameAccess.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &LinkCampaignManager::resetInstance);

// The states that start a game, told apart by their class names.
constexpr const char* PRACTICE_PLAY_QUIZ = "PracticeModeStatePlayQuiz";
constexpr const char* PVP_INIT = "PvpStateInit";
constexpr const char* PVP_PLAY_QUIZ = "PvpStatePlayQuiz";

// A function-local static is built on first call, so the holder exists even if it is reached
// during static initialisation.
std::unique_ptr<LinkCampaignManager>& current() {
    static std::unique_ptr<LinkCampaignManager> manager;
    return manager;
}

}  // namespace

// Entries must be lower case, because getAttributionData lowers each received key before looking
// it up here.
const std::vector<std::string>& LinkCampaignManager::attributionFields() {
    static const std::vector<std::string> fields{"af_status",    "af_siteid",    "idfa",       "campaign",  "adset",
                                                 "campaign_id",  "install_time", "af_channel", "ad_id",     "adgroup",
                                                 "media_source", "adset_id",     "click_time", "adgroup_id"};
    return fields;
}

// Installing the default bridge here keeps _attribution non-null from the start; the track methods
// use it without a check, while _social is tested each time.
LinkCampaignManager::LinkCampaignManager(Token) { setBridges(nullptr, nullptr); }

LinkCampaignManager::~LinkCampaignManager() = default;

// After resetInstance the next call builds a fresh manager with no game and no conversion data, so
// a reference must not be kept across a reset.
LinkCampaignManager& LinkCampaignManager::instance() {
    auto& m = current();
    if (!m) m = std::make_unique<LinkCampaignManager>(Token());
    return *m;
}

void LinkCampaignManager::resetInstance() { current().reset(); }

// May be called again: ending _bridgeLifetime first means that passing the same bridge twice
// doesn't make each notification arrive twice. The SDK is started last, so that whatever it
// reports while starting already finds its listeners.
void LinkCampaignManager::setBridges(std::shared_ptr<IAppsFlyerBridge> attribution, std::shared_ptr<IFacebook> social,
                                     const std::string& devKey) {
    _attribution = attribution ? std::move(attribution) : std::make_shared<DesktopAppsFlyerBridge>();
    _social = std::move(social);
    _bridgeLifetime.end();
    const std::pair<const char*, Signal<const std::string&>*> notifications[] = {
        {IAppsFlyerBridge::ATTRIBUTION_DATA_RECEIVED, &_attribution->attributionDataReceived()},
        {IAppsFlyerBridge::ATTRIBUTION_REQUEST_FAILED, &_attribution->attributionRequestFailed()},
        {IAppsFlyerBridge::CONVERSION_DATA_RECEIVED, &_attribution->conversionDataReceived()},
        {IAppsFlyerBridge::CONVERSION_REQUEST_FAILED, &_attribution->conversionRequestFailed()},
    };
    // The type is copied into each listener as a string. These notifications are handled at once,
    // without the wait for device initialisation that setMain applies.
    for (const auto& [type, notification] : notifications)
        notification->add([this, type = std::string(type)](const std::string& text) { handleNotification(type, text); },
                          _bridgeLifetime);
    if (!devKey.empty()) _attribution->start(devKey);
}

// Replaces any earlier game; null only detaches it, and links and status events are then held back
// again. The listeners read _attribution when they run, so they follow a later setBridges.
void LinkCampaignManager::setGameAccess(std::shared_ptr<IAttributionGameAccess> game) {
    _gameLifetime.end();
    _game = std::move(game);
    if (!_game) return;
    _game->userChanged().add([this](const std::optional<std::string>& userId) { _attribution->setAppUserId(userId); },
                             _gameLifetime);
    _game->quizStateChanged().add(
        [this](StateMachine& machine, State*, State* next) { onQuizStateChanged(machine, next); }, _gameLifetime);
    _game->partyStarted().add([this] { trackPlay("party"); }, _gameLifetime);
    _game->playlistPurchased().add(
        [this](const std::string& playlistId, double price) { trackCreditsPurchase("playlist", playlistId, 1, price); },
        _gameLifetime);
    // The held link goes first, so a link found in a waiting notification is set after it and
    // wins. Both stores are emptied by the exchange before use, so nothing is replayed for a later
    // game.
    if (_pendingDeepLink) setDeepLinkPath(*std::exchange(_pendingDeepLink, std::nullopt));
    for (auto& fn : std::exchange(_waitingForGame, {})) whenDeviceInitComplete(std::move(fn));
}

void LinkCampaignManager::setMain(EventDispatcher& app) {
    for (const char* type : {IAppsFlyerBridge::ATTRIBUTION_DATA_RECEIVED, IAppsFlyerBridge::ATTRIBUTION_REQUEST_FAILED,
                             IAppsFlyerBridge::CONVERSION_DATA_RECEIVED, IAppsFlyerBridge::CONVERSION_REQUEST_FAILED}) {
        app.addEventListener(
            type,
            [this](StatusEvent& event) {
                // Type and code are copied out because the handler may run long after the event
                // has been dispatched.
                whenDeviceInitComplete(
                    [this, type = event.type(), code = event.code()] { handleNotification(type, code); });
            },
            _lifetime);
    }
}

// Three cases: without a game fn is queued, with a null future it runs at once, and otherwise it
// runs when the future succeeds. If the initialisation fails, fn is not run. The guard keeps fn,
// which uses the manager, from running once _lifetime is over.
void LinkCampaignManager::whenDeviceInitComplete(std::function<void()> fn) {
    if (!_game) {
        _waitingForGame.push_back(std::move(fn));
        return;
    }
    const FuturePtr deviceInit = _game->deviceInitComplete();
    if (!deviceInit) return fn();
    deviceInit->onSuccess([fn = std::move(fn), guard = _lifetime.guard()] {
        if (!guard.expired()) fn();
    });
}

// Both routes end here; a type other than these four is ignored.
void LinkCampaignManager::handleNotification(const std::string& type, const std::string& text) {
    if (type == IAppsFlyerBridge::CONVERSION_DATA_RECEIVED)
        onConversionData(text);
    else if (type == IAppsFlyerBridge::CONVERSION_REQUEST_FAILED)
        Logger::customError(ErrorType::ERROR_APPSFLYER_CONVERSION, text);
    else if (type == IAppsFlyerBridge::ATTRIBUTION_DATA_RECEIVED)
        onAttributionData(text);
    else if (type == IAppsFlyerBridge::ATTRIBUTION_REQUEST_FAILED)
        Logger::customError(ErrorType::ERROR_APPSFLYER_ATTRIBUTION, text);
}

// Text that doesn't parse is logged and leaves the previous conversion data in place. Parsed data
// is kept whatever its status, but only a campaign install that has an af_dp key sets a deep link.
void LinkCampaignManager::onConversionData(const std::string& text) {
    const Either parsed = Json::parse(text);
    if (parsed.isLeft()) {
        Logger::customError(ErrorType::ERROR_APPSFLYER_CONVERSION, parsed.getLeft().toText() + " : " + text);
        return;
    }
    _conversionData = parsed.getRight();
    if (_conversionData["af_status"].toText() == NON_ORGANIC && _conversionData.has("af_dp"))
        setDeepLinkPath(_conversionData["af_dp"].toText());
}

void LinkCampaignManager::onAttributionData(const std::string& text) {
    // Only checked: nothing reads the attribution data.
    const Either parsed = Json::parse(text);
    if (parsed.isLeft())
        Logger::customError(ErrorType::ERROR_APPSFLYER_ATTRIBUTION, parsed.getLeft().toText() + " : " + text);
}

// There is one slot, so of several links arriving before the game only the last is kept.
void LinkCampaignManager::setDeepLinkPath(const std::string& path) {
    if (_game)
        _game->setDeepLinkPath(path);
    else
        _pendingDeepLink = path;
}

// Gives an empty object until campaign conversion data has parsed. For a campaign install, a key
// "Campaign" with value "spring" becomes "afconv_campaign" with "spring", while "af_dp" is left
// out because it is not in the list.
Value LinkCampaignManager::getAttributionData() {
    Value out = Value::object();
    if (!_conversionData.isObject() || _conversionData["af_status"].toText() != NON_ORGANIC) return out;
    const auto& fields = attributionFields();
    for (const std::string& key : _conversionData.keys()) {
        const std::string lower = TextCase::toLower(key);
        if (std::find(fields.begin(), fields.end(), lower) != fields.end())
            out.set(ATTRIBUTION_PREFIX + lower, _conversionData[key]);
    }
    return out;
}

// Practice is reported as soon as its quiz state comes up. A challenge is only noted at its init
// state, and a second listener on the same machine waits for the round.
void LinkCampaignManager::onQuizStateChanged(StateMachine& machine, State* nextState) {
    if (!nextState) return;
    const std::string& name = nextState->getStateName();
    if (name == PRACTICE_PLAY_QUIZ) {
        trackPlay("practice");
    } else if (name == PVP_INIT) {
        // "pvp" once this challenge reaches its round; nothing when it is abandoned before.
        auto connection = std::make_shared<Connection>();
        *connection = machine.stateChanged.add(
            [this, connection](State*, State* next) {
                // States in between leave the listener waiting. It reaches its own connection
                // through the shared holder, since the connection exists only after add has
                // returned.
                if (!next || next->getStateName() != PVP_PLAY_QUIZ) return;
                connection->disconnect();
                trackPlay("pvp");
            },
            _gameLifetime);
    }
}

// The install date is in milliseconds and the server clock in seconds. Part days are cut off: 7
// days 23 hours gives 7 and counts, 8 days doesn't. Cutting goes towards zero, so an install date
// less than a day ahead of the server clock gives 0 and still counts, but a full day ahead gives
// -1 and doesn't.
bool LinkCampaignManager::isD7User() const {
    const std::optional<double> installDate = _game ? _game->getMyInstallDate() : std::nullopt;
    if (!installDate) return false;
    const double days = std::trunc((TimeUtil::serverTime() - *installDate / 1000.0) / TimeUtil::SECONDS_IN_A_DAY);
    return days >= 0 && days <= D7_DAYS;
}

void LinkCampaignManager::trackRegistrationCompletion(const std::string& method) {
    _attribution->trackEvent(AFEventCompleteRegistration, Value::object({{"af_registration_method", method}}));
    if (_social) _social->logCompletedRegistrationEvent(method);
}

void LinkCampaignManager::trackPlay(const std::string& gameType) {
    _attribution->trackEvent(KVCustomEventPlay, Value::object({{"kv_game_type", gameType}}));
    if (_social) _social->logAppEvent(KVCustomEventPlay, Value::object({{"kv_game_type", gameType}}));
}

// The quantity goes to the attribution SDK only; the social SDK's call has no place for it.
void LinkCampaignManager::trackCreditsPurchase(const std::string& itemType, const std::string& id, double quantity,
                                               double price) {
    _attribution->trackEvent(
        AFEventSpentCredits,
        Value::object(
            {{"af_price", price}, {"af_content_type", itemType}, {"af_content_id", id}, {"af_quantity", quantity}}));
    if (_social) _social->logSpentCreditsEvent(price, itemType, id);
}

void LinkCampaignManager::trackOpenedFromPushNotification() {
    _attribution->trackEvent(AFEventOpenedFromPushNotification, Value::object());
    if (_social) _social->logPushNotificationOpenEvent();
}

// The first-week event is sent in addition to the plain one, so with a social SDK set one display
// gives four events for a first-week player and two for others.
void LinkCampaignManager::trackAdsDisplay(const std::string& adId, const std::string& adProvider,
                                          const std::string& adZone, const std::string& adType) {
    const auto parameters = [&] {
        return Value::object(
            {{"kv_ad_type", adType}, {"kv_ad_id", adId}, {"kv_ad_provider", adProvider}, {"kv_ad_zone", adZone}});
    };
    _attribution->trackEvent(KVCustomEventAdDisplay, parameters());
    // The social SDK gets its own name for the plain display, but the same name as the attribution
    // SDK for the first-week event.
    if (_social) _social->logAppEvent(AD_IMPRESSION, parameters());
    if (!isD7User()) return;
    _attribution->trackEvent(KVCustomEventAdDisplayD7, parameters());
    if (_social) _social->logAppEvent(KVCustomEventAdDisplayD7, parameters());
}

}  // namespace qx
