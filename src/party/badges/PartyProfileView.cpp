/*
 * Connects one party data object to the header's clips. Setting the data subscribes to its
 * updates, and each update runs the same render, which refreshes the level meter, the badge and
 * the indicators. The league frame is separate and changes only through its own setter. Two
 * lifetimes keep the clip listeners apart from the data subscription, so the data can be exchanged
 * without losing the taps.
 */
#include "party/badges/PartyProfileView.h"

#include <utility>

#include "core/value/ClassName.h"

#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ClipPulseHelper.h"
#include "ui/navigation/TranslationManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyProfileView, "party", [](const std::vector<qx::Value>& arguments) {
    const auto clip = [&](std::size_t i) { return i < arguments.size() ? arguments[i].as<qx::MovieClip>() : nullptr; };
    return std::make_shared<qx::PartyProfileView>(clip(0), clip(1));
});
QX_REGISTER_INTERFACE(PartyProfileView, IPartyProfileView);

namespace qx {

PartyProfileView::PartyProfileView(std::shared_ptr<MovieClip> levelClip, std::shared_ptr<MovieClip> profileClip,
                                   std::shared_ptr<TextField> levelText)
    : _profileClip(std::move(profileClip)), _levelXPView(std::make_shared<LevelXPView>(std::move(levelClip))) {
    if (levelText) levelText->setText("");
    auto holder = _profileClip ? _profileClip->getDescendantAs<DisplayObjectContainer>("ribbonBadge") : nullptr;
    // An empty container keeps _ribbonBadge non-null when the clip has no ribbon, so
    // setDisplayBadge can use it without a check.
    if (!holder) holder = std::make_shared<DisplayObjectContainer>();
    _ribbonBadge = std::make_unique<PartyBadgeView>(holder);
    if (_profileClip) {
        if (auto placeholder = _profileClip->getChildByName("profilePicContainer"))
            _picture = ProfilePicture::replaceMyPicture(placeholder, std::string("smallStroke"));
        _profileClip->addEventListener(MouseEvent::CLICK, [this](Event&) { _onProfilePictureClicked.dispatch(); }, _listeners);
        // The hit state is set up only once the clip is on a stage: at once if it is there
        // already, otherwise when it is added.
        if (_profileClip->stage())
            setupPictureHitState();
        else
            _profileClip->addEventListener(
                DisplayEventType::ADDED_TO_STAGE, [this](Event&) { setupPictureHitState(); }, _listeners);
        _newTag = _profileClip->getChildByName("newTag");
        _upgradeIcon = _profileClip->getChildByName("upgradeIcon");
    }
    if (_newTag) _newTag->setVisible(false);
    if (_upgradeIcon) _upgradeIcon->setVisible(false);
    _levelXPView->setLevelDataVisible(false);
    _levelXPView->setXPToNextLevelText("");
}

PartyProfileView::~PartyProfileView() {
    dispose();
    // render skips the indicators once the data is gone, so their pulses have to be stopped here.
    setBadgeIndicators(false, false);
}

void PartyProfileView::setupPictureHitState() {
    // A clip can be added to a stage repeatedly; the flag keeps the hit state from being set up a
    // second time.
    if (!_picture || _hitStateSet) return;
    _hitStateSet = true;
    ButtonHelper::setupTintHitState(_picture, _profileClip);
}

void PartyProfileView::setData(const MyPartyDataPtr& data) {
    if (data != _data) {
        // Ended before the switch so that the old object's updates no longer cause a render.
        // Passing the same object again keeps the subscription and only renders.
        _following.end();
        _data = data;
        if (_data) _data->updated().add([this](const VonoModelPtr&) { render(); }, _following);
    }
    render();
}

void PartyProfileView::render() {
    // Level 0 is treated like missing data: the level display is hidden.
    if (_data && _data->level() > 0) {
        _levelXPView->setLevelDataVisible(true);
        _levelXPView->setXPToNextLevelText(TranslationManager::instance().getText(
            "PARTY_XP_COUNT", Value::object({{"current", _data->currentXP()}, {"total", _data->nextLevelXPTotal()}})));
        _levelXPView->setCurrentProgress(_data->currentProgress());
        _levelXPView->setLevelText(
            TranslationManager::instance().getText("PARTY_LEVEL_NUM", Value::object({{"level", std::to_string(_data->level())}})));
        _levelXPView->setLevelReward(_data->nextLevelReward());
    } else {
        _levelXPView->setLevelDataVisible(false);
    }
    // The badge comes from the session's user, not from the party data, so it is set even when
    // there is no data.
    const auto& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    setDisplayBadge(user ? user->getHighestBadge() : nullptr);
    if (_data) setBadgeIndicators(_data->hasObtainedANewBadgeThisSession(), _data->canUpgradeABadgeInThisSession());
}

void PartyProfileView::setDisplayBadge(const PartyBadgePtr& badge) { _ribbonBadge->setBadge(badge); }

void PartyProfileView::setBadgeIndicators(bool isNew, bool isUpgradable) {
    const bool upgrade = !isNew && isUpgradable;
    if (_newTag) {
        _newTag->setVisible(isNew);
        if (isNew) ClipPulseHelper::setupWithDelay(_newTag);
        else ClipPulseHelper::stopClipWithDelay(_newTag);
    }
    if (_upgradeIcon) {
        _upgradeIcon->setVisible(upgrade);
        if (upgrade) ClipPulseHelper::setup(_upgradeIcon);
        else ClipPulseHelper::stopClip(_upgradeIcon);
    }
}

void PartyProfileView::setPartyLeague(const PartyLeague* league, bool shouldAnimate) {
    if (!_profileClip) return;
    if (!league) {
        _profileClip->setVisible(false);
        return;
    }
    // Leagues are recognised by address, so only the PartyLeague constants get the labels below;
    // another object uses its id as the frame label.
    std::string label = league->id();
    if (league == &PartyLeague::BRONZE) {
        label = "bronze";
        // Clearing the flag also keeps the upgrade sound from playing for bronze.
        shouldAnimate = false;
    } else if (league == &PartyLeague::SILVER) {
        label = shouldAnimate ? "turnToSilver" : "silver";
    } else if (league == &PartyLeague::GOLD) {
        label = shouldAnimate ? "turnToGold" : "gold";
    } else if (league == &PartyLeague::DIAMOND) {
        label = shouldAnimate ? "turnToDiamond" : "diamond";
    }
    _profileClip->setVisible(true);
    // GOLD with shouldAnimate plays the sound and runs on from "turnToGold"; without it the clip
    // stops on "gold".
    if (shouldAnimate) {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundPartyHomeLeagueUpgrade);
        _profileClip->gotoAndPlay(label);
    } else {
        _profileClip->gotoAndStop(label);
    }
}

void PartyProfileView::dispose() {
    // This renders once more without data, which hides the level display; the indicators keep
    // their last state.
    setData(nullptr);
    _listeners.end();
    _onProfilePictureClicked.removeAll();
}

}  // namespace qx
