/*
 * Promotes one party on a carousel card, chosen at construction and kept for the card's life.
 * localize then does the visible work once: it starts the countdown, builds the badge, tints the
 * art in the badge's colours and writes the texts. Without a party the card stays transparent, and
 * localize, the countdown and taps do nothing. The grand-winner flag switches the source of
 * parties, one tinted decoration and an extra label.
 */
#include "party/hub/CarouselSpecialPartyView.h"

#include <cmath>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/Random.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselSpecialPartyView, "party.hub",
                                 qx::carouselSlideFactory<qx::CarouselSpecialPartyView>());

namespace qx {

namespace {

// Null when no factory is installed or the art has no holder; the card then goes without a badge.
std::unique_ptr<IPartyBadgeView> makeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    return factory && holder ? factory->create(holder) : nullptr;
}

PartyPtr pickParty(bool grandWinner) {
    PartyService* service = PartyService::installed();
    if (!service) return nullptr;
    const auto parties = grandWinner ? service->getGrandWinnerPartiesToPromote() : service->getSpecialBadgePartiesToPromote();
    if (parties.empty()) return nullptr;
    if (parties.size() == 1) return parties.front();
    // Scales a random fraction to an index: with three parties, 0.7 gives floor(2.1) = 2. The
    // clamp below covers a draw that reaches 1, which would give 3, one past the end.
    auto index = static_cast<std::size_t>(std::floor(Random::current().nextDouble() * static_cast<double>(parties.size())));
    return parties[std::min(index, parties.size() - 1)];
}

}  // namespace

CarouselSpecialPartyView::CarouselSpecialPartyView(CarouselViewInfoPtr info)
    : CarouselSpecialPartyView(std::move(info), LINKAGE_NAME, false) {}

// pickParty takes the parameter and not _grandWinner, so the choice does not depend on the order
// in which the members are initialized.
CarouselSpecialPartyView::CarouselSpecialPartyView(CarouselViewInfoPtr info, std::string_view clipName, bool grandWinner)
    : CarouselSlide(std::move(info), clipName), _grandWinner(grandWinner), _party(pickParty(grandWinner)) {
    if (art()) art()->gotoAndStop(1);
    if (!_party) {
        // The slide object still exists in this case, so it is made invisible and the cause is
        // logged.
        setAlpha(0);
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, NO_PARTY_MESSAGE);
    }
}

CarouselSpecialPartyView::~CarouselSpecialPartyView() { _timer.cancel(); }

void CarouselSpecialPartyView::localize() {
    // The flag keeps a repeated call from building a second badge view or restarting the timer. A
    // card without a party returns before the flag is set.
    if (_localized || !_party) return;
    _localized = true;
    _timer = Loop::current().setInterval(TICK_MS, [this] { drawCountdown(); });
    // The first tick comes only after a full interval, so the time is drawn at once.
    drawCountdown();

    const std::string& badgeId = _party->badgeId();
    if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(part("badge")))
        if ((_badgeView = makeBadgeView(holder))) _badgeView->setBadge(std::make_shared<PartyBadge>(badgeId, 0, 0, 0));
    const std::uint32_t stroke = BadgeConfig::getStrokeColor(badgeId);
    if (auto label = textPart("button.textfield")) label->setTextColor(stroke);
    // Only the decoration that belongs to the variant is named, and a part missing from the art is
    // skipped.
    for (const char* name : {"strap", "partyTop", _grandWinner ? "presents" : "people"})
        if (auto decoration = part(name)) decoration->setColorTransform(ColorTransform::tint(stroke, 1));
    const std::uint32_t background = BadgeConfig::getBadgeBgColor(badgeId);
    if (auto bg = part("background")) bg->setColorTransform(ColorTransform::tint(background, 1));

    if (_grandWinner) writeText("grandWinnerLabel", "GRAND_WINNER_PARTY");
    writeText("title", "SPECIAL_PARTY_TITLE", Value::object({{"partyName", Value(_party->name())}}));
    writeText("button.textfield", "PLAY_PARTY_BTN",
              Value::object({{"badgeName", Value(BadgeConfig::getTranslatedName(badgeId))}}));
    writeText("partyEnds", "PARTY_ENDS");
    applyTabletWidth();
    // The band gets the same colour as the tinted background, so the two match.
    applyNotchBand(background);
}

void CarouselSpecialPartyView::drawCountdown() {
    if (!_party) return;
    // Whole seconds, rounded down: an end at 1000 with server time 939.4 leaves 60.6, shown as one
    // minute. After the end the figure stays at zero while the timer runs on until the card is
    // destroyed.
    const double left = std::max(0.0, std::floor(_party->endTime() - TimeUtil::serverTime()));
    if (auto time = textPart("time"))
        FontManager::setFormatedText(time, UIUtils::getHoursMinutesAndSecondsString(static_cast<int>(left)));
}

void CarouselSpecialPartyView::handleClick(const MouseEvent&) {
    if (_party) PartyManager::showPartyDetails(_party);
}

// Ends the ticking even if the object itself lives on; as _localized stays set, a later localize
// does not start it again.
void CarouselSpecialPartyView::destroy() { _timer.cancel(); }

}  // namespace qx
