/*
 * Presents VIP benefits with an accept and a decline button that appear only after a delay. Going
 * on stage builds the clip, sets its texts, wires the clicks and starts the timer; when the timer
 * fires, showButtons reveals the two buttons and plays the clip. Accepting tracks the choice and
 * opens the VIP shop, while declining goes to the home screen. Leaving the stage undoes all of
 * this before the base class is told.
 */
#include "shop/vip/Vip15thDayInterstitial.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "shop/vip/VipPurchaseUtil.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/TwoStateButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(Vip15thDayInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::Vip15thDayInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(Vip15thDayInterstitial);

namespace qx {

namespace {

constexpr double DESIGN_WIDTH = 640;
constexpr double DESIGN_HEIGHT = 1136;

// A missing field is skipped, and without a translation manager the field keeps the text it has in
// the clip.
void vip15thDayInterstitialSetKey(const MovieClipPtr& clip, const std::string& path, const char* key) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key);
}

}  // namespace

Vip15thDayInterstitial::Vip15thDayInterstitial(Value interstitial) : InterstitialScreen(std::move(interstitial)) {
    // With no close button, the page's own buttons are the way out that it offers.
    displayCloseButton = false;
}

Vip15thDayInterstitial::~Vip15thDayInterstitial() { _buttons.end(); }

void Vip15thDayInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    if (const auto stage = UIUtils::stage()) stage->setColor(STAGE_COLOR_WHITE);
    _content = ClipLibrary::instance().create(CLIP);
    _content->setName("content");
    // A ratio of zero or less falls back to 1, as the content would otherwise vanish or be
    // mirrored.
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // Must follow the scaling, because placeContent reads the scale back from the clip.
    placeContent();
    addChild(_content);

    // Read once, so the accept button's state and its second line agree even if availability
    // changes meanwhile.
    const bool freeTrial = VipPurchaseUtil::isFreeVipTrialAvailable();
    auto decline = _content->getDescendantAs<MovieClip>("declineButton");
    auto acceptButton = _content->getDescendantAs<MovieClip>("acceptButton");
    auto buyPlaylist = _content->getChildByName("buyPlaylistButton");
    if (decline) ButtonHelper::setupButton(decline);
    if (buyPlaylist) ButtonHelper::setupAlphaButton(buyPlaylist);
    if (acceptButton) {
        if (freeTrial)
            TwoStateButtonHelper::setupStateButton(acceptButton, FREE_LABEL);
        else
            ButtonHelper::setupButton(acceptButton);
    }
    vip15thDayInterstitialSetKey(_content, "title", "VIP_15TH_DAY_INTERSTITIAL_TITLE");
    vip15thDayInterstitialSetKey(_content, "subtitle", "VIP_15TH_DAY_INTERSTITIAL_SUBTITLE");
    // Field names count from 0 and keys from 1: the field feature0 gets the text of FEATURE1.
    for (int i = 0; i < 3; ++i) {
        static constexpr const char* FEATURES[] = {"VIP_15TH_DAY_INTERSTITIAL_FEATURE1", "VIP_15TH_DAY_INTERSTITIAL_FEATURE2",
                                                   "VIP_15TH_DAY_INTERSTITIAL_FEATURE3"};
        vip15thDayInterstitialSetKey(_content, "feature" + std::to_string(i), FEATURES[i]);
    }
    vip15thDayInterstitialSetKey(_content, "buyPlaylistButton.textfield", "VIP_15TH_DAY_INTERSTITIAL_MORE");
    vip15thDayInterstitialSetKey(_content, "declineButton.text1", "VIP_15TH_DAY_INTERSTITIAL_DECLINE1");
    vip15thDayInterstitialSetKey(_content, "declineButton.text2", "VIP_15TH_DAY_INTERSTITIAL_DECLINE2");
    vip15thDayInterstitialSetKey(_content, "acceptButton.text1", "VIP_15TH_DAY_INTERSTITIAL_ACCEPT1");
    vip15thDayInterstitialSetKey(_content, "acceptButton.text2", freeTrial ? "VIP_15TH_DAY_INTERSTITIAL_ACCEPT2" : "VIP_15TH_DAY_INTERSTITIAL_ACCEPT3");

    if (acceptButton) acceptButton->addEventListener(MouseEvent::CLICK, [this] { accept(); }, _buttons);
    // The playlist button is a second way to accept: it is tracked the same way and opens the same
    // shop tab.
    if (buyPlaylist) buyPlaylist->addEventListener(MouseEvent::CLICK, [this] { accept(); }, _buttons);
    // Going home; declining is not tracked.
    if (decline) decline->addEventListener(MouseEvent::CLICK, [this] { closeAndGoToHomeScreen(); }, _buttons);

    // Only these two wait for the timer; the playlist button is visible and clickable from the
    // start.
    for (const auto& b : {decline, acceptButton})
        if (b) b->setVisible(false);
    // The callback holds a plain pointer to the page, so removedFromStage has to cancel the timer.
    _buttonsTimer = Loop::current().setTimeout(BUTTONS_DELAY_MS, [this] { showButtons(); });
}

// Centres the scaled design area, measured from its top left corner. At scale 0.5 on a 400 by 600
// stage, x is (400 - 320) / 2 = 40 and y is (600 - 568) / 2 = 16. On a smaller stage the values
// turn negative and the overflow is shared equally by both sides.
void Vip15thDayInterstitial::placeContent() {
    if (!_content) return;
    const double scale = _content->scaleX();
    _content->setX((UIUtils::stageWidth() - DESIGN_WIDTH * scale) / 2);
    _content->setY((UIUtils::stageHeight() - DESIGN_HEIGHT * scale) / 2);
}

void Vip15thDayInterstitial::showButtons() {
    // Nothing is shown if the page is off the stage or its clip has been dropped.
    if (!stage() || !_content) return;
    for (const char* name : {"declineButton", "acceptButton"})
        if (auto b = _content->getChildByName(name)) b->setVisible(true);
    _content->gotoAndPlay(1);
}

void Vip15thDayInterstitial::accept() {
    // Tracked before the shop is looked up, so the choice counts even when no shop controller is
    // installed.
    trackAction(PROMO_REF, "VIP");
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(SHOP_SOURCE, false, false);
}

void Vip15thDayInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    placeContent();
}

void Vip15thDayInterstitial::removedFromStage() {
    // Clicks and the timer are stopped first, so neither can reach the clip while it is taken
    // apart. The pointer is reset only after the clip has been stopped and detached, since both
    // steps need it.
    _buttons.end();
    _buttonsTimer.cancel();
    if (_content) UIUtils::stopAllClips(*_content);
    UIUtils::removeFromParent(_content);
    _content.reset();
    InterstitialScreen::removedFromStage();
}

}  // namespace qx
