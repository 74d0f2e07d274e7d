// What the party details offer the player besides the party: the pack banner, the reminder
// bell and the first-visit tip.
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyScreenHelpers.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyPackOffer.h"
#include "party/hub/IPartyPackBanner.h"
#include "party/hub/PartyReminderSwitch.h"
#include "party/logic/PartyService.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

using party_screens::player;
using party_screens::screenManager;

using PartyReminderSwitch::canGetPartyNotifications;
using PartyReminderSwitch::saveTypes;

}  // namespace

// --- Pack banner

void PartyDetailsScreen::checkPackBanner() {
    PartyService* service = PartyService::installed();
    const PartyPackOfferPtr offer = _party && service ? service->getCurrentOffer() : nullptr;
    if (!offer) return;
    // In this environment the banner waits for the price update and is set up on success alone.
    // The guard covers a screen that is gone when the answer arrives.
    if (Vono::environment() == "prod") {
        offer->updateLocalEquivalentPrice(true)->onSuccess([this, guard = _life.guard()] {
            if (!guard.expired()) setupPackBanner();
        });
        return;
    }
    setupPackBanner();
}

// Starts by removing the banner shown, so repeated calls leave one at most. The offer is read
// again instead of being passed in, since it may have changed or ended while the price was being
// updated.
void PartyDetailsScreen::setupPackBanner() {
    removePackBanner();
    PartyService* service = PartyService::installed();
    const PartyPackOfferPtr offer = _party && service ? service->getCurrentOffer() : nullptr;
    if (!offer) return;
    _banner = std::dynamic_pointer_cast<IPartyPackBanner>(ClassName::create(IPartyPackBanner::CLASS_NAME, {Value(offer)}));
    // The cast gives null if the created object is not a pack banner. One without a clip has
    // nothing to show, so it is dropped before any listener is added.
    if (!_banner || !_banner->clip()) {
        _banner.reset();
        return;
    }
    const MovieClipPtr clip = _banner->clip();
    const auto bg = clip->getChildByName("bg");
    _scrollContainer->addChild(clip);
    // 20 below the band: the scroll container stands at the band's top, under the header bar.
    clip->setY(getHeaderHeight(*_party) - HEADER_BAR_HEIGHT + 20);
    // Brings the middle of the background art to x = 320. With bg at 10 and 580 wide, its middle
    // is 300 and the clip goes to 20. Without a bg the clip's own width is halved instead.
    clip->setX(320 - (bg ? bg->x() + bg->width() / 2 : clip->width() / 2));
    // The banner's listeners have their own scope, so that removePackBanner can end them and leave
    // the screen's other listeners alone.
    _banner->events().addEventListener(IPartyPackBanner::CLICK, [this](Event&) {
        if (!_banner) return;
        UIUtils::playClick();
        ScreenManager* screens = screenManager();
        if (!screens) return;
        // Goes back whether the result is a success or a failure. The handler captures nothing of
        // this screen and asks for the screen manager again, so it does not depend on the screen
        // still being there.
        screens->showPartyPackInterstitial(Value(_banner->offer()), Value(TRACKING_NAME), true)->onResult([](const Either&) {
            if (ScreenManager* s = screenManager()) s->showPreviousScreen();
        });
    }, _bannerListeners);
    _banner->events().addEventListener(IPartyPackBanner::COMPLETE, [this](Event&) { removePackBanner(); }, _bannerListeners);
    placeScrollContent();
}

// Listeners end before the banner is disposed, so nothing it sends while closing comes back here.
// Also works without a banner, when it just places the content again.
void PartyDetailsScreen::removePackBanner() {
    _bannerListeners.end();
    if (_banner) _banner->dispose();
    _banner.reset();
    placeScrollContent();
}

// --- The bell

void PartyDetailsScreen::setNotify(bool on) {
    // Frame 1 of the bell means on, frame 2 off.
    if (auto bell = _content ? _content->getDescendantAs<MovieClip>("notificationToggle") : nullptr) bell->gotoAndStop(on ? 1 : 2);
}

void PartyDetailsScreen::updateNotify() {
    if (!_party) return;
    const std::string badgeId = _party->badgeId();
    // The bell is on when three things hold: the permission answer is a true value, there is a
    // user, and that user has this badge's type on the list. A failed request therefore shows it
    // as off. The badge id is copied, so the answer is matched to the party it was asked for.
    canGetPartyNotifications()->onResult([this, guard = _life.guard(), badgeId](const Either& result) {
        if (guard.expired()) return;
        const auto user = player();
        setNotify(result.isRight() && result.getRight().toBool() && user && user->shouldNotifyPartyType(badgeId));
    });
}

void PartyDetailsScreen::onBellClicked() {
    if (!_party) return;
    UIUtils::playClick();
    const std::string badgeId = _party->badgeId();
    const std::string partyId = _party->id();
    // The ids are copied into the callbacks, which therefore do not need _party to be set when
    // they run. The last callback reads the real state again through updateNotify.
    PartyReminderSwitch::toggle(
        _life.guard(), badgeId, partyId, TRACKING_NAME, [this] { setNotify(false); },
        [this, badgeId, partyId] { enablePartyType(badgeId, partyId); }, [this] { updateNotify(); });
}

void PartyDetailsScreen::enablePartyType(const std::string& badgeId, const std::string& partyId) {
    const auto user = player();
    // If the type is not added, everything below is skipped: no tooltip, no saving, no tracking,
    // and the bell stays as it was.
    if (!user || !user->addPartyTypeToNotify(badgeId)) return;
    if (ScreenManager* screens = screenManager()) screens->showPartyNotifTooltip(badgeId, true);
    saveTypes();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->partyReminderActivated(badgeId, TRACKING_NAME, partyId);
    setNotify(true);
}

// --- The first-visit tip

std::optional<Rectangle> PartyDetailsScreen::getCutoutRectangle(const std::string& state) {
    if (state != TIP_STATE || !_footer) return std::nullopt;
    Rectangle bounds = _footer->getBounds(stage());
    const double ratio = UIUtils::widthScaleRatio;
    const double top = UIUtils::stageHeight() - _footer->height() * ratio - MobileDeviceUtil::getPossibleBottomOffset() / ratio;
    // Moves the top edge and keeps the bottom one. With y 900, height 100 and top 880, the height
    // becomes 120 and the bottom stays at 1000. The height must change first, as it needs the old
    // y.
    bounds.height += bounds.y - top;
    bounds.y = top;
    return bounds;
}

std::optional<Point> PartyDetailsScreen::getTipPositionGlobal(const std::string& state) {
    const std::optional<Rectangle> cutout = getCutoutRectangle(state);
    if (!cutout) return std::nullopt;
    // Centred on the cutout and 200 design units above it. At a ratio of 1.5, a cutout at x 0, y
    // 880 and 960 wide gives the point (480, 580).
    return Point{cutout->x + cutout->width / 2, cutout->y - 200 * UIUtils::widthScaleRatio};
}

double PartyDetailsScreen::getTipScale(const std::string&) { return UIUtils::widthScaleRatio; }

std::string PartyDetailsScreen::getTipClass(const std::string& state) {
    return state == TIP_STATE ? "ftueTips_PartyDetails" : std::string();
}

FuturePtr PartyDetailsScreen::getTipCompleted(const std::string& state) {
    if (state != TIP_STATE) return nullptr;
    // Made on the first request and shared by later ones until onRemoveTip drops it, so the next
    // showing of the tip gets a fresh future.
    if (!_tipCompleted) _tipCompleted = std::make_shared<TriggerFuture>();
    return _tipCompleted;
}

void PartyDetailsScreen::onShowTip(const std::string& state) {
    if (state != TIP_STATE) return;
    // Lets removeTip know that there is a tip to close. The header's back button is hidden for as
    // long as the tip stands, and onRemoveTip brings it back.
    _tipShown = true;
    if (auto headerClip = std::dynamic_pointer_cast<DisplayObjectContainer>(headerObject()))
        if (auto back = headerClip->getChildByName("backButton")) back->setVisible(false);
}

void PartyDetailsScreen::onRemoveTip(const std::string& state) {
    if (state != TIP_STATE) return;
    _tipShown = false;
    _tipCompleted.reset();
    if (auto headerClip = std::dynamic_pointer_cast<DisplayObjectContainer>(headerObject()))
        if (auto back = headerClip->getChildByName("backButton")) back->setVisible(true);
}

void PartyDetailsScreen::removeTip() {
    if (!_tipShown) return;
    // Completed before onRemoveTip, which drops the member. The local pointer keeps the future
    // alive even if something reacting to it resets the member. It is null if nobody asked for the
    // future.
    if (auto future = std::dynamic_pointer_cast<TriggerFuture>(_tipCompleted)) future->complete();
    onRemoveTip(TIP_STATE);
}


}  // namespace qx
