/*
 * Leads the player through an entry question, a notice about boosts and, if asked for, their
 * description. Each panel's method creates a view, fills in its texts, slides it in and connects
 * its buttons to _first and _second. Moving on goes through leavePanel, which slides the old view
 * out before the next method runs. Closing ends in dismissPopup, which settles the future by the
 * answer given on the first panel.
 */
#include "party/hub/PartyEnterRoundsPopup.h"

#include "core/value/ClassName.h"
#include "ui/IPartyBadgeView.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "party/logic/PartyQuizMod.h"
#include "party/round/BoostDescriptionPopUp.h"
#include "ui/UIUtils.h"

// Without arguments the party is null, and the entry panel then leaves out the badge, description
// and counts.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyEnterRoundsPopup, "party.hub", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyEnterRoundsPopup>(arguments.empty() ? nullptr : arguments[0].as<qx::Party>());
});
QX_REGISTER_INTERFACE(PartyEnterRoundsPopup, IOutcomePopup);
QX_REGISTER_INTERFACE(PartyEnterRoundsPopup, MobilePartyPopup);

namespace qx {

namespace views = PartyRoundsPopupViews;

PartyEnterRoundsPopup::PartyEnterRoundsPopup(PartyPtr party) : PartyRoundsPopup(std::move(party)) {}

PartyEnterRoundsPopup::~PartyEnterRoundsPopup() = default;

void PartyEnterRoundsPopup::addedToStage() {
    addPackHeader();
    showEntryPanel();
}

void PartyEnterRoundsPopup::leavePanel(std::function<void()> next) {
    // Buttons are cut off before the slide, so a second click during it cannot start another
    // change of panel.
    _first.disconnect();
    _second.disconnect();
    setMouseChildren(false);
    // Keeps hold of the view that is leaving, so the callback removes that one whatever _clip
    // refers to by then.
    const MovieClipPtr leaving = _clip;
    animateViewOut([this, leaving, next = std::move(next)] {
        // The popup may have gone or been displaced during the slide, in which case the next panel
        // must not be built.
        if (isRemoved() || isDisplaced()) return;
        if (_badge) _badge->setBadge(nullptr);
        _badge.reset();
        UIUtils::removeFromParent(leaving);
        next();
    });
}

void PartyEnterRoundsPopup::showEntryPanel() {
    _panel = 1;
    MovieClipPtr view = views::createView(ENTRY_LINKAGE_NAME);
    // This panel asks with a yes and a no button, so the view's single button is hidden.
    if (auto single = view->getChildByName("button")) single->setVisible(false);
    if (_party) {
        _badge = views::showBadge(view, *_party);
        views::setKey(view, "text", "ENTER_PARTY_DESC", Value::object({{"partyName", _party->name()}}));
        views::setCount(view, "tickets", _party->ticketsToEnter());
        views::setCount(view, "powerups", _party->powerUpsToEnter());
    }
    views::setKey(view, "title", "ENTER_PARTY");
    views::setKey(view, "noButton.text", "CANCEL_BTN");
    views::setKey(view, "yesButton.text", "ENTER_BTN");
    slideIn(view);
    _first = listen("noButton", [this] {
        _first.disconnect();
        _second.disconnect();
        animateOut();
    });
    _second = listen("yesButton", [this] {
        // Noted before the slide begins, so a popup closed halfway through it still counts as
        // accepted.
        _accepted = true;
        leavePanel([this] { showBoostsPanel(); });
    });
}

void PartyEnterRoundsPopup::showBoostsPanel() {
    _panel = 2;
    MovieClipPtr view = views::createView(BOOSTS_LINKAGE_NAME);
    if (auto top = view->getDescendantAs<MovieClip>("topGraphic")) UIUtils::stopAtFrameLabel(*top, "boostsParty");
    views::setKey(view, "title", "PARTY_BOOSTS_ACTIVATED");
    views::setKey(view, "text", "BOOSTS_ACTIVATED_DESC");
    views::setKey(view, "seePreviousOpponentsMC.text", "BOOST_DESCRIPTIONS");
    views::setKey(view, "button.text", "BONUS_POPUP_BUTTON");
    slideIn(view);
    _first = listen("button", [this] {
        animateOut();
    });
    _second = listen("seePreviousOpponentsMC", [this] {
        leavePanel([this] { showBoostInfoPanel(); });
    });
}

void PartyEnterRoundsPopup::showBoostInfoPanel() {
    _panel = 3;
    MovieClipPtr view = views::createView(BOOST_INFO_LINKAGE_NAME);
    BoostDescriptionPopUp::setupText(view, {std::string(PartyQuizMod::ID_DOUBLE_DOWN), std::string(PartyQuizMod::ID_XP_BOOST)});
    slideIn(view);
    // One button is enough here; _second stays disconnected since leavePanel.
    _first = listen("button", [this] {
        animateOut();
    });
}

bool PartyEnterRoundsPopup::dismissPopup() {
    _first.disconnect();
    _second.disconnect();
    // If the base class does not dismiss the popup, the future is left unsettled.
    if (!MobilePartyPopup::dismissPopup()) return false;
    clearBadge();
    // Settled after the removal.
    if (_accepted)
        _future->complete();
    else
        _future->fail();
    return true;
}

}  // namespace qx
