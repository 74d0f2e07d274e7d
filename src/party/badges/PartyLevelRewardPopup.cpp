/*
 * Shows a newly reached party level and fits the clip to the number of rewards that came with it.
 * The constructor hides the reward parts, so none of them shows before setData picks a frame,
 * fills the text and turns on the icons for that frame. setup connects the button to dismissNow,
 * and its listener hangs on _taps, which setup, teardown and the destructor all end.
 */
#include "party/badges/PartyLevelRewardPopup.h"

#include "core/value/ClassName.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS(PartyLevelRewardPopup, "party");
QX_REGISTER_INTERFACE(PartyLevelRewardPopup, MobilePartyPopup);
QX_REGISTER_INTERFACE(PartyLevelRewardPopup, IPartyPopup);
QX_REGISTER_INTERFACE(PartyLevelRewardPopup, IPartyLevelRewardPopup);

namespace qx {

namespace {

// Stops the icon on the frame labelled with the resource's type. An icon without such a label
// still becomes visible but keeps its current frame, and a missing icon is skipped.
void showIcon(const MovieClipPtr& clip, const char* name, const PartyResource& resource) {
    auto icon = clip->getDescendantAs<MovieClip>(name);
    if (!icon) return;
    icon->setVisible(true);
    if (icon->frameOfLabel(resource.type())) icon->gotoAndStop(resource.type());
}

}  // namespace

PartyLevelRewardPopup::PartyLevelRewardPopup() : PartyCelebrationPopup(LINKAGE_NAME, false) {
    for (const char* name : {"rewardText", "rewardIcon", "rewardIcon1"})
        if (auto part = _clip->getChildByName(name)) part->setVisible(false);
}

PartyLevelRewardPopup::~PartyLevelRewardPopup() { _taps.end(); }

void PartyLevelRewardPopup::setData(const LevelRewardData& levelReward) {
    _reward = levelReward;
    // 1.
    setKey("title", "YOU_ARE_NOW_LEVEL", Value::object({{"level", levelReward.level()}}));
    // 2.
    const std::vector<PartyResource> resources = levelReward.resources();
    if (resources.size() == 1) {
        // The frame changes first, so the lookups of text and icon below work on the children of
        // this frame.
        _clip->gotoAndStop("oneReward");
        setHtmlKey("rewardText", "PARTY_ONE_REWARD_HTML",
                   Value::object({{"numAndType", PartyViewTextUtils::getResourceText(resources[0])}, {"color", REWARD_COLOR}}));
        if (auto field = _clip->getChildByName("rewardText")) field->setVisible(true);
        showIcon(_clip, "rewardIcon", resources[0]);
    } else if (resources.size() == 2) {
        _clip->gotoAndStop("twoRewards");
        setHtmlKey("rewardText", "PARTY_TWO_REWARDS_HTML",
                   Value::object({{"numAndType1", PartyViewTextUtils::getResourceText(resources[0])},
                                  {"numAndType2", PartyViewTextUtils::getResourceText(resources[1])},
                                  {"color", REWARD_COLOR}}));
        if (auto field = _clip->getChildByName("rewardText")) field->setVisible(true);
        showIcon(_clip, "rewardIcon", resources[0]);
        showIcon(_clip, "rewardIcon1", resources[1]);
    } else {
        // No reward, or three and more, leaves the level title and the button. The parts are
        // hidden again here because an earlier setData may have shown them.
        _clip->gotoAndStop(1);
        for (const char* name : {"rewardText", "rewardIcon", "rewardIcon1"})
            if (auto part = _clip->getChildByName(name)) part->setVisible(false);
    }
    // 3.
    setKey("button.text", "BONUS_POPUP_BUTTON");
    // 4.
    play(SoundBundler::SoundPartyFirework);
    play(SoundBundler::QX2_LevelUp);
}

void PartyLevelRewardPopup::setup() {
    // Ends the listener of an earlier setup, so that one tap cannot run dismissNow twice.
    _taps.end();
    if (auto button = _clip->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this](Event&) { dismissNow(); }, _taps);
    }
}

void PartyLevelRewardPopup::teardown() { _taps.end(); }

}  // namespace qx
