/*
 * Draws party level data on a clip and animates from one state to the next. setData stores a clone
 * and passes it to showData, which writes the level, reward, bar and XP. animateToData starts from
 * the progress shown, tweens it through setTweenProperty, and ends in setData, so the final state
 * is the same as without animation. Clip parts are looked up once in the constructor and may be
 * missing, so their users check for null. After dispose, setData and animateToData do nothing.
 */
#include "party/badges/LevelXPView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

// Missing arguments become a null clip and the reward form; the constructor and setData accept a
// null clip.
QX_REGISTER_CLASS_WITH_ARGUMENTS(LevelXPView, "party.badges", [](const std::vector<qx::Value>& a) {
    auto clip = a.size() > 0 ? a[0].as<qx::MovieClip>() : nullptr;
    auto levelText = a.size() > 1 ? a[1].as<qx::TextField>() : nullptr;
    const bool showXP = a.size() > 2 && a[2].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::LevelXPView>(std::move(clip), std::move(levelText), showXP));
});
QX_REGISTER_INTERFACE(LevelXPView, ILevelXPView);

namespace qx {

namespace {

constexpr const char* PROGRESS = "currentProgress";
constexpr const char* XP = "currentXP";

}  // namespace

LevelXPView::LevelXPView(std::shared_ptr<MovieClip> clip, std::shared_ptr<TextField>, bool showXP)
    : _clip(std::move(clip)), _showXP(showXP) {
    if (!_clip) return;
    _meter = _clip->getDescendantAs<MovieClip>("meter");
    if (_meter) _meter->gotoAndStop(1);
    _levelText = _clip->getDescendantAs<TextField>("levelText");
    _xpText = _clip->getDescendantAs<TextField>("textfield");
    _rewardIcon = _clip->getChildByName("rewardIcon");
    _rewardAmount = _clip->getDescendantAs<TextField>("rewardAmountText");
    _rewardText = _clip->getDescendantAs<TextField>("rewardText");
    if (_rewardText) TranslationManager::instance().setText(_rewardText, "PARTY_NEXT_REWARD", {}, true, false);
    // The two forms share the clip's space, so just one of XP and reward is visible. A clip
    // without the XP field keeps its reward parts as drawn.
    if (_xpText) {
        if (_rewardIcon) {
            _rewardIcon->setVisible(!_showXP);
            if (_rewardAmount) _rewardAmount->setVisible(!_showXP);
            if (_rewardText) _rewardText->setVisible(!_showXP);
        }
        _xpText->setVisible(_showXP);
    }
}

LevelXPView::~LevelXPView() { dispose(); }

void LevelXPView::setLevelText(const std::string& text) {
    if (_levelText) _levelText->setText(text);
}

void LevelXPView::setXPToNextLevelText(const std::string& text) {
    if (_xpText) _xpText->setText(text);
}

void LevelXPView::setCurrentProgress(double progress) {
    _currentProgress = progress;
    if (!_meter) return;
    const int frames = _meter->totalFrames();
    // Frame 1 is left for a meter without progress, so the fill starts at frame 2. With 101
    // frames, 0 gives frame 2, 0.5 gives 52, and 1 gives 102, which the min below cuts to 101. The
    // member keeps the unclamped value.
    const int frame = 2 + static_cast<int>(std::floor(std::clamp(progress, 0.0, 1.0) * (frames - 1)));
    _meter->gotoAndStop(std::min(frame, frames));
}

void LevelXPView::setCurrentXP(int xp) {
    _currentXP = xp;
    if (_xpText)
        TranslationManager::instance().setText(_xpText, "PARTY_SHORT_XP_COUNT", Value::object({{"current", xp}}), true, false);
}

void LevelXPView::setLevelReward(const std::optional<LevelRewardData>& reward) {
    if (_showXP || !_rewardIcon) return;
    const auto resources = reward ? reward->resources() : std::vector<PartyResource>();
    // No reward and a reward without resources are treated alike: icon and amount are hidden.
    if (resources.empty()) {
        _rewardIcon->setVisible(false);
        if (_rewardAmount) _rewardAmount->setVisible(false);
        return;
    }
    const PartyResource& first = resources.front();
    _rewardIcon->setVisible(true);
    if (auto icon = std::dynamic_pointer_cast<MovieClip>(_rewardIcon)) {
        // A type without a frame label is logged and the icon stays on its current frame; the
        // amount is still shown.
        if (const auto frame = icon->frameOfLabel(first.type()))
            icon->gotoAndStop(*frame);
        else
            Logger::deprecatedError("[LevelXPView.setLevelReward] Reward icon not labeled properly", first.type());
    }
    if (!_rewardAmount) return;
    _rewardAmount->setVisible(true);
    _rewardAmount->setText(UIUtils::getFormattedNumber(first.amount()));
    // The icon's right edge 8 units left of where the right-aligned amount begins.
    const double textLeft = _rewardAmount->x() + _rewardAmount->width() - _rewardAmount->textWidth();
    // Measured after the frame and the text have changed, as both affect the widths. Moving by a
    // difference works wherever the icon's origin lies: text starting at 150 puts the right edge
    // at 142, so an icon ending at 120 moves by 22.
    const Rectangle bounds = _rewardIcon->getBounds(_rewardIcon->parent());
    _rewardIcon->setX(_rewardIcon->x() + (textLeft - REWARD_ICON_GAP) - (bounds.x + bounds.width));
}

void LevelXPView::setLevelDataVisible(bool visible) {
    if (_clip) _clip->setVisible(visible);
}

void LevelXPView::showData(const MyPartyData& data) {
    // Undoes the hiding done by an earlier setData without data.
    setLevelDataVisible(true);
    if (_levelText)
        TranslationManager::instance().setText(_levelText, "PARTY_LEVEL_NUM", Value::object({{"level", data.level()}}), true, false);
    setLevelReward(data.nextLevelReward());
    setCurrentProgress(data.currentProgress());
    setCurrentXP(data.currentXP());
}

void LevelXPView::setData(const MyPartyDataPtr& data) {
    if (_disposed || !_clip) return;
    if (!data) {
        _data.reset();
        setLevelDataVisible(false);
        return;
    }
    _data = data->clone();
    showData(*_data);
}

void LevelXPView::animateToData(const MyPartyDataPtr& data) {
    if (_disposed || !_clip || !data) return;
    // Two running timelines would both write the progress. The new one starts from the value where
    // the old one stopped, so the bar does not jump.
    if (_timeline.valid()) _timeline.kill();
    _timeline = Timeline::create({.owner = _life.guard()});
    // The delayed calls use this private clone, so later changes to the caller's data cannot alter
    // the end state.
    const MyPartyDataPtr target = data->clone();
    const auto shared = std::dynamic_pointer_cast<LevelXPView>(weak_from_this().lock());
    if (!shared) {
        // Not shared: nothing can tween it, so it shows the end at once.
        setData(target);
        return;
    }
    const std::weak_ptr<ITweenTarget> self = shared;
    const double from = _currentProgress;
    const double to = target->currentProgress();
    // Before any data this is false, so the first animation takes the level-up path. If a level-up
    // is interrupted during its first fill, _data still holds the old level and the next call
    // fills to the end again.
    const bool sameLevel = _data && _data->level() == target->level();

    // At once: the new XP, with a bounce of its text.
    setCurrentXP(target->currentXP());
    if (_xpText) {
        _timeline.insert(Tween::to(_xpText, 0.25, {{"scaleAroundCenter", 1.3}}), 0);
        _timeline.insert(Tween::to(_xpText, 0.2, {{"scaleAroundCenter", 0.8}}), 0.25);
        _timeline.insert(Tween::to(_xpText, 0.15, {{"scaleAroundCenter", 1}}, {.ease = "backOut"}), 0.45);
    }
    if (sameLevel) {
        // The duration follows the distance, with a minimum: 0.2 to 0.9 takes 0.7, while 0.2 to
        // 0.3 takes 0.5.
        const double fill = std::max(0.5, to - from);
        _timeline.insert(Tween::fromTo(self, fill, {{PROGRESS, from}}, {{PROGRESS, to}}, {.ease = "quadOut"}), 0);
        _timeline.insertCall([this, target] { setData(target); }, fill);
    } else {
        // Fills the old level to the end, then the new one from empty. From 0.6 to 0.3 in the next
        // level, the first part takes 0.4 and the second 0.3, so the last call comes at 0.7.
        const double fill = std::max(0.25, 1 - from);
        const double refill = std::max(0.25, to);
        _timeline.insert(Tween::fromTo(self, fill, {{PROGRESS, from}}, {{PROGRESS, 1}}, {.ease = "quadOut"}), 0);
        _timeline.insertCall(
            [this, target] {
                // Switches level text and reward while the bar is full. The resets must follow,
                // because setData also writes the target's progress and XP.
                setData(target);
                setCurrentProgress(0);
                setCurrentXP(0);
            },
            fill);
        _timeline.insert(Tween::fromTo(self, refill, {{PROGRESS, 0}}, {{PROGRESS, to}}, {.ease = "quadOut"}), fill);
        // Brings back the XP that was zeroed at the level change.
        _timeline.insertCall([this, target] { setData(target); }, fill + refill);
    }
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundPartyXp);
}

bool LevelXPView::getTweenProperty(std::string_view name, double& value) const {
    if (name == PROGRESS) value = _currentProgress;
    else if (name == XP) value = _currentXP;
    else return false;
    return true;
}

bool LevelXPView::setTweenProperty(std::string_view name, double value) {
    // Tween values are fractional, so XP is rounded to the nearest whole number: 12.6 shows as 13.
    if (name == PROGRESS) setCurrentProgress(value);
    else if (name == XP) setCurrentXP(static_cast<int>(std::lround(value)));
    else return false;
    return true;
}

void LevelXPView::dispose() {
    // The destructor calls this again after an explicit dispose, so a second call must do nothing.
    if (_disposed) return;
    _disposed = true;
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
    }
    _life.end();
}

}  // namespace qx
