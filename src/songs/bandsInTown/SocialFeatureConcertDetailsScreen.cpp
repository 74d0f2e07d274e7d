/*
 * Shows one concert on a screen that is assembled on its first arrival on the stage, not in the
 * constructor, which only keeps the concert and listens for that arrival. build lays out the
 * header and the view, fills the texts and connects the buttons to the ticket link, the venue
 * popup and the concert service's app. The header button and the device's back button both end in
 * back(), which takes effect once. The concert is never null after construction, so the methods
 * read it without checking.
 */
#include "songs/bandsInTown/SocialFeatureConcertDetailsScreen.h"

#include "app/Game.h"
#include "app/config/MusicServiceSettings.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "pvp/QuizController.h"
#include "server/ServerCallManager.h"
#include "songs/bandsInTown/BandsInTownEventData.h"
#include "songs/bandsInTown/SocialFeaturePopUpController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SocialFeatureConcertDetailsScreen, "bandsInTown", [](const std::vector<qx::Value>& a) {
    // An argument that already is event data is shared as it stands. Another value is wrapped in
    // new event data, and an empty argument list gives event data made from a null value.
    auto concert = a.empty() ? nullptr : a[0].as<qx::BandsInTownEventData>();
    if (!concert) concert = std::make_shared<qx::BandsInTownEventData>(a.empty() ? qx::Value() : a[0]);
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::SocialFeatureConcertDetailsScreen>(std::move(concert)));
});
QX_REGISTER_INTERFACE(SocialFeatureConcertDetailsScreen, IConcertDetailsScreen);
QX_REGISTER_INTERFACE(SocialFeatureConcertDetailsScreen, IPageTracking);

namespace qx {

namespace {

// Null without a registry or without capabilities in it, so callers check the result before they
// open anything.
std::shared_ptr<IDeviceCapabilities> capabilities() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities() : nullptr;
}

// A null view is accepted because build passes the venue button here before it knows whether the
// clip has one.
void setText(const MovieClipPtr& view, const std::string& path, const std::string& text) {
    if (auto field = view ? view->getDescendantAs<TextField>(path) : nullptr) FontManager::setFormatedText(field, text);
}

}  // namespace

SocialFeatureConcertDetailsScreen::SocialFeatureConcertDetailsScreen(std::shared_ptr<BandsInTownEventData> concert)
    : _concert(concert ? std::move(concert) : std::make_shared<BandsInTownEventData>()) {
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // An arrival event whose target is another object does not start the build.
        if (e.target() == this) build();
    });
}

SocialFeatureConcertDetailsScreen::~SocialFeatureConcertDetailsScreen() {
    // The button listeners capture this, so they are cut before the members go. The back callback
    // is registered outside the screen and has to be withdrawn separately; it is null when the
    // screen was never built.
    _life.end();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
}

std::string SocialFeatureConcertDetailsScreen::artistsText(const BandsInTownEventData& concert) {
    std::string text;
    // The list is walked until next() gives null. Artists "A" and "B" give "A\nB\n", and no
    // artists give an empty text.
    auto artists = concert.artists();
    while (auto artist = artists->next()) text += artist->name() + "\n";
    return text;
}

std::string SocialFeatureConcertDetailsScreen::cityLine(const BandsInTownEventData& concert) {
    const auto venue = concert.venue();
    // The separators do not depend on the content: city "Paris", no region and country "France"
    // give "Paris, , France".
    return venue->city() + ", " + venue->region() + ", " + venue->country();
}

void SocialFeatureConcertDetailsScreen::build() {
    // Later arrivals must not build again, or they would add a second header and view and register
    // another back callback.
    _addedToStage.disconnect();
    // 1.
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    // The same callback object is kept in the member because the destructor needs it to
    // unregister.
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), top, SAFE_AREA_COLOR));
    // 2.
    _header = MoreHeader::create();
    // The header keeps its own size on a stage 640 wide; a width of 960 gives a scale of 1.5 on
    // both axes.
    const double headerScale = UIUtils::stageWidth() / 640.0;
    _header->setScaleX(headerScale);
    _header->setScaleY(headerScale);
    _header->setY(top);
    if (auto title = _header->headerText())
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(title, "ON_TOUR_BTN", {}, true, true, true);
    if (auto button = _header->backButton()) button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _life);
    // 3.
    _view = ClipLibrary::instance().create(VIEW_LINKAGE);
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->setScaleX(UIUtils::scaleRatio);
    _view->setScaleY(UIUtils::scaleRatio);
    _view->setX((UIUtils::stageWidth() - _view->width()) / 2);
    // The view is centred in the space below the top offset, after scaling so that its shown size
    // counts. With a stage height of 1000, an offset of 40 and a view height of 800, y is 40 + 160
    // / 2 = 120.
    _view->setY(top + (UIUtils::stageHeight() - top - _view->height()) / 2);
    addChild(_view);
    // Added after the view, so the header is drawn over it where the two overlap.
    addChild(_header);
    // 4.
    setText(_view, "artistsText", artistsText(*_concert));
    setText(_view, "dateTxt", _concert->getDatetime(std::string(BandsInTownAbstractData::DISPLAY_DATE_PATTERN)));
    auto venue = _view->getDescendantAs<MovieClip>("buttonVenue");
    setText(venue, "addrTxt1", _concert->venue()->name());
    setText(venue, "addrText2", cityLine(*_concert));
    // 5.
    if (auto tickets = _view->getDescendantAs<MovieClip>("actionButton")) {
        if (auto label = tickets->getDescendantAs<TextField>("textfield"))
            if (ITranslationManager* t = UIUtils::translationManager()) t->setText(label, "BANDS_BUY_TICKETS_LABEL");
        // Without a link the button is hidden and gets no listener, so a tap reaches onTicketTap
        // only when there is an address to open.
        if (_concert->ticketURL().empty()) {
            tickets->setVisible(false);
        } else {
            ButtonHelper::setupButton(tickets);
            tickets->addEventListener(MouseEvent::CLICK, [this] { onTicketTap(); }, _life);
        }
    }
    // 6.
    for (const char* name : {"playerGoingButton", "playerMaybeGoingBtn"})
        if (auto button = _view->getChildByName(name)) button->setVisible(false);
    // 7.
    if (venue) {
        // The concert travels as a Value holding the shared object. SocialFeaturePopUpController
        // reads it back as BandsInTownEventData when the player asks for directions.
        ButtonHelper::setupButton(venue);
        venue->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            if (QuizController* quiz = QuizController::instance())
                quiz->showSocialPopUp(SocialFeaturePopUpController::SHOW_MAP_VENUE_POPUP_TYPE, Value(_concert));
        }, _life);
    }
    // 8.
    if (auto poweredBy = _view->getDescendantAs<MovieClip>("bandsInTownBtn")) {
        ButtonHelper::setupButton(poweredBy);
        poweredBy->addEventListener(MouseEvent::CLICK, [this] { onPoweredByTap(); }, _life);
    }
}

void SocialFeatureConcertDetailsScreen::onTicketTap() {
    UIUtils::playClick();
    // Counted before the capabilities are looked up, so the counter records taps, including those
    // where no device object is there to open the link.
    ServerCallManager::instance().incrementCounter(TICKET_COUNTER);
    if (auto device = capabilities()) device->openURL(_concert->ticketURL());
}

void SocialFeatureConcertDetailsScreen::onPoweredByTap() {
    UIUtils::playClick();
    auto device = capabilities();
    if (!device) return;
    // iOS is given app schemes together with the store address, while Android goes straight to the
    // store page. On another platform the tap does nothing beyond its click sound.
    if (DeviceUtil::isiOS())
        device->openExternalApplication({"fb123966167614127bit://", "bit://"}, std::string(MusicServiceSettings::CONCERT_APP_STORE_URL));
    else if (DeviceUtil::isAndroid())
        device->openURL(ANDROID_STORE_PAGE);
}

void SocialFeatureConcertDetailsScreen::back() {
    if (_leaving) return;
    // Set before the callback and the screen change, so a second tap, or a callback that calls
    // back() again, returns at the check above. The flag is not cleared, so an instance can be
    // left only once.
    _leaving = true;
    UIUtils::playClick();
    if (auto callback = std::exchange(_closeCallback, nullptr)) callback();
    if (Game* game = Game::current()) game->showPreviousScreen();
}

}  // namespace qx
