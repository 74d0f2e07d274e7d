/*
 * Turns a popup type and a concert value into a popup, and carries out what the player chooses
 * there. getPopup stores its arguments in the one shared controller; the popups' actions capture
 * nothing and fetch the data again through instance(). A later getPopup call therefore changes
 * what an earlier popup's action works on. The directions action ends in a map search opened by
 * the device, the other hands the concert to the quiz controller.
 */
#include "songs/bandsInTown/SocialFeaturePopUpController.h"

#include "app/config/MusicServiceSettings.h"
#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TextUtil.h"
#include "core/value/ClassName.h"
#include "platform/InstanceResets.h"
#include "pvp/QuizController.h"
#include "server/ServerCallManager.h"
#include "songs/bandsInTown/BandsInTownEventData.h"
#include "songs/bandsInTown/ConcertInfoPopup.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

namespace {

constexpr const char* TAG = "[SocialFeaturePopUp] - ";

// The static sits inside a function so that it exists whenever it is first asked for, whatever the
// order of static initialisation. It owns the controller and is empty until instance() fills it.
std::unique_ptr<SocialFeaturePopUpController>& current() {
    static std::unique_ptr<SocialFeaturePopUpController> controller;
    return controller;
}

const InstanceResets::Registration socialFeaturePopUpControllerResetRegistration(InstanceResets::Game, &SocialFeaturePopUpController::resetInstance);

// The screen manager builds the popups by this name, with (type, signed-on flag, data, close callback).
const bool registered [[maybe_unused]] =
    ClassName::registerClass(typeid(SocialFeaturePopUpController), "SocialFeaturePopUp", "bandsInTown", nullptr) &&
    ClassName::registerArgumentsFactory(typeid(SocialFeaturePopUpController), [](const std::vector<Value>& a) -> ObjectPtr {
        // Arguments beyond the end of the list read as null values, so a caller may pass fewer
        // than four.
        const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : Value(); };
        const Value callback = arg(3);
        std::function<void()> close;
        // Only a reference can be run as a callback; otherwise close stays empty. The lambda holds
        // its own copy of the value, which outlives the argument list.
        if (callback.isRef()) close = [callback] { ScreenCallback::run(callback); };
        return SocialFeaturePopUpController::instance().getPopup(arg(0).toText(), arg(1).toBool(), arg(2), std::move(close));
    });

std::string encodePart(const std::string& part) { return TextUtil::formEncode(part); }

}  // namespace

SocialFeaturePopUpController& SocialFeaturePopUpController::instance() {
    if (!current()) current() = std::make_unique<SocialFeaturePopUpController>();
    return *current();
}

// The next instance() call makes a new controller without stored data. A popup still open across
// the reset would then find no concert, and its action would log WRONG_DATA.
void SocialFeaturePopUpController::resetInstance() { current().reset(); }

std::shared_ptr<BasePopup> SocialFeaturePopUpController::getPopup(const std::string& type,
                                                                  bool isPlayerSignedOnToFacebook, const Value& data,
                                                                  std::function<void()> closeCallback) {
    // Stored before the type is examined, so a call with an unknown type returns null but still
    // replaces the data of the popup built before it.
    _type = type;
    _isSignedOn = isPlayerSignedOnToFacebook;
    _data = data;
    _closeCallback = std::move(closeCallback);
    if (type == SHOW_MAP_VENUE_POPUP_TYPE) {
        return std::make_shared<TwoButtonPopup>(
            UIUtils::translate("GET_DIRECTION"), UIUtils::translate("CHECK_LOCATION"), std::nullopt,
            [] { SocialFeaturePopUpController::instance().onShowVenueOnMappingApp(); }, std::nullopt,
            nullptr, std::string("location"));
    }
    if (type == ARTIST_EVENT_POPUP_TYPE) {
        // Data that is not a concert still gives a popup, with its three texts empty. A concert
        // without artists loses only the title, because getAt(0) is then null.
        const auto concert = data.as<BandsInTownEventData>();
        const auto firstArtist = concert ? concert->artists()->getAt(0) : nullptr;
        return std::make_shared<ConcertInfoPopup>(
            firstArtist ? firstArtist->name() : std::string(), concert ? concert->venue()->name() : std::string(),
            concert ? concert->getDatetime(std::string(BandsInTownAbstractData::DISPLAY_DATE_PATTERN)) : std::string(),
            [] { SocialFeaturePopUpController::instance().onLearnMoreButtonClick(); });
    }
    return nullptr;
}

std::string SocialFeaturePopUpController::mapSearchTerms(const std::string& name, const std::string& city,
                                                         const std::string& region, const std::string& country) {
    // Empty parts keep their separator: "Blue Hall", "York", no region and "UK" give
    // "Blue+Hall+York++UK".
    return encodePart(name) + "+" + encodePart(city) + "+" + encodePart(region) + "+" + encodePart(country);
}

std::string SocialFeaturePopUpController::mapSearchUrl(const std::string& terms) {
    // The terms go in unchanged and must already be encoded. Encoding them here would turn their
    // "+" separators into literal plus signs.
    return std::string(MusicServiceSettings::MAP_SEARCH_URL).append("?q=").append(terms).append("&num=1&z=15");
}

void SocialFeaturePopUpController::onShowVenueOnMappingApp() {
    UIUtils::playClick();
    // The tap is counted before the data is checked, so it counts even when no map can be opened.
    ServerCallManager::instance().incrementCounter(MAP_COUNTER);
    const auto concert = _data.as<BandsInTownEventData>();
    if (!concert) {
        Logger::log(TAG, WRONG_DATA, LogLevel::ERROR);
        return;
    }
    const auto venue = concert->venue();
    const std::string url = mapSearchUrl(mapSearchTerms(venue->name(), venue->city(), venue->region(), venue->country()));
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(url);
}

void SocialFeaturePopUpController::onLearnMoreButtonClick() {
    UIUtils::playClick();
    const auto concert = _data.as<BandsInTownEventData>();
    if (!concert) {
        Logger::log(TAG, WRONG_DATA, LogLevel::ERROR);
        return;
    }
    // The close callback is passed on with the concert, not run here, since the player is moving
    // on to the details.
    if (QuizController* quiz = QuizController::instance()) quiz->showArtistEventDetailsScreen(_data, _closeCallback);
}

}  // namespace qx
