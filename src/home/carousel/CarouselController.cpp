/*
 * Keeps the home carousel's display list and rebuilds it from the pool, the server configuration,
 * the bundle offer and the parties. A merge collects records, adds the timed kinds and the
 * remembered bundle, places a party slide, sorts by priority and then signals listeners. Until the
 * first merge there is no display list, so most updates return early, while a bundle is remembered
 * for later. Apart from copies, the display list shares its records with the pool, so a change to
 * priority or data carries into later merges.
 */
#include "home/carousel/CarouselController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "app/config/GameConstants.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

CarouselController* liveInstance = nullptr;

// Registration happens as a side effect of this initialiser, so the value itself is not read.
const bool carouselControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("carouselController", [](Game& game) {
        return GameServiceFactories::Made{std::make_shared<CarouselController>(game.carousels()), nullptr, nullptr};
    });

// Kinds that get a slide even when the server does not name them.
const std::set<std::string>& timedIds() {
    static const std::set<std::string> ids{"GoldRush", "PartyTime", "VipCountdown", "DailyBonus", "VipExpired"};
    return ids;
}

bool isPartyId(const std::string& id) { return id == "SpecialPartyView" || id == "GrandWinnerPartyView"; }

// A number with its fraction dropped; anything else counts as 0.
int wholeNumber(const Value& value) {
    if (!value.isNumber()) return 0;
    const double d = std::trunc(value.toNumber(0));
    if (!std::isfinite(d)) return 0;
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. So 2.9 gives 2 and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0));
}

}  // namespace

CarouselController::CarouselController(const Value& pool) {
    if (const Value::List* items = pool.asList())
        for (const Value& item : *items)
            if (auto info = item.as<CarouselViewInfo>()) _pool.push_back(std::move(info));
    liveInstance = this;
    ICarouselController::install(this);
}

CarouselController::~CarouselController() {
    // A newer controller may already have taken over, so each pointer is cleared only if it still
    // refers to this one.
    if (liveInstance == this) liveInstance = nullptr;
    if (ICarouselController::installed() == this) ICarouselController::install(nullptr);
}

CarouselController* CarouselController::instance() { return liveInstance; }

std::optional<CarouselController::Views> CarouselController::getDisplayViews() const {
    if (!_display) return std::nullopt;
    Views out;
    // Conditions are tested on each call, so the result can change without a new merge.
    for (const CarouselViewInfoPtr& info : *_display)
        if (info->holds()) out.push_back(info);
    return out;
}

void CarouselController::updateCarouselFromBackend(const Value& config) {
    // A null or false configuration keeps the previous list and sends no signal.
    if (config.isNull() || (config.isBool() && !config.toBool())) return;
    Views display;
    if (const int duration = wholeNumber(config.get("duration")); duration > 0)
        GameConstants::carouselAutoScrollInterval = duration;
    // Each timed kind ends up exactly once: the record a server entry names, else a fresh copy.
    std::set<std::string> timedPlaced;
    if (const Value::List* views = config.get("views").asList()) {
        for (const Value& entry : *views) {
            const std::string id = entry.get("id").toText();
            auto found = std::find_if(_pool.begin(), _pool.end(), [&](const auto& info) { return info->id == id; });
            if (found == _pool.end()) continue;
            const CarouselViewInfoPtr& record = *found;
            // The server can raise a priority but not lower it: a record at 2 with an entry of 1
            // stays at 2.
            const int priority = std::max(record->priority, wholeNumber(entry.get("priority")));
            if (id == "GenericCarouselView") {
                // Several server slides can share this id, so each gets its own copy and the pool
                // record stays unchanged.
                auto copy = record->freshCopy();
                copy->priority = priority;
                // A server slide without data gets an empty one: no picture, no action, ref "".
                copy->data = entry.has("data") && entry.get("data").isObject() ? entry.get("data") : Value::object();
                display.push_back(std::move(copy));
                continue;
            }
            if (timedIds().count(id) && !timedPlaced.insert(id).second) continue;
            record->priority = priority;
            if (entry.has("data")) record->data = entry.get("data");
            display.push_back(record);
        }
    }
    for (const CarouselViewInfoPtr& record : _pool)
        if (timedIds().count(record->id) && !timedPlaced.count(record->id)) display.push_back(record->freshCopy());
    if (_forced) display.insert(display.end(), _forced->begin(), _forced->end());
    // The party update works on _display, so the new list is stored first. Sorting follows it so
    // that the party slide also takes its place by priority; equal priorities keep their order.
    _display = std::move(display);
    updateCarouselViewsForParties();
    std::stable_sort(_display->begin(), _display->end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    carouselDataReady.dispatch();
}

void CarouselController::updateCarouselForBundle(const std::string& bundleId, const Value& bundle) {
    Views forced;
    for (const CarouselViewInfoPtr& record : _pool)
        if (record->id == bundleId) {
            record->data = bundle;
            forced.push_back(record);
        }
    // Remembered even without a display list, so the next merge adds the bundle.
    _forced = forced;
    if (_display) _display->insert(_display->end(), forced.begin(), forced.end());
}

void CarouselController::removeBundleFromCarousel() {
    if (!_display || !_forced) return;
    Views kept;
    for (const CarouselViewInfoPtr& record : *_display)
        if (std::find(_forced->begin(), _forced->end(), record) == _forced->end()) kept.push_back(record);
    // Records are compared by pointer, so only the very records the bundle added leave the list.
    _display = std::move(kept);
    _forced->clear();
    carouselDataReady.dispatch();
}

void CarouselController::updateCarouselViewsForParties() {
    if (!_display) return;
    // Old party slides go first, so repeated calls leave at most one, the first in the pool whose
    // condition holds.
    std::erase_if(*_display, [](const auto& record) { return isPartyId(record->id); });
    for (const CarouselViewInfoPtr& record : _pool)
        if (isPartyId(record->id) && record->holds()) {
            _display->push_back(record);
            break;
        }
}

void CarouselController::forceHighScorePanel() {
    if (!_display) return;
    // This changes the priority only; the order follows at the next merge's sort.
    for (const CarouselViewInfoPtr& record : *_display)
        if (record->id == "HighScoreView") record->priority = HIGH;
}

void CarouselController::trackCurrent(const CarouselViewInfoPtr& info) {
    if (!info) return;
    Game* game = Game::current();
    if (game && game->trackerController()) game->trackerController()->promoDisplay(PromoTypeTracking::CAROUSEL, info->id);
}

void CarouselController::trackClick(const CarouselViewInfoPtr& info) {
    if (!info) return;
    Game* game = Game::current();
    if (game && game->trackerController())
        game->trackerController()->promoAction(PromoTypeTracking::CAROUSEL, info->id, "click");
}

}  // namespace qx
