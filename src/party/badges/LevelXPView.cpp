#include "party/badges/LevelXPView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/value/ClassName.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(LevelXPView, "party.badges", [](const std::vector<qx::Value>& a) {
    auto clip = a.size() > 0 ? a[0].as<qx::MovieClip>() : nullptr;
    auto levelText = a.size() > 1 ? a[1].as<qx::TextField>() : nullptr;
    const bool showXP = a.size() > 2 && a[2].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::LevelXPView>(std::move(clip), std::move(levelText), showXP));
});
QX_REGISTER_INTERFACE(LevelXPView, ILevelXPView);

namespace qx {

namespace {

// The XP text's bounce when it takes a new value.
constexpr double XP_BOUNCE_SCALE = 1.2;
constexpr double XP_BOUNCE_TIME = 0.15;

}  // namespace

LevelXPView::LevelXPView(std::shared_ptr<MovieClip> clip, std::shared_ptr<TextField> levelText, bool showXP)
    : _clip(std::move(clip)), _levelText(std::move(levelText)), _showXP(showXP) {
    if (!_clip) return;
    _meter = _clip->getDescendantAs<MovieClip>("meter");
    if (_meter) _meter->gotoAndStop(1);
    if (!_levelText) _levelText = _clip->getDescendantAs<TextField>("levelText");
    _xpText = _clip->getDescendantAs<TextField>("textfield");
    if (_xpText) _xpText->setVisible(_showXP);
    for (const char* name : {"nextRewardIcon", "nextRewardText"})
        if (auto part = _clip->getChildByName(name)) part->setVisible(!_showXP);
}

LevelXPView::~LevelXPView() { dispose(); }

double LevelXPView::frameOf(double progress) const {
    const int frames = _meter ? std::max(1, _meter->totalFrames()) : 1;
    return 1 + std::clamp(progress, 0.0, 1.0) * (frames - 1);
}

double LevelXPView::shownProgress() const {
    if (!_meter || _meter->totalFrames() <= 1) return 0;
    return static_cast<double>(_meter->currentFrame() - 1) / (_meter->totalFrames() - 1);
}

void LevelXPView::showProgress(double progress) {
    if (_meter) _meter->gotoAndStop(static_cast<int>(std::lround(frameOf(progress))));
}

void LevelXPView::showLevel(int level) {
    _level = level;
    if (_levelText)
        TranslationManager::instance().setText(_levelText, "PARTY_LEVEL_NUM", Value::object({{"level", level}}), true, false);
}

void LevelXPView::showXP(const MyPartyData& data) {
    if (_xpText) _xpText->setText(PartyViewTextUtils::getXPText(data.currentXP(), data.nextLevelXPTotal()));
}

void LevelXPView::setData(const MyPartyDataPtr& data) {
    if (_disposed || !_clip) return;
    if (_meter) _meter->setVisible(data != nullptr);
    if (!data) return;
    showLevel(data->level());
    showProgress(data->currentProgress());
    showXP(*data);
}

void LevelXPView::animateToData(const MyPartyDataPtr& data) {
    if (_disposed || !_clip || !data) return;
    if (_meter) _meter->setVisible(true);
    if (_timeline.valid()) _timeline.kill();
    _timeline = Timeline::create({.owner = _life.guard()});
    const double from = shownProgress();
    const double to = std::clamp(data->currentProgress(), 0.0, 1.0);
    const MyPartyDataPtr target = data->clone();
    if (data->level() > _level && _level >= 0) {
        const double rest = 1 - from;
        if (_meter) _timeline.append(Tween::to(_meter, std::max(0.25, rest), {{"frame", frameOf(1)}}, {.ease = "linear"}));
        _timeline.appendCall([this, level = data->level()] {
            showLevel(level);
            showProgress(0);
        });
        if (_meter) _timeline.append(Tween::to(_meter, std::max(0.25, to), {{"frame", frameOf(to)}}, {.ease = "linear"}));
    } else {
        if (_meter) _timeline.append(Tween::to(_meter, std::max(0.5, std::abs(to - from)), {{"frame", frameOf(to)}}, {.ease = "linear"}));
    }
    _timeline.appendCall([this, target] { showXP(*target); });
    if (_xpText) {
        _timeline.append(Tween::to(_xpText, XP_BOUNCE_TIME, {{"scaleAroundCenter", XP_BOUNCE_SCALE}}));
        _timeline.append(Tween::to(_xpText, XP_BOUNCE_TIME, {{"scaleAroundCenter", 1}}, {.ease = "backOut"}));
    }
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundPartyXp);
}

void LevelXPView::dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
    }
    _life.end();
}

}  // namespace qx
