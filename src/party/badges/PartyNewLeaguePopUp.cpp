/*
 * Announces a new league in two steps on one clip. The constructor does all the wiring: it hides
 * the reward parts, connects the buttons, fills the texts and plays the sounds. The main button
 * leads to reveal, which closes the popup when there is no reward and otherwise swaps the
 * announcement for the reward and brings in the collect button after a delay. Collecting just
 * dismisses the popup. Listeners hang on _taps, and the delayed steps on the guard of _alive.
 */
#include "party/badges/PartyNewLeaguePopUp.h"

#include "core/value/ClassName.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "ui/helpers/ButtonHelper.h"

// Takes the league's name and, optionally, the reward value. A missing name, or one for which
// leagueOf gives null, falls back to SILVER; a missing reward becomes an empty Value, which
// rewardFrom turns into no reward.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyNewLeaguePopUp, "party", [](const std::vector<qx::Value>& a) {
    const qx::PartyLeague* league = a.empty() ? nullptr : qx::PartyCelebrationPopup::leagueOf(a[0].toText());
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartyNewLeaguePopUp>(
        league ? *league : qx::PartyLeague::SILVER, qx::PartyNewLeaguePopUp::rewardFrom(a.size() > 1 ? a[1] : qx::Value())));
});
QX_REGISTER_INTERFACE(PartyNewLeaguePopUp, MobilePartyPopup);
QX_REGISTER_INTERFACE(PartyNewLeaguePopUp, IPartyPopup);

namespace qx {

namespace {

void showPart(const MovieClipPtr& clip, const char* name, bool visible) {
    if (auto part = clip->getChildByName(name)) part->setVisible(visible);
}

}  // namespace

// A numeric level is required, while an amount that is absent or not a number counts as 0. For
// example, {level: 5, coins: 200} gives LevelRewardData(5, 200, 0, 0, 0).
std::optional<LevelRewardData> PartyNewLeaguePopUp::rewardFrom(const Value& value) {
    if (!value.isObject() || !value.get("level").isNumber()) return std::nullopt;
    const auto amount = [&value](const char* key) { return value.get(key).isNumber() ? value.get(key).toInt() : 0; };
    return LevelRewardData(value.get("level").toInt(), amount("coins"), amount("powerUps"), amount("vipDays"), amount("tickets"));
}

// The league is kept as a reference, so the object passed in must outlive the popup.
PartyNewLeaguePopUp::PartyNewLeaguePopUp(const PartyLeague& league, std::optional<LevelRewardData> reward)
    : PartyCelebrationPopup(LINKAGE_NAME, true), _league(league), _reward(std::move(reward)) {
    // 1.
    for (const char* name : {"collectButton", "rewardIcon", "rewardText"}) showPart(_clip, name, false);
    // The effects wait hidden on their first frame until reveal shows and plays them.
    for (const char* name : {"sparkle", "sparkle2", "confetti"})
        if (auto part = _clip->getDescendantAs<MovieClip>(name)) {
            part->gotoAndStop(1);
            part->setVisible(false);
        }
    // 2.
    setupShareButton();
    // 3.
    int level = 0;
    // The reward carries the level it was given for. Without one the level comes from the player's
    // party data, or is 0 when no party service is installed.
    if (_reward) {
        level = _reward->level();
        setKey("button.text", "LEAGUE_POPUP_GET_REWARD");
    } else {
        PartyService* service = PartyService::installed();
        level = service ? service->getMyPartyData()->level() : 0;
        setKey("button.text", "DAILY_SPIN_COOL");
    }
    for (const char* name : {"button", "collectButton"})
        if (auto button = _clip->getChildByName(name)) ButtonHelper::setupButton(button);
    // The same handler serves both cases, because reveal itself dismisses the popup when there is
    // no reward.
    if (auto button = _clip->getChildByName("button"))
        button->addEventListener(MouseEvent::CLICK, [this](Event&) { reveal(); }, _taps);
    if (auto collect = _clip->getChildByName("collectButton"))
        collect->addEventListener(MouseEvent::CLICK, [this](Event&) { dismissNow(); }, _taps);
    if (auto share = _clip->getChildByName("shareButton"); share && _canShare) {
        ButtonHelper::setupButton(share);
        share->addEventListener(MouseEvent::CLICK, [this](Event&) { shareLeague(_league); }, _taps);
    }
    // 4.
    _clip->gotoAndStop(leagueFrame(_league));
    setLeagueTitle("title", "WELCOME_TO_LEAGUE", _league);
    setKey("levelText", "YOU_ARE_NOW_LEVEL", Value::object({{"level", level}}));
    setKey("text", "NEW_LEAGUE_DESC");
    // 5.
    setData(_reward);
}

PartyNewLeaguePopUp::~PartyNewLeaguePopUp() { _taps.end(); }

// The argument is not read: the reward on display stays the one given to the constructor.
void PartyNewLeaguePopUp::setData(const std::optional<LevelRewardData>&) {
    play(SoundBundler::SoundPartyFirework);
    play(SoundBundler::SoundPartyLeagueUpgrade);
}

void PartyNewLeaguePopUp::reveal() {
    // 1.
    if (!_reward) {
        dismissNow();
        return;
    }
    // A second call would restart the effects and schedule the collect button again.
    if (_revealed) return;
    _revealed = true;
    // 2.
    for (const char* name : {"button", "shareButton"})
        if (auto part = _clip->getChildByName(name)) ButtonHelper::removeExistingHandlers(part.get());
    // The announcement makes room for the reward. collectButton is not in this list; it stays
    // hidden until the delayed call below.
    for (const char* name : {"button", "shareButton", "levelText", "text", "ribbon"}) showPart(_clip, name, false);
    for (const char* name : {"sparkle", "sparkle2", "confetti"})
        if (auto part = _clip->getDescendantAs<MovieClip>(name)) {
            part->setVisible(true);
            part->play();
        }
    showPart(_clip, "rewardIcon", true);
    showPart(_clip, "rewardText", true);
    if (auto button = _clip->getChildByName("button")) {
        if (auto interactive = std::dynamic_pointer_cast<InteractiveObject>(button)) interactive->setMouseEnabled(false);
    }
    // 3.
    if (_reward->hasResources()) {
        const PartyResource first = _reward->resources().front();
        _clip->gotoAndStop("oneReward");
        setHtmlKey("rewardText", "PARTY_ONE_REWARD_HTML",
                   Value::object({{"numAndType", PartyViewTextUtils::getResourceText(first)}, {"color", REWARD_COLOR}}));
        if (auto icon = _clip->getDescendantAs<MovieClip>("rewardIcon"); icon && icon->frameOfLabel(first.type()))
            icon->gotoAndStop(first.type());
    }
    // 4.
    Tween::delayedCall(COLLECT_DELAY, [this] {
        auto collect = _clip->getDescendantAs<MovieClip>("collectButton");
        if (!collect) return;
        collect->setVisible(true);
        collect->setAlpha(0);
        Tween::to(collect, COLLECT_FADE_TIME, {{"alpha", 1}}, {.owner = _alive.guard()});
        setKey("collectButton.text", "LEAGUE_POPUP_COLLECT");
    }, {.owner = _alive.guard()});
}

}  // namespace qx
