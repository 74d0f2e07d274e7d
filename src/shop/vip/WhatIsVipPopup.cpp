/*
 * Builds the popup that explains VIP and fits its layout to the translated texts. addedToStage
 * creates and sizes the clip, has setTexts fill it, and only then positions, attaches and animates
 * it. setTexts measures how much each text block has grown and passes that growth on to whatever
 * lies below or behind it.
 */
#include "shop/vip/WhatIsVipPopup.h"

#include <cmath>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(WhatIsVipPopup, "shop.vip");

namespace qx {

WhatIsVipPopup::WhatIsVipPopup() : BasePopup(std::nullopt) {}

void WhatIsVipPopup::addedToStage() {
    _clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    // Without the clip the popup stays empty and does not animate.
    if (!_clip) return;
    _clip->stop();
    _view = _clip;
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, "vip");
    }
    MobilePopUpUtils::sizePopup(*_clip);
    setTexts();
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? std::abs(top->x()) : 0);
    addChild(_clip);
    animateIn();
}

void WhatIsVipPopup::setTexts() {
    ITranslationManager* t = UIUtils::translationManager();
    // Without translations the clip keeps its own texts and layout.
    if (!t) return;
    t->setText(_clip->getDescendantAs<TextField>("title"), "WHATS_VIP_HEADER");
    auto features = _clip->getDescendantAs<DisplayObjectContainer>("topFeatures");
    double grown = 0;
    if (features) {
        const double before = features->height();
        double y = 0;
        bool first = true;
        for (int i = 0; i < 3; ++i) {
            auto item = features->getDescendantAs<DisplayObjectContainer>(FEATURE_ITEMS[i]);
            auto text = item ? item->getDescendantAs<TextField>("text") : nullptr;
            if (!text) continue;
            t->setText(text, FEATURE_KEYS[i], {}, false, false);
            text->setWordWrap(true);
            text->setHeight(text->textHeight() + ITEM_MARGIN);
            // The first item found keeps its place and the rest stack from it: at y 40 with a text
            // height of 30, the next goes to 40 + 30 + 5 = 75. A missing item leaves no gap.
            if (first) y = item->y();
            first = false;
            item->setY(y);
            y += text->textHeight() + ITEM_MARGIN;
        }
        grown = features->height() - before;
    }
    auto other = _clip->getDescendantAs<TextField>("otherFeatures");
    double otherGrown = 0;
    if (other) {
        const double before = other->height();
        t->setText(other, "VIP_MOBILE_SHOP_DESCRIPTION_PLUS", Value::object({{"nb", "300"}}), false, false);
        other->setHeight(other->textHeight() + ITEM_MARGIN);
        const double featuresHeight = features ? features->height() : 0;
        TextFormat format = other->getTextFormat();
        // A format without a size starts at the minimum, so the loop below does not run.
        int size = format.size.value_or(static_cast<int>(MIN_FONT_SIZE));
        // Only this block's font shrinks. Blocks of 300 and 290 make 590, over 575, so the size
        // drops by one until they fit or it reaches 20.
        while (featuresHeight + other->height() > MAX_TEXT_HEIGHT && size > MIN_FONT_SIZE) {
            format.size = --size;
            other->setTextFormat(format);
            other->setDefaultTextFormat(format);
            other->setHeight(other->textHeight() + ITEM_MARGIN);
        }
        otherGrown = other->height() - before;
        other->setY(other->y() + grown);
    }
    // Takes the growth of both blocks: 12 and 8 stretch it by 20.
    if (auto background = _clip->getChildByName("background")) background->setHeight(background->height() + grown + otherGrown);
}

}  // namespace qx
