/*
 * Shows a limited party's redo offer with its badge and cost, and turns the player's answer into
 * the outcome of _future. Reaching the stage fills the view, slides it in and then attaches the
 * two button listeners; dismissPopup releases them, clears the badge and settles the future if the
 * yes button has not done so.
 */
#include "party/hub/PartyRedoRoundsPopUp.h"

#include "core/value/ClassName.h"
#include "ui/IPartyBadgeView.h"
#include "party/hub/PartyRoundsPopupViews.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyRedoRoundsPopUp, "party.hub", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyRedoRoundsPopUp>(arguments.empty() ? nullptr : arguments[0].as<qx::Party>());
});
QX_REGISTER_INTERFACE(PartyRedoRoundsPopUp, IOutcomePopup);
QX_REGISTER_INTERFACE(PartyRedoRoundsPopUp, MobilePartyPopup);

namespace qx {

namespace views = PartyRoundsPopupViews;

PartyRedoRoundsPopUp::PartyRedoRoundsPopUp(PartyPtr party)
    : PartyRoundsPopup(std::move(party), std::string(TRACKING_NAME)) {}

PartyRedoRoundsPopUp::~PartyRedoRoundsPopUp() = default;

void PartyRedoRoundsPopUp::addedToStage() {
    addPackHeader();
    MovieClipPtr view = views::createView(LINKAGE_NAME);
    if (_party) {
        _badge = views::showBadge(view, *_party);
        views::setCount(view, "powerups", _party->powerUpsToRedo());
        views::setCount(view, "tickets", _party->ticketsToRedo());
    }
    views::setKey(view, "title", "PARTY_REDO_ROUNDS_TITLE");
    views::setKey(view, "text", "PARTY_REDO_ROUNDS_DESC");
    views::setKey(view, "cost", "COST");
    views::setKey(view, "noButton.text", "NO_THANKS");
    views::setKey(view, "yesButton.text", "REDO_BTN");
    slideIn(view);
    _yes = listen("yesButton", [this] {
        // Settled first, then gone without sliding out.
        _future->complete();
        dismissPopup();
    });
    _no = listen("noButton", [this] { animateOut(); });
}

bool PartyRedoRoundsPopUp::dismissPopup() {
    // The base class decides first: when it returns false, the listeners, the badge and the future
    // stay as they are.
    if (!MobilePartyPopup::dismissPopup()) return false;
    _yes.disconnect();
    _no.disconnect();
    clearBadge();
    // After a tap on yesButton the future is already complete, so this check keeps a failure from
    // following that success.
    if (!_future->isComplete()) _future->fail();
    return true;
}

}  // namespace qx
