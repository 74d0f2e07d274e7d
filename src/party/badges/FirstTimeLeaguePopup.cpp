/*
 * Fills the popup's clip once, in the constructor: sound, share button, league frame, title and
 * texts. The button listeners are added later in setup and live in _taps, which teardown and the
 * destructor end. The league is held by reference, so the object passed in must outlive the popup.
 */
#include "party/badges/FirstTimeLeaguePopup.h"

#include "core/value/ClassName.h"
#include "party/logic/PartyManager.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "ui/helpers/ButtonHelper.h"

// Without an argument, or when leagueOf finds no league, the popup shows SILVER.
QX_REGISTER_CLASS_WITH_ARGUMENTS(FirstTimeLeaguePopup, "party", [](const std::vector<qx::Value>& a) {
    const qx::PartyLeague* league = a.empty() ? nullptr : qx::PartyCelebrationPopup::leagueOf(a[0].toText());
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::FirstTimeLeaguePopup>(league ? *league : qx::PartyLeague::SILVER));
});
QX_REGISTER_INTERFACE(FirstTimeLeaguePopup, MobilePartyPopup);
QX_REGISTER_INTERFACE(FirstTimeLeaguePopup, IPartyPopup);

namespace qx {

FirstTimeLeaguePopup::FirstTimeLeaguePopup(const PartyLeague& league)
    : PartyCelebrationPopup(LINKAGE_NAME, true), _league(league) {
    // 1.
    play(SoundBundler::SoundPartyLeagueUpgrade);
    // 2.
    setupShareButton();
    // 3.
    _clip->gotoAndStop(leagueFrame(_league));
    // 4. to 7.
    setLeagueTitle("title", "FIRST_TIME_LEAGUE_TITLE", _league);
    setKey("levelText", "FIRST_TIME_LEAGUE_DESC");
    // getNext gives null for the top league, which has no next level to name.
    if (const PartyLeague* next = PartyLeague::getNext(&_league))
        setKey("text", "FIRST_TIME_LEAGUE_NEXT", Value::object({{"level", next->minLevel()}}));
    else
        setKey("text", "FIRST_TIME_LEAGUE_HIGHEST");
    // Runs after the text is set, since it measures it. A single line is centred in its field:
    // height 60 and text height 20 move it down by 20.
    if (auto field = _clip->getDescendantAs<TextField>("text"); field && field->numLines() < 2)
        field->setY(field->y() + (field->height() - field->textHeight()) / 2);
    setKey("button.text", "LEAGUE_INFO");
}

FirstTimeLeaguePopup::~FirstTimeLeaguePopup() { _taps.end(); }

void FirstTimeLeaguePopup::setup() {
    // Ending the old listeners first keeps a repeated setup from handling one tap twice.
    _taps.end();
    if (auto button = _clip->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [](Event&) {
            play(SoundBundler::SoundButtonClick);
            PartyManager::showBadgeScreen(true);
        }, _taps);
    }
    if (auto share = _clip->getChildByName("shareButton"); share && _canShare) {
        ButtonHelper::setupButton(share);
        share->addEventListener(MouseEvent::CLICK, [this](Event&) { shareLeague(_league); }, _taps);
    }
}

void FirstTimeLeaguePopup::teardown() { _taps.end(); }

}  // namespace qx
