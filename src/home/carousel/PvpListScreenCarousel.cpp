/*
 * Feeds the home carousel with the controller's records and keeps one tracked slide per kind in
 * step with the game's state. Slides enter _tracked either through onCarouselViewAdded or through
 * add, and checkFrontendCarouselViews compares that map with the current conditions to add or
 * remove slides. Requests from the controller to show a slide run the same check before searching.
 * The current slide is stored by name, so its position can be found again even when the list has
 * changed.
 */
#include "home/carousel/PvpListScreenCarousel.h"

#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "home/CarouselDefinitions.h"
#include "home/carousel/CarouselController.h"
#include "platform/display/Graphics.h"
#include "server/IGlobalPackController.h"
#include "server/IPackSaleController.h"
#include "server/IPartyService.h"

namespace qx {

namespace {

const char* const GENERIC_ID = "GenericCarouselView";

}  // namespace

PvpListScreenCarousel::PvpListScreenCarousel() : CarouselList(true) {
    addChild(_background);
    recalculateWidth();
    // The subscription is made here alone: if no controller exists yet, this carousel does not
    // hear its display requests. It is bound to _ownLife because the callback uses this.
    if (CarouselController* controller = CarouselController::instance())
        controller->carouselDisplayNext.add([this](const std::optional<std::string>& kind) { onDisplayNext(kind); },
                                            _ownLife);
}

void PvpListScreenCarousel::recalculateWidth() {
    recomputeWidth();
    Graphics& g = _background->graphics();
    // Clearing first keeps a second call, after a turn of the device, from drawing over the old
    // rectangle.
    g.clear();
    g.beginFill(BACKGROUND_COLOR);
    g.drawRect(0, 0, WIDTH, HEIGHT);
    g.endFill();
}

std::optional<CarouselList::Views> PvpListScreenCarousel::getDataViews() {
    CarouselController* controller = CarouselController::instance();
    return controller ? controller->getDisplayViews() : std::nullopt;
}

// The signal belongs to the controller; the caller gets a plain pointer to it, or null without a
// controller.
Signal<>* PvpListScreenCarousel::getDataReadySignal() {
    CarouselController* controller = CarouselController::instance();
    return controller ? &controller->carouselDataReady : nullptr;
}

// Several ids may share a kind: the three global packs are all Bundle and both party ids are
// Party, so one replaces the other instead of showing beside it. An id not listed gives nullopt,
// and its slide is left out of the tracking.
std::optional<PvpListScreenCarousel::Kind> PvpListScreenCarousel::kindOf(const std::string& id) {
    static const std::map<std::string, Kind> kinds = {
        {"CoinsTicketsSaleView", Kind::CoinSale}, {"TicketSaleView", Kind::TicketSale},
        {"PowerUpSaleView", Kind::PowerUpSale},   {"PlaylistSaleView", Kind::PlaylistSale},
        {"GoldRush", Kind::GoldRush},             {"PartyTime", Kind::PartyTime},
        {"VipCountdown", Kind::VipCountdown},     {"DailyBonus", Kind::DailyBonus},
        {"VipExpired", Kind::VipExpired},         {"global.pack.new", Kind::Bundle},
        {"global.pack.week", Kind::Bundle},       {"global.pack.anniversary", Kind::Bundle},
        {"SpecialPartyView", Kind::Party},        {"GrandWinnerPartyView", Kind::Party}};
    auto found = kinds.find(id);
    return found == kinds.end() ? std::nullopt : std::optional<Kind>(found->second);
}

// Records slides under their kind so that the next check does not add them a second time. If two
// slides of one kind arrive, the later one is the one tracked.
void PvpListScreenCarousel::onCarouselViewAdded(const DisplayObjectPtr& slide) {
    if (CarouselViewInfoPtr info = infoOf(slide))
        if (std::optional<Kind> kind = kindOf(info->id)) _tracked[*kind] = slide;
}

// Builds the first record with this id. When there are no records, no match or no view, the kind
// stays untracked, so the next check tries again.
void PvpListScreenCarousel::add(Kind kind, const std::string& id) {
    std::optional<Views> records = getDataViews();
    if (!records) return;
    for (const CarouselViewInfoPtr& record : *records) {
        if (record->id != id) continue;
        DisplayObjectPtr slide = record->createView();
        if (!slide) return;
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(slide.get())) container->setMouseChildren(false);
        _tracked[kind] = slide;
        addView(slide);
        return;
    }
}

void PvpListScreenCarousel::remove(Kind kind) {
    auto found = _tracked.find(kind);
    if (found == _tracked.end()) return;
    // This copy keeps the slide alive after its map entry is erased, as it is still needed below.
    DisplayObjectPtr slide = found->second;
    _tracked.erase(found);
    // The only slide goes without a transition: there is no next slide to move to.
    if (slide == currentView()) {
        // The carousel must leave the current slide before it is taken out of the list.
        if (views.size() > 1)
            displayNext();
        else
            forgetCurrent();
    }
    removeView(slide);
}

// Acts just on a difference: a condition that holds with a slide present, or fails with none,
// changes nothing, so repeated checks are harmless.
void PvpListScreenCarousel::keep(Kind kind, bool holds, const std::string& id) {
    const bool tracked = _tracked.count(kind) > 0;
    if (holds && !tracked)
        add(kind, id);
    else if (!holds && tracked)
        remove(kind);
}

void PvpListScreenCarousel::checkFrontendCarouselViews() {
    IPackSaleController* sale = IPackSaleController::installed();
    // False without a sale controller, which also keeps the calls through sale below from running
    // on null.
    const bool started = sale && sale->hasSaleStarted();
    keep(Kind::CoinSale, started && !sale->hasSaleForCoinsEnded(), "CoinsTicketsSaleView");
    keep(Kind::TicketSale, started && !sale->hasSaleForTicketsEnded(), "TicketSaleView");
    keep(Kind::PowerUpSale, started && !sale->hasSaleForPowerUpsEnded(), "PowerUpSaleView");
    keep(Kind::PlaylistSale, started && sale->isPlaylistSale(), "PlaylistSaleView");
    keep(Kind::GoldRush, CarouselDefinitions::goldRushCondition(), "GoldRush");
    keep(Kind::PartyTime, CarouselDefinitions::partyTimeCondition(), "PartyTime");
    keep(Kind::VipCountdown, CarouselDefinitions::vipCountdownCondition(), "VipCountdown");
    keep(Kind::DailyBonus, CarouselDefinitions::dailyBonusCountdownCondition(), "DailyBonus");
    keep(Kind::VipExpired, CarouselDefinitions::vipExpiredCondition(), "VipExpired");

    const IGlobalPackController* bundle = IGlobalPackController::installed();
    // A missing bundle controller counts as an ended offer, so the add branch below can use the
    // pointer.
    const bool offerEnded = !bundle || bundle->hasOfferEnded();
    if (_tracked.count(Kind::Bundle) && offerEnded)
        remove(Kind::Bundle);
    else if (!offerEnded && !_tracked.count(Kind::Bundle))
        add(Kind::Bundle, bundle->currentPackGlobalId());

    IPartyService* parties = IPartyService::installed();
    const bool special = parties && parties->hasSpecialBadgePartiesToPromote();
    const bool grandWinner = parties && parties->hasGrandWinnerPartiesToPromote();
    if (auto party = _tracked.find(Kind::Party); party != _tracked.end()) {
        const CarouselViewInfoPtr info = infoOf(party->second);
        // A plain party slide is dropped once a grand winner party appears, and the line after
        // this block then adds the grand winner slide in its place. A grand winner slide stays as
        // long as special holds.
        if (!special || (info && info->id == "SpecialPartyView" && grandWinner)) remove(Kind::Party);
    }
    if (!_tracked.count(Kind::Party) && special) add(Kind::Party, grandWinner ? "GrandWinnerPartyView" : "SpecialPartyView");
}

void PvpListScreenCarousel::onDisplayNext(const std::optional<std::string>& kind) {
    // A request before the build has no slides to move through.
    if (!isBuilt()) return;
    if (!kind) {
        displayNext(true);
        return;
    }
    // Brings the slides up to date first, so a kind whose condition has just begun to hold can be
    // found below.
    checkFrontendCarouselViews();
    // The request names the slide's class, not its record id. If the match is already current,
    // nothing moves and no warning is logged.
    for (const DisplayObjectPtr& slide : views)
        if (slide && ClassName::shortName(*slide) == *kind) {
            if (slide != currentView()) displayNext(true, slide);
            return;
        }
    Logger::warn("PvpListScreenCarousel.carouselDisplayNext", "Failed to show a carousel of type " + *kind);
}

void PvpListScreenCarousel::trackCurrentView(const DisplayObjectPtr& slide) {
    if (CarouselController* controller = CarouselController::instance()) controller->trackCurrent(infoOf(slide));
}

// Generic slides share one id, so the ref in their data tells them apart. The record must not be
// null; both callers check that first.
std::string PvpListScreenCarousel::savedName(const CarouselViewInfoPtr& info) {
    if (info->id == GENERIC_ID) return info->data.get("ref").toText();
    return info->id;
}

// The result counts just the slides that have a record: for A, a slide without one, and B, a saved
// name of B gives 1, not 2. Without storage, a saved name or a match, currentIndex comes back
// unchanged; if several slides match, the last one wins.
int PvpListScreenCarousel::getSavedSlideIndex(const std::vector<DisplayObjectPtr>& slides, int currentIndex) {
    auto registry = NativeServiceRegistry::instance();
    IStorageManager* storage = registry ? registry->storage().get() : nullptr;
    if (!storage) return currentIndex;
    std::optional<std::string> saved = storage->loadText(CURRENT_SLIDE_STORAGE_KEY);
    if (!saved) return currentIndex;
    int position = currentIndex;
    int counted = 0;
    for (const DisplayObjectPtr& slide : slides) {
        const CarouselViewInfoPtr info = infoOf(slide);
        if (!info) continue;
        if (savedName(info) == *saved) position = counted;
        ++counted;
    }
    return position;
}

// Stores the name that getSavedSlideIndex compares against, so both must go through savedName.
// Nothing is written without a record or storage.
void PvpListScreenCarousel::saveCurrentSlide(const CarouselViewInfoPtr& info) {
    if (!info) return;
    auto registry = NativeServiceRegistry::instance();
    if (IStorageManager* storage = registry ? registry->storage().get() : nullptr)
        storage->storeText(CURRENT_SLIDE_STORAGE_KEY, savedName(info));
}

}  // namespace qx
