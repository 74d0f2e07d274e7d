/*
 * Keeps the native inputs that stand in for text fields, and creates, holds and tears down the one
 * game object. Creating a game replaces the earlier one, stores the new one as current and only
 * then runs its numbered construction steps, so what those steps make can already reach it.
 * Afterwards the game leads the player home, runs work queued for the home screen, answers
 * questions about the player and carries out logout, which purges the player's data but keeps the
 * services. Longer-lived listeners are tied to the game's lifetime, and its delayed callbacks
 * check a guard or look the current game up.
 */
#include "app/Game.h"

#include <map>
#include <utility>

#include "app/GameNativeTextRegistry.h"
#include "app/loading/AssetPictureCache.h"
#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "platform/StartupPhase.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"
#include "ui/NativeText.h"
#include "ui/UIUtils.h"
#include "ui/generic/InputTextFieldFormats.h"
#include "app/GameHelpers.h"
#include "app/GameServiceFactories.h"
#include "app/GameTrackerAccess.h"
#include "app/config/BuildSettings.h"
#include "app/config/GameConstants.h"
#include "app/config/NotificationBuildSettings.h"
#include "app/experiments/ExperimentManager.h"
#include "app/loading/AssetCacheManager.h"
#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IQXDeviceUtil.h"
#include "core/native/IQXFacebook.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoUtil.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/Loop.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "server/BlockListProxy.h"
#include "server/CachedServerCallManager.h"
#include "server/IBestMatchesClockUIManager.h"
#include "server/IChatController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IMusicShopController.h"
#include "server/IPartyManager.h"
#include "server/IPreviousOpponentsScreen.h"
#include "server/IPvPController.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "server/ISpecialEventScreenController.h"
#include "server/IVipTimeUIManager.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileProxy.h"
#include "server/ProfileService.h"
#include "server/RegionController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "app/ILikeManager.h"
#include "songs/IsLikedSearchResults.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserCounterController.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "tracking/ClientLogTracker.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/CashAmountUIManager.h"
#include "ui/ClockUIManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/navigation/IAgeGenderAnswers.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/screens/transitions/ScreenAnimator.h"
#include "ui/tween/TweenHelper.h"
#include <algorithm>
#include <cctype>

namespace qx {

namespace {

// The mutable static data behind the static methods. A reset clears the game, the inputs, the
// factory and the flag but leaves registry alone, because its address is handed out by
// installNativeTextRegistry.
struct GameState {
    // Created at the first registration.
    std::optional<std::map<std::string, std::shared_ptr<INativeText>>> instances;
    Game::NativeTextFactory factory;
    bool iceCreamSandwich = false;
    GameNativeTextRegistry registry;
    std::unique_ptr<Game> game;
};

// A function-local static is built on first use, so static initialisers in other files can call
// this without depending on their order.
GameState& state() {
    static GameState s;
    return s;
}

const InstanceResets::Registration gameResetRegistration(InstanceResets::Game, &Game::resetInstance);

std::shared_ptr<INativeText> makeInput() {
    if (state().factory) return state().factory();
    return std::make_shared<NativeText>();
}

// The input joins the field's own parent, so the x and y copied from the field mean the same
// there. The field is hidden even when the input is no display object or the field has no parent;
// the input is then not placed.
void placeOver(const std::shared_ptr<INativeText>& input, const std::shared_ptr<TextField>& field) {
    field->setVisible(false);
    auto display = std::dynamic_pointer_cast<DisplayObject>(input);
    if (display && field->parent()) field->parent()->addChild(display);
}

// Storing under a known identifier would drop the earlier input without disposing of it, so the
// callers here look the identifier up first and return what they find.
void registerInput(const std::string& identifier, const std::shared_ptr<INativeText>& input) {
    if (!state().instances) state().instances.emplace();
    (*state().instances)[identifier] = input;
}

bool isAmazon() {
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->deviceCapabilities()) return false;
    return registry->deviceCapabilities()->getDeviceModel().find("Amazon") != std::string::npos;
}

// Cuts everything up to the last dot: "app.screens.HomeScreen" gives "HomeScreen", and a name
// without a dot comes back whole.
std::string withoutPackage(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Whether name occurs in identifier with at least one character after it.
bool holdsFollowed(const std::string& identifier, const std::string& name) {
    // For the name "HomeScreen" (10 characters), the identifier "HomeScreen.email" matches at 0
    // because 10 is less than 16. The identifier "HomeScreen" alone does not match, since nothing
    // follows the name.
    for (auto at = identifier.find(name); at != std::string::npos; at = identifier.find(name, at + 1))
        if (at + name.size() < identifier.size()) return true;
    return false;
}

}  // namespace

// Copies the field's box, text and format to a new input, hides the field and registers the input.
// When the identifier is already registered, that input comes back unchanged and the other
// arguments are ignored, so a caller who wants a fresh one must first dispose of the old. A null
// field gives null only if no input is registered.
std::shared_ptr<INativeText> Game::replaceTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                            const std::string& identifier, INativeText::Callback onFocus,
                                                            const Value& properties,
                                                            const std::optional<TextFormat>& tFormat, unsigned lineCount,
                                                            bool forceListeners) {
    if (auto existing = getNativeTextById(identifier)) return existing;
    if (!toReplace) return nullptr;
    auto input = makeInput();
    input->init(lineCount);
    input->setScaleRatio(UIUtils::scaleRatio);

    const bool empty = toReplace->text().empty();
    // Two spaces stand in while the size and format are read, so that both come from a field with
    // characters in it. The field and the input are emptied again below, before listeners are set
    // up.
    if (empty) toReplace->setText("  ");
    input->setX(toReplace->x());
    input->setY(toReplace->y());
    input->setWidth(toReplace->width());
    input->setHeight(toReplace->height());
    input->setText(toReplace->text());
    input->setTextFormat(tFormat ? *tFormat : toReplace->getTextFormat());
    if (empty) {
        toReplace->setText("");
        input->setText("");
    }

    input->setOnFocus(std::move(onFocus));
    input->setProperties(properties);
    placeOver(input, toReplace);

    // Without force, the input is told which of the three events the field already has listeners
    // for, so the field's listeners must be added before this call.
    if (forceListeners)
        input->setupEventListeners();
    else
        input->setupEventListeners(toReplace->hasEventListener(FocusEvent::FOCUS_IN),
                                   toReplace->hasEventListener(FocusEvent::FOCUS_OUT),
                                   toReplace->hasEventListener(TextEvent::TEXT_INPUT));
    registerInput(identifier, input);
    return input;
}

std::shared_ptr<INativeText> Game::replaceEmailTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                                 const std::string& identifier,
                                                                 INativeText::Callback onFocus, const Value& properties,
                                                                 const std::optional<TextFormat>& tFormat) {
    // A properties object from the caller replaces the defaults as a whole and is not merged with
    // them: passing only a returnKeyLabel leaves softKeyboardType unset. A value that is not an
    // object gets both defaults.
    Value props = properties.isObject() ? properties
                                        : Value::object({{"softKeyboardType", "email"}, {"returnKeyLabel", "next"}});
    // A leading caret turns the restrict list into exclusions, so spaces, line breaks and commas
    // are refused. This overrides a restrict entry the caller passed, and is left out where native
    // text counts as buggy.
    if (!isNativeTextBuggy()) props.set("restrict", "^ \r\n,");
    return replaceTextFieldInstance(toReplace, identifier, std::move(onFocus), props,
                                    tFormat ? tFormat : std::optional<TextFormat>(InputTextFieldFormats::inputFormatCenter()),
                                    1, false);
}

std::shared_ptr<INativeText> Game::replaceMovingNativeTextInstance(const std::shared_ptr<TextField>& toReplace,
                                                                   const std::string& identifier,
                                                                   INativeText::Callback onFocus, const Value& properties,
                                                                   double scaleRatio, unsigned numLines) {
    if (auto existing = getNativeTextById(identifier)) return existing;
    if (!toReplace) return nullptr;
    auto input = makeInput();
    input->init(numLines);
    input->setScaleRatio(scaleRatio != 0 ? scaleRatio : UIUtils::scaleRatio);
    input->setX(toReplace->x());
    input->setY(toReplace->y());
    input->setWidth(toReplace->width());
    input->setHeight(toReplace->height());
    input->setText(toReplace->text());
    input->setTextFormat(toReplace->getTextFormat());
    input->setAutoCorrect(false);
    input->setOnFocus(std::move(onFocus));
    input->setProperties(properties);
    placeOver(input, toReplace);
    input->setupEventListeners();
    registerInput(identifier, input);
    return input;
}

std::shared_ptr<INativeText> Game::getNativeTextById(const std::string& identifier) {
    if (!state().instances) return nullptr;
    auto it = state().instances->find(identifier);
    return it == state().instances->end() ? nullptr : it->second;
}

void Game::disposeNativeText(const std::string& identifier) {
    if (!state().instances) return;
    auto it = state().instances->find(identifier);
    if (it == state().instances->end()) return;
    // This copy keeps the input alive after the erase, as the map may have held its last owner.
    // Erasing first means that a lookup made while the input is being removed or disposed of no
    // longer finds it.
    std::shared_ptr<INativeText> input = it->second;
    state().instances->erase(it);
    auto display = std::dynamic_pointer_cast<DisplayObject>(input);
    if (display && display->parent())
        display->parent()->removeChild(display.get());
    else
        Logger::warn("NativeText dispose()", "NativeText instance (" + identifier + ") was orphaned.");
    input->dispose();
}

// Without a class, all inputs are returned; with one, those whose identifier holds its short name
// followed by more text. The order is that of the identifiers, since the map is sorted. The result
// shares ownership, so the inputs can be disposed of while a caller walks through it.
std::vector<std::shared_ptr<INativeText>> Game::retrieveNativeTextByScreen(const std::optional<std::string>& screenClass) {
    std::vector<std::shared_ptr<INativeText>> found;
    if (!state().instances) return found;
    const std::string name = screenClass ? withoutPackage(*screenClass) : std::string();
    for (const auto& [identifier, input] : *state().instances)
        if (!screenClass || holdsFollowed(identifier, name)) found.push_back(input);
    return found;
}

bool Game::isNativeTextBuggy() { return isAmazon() || state().iceCreamSandwich; }

void Game::setNativeTextClass(NativeTextFactory factory) { state().factory = std::move(factory); }

bool Game::isIceCreamSandwich() { return state().iceCreamSandwich; }

void Game::setIceCreamSandwich(bool value) { state().iceCreamSandwich = value; }

bool Game::isIceCreamSandwichVersion(const std::string& osVersion) { return osVersion > std::string("13"); }

INativeTextRegistry& Game::nativeTextRegistry() { return state().registry; }

// The registry sits in the static state and not in the game, so the installed pointer stays valid
// when a game is replaced.
void Game::installNativeTextRegistry() { INativeTextRegistry::install(&state().registry); }

void Game::resetInstance() {
    GameState& s = state();
    // The game goes first, so the inputs and the factory are still there while its services are
    // destroyed.
    s.game.reset();
    s.instances.reset();
    s.factory = nullptr;
    s.iceCreamSandwich = false;
}

}  // namespace qx

// ---------------------------------------------------------------------------------------------
// The game object

namespace qx {

namespace {

// The help centre's host is a build setting.
const std::string HELP_HOST = "https://" + std::string(BuildSettings::HELP_CENTER_HOST) + "/";
constexpr const char* SITE_HOST = "https://www.quavix.invalid/";
constexpr const char* MAKER_HOST = "https://www.halvex.invalid/";
constexpr const char* AD_PARTNER_HOST = "https://www.adpartner.invalid/";
constexpr const char* IMAGE_HOST = "https://images.quavix.invalid/";

using game_helpers::registry;

}  // namespace

// Constants in one file are initialised from top to bottom, so HELP_HOST must stay above the
// addresses built from it. Static initialisers in other files cannot count on these strings being
// ready.
const std::string Game::HELP_URL = std::string(HELP_HOST) + "hc/en-us";
const std::string Game::REPORT_ISSUES_URL = std::string(SITE_HOST) + "support/";
const std::string Game::CREDITS_URL = std::string(MAKER_HOST) + "credits/";
const std::string Game::PRIVACY_POLICY_URL_BASE = std::string(MAKER_HOST) + "privacy-policy";
const std::string Game::TOS_URL_BASE = std::string(MAKER_HOST) + "terms-of-use";
const std::string Game::LEARN_ABOUT_DATA_URL = std::string(HELP_HOST) + "hc/en-us/articles/360003066392";
const std::string Game::MOPUB_PRIVACY_POLICY_URL = std::string(AD_PARTNER_HOST) + "legal/partners/";
const std::string Game::DAILY_BONUS_HELP_URL = std::string(HELP_HOST) + "hc/en-us/articles/360015463372";
const std::string Game::GOOGLE_PLAY_ACCOUNT = std::string(NotificationBuildSettings::PUSH_SENDER_NUMBER);
const std::string Game::IMAGE_CDN_ROOT_PATH = IMAGE_HOST;

// Entries must be in upper case: legalCountrySuffix raises its input before comparing, so a
// lower-case entry would never match.
const std::vector<std::string> Game::SPECIFIC_TOS_PP_COUNTRY_CODES = {
    "US", "CA", "BR", "MX", "AU", "RU", "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "EL", "ES", "FR", "HR",
    "IT", "CY", "LV", "LT", "LU", "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "UK"};

// The earlier game is destroyed before the new one is built, so it withdraws its hosts before the
// new game installs its own. The new one is stored before construct runs, which lets factories use
// current(). The returned reference holds until the next create or reset.
Game& Game::create(Config config) {
    GameState& s = state();
    s.game.reset();
    s.game = std::make_unique<Game>(Token{}, std::move(config));
    s.game->construct();
    return *s.game;
}

// Null before the first create and after a reset. It is also null while an old game is being
// destroyed, because unique_ptr clears its pointer before it deletes the object.
Game* Game::current() { return state().game.get(); }

// The config argument has been moved from by the time the popup is made, so the popup takes the
// screen manager from the member. That requires _config to be declared before _noNetworkPopup.
Game::Game(Token, Config config)
    : _config(std::move(config)), _noNetworkPopup(_config.screenManager, [this] { return hasInternetConnection(); }) {}

// The lifetime ends first, so listeners tied to it are gone before anything else is taken down. An
// interface is withdrawn only while it still points to this game or its cache; one installed later
// by other code stays.
Game::~Game() {
    _lifetime.end();
    if (IGameHost::installed() == this) IGameHost::install(nullptr);
    if (IStageTextFactory::installed() == this) IStageTextFactory::install(nullptr);
    if (_pictureCache && IPictureCache::installed() == _pictureCache.get()) IPictureCache::install(nullptr);
}

// Gives the ending of the legal pages' addresses. "fr" is raised to "FR", found in the list and
// returned as "fr"; "JP" is not listed and gives "us", as do a missing and an empty code. The
// casts to unsigned char are needed because toupper and tolower are undefined for negative char
// values.
std::string Game::legalCountrySuffix(const std::optional<std::string>& countryCode) {
    if (!countryCode || countryCode->empty()) return "us";
    std::string upper = *countryCode;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto& codes = SPECIFIC_TOS_PP_COUNTRY_CODES;
    if (std::find(codes.begin(), codes.end(), upper) == codes.end()) return "us";
    std::string lower = upper;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The device's location wins over the country stored with the user. An empty value counts as
// unknown and passes the question on, and with neither source the result is empty, which
// legalCountrySuffix turns into "us".
std::optional<std::string> Game::consentCountryCode() {
    if (auto* consent = IDeviceConsentManager::installed()) {
        if (auto location = consent->deviceLocation(); location && !location->empty()) return location;
    }
    if (SessionProxy::exists()) {
        if (const auto& user = SessionProxy::instance().currentUser(); user && !user->countryCode().empty())
            return user->countryCode();
    }
    return std::nullopt;
}

// Built anew at each call, so the address follows the country once the location or the user
// becomes known. A caller that stores it may keep an outdated one.
std::string Game::PRIVACY_POLICY_URL() { return PRIVACY_POLICY_URL_BASE + "-" + legalCountrySuffix(consentCountryCode()); }

std::string Game::TOS_URL() { return TOS_URL_BASE + "-" + legalCountrySuffix(consentCountryCode()); }

bool Game::isVip() {
    const auto me = ProfileService::me();
    return me && me->vipActive();
}

// Called before the work it names, so if the start stops midway the last mark tells which step was
// running.
void Game::step(const std::string& name) {
    StartupPhase::mark("Game: " + name);
    if (_config.stepListener) _config.stepListener(name);
}

// Runs the factory registered under the name and keeps what it made. The entry is added only after
// the factory returns, so during the call service() finds just the services made earlier; this is
// why the order in construct matters. A name without a factory is logged and skipped, and the
// start goes on.
void Game::makeService(const std::string& fieldName) {
    step(fieldName);
    auto factory = GameServiceFactories::factory(fieldName);
    if (!factory) {
        Logger::debug("Game", "no factory registered for " + fieldName);
        return;
    }
    GameServiceFactories::Made made = factory(*this);
    _services.push_back({fieldName, std::move(made.object), std::move(made.purge), std::move(made.listenerCount)});
}

// A second call for a service already made does nothing. If no factory was registered the first
// time, nothing was stored, so a later call tries again.
void Game::addService(const std::string& fieldName) {
    if (service(fieldName)) return;
    makeService(fieldName);
}

std::shared_ptr<void> Game::service(const std::string& fieldName) const {
    for (const auto& made : _services)
        if (made.fieldName == fieldName) return made.object;
    return nullptr;
}

// Names with no entry, and services that gave no purge function, are passed over, so callers need
// not know which services were made.
void Game::purgeProxy(const std::string& fieldName) {
    for (const auto& made : _services)
        if (made.fieldName == fieldName && made.purge) made.purge();
}

// Later steps build on earlier ones, so moving a step can leave it without a service, proxy or
// host it asks for. The game is already current, but its services exist only up to the step
// reached.
void Game::construct() {
    // 1. The native text fault flag.
    step("isIceCreamSandwich");
    if (auto* r = registry(); r && r->deviceCapabilities())
        setIceCreamSandwich(isIceCreamSandwichVersion(r->deviceCapabilities()->getOSVersion()));
    // 2. Tween defaults and the named eases.
    step("TweenHelper.init");
    TweenHelper::init();
    // 3. The instance, the version and the stage (set by create). The game host is installed
    // here so that everything made below reaches it.
    step("instance");
    IGameHost::install(this);
    installNativeTextRegistry();
    // Installed only when a class is configured; otherwise createStageText could only return null.
    if (_config.stageTextClass) IStageTextFactory::install(this);
    if (_config.nativeTextClass) setNativeTextClass(_config.nativeTextClass);
    // 4. The proxies.
    step("session");
    _session = SessionProxy::create();
    makeService("offers");
    makeService("matchProxy");
    step("profileProxy");
    // The result is dropped on purpose. This call and the similar ones below are there to reach
    // the singleton at this point of the order.
    ProfileProxy::instance();
    makeService("quizLoaderProxy");
    // 5. The controllers, after the bot identities they ask about; the device's consent record
    // and location before the session that reads them.
    makeService("deviceConsentManager");
    makeService("botService");
    for (const char* field : {"achievementController", "chatController", "interstitialController", "pvpController",
                              "quizController"})
        makeService(field);
    step("sessionController");
    SessionController::instance();
    makeService("facebookUserService");
    makeService("suggestedOpponentService");
    for (const char* field : {"settingsController", "shopController", "weeklyTournamentController",
                              "profileController", "shareController"})
        makeService(field);
    step("userFlagsController");
    UserFlagsController::instance();
    makeService("carouselController");
    makeService("musicShopController");
    step("regionController");
    RegionController::instance();
    makeService("deepLinkingController");
    makeService("dailyBonusController");
    step("trackerController");
    // Logout replaces this controller with a new one, so code that keeps a pointer across a logout
    // would go on using the old.
    _trackerController = std::make_shared<TrackerController>(std::make_shared<GameTrackerAccess>(*this));
    // 6. The managers.
    step("serverCallManager");
    ServerCallManager::instance();
    step("cachedServerCallManager");
    CachedServerCallManager::instance();
    step("experimentManager");
    ExperimentManager::instance();
    makeService("masteryManager");
    makeService("soundManager");
    makeService("packSaleController");
    makeService("globalPackController");
    makeService("powerupPackController");
    makeService("vipTimeUIManager");
    makeService("bestMatchesClockUIManager");
    // 7. A stored player without a stored profile gets one.
    step("ProfileService.updateFromUser");
    // The proxy loads the stored player on first use; without one it would make an empty one.
    std::shared_ptr<User> user = _session->currentUser();
    if (!user && User::getStoredUser()) user = _session->getUser();
    // A profile is made only from a user with both an id and a server token, and only while there
    // is none, so an existing profile is not overwritten.
    if (user && !user->getUserId().empty() && !user->serverToken().empty() && !ProfileService::me())
        ProfileService::updateFromUser(*user);
    // 8. The session-start step, now and at every new tracking session.
    step("SessionController.onVonoSessionStarted");
    // Called directly once, because the listener below hears only of sessions that start after it
    // has been added.
    SessionController::instance().onVonoSessionStarted("");
    TrackingService::instance().sessionStarted.add(
        [](const std::string& sessionId) { SessionController::instance().onVonoSessionStarted(sessionId); },
        _lifetime);
    // 9. The chat smileys (made with the chat).
    makeService("smileyManager");
    // 10. The kept managers and the SDK trackers.
    makeService("playlistPurchaseManager");
    makeService("fourthSlotRecoController");
    makeService("masteryBonusView");
    makeService("pickAPlaylistUtil");
    step("initLegacyTracking");
    makeService("currencyManager");
    // 11. The experiments.
    step("ExperimentManager.init");
    ExperimentManager::instance().init();
    // 12. The song player.
    makeService("songPlayerManager");
    // 13. The interstitials and likes.
    makeService("interstitialManager");
    makeService("likeManager");
    // 14. The translations.
    step("TranslationManager.init");
    TranslationManager::instance().init();
    // 15. The offer lists.
    step("ShopController.refreshOffersListsIfNecessary");
    if (auto* shop = IShopController::installed()) shop->refreshOffersListsIfNecessary(false, false);
    // 16. The debug keys.
    step("debugKeys");
    // Production builds get no key listener here, and onDebugKey tests the environment again for
    // calls that come another way.
    if (Vono::environment() != "prod" && _config.stage)
        _config.stage->addEventListener(
            KeyboardEvent::KEY_UP,
            [this](Event& event) {
                if (auto* key = dynamic_cast<KeyboardEvent*>(&event)) onDebugKey(static_cast<unsigned>(key->keyCode()));
            },
            _lifetime);
    // 17. The analytics batches.
    step("tracking.setBatchTimer");
    TrackingService::instance().setBatchTimer(true);
    TrackingService::instance().setSendBatchOnFocusOut(true);
    // 18. The parties.
    makeService("partyManager");
    step("PartyManager.init");
    if (auto* me = ProfileService::me().get(); me && me->authToken()) {
        // A player who already holds a token may cause no login event, so the parties start now.
        // Otherwise the first login starts them, and addOnce keeps later logins from doing it
        // again.
        startPartyManager();
    } else {
        MobileAuthController::instance().loggedIn.addOnce([this](const MyProfileSummaryPtr&) { startPartyManager(); },
                                                          _lifetime);
    }
    // 19. The picture caches.
    step("assetCacheManager.init");
    if (_config.assetCacheManager) {
        // The manager is initialised before it is wrapped and published, so code that reaches the
        // picture cache finds it ready. Without a manager this step installs no picture cache.
        _config.assetCacheManager->init();
        _pictureCache = std::make_unique<AssetPictureCache>(_config.assetCacheManager);
        IPictureCache::install(_pictureCache.get());
    }
    // 20. The connection listener.
    step("onConnectionStatusChange");
    Vono::onConnectionStatusChange().add([this](bool connected) { onConnectionStatusChange(connected); }, _lifetime);
    // 21. The input classes are typed factories: a wrong class does not build.
    step("textClasses");
}

void Game::startPartyManager() {
    if (auto* party = IPartyManager::installed()) party->init();
}

// When the connection returns, the full user is fetched again, but only for a session with both a
// user id and a server token. Losing the connection, or regaining it while signed out, does
// nothing.
void Game::onConnectionStatusChange(bool connected) {
    if (!connected || !SessionProxy::exists()) return;
    if (!SessionProxy::instance().getUserId()) return;
    if (!SessionController::instance().getServerToken()) return;
    SessionController::instance().getFullAuthenticatedUser();
}

// Key code 49 logs how many instances the UI managers count, and 50 logs the listener counts of
// the proxies. Other codes do nothing.
void Game::onDebugKey(unsigned keyCode) {
    if (Vono::environment() == "prod") return;
    const std::string rule(35, '-');
    if (keyCode == 49) {
        Logger::debug(rule);
        // A count of -1 marks a manager that has no figure here and prints as "none", which keeps
        // it apart from a real 0.
        const std::pair<const char*, int> counts[] = {
            {"BestMatchesClockUIManager", -1}, {"BestWeeklyScoreUIManager", -1},
            {"CashAmountUIManager", CashAmountUIManager::getCount()}, {"ClockUIManager", ClockUIManager::getCount()},
            {"GenreCountUIManager", -1}, {"PowerUpUIManager", PowerUpUIManager::getCount()}, {"VipTimeUIManager", -1}};
        for (const auto& [manager, count] : counts)
            Logger::debug(std::string(manager) + ": " + (count < 0 ? std::string("none") : std::to_string(count)));
    } else if (keyCode == 50) {
        Logger::debug(rule);
        // Gives 0 both for a service that was never made and for one without a counter, so a 0 in
        // the log does not prove that the service exists.
        auto count = [this](const std::string& field) -> std::size_t {
            for (const auto& made : _services)
                if (made.fieldName == field && made.listenerCount) return made.listenerCount();
            return std::size_t{0};
        };
        Logger::debug("MatchProxy: " + std::to_string(count("matchProxy")));
        Logger::debug("OffersProxy: " + std::to_string(count("offers")));
        Logger::debug("ProfileProxy: " + std::to_string(ProfileProxy::instance().getCount()));
        Logger::debug("SessionProxy: " + std::to_string(_session ? _session->getCount() : 0));
        Logger::debug("QuizLoadersProxy: " + std::to_string(count("quizLoaderProxy")));
    }
}

std::shared_ptr<IStageText> Game::createStageText() {
    return _config.stageTextClass ? _config.stageTextClass() : nullptr;
}

bool Game::hasInternetConnection() { return ServerCallManager::instance().hasInternetConnection(); }

// --- Going home

void Game::showMainScreen() {
    goHome(true);
    // Comes after goHome has cleared the quiz controller. The play screen itself may not be up
    // yet, since it waits for the profile.
    purgeProxy("quizLoaderProxy");
}

void Game::showMainScreenNoUpdate() { goHome(false); }

// The running game's state is cleared at once, while the play screen comes up only when the
// profile has been obtained. Without refresh, the quiz, match and shop controllers and the
// tracker's game id stay as they are, and no update of the user is requested.
void Game::goHome(bool refresh) {
    if (refresh) {
        IPvPController* pvp = IPvPController::installed();
        IQuizController* quiz = IQuizController::installed();
        // Going home with a refresh while a match and a quiz are both active is expected only from
        // the two pages named below. From another page, or when the page is unknown, the stack
        // trace is logged, or the message if there is no trace. The way home continues either way.
        if (pvp && pvp->hasActivePvpStatus() && quiz && quiz->isActive()) {
            const auto page = screenManager() ? screenManager()->getCurrentScreenPageTrackingName() : std::nullopt;
            if (!page || (*page != "interstitial" && *page != "game results")) {
                Error error("Game.showMainScreen(true) was called in an unexpected situation");
                ClientLogTracker::instance().log(LogLevel::DEBUG, error.stackTrace().empty() ? error.message()
                                                                                             : error.stackTrace());
            }
        }
        if (quiz) quiz->clear();
        if (pvp) pvp->clear();
        if (auto* shop = IShopController::installed()) shop->clear();
        if (_trackerController) _trackerController->resetGameId();
    }
    // The profile may arrive after this game is gone. The guard expires with the lifetime, so the
    // callback returns before it touches a member.
    ProfileService::instance().onGotMe()->onSuccess([this, refresh, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        if (screenManager()) screenManager()->showPlayScreen();
        if (refresh) SessionController::instance().getUpdateOfAuthenticatedUser();
        // The future is completed on the first arrival home and skipped on later ones. Logout puts
        // a new one in its place, so the next player's first arrival completes again.
        if (!_mainScreenShown->isComplete()) _mainScreenShown->complete();
        if (auto* events = ISpecialEventScreenController::installed()) events->displaySpecialEventIfNecessary();
    });
}

void Game::cancelQuizAndGoBackHome(bool withPopUp) {
    if (auto* quiz = IQuizController::installed()) quiz->cancelQuiz();
    // Marked before the update is requested, so that the request already sees the mark.
    // showMainScreen asks for another update once the profile is there.
    if (_session) _session->shouldRefreshNextTime();
    SessionController::instance().getUpdateOfAuthenticatedUser();
    showMainScreen();
    if (withPopUp)
        showErrorPopup(Translations::getText("OOOPS"),
                       std::optional<std::string>(Translations::getText("SERVER_ERROR_POPUP_BODY")),
                       [] {
                           // The button looks the game up when pressed and holds no pointer of its
                           // own, so a press after the game is gone does nothing.
                           if (Game* game = Game::current()) game->removePopup();
                       },
                       false);
}

// Accepts work that should run on the home screen. An empty operation is logged and not queued.
void Game::queueOperationForHomeScreen(HomeOperation operation) {
    if (!operation) {
        Logger::warn("Game.queueOperationForHomeScreen", "Operation is null");
        return;
    }
    // The wrapper turns a missing future into a failed one, so the queue gets something whose end
    // it can wait for.
    _operationQueueForHomeScreen.queueOperation([operation = std::move(operation)]() -> FuturePtr {
        FuturePtr result = operation();
        if (!result) {
            Logger::warn("Game.queueOperationForHomeScreen", "the operation returned no future");
            return Future::failed(Value("the operation returned no future"));
        }
        return result;
    });
    // On the play screen the queue is started straight away. Elsewhere the operation waits until
    // startOperationQueueForHomeScreen is called.
    if (screenManager() && screenManager()->isPlayScreen()) startOperationQueueForHomeScreen();
}

void Game::startOperationQueueForHomeScreen() { _operationQueueForHomeScreen.startOperationQueue(); }

// --- Player and device queries

std::string Game::getDeviceModel() const {
    auto* r = registry();
    return r && r->deviceUtil() ? r->deviceUtil()->getDeviceModel() : std::string();
}

std::string Game::getDeviceType() const { return DeviceUtil::getManufacturer() + getDeviceModel(); }

bool Game::isAmazonDevice() const { return getDeviceModel().find("Amazon") != std::string::npos; }

std::shared_ptr<User> Game::getUser() const { return _session ? _session->currentUser() : nullptr; }

std::string Game::getUserFacebookId() const {
    auto user = getUser();
    return user ? user->getFacebookId() : std::string();
}

// Tries the profile's display name first, then the session user's full name, then the login. The
// full name needs both parts, so a user with only a first name is shown by login. With neither a
// profile name nor a user, the result is empty.
std::string Game::getUserName() const {
    if (const auto me = ProfileService::me()) {
        if (auto name = VonoUtil::getVonoDisplayName(me->firstName().value_or(""), me->lastName().value_or(""),
                                                     me->username().value_or("")))
            return *name;
    }
    auto user = getUser();
    if (!user) return {};
    if (!user->getFirstName().empty() && !user->getLastName().empty())
        return User::getFbName(user->getFirstName(), user->getLastName());
    return user->getLogin();
}

// A missing user and a missing creation time both count as new. The test is written as not greater
// than 0 so that it also catches NaN, which a test for 0 or less would let through. An account
// exactly as old as the time frame is no longer new.
bool Game::isNewPlayer() const {
    auto user = getUser();
    if (!user) return true;
    const double created = user->getCreationTimestamp();
    if (!(created > 0)) return true;
    return static_cast<double>(TimeUtil::getCurrentTimestampInSeconds()) - created < GameConstants::newUserTimeFrame;
}

// Without a profile or a VIP record there is nothing to show that the trial was used, so it counts
// as available.
bool Game::isFreeVipTrialAvailable() const {
    const auto me = ProfileService::me();
    if (!me || !me->vip()) return true;
    return me->vip()->canUseTrial();
}

bool Game::shouldShowVipUpsellPromos() const {
    return !isVip() && UserCategory::isFTUEComplete() && isFreeVipTrialAvailable();
}

// This question can write: a user without the flag gets it set to true, and the answer is then
// read back from the user. A flag that is already there, even a false one, is left alone. The flag
// is not touched while the general VIP conditions fail.
bool Game::shouldShowWeeklyVipUpsell() {
    if (!shouldShowVipUpsellPromos()) return false;
    auto user = getUser();
    if (!user) return false;
    constexpr const char* flag = "shouldShowWeeklyVipUpsell";
    if (!user->hasFlag(flag)) UserFlagsController::instance().setFlag(flag, Value(true));
    return user->getFlagValue(flag).toBool();
}

bool Game::isCurrentUserOnline() const {
    auto user = getUser();
    return user && user->getLocalSettings().userOnlineStatusShown;
}

// --- Logout

FuturePtr Game::logout(const std::optional<std::string>& errorMessage) { return logout(errorMessage, false); }

FuturePtr Game::serverLogout(bool didDeleteAccount) { return MobileAuthController::instance().logOut(didDeleteAccount); }

// Starts the server's logout and the lookup of accounts, purges the local data in between and
// shows the sign-up screen when both calls have ended. The returned future covers both, so a
// caller can wait for the whole logout. An error message is only logged here.
FuturePtr Game::logout(const std::optional<std::string>& errorMessage, bool didDeleteAccount) {
    if (errorMessage) Logger::customError(ErrorType::ERROR_WILL_LOGOUT_USER, "Logging out after error: " + *errorMessage);
    Tween::killAll();
    showLoadingScreen();
    // Sent before the purge, while the session data that the request may need is still there.
    FuturePtr serverDone = serverLogout(didDeleteAccount);
    purgeDataOnLogout();
    // After the device ids, or their time-out: a signed-in start never asked for them, so the
    // run's device-init reply may never have come.
    FuturePtr deviceIds = Future::completed();
    if (auto* r = registry(); r && r->deviceIDProvider()) deviceIds = r->deviceIDProvider()->init();
    FuturePtr accounts =
        deviceIds->chainResult([] { return MobileAuthController::instance().getPotentialAccounts(); });
    if (auto* r = registry(); r && r->facebook()) r->facebook()->logout();
    if (auto* r = registry(); r && r->pushNotificationManager()) r->pushNotificationManager()->updateTrackingInfoForPushNotif();
    if (screenManager()) screenManager()->setupMeListeners();
    // A missing server future counts as finished, so the join waits for the accounts alone.
    FuturePtr both = (serverDone ? serverDone : Future::completed())->join(accounts);
    // Waits for a result and not just for success, because the player must get past the loading
    // screen even when a call fails. The guard covers a game destroyed in the meantime.
    both->onResult([guard = _lifetime.guard(), this] {
        if (guard.expired()) return;
        // The sign-up screen goes up before the loading screen comes down, so the screens of the
        // old session do not show in between.
        showSignupScreen();
        removeLoadingScreen();
    });
    return both;
}

void Game::purgeDataOnLogout() {
    // 1.
    _mainScreenShown = std::make_shared<TriggerFuture>();
    // 2.
    if (_session) {
        // The user is read from the session, so this has to come before the purge. The stored copy
        // must go as well, or the next start would load the same player again.
        if (const auto& user = _session->currentUser()) user->removeLocally();
        UserStatusService::forgetLocalFlags();
        _session->purge();
    }
    // 3.
    purgeProxy("offers");
    purgeProxy("matchProxy");
    // These singletons are purged and not replaced, so references to them stay valid for the next
    // player.
    ProfileProxy::instance().purge();
    purgeProxy("quizLoaderProxy");
    BlockListProxy::instance().purge();
    purgeProxy("suggestedOpponentService");
    // 4.
    purgeLocallyCachedData();
    // 5.
    if (auto* catalogue = IMusicShopController::installed()) catalogue->purge();
    // 6.
    if (auto* chat = IChatController::installed()) chat->purgeOnLogout();
    // 7.
    if (auto* pvp = IPvPController::installed()) {
        pvp->deletedPvps().clear();
        pvp->purgeBestMatchesAndOpponentDetails();
    }
    // 8.
    UserFlagsController::instance().purge();
    // 9.
    _trackerController = std::make_shared<TrackerController>(std::make_shared<GameTrackerAccess>(*this));
    // 10.
    UserCounterController::instance().purge();
    UserStatusService::purge();
    // 11.
    if (auto* pvp = IPvPController::installed()) pvp->resetPreviousOpponents();
    if (auto* events = ISpecialEventScreenController::installed()) events->destroyFTUE();
    if (auto* vip = IVipTimeUIManager::installed()) vip->reset();
}

// The cached replies go before the parties are told of the logout, so nothing they ask for in
// response can be answered from the old player's cache.
void Game::purgeLocallyCachedData() {
    CachedServerCallManager::instance().purge();
    if (auto* party = IPartyManager::installed()) party->onLoggedOut();
}

}  // namespace qx
