#include "shop/vip/VipTrialOfferInterstitial.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "server/IShopController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipTrialOfferInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipTrialOfferInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipTrialOfferInterstitial);

namespace qx {

namespace {

void vipTrialOfferInterstitialSetKey(const MovieClipPtr& clip, const char* path, const char* key) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key);
    UIUtils::wrapEvenly(*field);
}

constexpr double VIP_TRIAL_OFFER_INTERSTITIAL_DESIGN_WIDTH = 640;

double scaleOf(const MovieClipPtr& clip) { return clip && clip->scaleX() > 0 ? clip->scaleX() : 1; }

}  // namespace

VipTrialOfferInterstitial::VipTrialOfferInterstitial(Value interstitial) : InterstitialScreen(std::move(interstitial)) {
    displayCloseButton = false;
}

VipTrialOfferInterstitial::~VipTrialOfferInterstitial() { _buttons.end(); }

MovieClipPtr VipTrialOfferInterstitial::button(const char* name) const {
    return _content ? _content->getDescendantAs<MovieClip>(name) : nullptr;
}

void VipTrialOfferInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    if (const auto stage = UIUtils::stage()) stage->setColor(STAGE_COLOR_WHITE);
    _content = ClipLibrary::instance().create(CLIP);
    _content->setName("content");
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // The clip is drawn on the design canvas.
    _contentWidth = VIP_TRIAL_OFFER_INTERSTITIAL_DESIGN_WIDTH * scale;
    _content->setX((UIUtils::stageWidth() - _contentWidth) / 2);
    _content->setY(MobileDeviceUtil::getPossibleTopOffset());
    _content->gotoAndStop(1);
    addChild(_content);

    _noVipButton = button("noVipButton");
    _tryVipButton = button("tryVipButton");
    auto morePerks = button("morePerksButton");
    if (_noVipButton) ButtonHelper::setupButton(_noVipButton);
    if (_tryVipButton) ButtonHelper::setupButton(_tryVipButton);
    if (morePerks) ButtonHelper::setupAlphaButton(morePerks);
    vipTrialOfferInterstitialSetKey(_content, "title", "VIP_TRIAL_OFFER_TITLE");
    vipTrialOfferInterstitialSetKey(_content, "subtitle", "VIP_TRIAL_OFFER_SUBTITLE");
    vipTrialOfferInterstitialSetKey(_content, "noAdsFeature", "VIP_TRIAL_OFFER_NO_ADS");
    vipTrialOfferInterstitialSetKey(_content, "playlistsFeature", "VIP_TRIAL_OFFER_PLAYLISTS");
    vipTrialOfferInterstitialSetKey(_content, "morePerksButton.textfield", "VIP_TRIAL_OFFER_MORE");
    vipTrialOfferInterstitialSetKey(_content, "noVipButton.text1", "VIP_TRIAL_OFFER_WITHOUT_VIP_BUTTON1");
    vipTrialOfferInterstitialSetKey(_content, "noVipButton.text2", "VIP_TRIAL_OFFER_WITHOUT_VIP_BUTTON2");
    vipTrialOfferInterstitialSetKey(_content, "tryVipButton.text1", "VIP_TRIAL_OFFER_GET_VIP_BUTTON1");
    vipTrialOfferInterstitialSetKey(_content, "tryVipButton.text2", "VIP_TRIAL_OFFER_GET_VIP_BUTTON2");
    fitBenefitLines();

    if (_tryVipButton) _tryVipButton->addEventListener(MouseEvent::CLICK, [this] { goToVipShop(); }, _buttons);
    if (morePerks) morePerks->addEventListener(MouseEvent::CLICK, [this] { goToVipShop(); }, _buttons);
    if (_noVipButton) _noVipButton->addEventListener(MouseEvent::CLICK, [this] { decline(); }, _buttons);

    for (const auto& b : {_noVipButton, _tryVipButton})
        if (b) b->setVisible(false);
    if (DeviceUtil::isTablet()) {
        layOutButtonsForTablet();
        for (const auto& b : {_noVipButton, _tryVipButton})
            if (b) b->setY(UIUtils::stageHeight());
    }
    if (!DeviceUtil::isTablet()) shareRowByLabels();
    fitTryButtonLabel();
    keepButtonsLayout();
    // Ends with the screen: a screen that left never shows its buttons.
    _buttonsTimer = Loop::current().setTimeout(BUTTONS_DELAY_MS, [this] { showButtons(); });
}

void VipTrialOfferInterstitial::fitBenefitLines() {
    if (!_content) return;
    // Each benefit line with its check mark: the check drawn just before its text.
    struct Line {
        std::shared_ptr<TextField> field;
        DisplayObjectPtr icon;
    };
    std::vector<Line> lines;
    for (const char* name : {"noAdsFeature", "playlistsFeature"}) {
        auto field = _content->getDescendantAs<TextField>(name);
        const int at = field ? _content->getChildIndex(field) : -1;
        if (at < 1) return;
        lines.push_back({field, _content->getChildAt(at - 1)});
    }
    // Each line's width on one line.
    double widest = 0;
    bool wrapped = false;
    for (const Line& line : lines) {
        wrapped = wrapped || line.field->numLines() > 1;
        line.field->setWordWrap(false);
        widest = std::max(widest, line.field->textWidth() + 2 * TextEngine::GUTTER);
        line.field->setWordWrap(true);
    }
    const Line& first = lines.front();
    if (!wrapped && widest <= first.field->width()) return;
    // A line longer than its field: the lines and their checks move left together, one column
    // of checks and one of texts, their gap kept, as long as the longest line fits on one line
    // within the side margins; else each takes a second line in place.
    const double iconWidth = first.icon->width();
    const double gap = first.field->x() - (first.icon->x() + iconWidth);
    const double clipWidth = _contentWidth / scaleOf(_content);
    const double block = iconWidth + gap + widest;
    if (block > clipWidth - 2 * BENEFITS_SIDE_MARGIN) return;
    const double left = (clipWidth - block) / 2;
    for (const Line& line : lines) {
        line.field->setWordWrap(false);
        line.field->setMultiline(false);
        line.field->setWidth(widest);
        line.field->setX(left + iconWidth + gap);
        line.icon->setX(left);
    }
}

void VipTrialOfferInterstitial::fitTryButtonLabel() {
    auto text = _tryVipButton ? _tryVipButton->getDescendantAs<TextField>("text1") : nullptr;
    auto icon = _tryVipButton ? _tryVipButton->getChildByName("vipIcon") : nullptr;
    if (!text || !icon) return;
    // The label is centred: its text starts half of what it leaves free into its box.
    const double iconRight = icon->getBounds(_tryVipButton.get()).right() + LABEL_ICON_GAP;
    const auto start = [&] { return text->x() + (text->width() - text->textWidth()) / 2; };
    if (start() >= iconRight) return;
    const int style = text->getTextFormat().size.value_or(0);
    const auto shrinkTo = [&](double least) {
        for (int size = text->getTextFormat().size.value_or(0);
             size > least && text->textWidth() + 2 * TextEngine::GUTTER > text->width(); --size)
            UIUtils::setTextSize(*text, size - 1);
        return text->textWidth() + 2 * TextEngine::GUTTER <= text->width();
    };
    // Centred on the button it would start under the crown: the crown goes to the button's left
    // margin and the label takes the room right of it, centred there, shrinking only a little
    // for that room (and further only for a label that is longer still, the crown kept on its
    // button).
    const DisplayObjectPtr face = _tryVipButton->numChildren() > 1 ? _tryVipButton->getChildAt(1) : nullptr;
    const Rectangle faceBounds = face ? face->getBounds(_tryVipButton.get()) : Rectangle{};
    // A little smaller about its middle, the crown leaves the label more room.
    const Rectangle drawn = icon->getBounds(_tryVipButton.get());
    icon->setScaleX(icon->scaleX() * ASIDE_ICON_SCALE);
    icon->setScaleY(icon->scaleY() * ASIDE_ICON_SCALE);
    const Rectangle smaller = icon->getBounds(_tryVipButton.get());
    icon->setY(icon->y() + (drawn.y + drawn.height / 2) - (smaller.y + smaller.height / 2));
    icon->setX(icon->x() + faceBounds.x + ICON_EDGE_MARGIN - smaller.x);
    const double right = face ? std::max(text->x() + text->width(), faceBounds.right() - ICON_EDGE_MARGIN) : text->x() + text->width();
    text->setX(icon->getBounds(_tryVipButton.get()).right() + LABEL_ICON_GAP - TextEngine::GUTTER);
    text->setWidth(std::max(0.0, right - text->x()));
    if (!shrinkTo(std::ceil(style * LABEL_LEAST_SHARE))) shrinkTo(MIN_LABEL_SIZE);
    // Room to spare (a tablet's wide button): the crown and the label stand together in its middle.
    const double spare = text->width() - (text->textWidth() + 2 * TextEngine::GUTTER);
    if (spare <= 0) return;
    icon->setX(icon->x() + spare / 2);
    text->setX(text->x() + spare / 2);
    text->setWidth(text->width() - spare);
}

void VipTrialOfferInterstitial::shareRowByLabels() {
    if (!_noVipButton || !_tryVipButton || _noVipButton->numChildren() < 2 || _tryVipButton->numChildren() < 2) return;
    auto icon = _tryVipButton->getChildByName("vipIcon");
    if (!icon) return;
    // A line's width on one line at its style's size, its size left as it was.
    const auto oneLineWidth = [](const std::shared_ptr<TextField>& text) {
        if (!text) return 0.0;
        const TextFormat drawn = text->getTextFormat(0);
        const bool wrap = text->wordWrap();
        TextFormat style;
        style.size = text->defaultTextFormat().size;
        text->setTextFormat(style);
        text->setWordWrap(false);
        const double width = text->textWidth() + 2 * TextEngine::GUTTER;
        text->setWordWrap(wrap);
        text->setTextFormat(drawn);
        return width;
    };
    // A unit more than the widest line: its box's width is rounded when it is fitted.
    const auto widest = [&](const MovieClipPtr& b) {
        return std::ceil(std::max(oneLineWidth(b->getDescendantAs<TextField>("text1")), oneLineWidth(b->getDescendantAs<TextField>("text2")))) + 1;
    };
    const double declineNeed = widest(_noVipButton) + 2 * DECLINE_INSET;
    // The try label beside its crown moved aside, at the crown's smaller size.
    const double crown = icon->width() * ASIDE_ICON_SCALE;
    const double tryNeed = 2 * ICON_EDGE_MARGIN + crown + LABEL_ICON_GAP + widest(_tryVipButton);
    const double declineWidth = _noVipButton->getChildAt(1)->width();
    const double tryWidth = _tryVipButton->getChildAt(1)->width();
    const double gap = _tryVipButton->x() - (_noVipButton->x() + declineWidth);
    const double both = declineWidth + tryWidth;
    if ((declineNeed <= declineWidth && tryNeed <= tryWidth) || both <= 0) return;
    // Each its need where both fit, else the row in proportion to them.
    double decline = declineNeed + tryNeed <= both ? (declineNeed > declineWidth ? declineNeed : both - tryNeed)
                                                     : both * declineNeed / (declineNeed + tryNeed);
    decline = std::clamp(decline, 0.0, both);
    // The pieces keep their round ends: only their straight middle stretches.
    const auto widen = [](const DisplayObjectPtr& piece, double width) {
        const Rectangle own = piece->contentBounds(true);
        const double end = std::floor(own.height / 2) - 1;
        if (!piece->scale9Grid() && !own.isEmpty() && own.width > 2 * end)
            piece->setScale9Grid(Rectangle{own.x + end, own.y + end, own.width - 2 * end, own.height - 2 * end});
        piece->setWidth(width);
    };
    for (int i = 0; i < 2; ++i) {
        widen(_noVipButton->getChildAt(i), decline);
        widen(_tryVipButton->getChildAt(i), both - decline);
    }
    _tryVipButton->setX(_noVipButton->x() + decline + gap);
    // The lines refitted to their boxes at their styles' sizes, the crown kept at its place from
    // the try button's left.
    const auto refit = [](const std::shared_ptr<TextField>& text, double x, double width, const char* key) {
        if (!text) return;
        text->setX(x);
        text->setWidth(std::max(0.0, width));
        TextFormat style;
        style.size = text->defaultTextFormat().size;
        text->setTextFormat(style);
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(text, key);
        UIUtils::wrapEvenly(*text);
    };
    refit(_noVipButton->getDescendantAs<TextField>("text1"), DECLINE_INSET, decline - 2 * DECLINE_INSET, "VIP_TRIAL_OFFER_WITHOUT_VIP_BUTTON1");
    refit(_noVipButton->getDescendantAs<TextField>("text2"), DECLINE_INSET, decline - 2 * DECLINE_INSET, "VIP_TRIAL_OFFER_WITHOUT_VIP_BUTTON2");
    const double tryInset = DECLINE_INSET;
    refit(_tryVipButton->getDescendantAs<TextField>("text1"), tryInset, both - decline - 2 * tryInset, "VIP_TRIAL_OFFER_GET_VIP_BUTTON1");
    refit(_tryVipButton->getDescendantAs<TextField>("text2"), tryInset, both - decline - 2 * tryInset, "VIP_TRIAL_OFFER_GET_VIP_BUTTON2");
}

void VipTrialOfferInterstitial::layOutButtonsForTablet() {
    const double scale = scaleOf(_content);
    const double pieceWidth = UIUtils::stageWidth() / scale / 2 - 2 * BUTTON_MARGIN;
    for (const auto& b : {_noVipButton, _tryVipButton}) {
        if (!b) continue;
        for (int i = 0; i < std::min(2, b->numChildren()); ++i) b->getChildAt(i)->setWidth(pieceWidth);
        for (const char* name : {"text1", "text2"})
            if (auto text = b->getDescendantAs<TextField>(name)) text->setX((pieceWidth - text->width()) / 2);
    }
    if (_tryVipButton && _noVipButton)
        if (auto icon = _tryVipButton->getChildByName("vipIcon"))
            if (auto text1 = _noVipButton->getDescendantAs<TextField>("text1")) icon->setX(text1->x() - icon->width() / 2);
    // The decline button's lines, no icon beside them, take its widened piece less the design's
    // inset on each side, refitted there.
    if (_noVipButton)
        for (const auto& [name, key] : {std::pair{"text1", "VIP_TRIAL_OFFER_WITHOUT_VIP_BUTTON1"},
                                        std::pair{"text2", "VIP_TRIAL_OFFER_WITHOUT_VIP_BUTTON2"}})
            if (auto text = _noVipButton->getDescendantAs<TextField>(name)) {
                const double inset = DECLINE_INSET;
                text->setX(inset);
                text->setWidth(pieceWidth - 2 * inset);
                // Fitted anew from its style's size.
                TextFormat size;
                size.size = text->defaultTextFormat().size;
                text->setTextFormat(size);
                if (ITranslationManager* t = UIUtils::translationManager()) t->setText(text, key);
            }
    double x = BUTTON_MARGIN * scale;
    for (const auto& b : {_noVipButton, _tryVipButton}) {
        if (!b) continue;
        addChild(b);
        b->setScaleX(scale);
        b->setScaleY(scale);
        b->setX(x);
        x += b->width() + BUTTON_MARGIN * scale;
    }
}

double VipTrialOfferInterstitial::buttonsFinalY(const MovieClipPtr& b) const {
    return UIUtils::stageHeight() - BUTTON_MARGIN * scaleOf(_content) - MobileDeviceUtil::getPossibleBottomOffset() - b->height();
}

void VipTrialOfferInterstitial::showButtons() {
    if (!stage()) return;
    for (const auto& b : {_noVipButton, _tryVipButton})
        if (b) b->setVisible(true);
    if (DeviceUtil::isTablet()) {
        for (const auto& b : {_noVipButton, _tryVipButton})
            if (b) Tween::to(b, SLIDE_SECONDS, {{"y", buttonsFinalY(b)}}, {.ease = "backOut", .owner = _buttons.guard()});
    } else if (_content) {
        _content->play();
    }
}

void VipTrialOfferInterstitial::prepareForTransitionIn() {
    InterstitialScreen::prepareForTransitionIn();
    _followsOrientation = true;
}

void VipTrialOfferInterstitial::prepareForTransitionOut() {
    _followsOrientation = false;
    InterstitialScreen::prepareForTransitionOut();
}

void VipTrialOfferInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    if (!_followsOrientation || !_content || !DeviceUtil::isTablet()) return;
    _content->setX((UIUtils::stageWidth() - _contentWidth) / 2);
    const auto small = ClipLibrary::instance().create(SMALL_BUTTON_CLIP);
    const double phoneWidth = small && small->numChildren() > 0 ? small->getChildAt(0)->width() : 0;
    for (const auto& b : {_noVipButton, _tryVipButton})
        if (b)
            for (int i = 0; i < std::min(2, b->numChildren()); ++i) b->getChildAt(i)->setWidth(phoneWidth);
    layOutButtonsForTablet();
    keepButtonsLayout();
    for (const auto& b : {_noVipButton, _tryVipButton})
        if (b) b->setY(buttonsFinalY(b));
}

void VipTrialOfferInterstitial::keepButtonsLayout() {
    // Pressed and released, the buttons' pieces (a tablet's widened), labels and crown stay
    // where the layout put them.
    for (const auto& b : {_noVipButton, _tryVipButton})
        if (b && b->numChildren() > 1)
            ButtonHelper::keepPartsAcrossFrames(*b, {b->getChildAt(0), b->getChildAt(1), b->getChildByName("text1"),
                                                     b->getChildByName("text2"), b->getChildByName("vipIcon")},
                                                _buttons.guard());
}

void VipTrialOfferInterstitial::goToVipShop() {
    trackAction(PROMO_REF, "goToVIPShop");
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(SHOP_SOURCE, false, true);
}

void VipTrialOfferInterstitial::decline() {
    trackAction(PROMO_REF, "declined");
    closeAndGoToHomeScreen();
}

void VipTrialOfferInterstitial::removedFromStage() {
    _buttons.end();
    _buttonsTimer.cancel();
    if (_content) UIUtils::stopAllClips(*_content);
    for (const auto& b : {_noVipButton, _tryVipButton}) UIUtils::removeFromParent(b);
    UIUtils::removeFromParent(_content);
    _content.reset();
    _noVipButton.reset();
    _tryVipButton.reset();
    InterstitialScreen::removedFromStage();
}

}  // namespace qx
