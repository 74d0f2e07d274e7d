/*
 * Shows a limited party's cost to a player who cannot pay it, with a single button that leads to
 * shopping. The button only records the choice in _goShopping and starts the slide out;
 * dismissPopup later reads that flag to settle _future, clears the badge and lets the base class
 * finish the removal.
 */
#include "party/hub/PartyRoundsNotEnoughPopup.h"

#include "core/value/ClassName.h"
#include "ui/IPartyBadgeView.h"
#include "party/hub/PartyRoundsPopupViews.h"

// Created without arguments, the popup holds a null party, and addedToStage then leaves out the
// badge and both counts.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyRoundsNotEnoughPopup, "party.hub", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyRoundsNotEnoughPopup>(arguments.empty() ? nullptr : arguments[0].as<qx::Party>());
});
QX_REGISTER_INTERFACE(PartyRoundsNotEnoughPopup, IOutcomePopup);
QX_REGISTER_INTERFACE(PartyRoundsNotEnoughPopup, MobilePartyPopup);

namespace qx {

namespace views = PartyRoundsPopupViews;

PartyRoundsNotEnoughPopup::PartyRoundsNotEnoughPopup(PartyPtr party)
    : PartyRoundsPopup(std::move(party), std::string(TRACKING_NAME)) {}

PartyRoundsNotEnoughPopup::~PartyRoundsNotEnoughPopup() = default;

void PartyRoundsNotEnoughPopup::addedToStage() {
    addPackHeader();
    MovieClipPtr view = views::createView(LINKAGE_NAME);
    for (const char* hidden : {"yesButton", "noButton"})
        if (auto button = view->getChildByName(hidden)) button->setVisible(false);
    if (_party) {
        _badge = views::showBadge(view, *_party);
        // The redo cost, for the entry as for the redo.
        views::setCount(view, "powerups", _party->powerUpsToRedo());
        views::setCount(view, "tickets", _party->ticketsToRedo());
    }
    views::setKey(view, "title", "BUY_PACKS_TO_ENTER");
    views::setKey(view, "text", "NOT_ENOUGH_STUFF");
    views::setKey(view, "cost", "COST");
    views::setKey(view, "button.text", "GO_SHOPPING_BTN");
    slideIn(view);
    _button = listen("button", [this] {
        // Set before the slide out begins, because dismissPopup takes an unset flag as a refusal
        // and fails the future.
        _goShopping = true;
        animateOut();
    });
}

bool PartyRoundsNotEnoughPopup::dismissPopup() {
    // This has to be tested here and not left to the base class, whose own dismissal runs last: a
    // call on a removed or displaced popup would otherwise settle the future.
    if (isRemoved() || isDisplaced()) return false;
    _button.disconnect();
    // Settled before the removal.
    if (_goShopping)
        _future->complete();
    else
        _future->fail();
    clearBadge();
    return MobilePartyPopup::dismissPopup();
}

}  // namespace qx
