/*
 * Lays out the band and the tooltip clip in the constructor, fades them in one after the other and
 * then waits for a tap. The band fades for 0.25 s; the clip's fade is delayed by the same 0.25 s,
 * and its animation plays only once that fade is complete. The tweens and the tap listener are all
 * tied to _life.
 */
#include "ui/generic/SimpleTip.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// Skips a field the clip lacks, and shows the raw key when there is no translation manager.
void setLine(const MovieClipPtr& tip, const char* path, const std::optional<std::string>& key, const Value& values) {
    auto field = tip->getDescendantAs<TextField>(path);
    if (!field) return;
    if (!key) {
        field->setText("");
        return;
    }
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, *key, values, false, false, false);
    else
        field->setText(*key);
}

}  // namespace

SimpleTip::SimpleTip(double topTip, double heightTip, std::optional<std::string> txt1Key, const Value& txt1Values,
                     std::optional<std::string> txt2Key, const Value& txt2Values, double offsetY,
                     std::uint32_t overlayColor) {
    _shape->graphics().beginFill(overlayColor, 0.9);
    _shape->graphics().drawRect(0, 0, UIUtils::stageWidth(), heightTip);
    _shape->graphics().endFill();
    _shape->setY(topTip);
    addChild(_shape);

    _tip = ClipLibrary::instance().create("ftueTips_QuizResultTooltip");
    _tip->setScaleX(UIUtils::scaleRatio);
    _tip->setScaleY(UIUtils::scaleRatio);
    _tip->gotoAndStop(1);
    _tip->setX(UIUtils::stageWidth() / 2.0);
    // Centres the clip in the band: topTip 100, heightTip 200 and a clip 80 high give 100 + 100 -
    // 40 = 160, plus offsetY.
    _tip->setY(topTip + heightTip / 2 - _tip->height() / 2 + offsetY);
    addChild(_tip);

    setLine(_tip, "textAnimation.textfield", txt1Key, txt1Values);
    setLine(_tip, "textAnimation.textfield1", txt2Key, txt2Values);

    _shape->setAlpha(0);
    _tip->setAlpha(0);
    Tween::to(_shape, 0.25, {{"alpha", 1}}, {.owner = _life.guard()});
    auto tip = _tip;
    Tween::to(_tip, 0.1, {{"alpha", 1}}, {.delay = 0.25, .owner = _life.guard(), .onComplete = [tip] { tip->play(); }});
    _tap = addEventListener(MouseEvent::CLICK, [this] { onTap(); }, _life);
}

void SimpleTip::onTap() {
    _tap.disconnect();
    // Holds a reference of its own, since leaving the parent may release the last other one before
    // destroy() runs.
    auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    UIUtils::removeFromParent(self);
    destroy();
}

void SimpleTip::destroy() {
    if (_tip) _tip->stop();
}

}  // namespace qx
