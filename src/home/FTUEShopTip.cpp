/*
 * Covers the home screen with a scaled art clip and reports taps on it through the complete
 * signal. The constructor does the whole set-up in order: scale and texts first, then coloured
 * strips for the stage area the art leaves free, then the tap listeners. Reacting to complete and
 * calling destroy() is left to the owner, so the tip stays up until then.
 */
#include "home/FTUEShopTip.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

FTUEShopTip::FTUEShopTip() : _art(ClipLibrary::instance().create(LINKAGE_NAME)) {
    // 1.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _art->setScaleX(scale);
    _art->setScaleY(scale);
    addChild(_art);
    auto continueButton = _art->getDescendantAs<TextField>("continueButton");
    if (ITranslationManager* translations = UIUtils::translationManager()) {
        if (auto mainText = _art->getDescendantAs<TextField>("mainText")) {
            translations->setText(mainText, "FTUE_SHOP_TIP_MAIN_TEXT");
            // Wrapping follows the text change, as it works on the text the field then holds.
            UIUtils::wrapEvenly(*mainText);
        }
        if (continueButton) translations->setText(continueButton, "FTUE_SHOP_TIP_CONTINUE_BUTTON");
    }
    if (continueButton) ButtonHelper::setupAlphaButton(continueButton);
    // 2.
    const double stageWidth = UIUtils::stageWidth(), stageHeight = UIUtils::stageHeight();
    // Measured after the scaling and the texts, since both can change the size of the clip.
    const double artWidth = _art->width(), artHeight = _art->height();
    if (DeviceUtil::isTablet()) {
        // With a stage 1000 wide and art 800 wide, the art moves to x 100, the left strip covers 0
        // to 100 and the right one 900 to 1000.
        _art->setX((stageWidth - artWidth) / 2);
        addStrip(0, 0, _art->x(), artHeight);
        if (artWidth < stageWidth) addStrip(_art->x() + artWidth, 0, stageWidth - _art->x() - artWidth, artHeight);
    }
    if (artHeight < stageHeight) addStrip(0, artHeight, stageWidth, stageHeight - artHeight);
    // 3. A tap on the continue button reaches the tip too: it counts once.
    std::weak_ptr<TextField> weakButton = continueButton;
    _tap = addEventListener(MouseEvent::CLICK,
                            [this, weakButton](MouseEvent& e) {
                                // The button's own listener reports this tap. The weak reference
                                // keeps the listener from holding the field, and when there is no
                                // field each tap is reported here.
                                if (auto button = weakButton.lock(); button && e.target() == button.get()) return;
                                complete.dispatch();
                            },
                            _life);
    if (continueButton)
        _continueTap = continueButton->addEventListener(MouseEvent::CLICK, [this] { complete.dispatch(); }, _life);
}

FTUEShopTip::~FTUEShopTip() = default;

void FTUEShopTip::addStrip(double x, double y, double width, double height) {
    // Art wider than the stage gives a negative width: 800 for the stage and 1000 for the art put
    // the art at x -100, and no left strip is made.
    if (width <= 0 || height <= 0) return;
    auto strip = std::make_shared<Shape>();
    strip->graphics().beginFill(FILL_COLOR, FILL_ALPHA);
    strip->graphics().drawRect(0, 0, width, height);
    strip->graphics().endFill();
    strip->setX(x);
    strip->setY(y);
    strip->setCacheAsBitmap(true);
    // Index 0 puts the strip behind the art, so it cannot hide it.
    addChildAt(strip, 0);
}

// 4.
void FTUEShopTip::destroy() {
    _tap.disconnect();
    _continueTap.disconnect();
    // Leaving the parent comes last, because the parent may hold the last reference to the tip.
    if (DisplayObjectContainer* p = parent()) p->removeChild(this);
}

}  // namespace qx
