// The footer of the party details: the row that fits the party and the player, and the play
// flow behind its button.
#include <cmath>

#include "core/value/ClassName.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyScreenHelpers.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

using party_screens::player;
using party_screens::screenManager;
using party_screens::setKey;

constexpr const char* SOURCE = "party details";
constexpr const char* VIP_OFFER = "vip";

// Counts as unmet when no game host is installed, so the footer then offers VIP instead of a play
// button. A party without a VIP requirement never reaches the host.
bool vipRequirementUnmet(const Party& party) {
    if (!party.requirements().vipStatus()) return false;
    IGameHost* host = IGameHost::installed();
    return !host || !host->isCurrentUserVip();
}

// A missing service or missing player data counts as unmet, the same way as the VIP check. The
// early return keeps parties without badge requirements clear of both.
bool badgeRequirementUnmet(const Party& party) {
    const PartyRequirements& needs = party.requirements();
    if (needs.badges().empty()) return false;
    PartyService* service = PartyService::installed();
    const MyPartyDataPtr mine = service ? service->getMyPartyData() : nullptr;
    return !mine || !mine->hasBadge(needs.badgeId(), needs.numBadges());
}

// Gives null for a null clip, and also when the clip's current frame holds no text field at the
// path, so callers that use the result directly test it first.
std::shared_ptr<TextField> fieldOf(const MovieClipPtr& clip, const char* path) {
    return clip ? clip->getDescendantAs<TextField>(path) : nullptr;
}

// A text field's visible text width in design units.
double textWidthOf(const TextField& field) { return field.textWidth() / UIUtils::widthScaleRatio; }

}  // namespace

// Treats the text as right-aligned and the count as left-aligned, and centres what is visible
// rather than the two boxes. With a button 300 wide, text at 10 (width 100, visible 90) and count
// at 120 (width 60, visible 40), the span is 170 and the correction 5. The text moves to 70 and
// the count to 180, so the visible line runs from 80 to 220, around the middle at 150.
void PartyDetailsScreen::centreTextIconAndCount(const std::shared_ptr<TextField>& text, const DisplayObjectPtr& icon,
                                                const std::shared_ptr<TextField>& count, const DisplayObjectPtr& button) {
    if (!text || !count || !button) return;
    // Both offsets are read before the text moves, so that the icon and the count can follow it at
    // their old distances.
    const double iconOffset = icon ? icon->x() - text->x() : 0;
    const double countOffset = count->x() - text->x();
    // The width is divided by the scale because the children are placed in the button's own
    // unscaled coordinates; the tiny minimum avoids a division by zero.
    const double buttonWidth = button->width() / std::max(button->scaleX(), 1e-9);
    const double span = count->x() + count->width() - text->x();
    const double correction = (count->width() - textWidthOf(*count) - text->width() + textWidthOf(*text)) / 2;
    text->setX(std::floor((buttonWidth - span) / 2 + correction));
    if (icon) icon->setX(text->x() + iconOffset);
    count->setX(text->x() + countOffset);
}

// Chooses the footer's frame from the party's state, its round limit, whether the player has a
// rank, the requirements and the payment. The frame is always set before its fields are looked up,
// because the frames hold different children.
void PartyDetailsScreen::updateFooter() {
    if (!_footer || !_party) return;
    const std::string state = _party->getState();
    if (state == Party::STATE_WAITING || state == Party::STATE_COLLECT) {
        _footer->setVisible(false);
        return;
    }
    _footer->setVisible(true);
    const bool limited = _party->hasLimitedRounds();
    const Value numRounds = Value::object({{"numRounds", _party->maxRounds()}});
    if (state == Party::STATE_FUTURE) {
        _footer->gotoAndStop(limited ? "scheduledRounds" : "scheduled");
        if (limited) setKey(fieldOf(_footer, "roundsText"), "ROUNDS_SHORT", numRounds);
        showComingStart();
        return;
    }
    // A rank of -1 stands for a player who is not in the ranking yet. Requirements are tested only
    // for such a player; one with a rank goes straight to the cost or the progress.
    const bool entered = _party->myRank() != -1;
    if (!entered && limited) {
        // VIP is tested before badges, so a player who lacks both sees the VIP row.
        if (vipRequirementUnmet(*_party)) {
            showVipRow("noVIProunds");
            setKey(fieldOf(_footer, "roundsText"), "ROUNDS_SHORT", numRounds);
        } else if (badgeRequirementUnmet(*_party)) {
            _footer->gotoAndStop("noBadgeRounds");
            setKey(fieldOf(_footer, "textfield"), "PARTY_NO_BADGE");
            setKey(fieldOf(_footer, "roundsText"), "ROUNDS_SHORT", numRounds);
        } else if (_party->paid()) {
            showRoundsProgress();
        } else {
            _footer->gotoAndStop("entryFee");
            auto important = fieldOf(_footer, "importantText");
            setKey(important, "ROUNDS_ONE_TIME_ONLY_FEE", numRounds);
            if (important) FontManager::setFont(*important, FontManager::MUSEO_700_FONT);
            showEntryCost();
        }
        return;
    }
    if (!entered) {
        if (vipRequirementUnmet(*_party)) {
            showVipRow("noVIP");
        } else if (badgeRequirementUnmet(*_party)) {
            _footer->gotoAndStop("noBadge");
            setKey(fieldOf(_footer, "textfield"), "PARTY_NO_BADGE");
        } else {
            showTicketCost();
        }
        return;
    }
    // Without a round limit a ranked player gets the same ticket row as a newcomer, since each
    // play has its own ticket price. With a limit, paid() decides between the next round and the
    // fee row.
    if (!limited) {
        showTicketCost();
    } else if (_party->paid()) {
        showRoundsProgress();
    } else {
        _footer->gotoAndStop("entryFee");
        auto important = fieldOf(_footer, "importantText");
        setKey(important, "ROUNDS_FINISHED", numRounds);
        if (important) FontManager::setFont(*important, FontManager::MUSEO_700_FONT);
        showEntryCost();
    }
}

void PartyDetailsScreen::showVipRow(const char* frame) {
    _footer->gotoAndStop(frame);
    setKey(fieldOf(_footer, "vipButton.playText"), "BECOME_VIP_AND_PLAY");
    if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(PromoTypeTracking::OFFER, VIP_OFFER);
    listenToVip();
}

// A stored quiz performance turns the button into a resume with a cost of 0. Otherwise the party's
// ticket cost is shown, or 0 for a player with unlimited tickets.
void PartyDetailsScreen::showTicketCost() {
    _footer->gotoAndStop("normal");
    auto text = fieldOf(_footer, "playButton.playText");
    auto count = fieldOf(_footer, "playButton.text");
    PartyManager* manager = PartyManager::installed();
    if (manager && manager->hasStoredQuizPerformance(_party->id())) {
        setKey(text, "PARTY_RESUME");
        if (count) FontManager::setFormatedText(count, "0");
    } else {
        setKey(text, "PARTY_PLAY_FOR");
        const auto user = player();
        const bool unlimited = user && user->hasUnlimitedTicket();
        if (count) FontManager::setFormatedText(count, unlimited ? "0" : std::to_string(_party->ticketCost()));
    }
    // Centring comes after both texts are set, because it measures their visible widths.
    auto button = _footer->getChildByName("playButton");
    centreTextIconAndCount(text, _footer->getDescendant("playButton.ticket"), count, button);
    if (button) button->setVisible(true);
    listenToPlay();
}

// Shows the round about to be played and a bar for those already played. With 2 of 5 rounds
// played, the text gets round 3 of 5 and the bar takes 0.4 of the width.
void PartyDetailsScreen::showRoundsProgress() {
    _footer->gotoAndStop("playingRounds");
    auto button = _footer->getDescendantAs<MovieClip>("playButton");
    if (!button) return;
    button->setVisible(true);
    setKey(fieldOf(_footer, "playButton.playText"), "PLAY_ROUND",
           Value::object({{"currentRound", _party->roundsPlayed() + 1}, {"totalRounds", _party->maxRounds()}}));
    ButtonHelper::setupButton(button);
    if (auto progress = button->getChildByName("progress")) {
        // The first child serves as the full length of the bar; the button's own width is used
        // only when it has no children.
        const double width = button->numChildren() > 0 ? button->getChildAt(0)->width() : button->width();
        // The cast keeps the fraction that an integer division would drop, and a limit of 0 gives
        // an empty, hidden bar.
        const double share = _party->maxRounds() > 0 ? static_cast<double>(_party->roundsPlayed()) / _party->maxRounds() : 0;
        progress->setWidth(std::max(0.0, width * share));
        progress->setVisible(share > 0);
    }
    listenToPlay();
}

void PartyDetailsScreen::showEntryCost() {
    // Listening comes before the early return, so that a refresh whose frame brought in a new
    // button object still gets its click handled.
    listenToPlay();
    if (_entryCostShown) return;
    _entryCostShown = true;
    // Once all rounds are used the prices are those of a redo: 5 of 5 played shows the redo cost,
    // 0 of 5 the entry cost.
    const bool redo = _party->roundsPlayed() >= _party->maxRounds();
    const int tickets = redo ? _party->ticketsToRedo() : _party->ticketsToEnter();
    const int powerups = redo ? _party->powerUpsToRedo() : _party->powerUpsToEnter();
    auto text = fieldOf(_footer, "playButton.playText");
    setKey(text, redo ? "PARTY_REDO_FOR" : "PARTY_ENTER_FOR");
    auto ticketNum = fieldOf(_footer, "playButton.ticketNum");
    if (ticketNum) FontManager::setFormatedText(ticketNum, std::to_string(tickets));
    auto ticket = _footer->getDescendant("playButton.ticket");
    auto powerUp = _footer->getDescendant("playButton.powerUp");
    auto powerUpNum = fieldOf(_footer, "playButton.powerUpNum");
    auto button = _footer->getChildByName("playButton");
    // Without a power-up price the line is only text, ticket and ticket count, which the shared
    // centring can handle.
    if (powerups == 0) {
        if (powerUp) powerUp->setVisible(false);
        if (powerUpNum) powerUpNum->setVisible(false);
        centreTextIconAndCount(text, ticket, ticketNum, button);
        return;
    }
    if (powerUp) powerUp->setVisible(true);
    if (!powerUpNum || !text || !button) return;
    powerUpNum->setVisible(true);
    FontManager::setFormatedText(powerUpNum, std::to_string(powerups));
    // playText counts as right-aligned: its text starts at its right edge less its width.
    const double start = text->x() + text->width() - textWidthOf(*text);
    const double end = powerUpNum->x() + textWidthOf(*powerUpNum);
    const double buttonWidth = button->width() / std::max(button->scaleX(), 1e-9);
    // One shift centres the whole line. If it is visible from 30 to 230 in a button 300 wide, dx
    // is 50 - 30 = 20 and the line ends up from 50 to 250.
    const double dx = (buttonWidth - (end - start)) / 2 - start;
    // All the pieces move by the same amount, which keeps their spacing. The casts give the list a
    // single element type, and the ticket or its count may be null here.
    for (const DisplayObjectPtr& item : {std::static_pointer_cast<DisplayObject>(text), ticket,
                                         std::static_pointer_cast<DisplayObject>(ticketNum), powerUp,
                                         std::static_pointer_cast<DisplayObject>(powerUpNum)})
        if (item) item->setX(item->x() + dx);
}

void PartyDetailsScreen::showComingStart() {
    auto display = _footer->getDescendantAs<MovieClip>("timeDisplay");
    auto field = fieldOf(_footer, "timeDisplay.textfield");
    if (!display || !field) return;
    FontManager::setFormatedText(field, PartyViewTextUtils::getUpcomingText(*_party));
    // Autosizing comes before the width is read below, so that the field's box fits its text and
    // not its drawn size.
    field->setAutoSize(TextAutoSize::Left);
    const double width = _footer->numChildren() > 0 ? _footer->getChildAt(0)->width() : 640;
    // Centres up to the field's right edge, scaled with the display. In a footer 640 wide, a field
    // at 40 with width 200 and scale 1 puts the display at 200.
    display->setX((width - (field->x() + field->width()) * display->scaleX()) / 2);
}

bool PartyDetailsScreen::listenedTo(const DisplayObjectPtr& button) {
    // Weak pointers let a button that the footer has dropped be destroyed, and its expired entry
    // is cleared here. Callers pass no null button, which an expired entry could otherwise match.
    std::erase_if(_listenedButtons, [](const std::weak_ptr<DisplayObject>& b) { return b.expired(); });
    for (const auto& b : _listenedButtons)
        if (b.lock() == button) return true;
    _listenedButtons.push_back(button);
    return false;
}

// Runs on every footer refresh, so it must add at most one listener per button object; a second
// one would start the play flow twice for one tap.
void PartyDetailsScreen::listenToPlay() {
    auto button = _footer ? _footer->getChildByName("playButton") : nullptr;
    if (!button || listenedTo(button)) return;
    button->addEventListener(MouseEvent::CLICK, [this] { onPlayClicked(); }, _footerListeners);
}

void PartyDetailsScreen::listenToVip() {
    auto button = _footer ? _footer->getChildByName("vipButton") : nullptr;
    if (!button || listenedTo(button)) return;
    button->addEventListener(MouseEvent::CLICK, [] {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
        if (IShopController* shop = IShopController::installed()) shop->openVipShop(SOURCE);
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::OFFER, VIP_OFFER, "click");
    }, _footerListeners);
}

// --- The play flow

void PartyDetailsScreen::onPlayClicked() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    removeTip();
    // The callbacks below capture this pointer and not the screen, so they still work on the same
    // party if the screen is gone or shows another one when they run.
    const PartyPtr party = _party;
    PartyManager* manager = PartyManager::installed();
    ScreenManager* screens = screenManager();
    if (!party || !manager || !screens) return;
    const std::string status = manager->getEligibilityForEvent(*party);
    if (status == PartyService::ERROR_NOT_ENOUGH_TICKETS) {
        screens->showBuyTicketsPopUp();
        return;
    }
    if (status == PartyService::ERROR_CANT_AFFORD_ENTRY) {
        screens->showRoundsNotEnoughPopup(Value(party))->onSuccess([party] {
            IShopController* shop = IShopController::installed();
            if (!shop) return;
            const auto user = player();
            // The shop opened is for what is lacking: with 3 tickets for an entry of 5 it is the
            // ticket shop, with 8 it is the power-up shop. No user counts as 0 tickets.
            if ((user ? user->tickets() : 0) < party->ticketsToEnter())
                shop->openTicketShop(SOURCE);
            else
                shop->openPowerupShop(SOURCE);
        });
        return;
    }
    if (status != PartyService::SUCCESS) {
        PartyManager::showEligibilityErrorPopup(status, party);
        return;
    }
    // An unpaid limited party asks first: to enter when there is no rank, to redo when all rounds
    // are used. A ranked player with rounds left falls through and plays.
    if (party->hasLimitedRounds() && !party->paid()) {
        if (party->myRank() == -1) {
            askToEnterOrRedo(false);
            return;
        }
        if (party->roundsPlayed() >= party->maxRounds()) {
            askToEnterOrRedo(true);
            return;
        }
    }
    PartyManager::checkGrandWinnerStatus(party)->onSuccess([party] {
        if (PartyManager* m = PartyManager::installed()) m->playOrChoosePowerups(party);
    });
}

// Two waits in a row: the grand-winner check must succeed before the popup is shown, and the popup
// must succeed before play starts. The managers are looked up inside each callback, since time may
// have passed by then.
void PartyDetailsScreen::askToEnterOrRedo(bool redo) {
    const PartyPtr party = _party;
    PartyManager::checkGrandWinnerStatus(party)->onSuccess([party, redo] {
        ScreenManager* screens = screenManager();
        if (!screens) return;
        const FuturePtr asked = redo ? screens->showRedoRoundsPopup(Value(party)) : screens->showEnterRoundsPopup(Value(party));
        asked->onSuccess([party] {
            if (PartyManager* m = PartyManager::installed()) m->playOrChoosePowerups(party);
        });
    });
}

}  // namespace qx
