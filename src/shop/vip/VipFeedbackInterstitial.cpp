/*
 * Puts a yes-or-no question about VIP to the player and routes the answer. Arriving on the stage
 * builds the card from its clip, writes the texts and wires the two buttons; leaving it ends the
 * listeners and drops the card. Both answers go through one flag, so the first tap wins and the
 * other button does nothing, even while it is still fading. The like path waits for its animation
 * before it acts, which is why it carries a guard.
 */
#include "shop/vip/VipFeedbackInterstitial.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IShopController.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipFeedbackInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    // An empty argument list gives the screen an empty Value, the same as the constructor's own
    // default.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipFeedbackInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipFeedbackInterstitial);

namespace qx {

namespace {

constexpr const char* CHOICE_EASE = "popUp";
constexpr const char* FADE_EASE = "strongOut";
constexpr int PRESSED_FRAME = 2;

// Takes a dotted path for a nested field, such as "likedIt.textfield". Without the clip, the field
// or a translation manager the drawn text stays as it is.
void vipFeedbackInterstitialSetKey(const MovieClipPtr& clip, const char* path, const char* key) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key);
}

}  // namespace

VipFeedbackInterstitial::VipFeedbackInterstitial(Value interstitial) : InterstitialScreen(std::move(interstitial)) {
    displayCloseButton = false;
}

VipFeedbackInterstitial::~VipFeedbackInterstitial() { _buttons.end(); }

void VipFeedbackInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    _answered = false;
    _content = ClipLibrary::instance().create(CLIP);
    _content->setName("content");
    // A ratio of 0 or less falls back to 1, so the card is never scaled to nothing or mirrored.
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    placeContent();
    addChild(_content);
    vipFeedbackInterstitialSetKey(_content, "title", "VIP_EXPERIENCE_QUESTION");
    vipFeedbackInterstitialSetKey(_content, "didntLike.textfield", "DIDNT_LIKE");
    vipFeedbackInterstitialSetKey(_content, "likedIt.textfield", "LIKED_IT");
    vipFeedbackInterstitialSetKey(_content, "adsText", "VIP_15TH_DAY_INTERSTITIAL_FEATURE1");
    vipFeedbackInterstitialSetKey(_content, "playlistText", "VIP_15TH_DAY_INTERSTITIAL_FEATURE2");
    vipFeedbackInterstitialSetKey(_content, "masteryText", "VIP_15TH_DAY_INTERSTITIAL_FEATURE3");
    if (auto liked = _content->getChildByName("likedIt")) liked->addEventListener(MouseEvent::CLICK, [this] { likedIt(); }, _buttons);
    if (auto disliked = _content->getChildByName("didntLike"))
        disliked->addEventListener(MouseEvent::CLICK, [this] { didntLike(); }, _buttons);
}

void VipFeedbackInterstitial::placeContent() {
    if (!_content) return;
    // The card's origin is its middle.
    _content->setX(UIUtils::stageWidth() / 2.0);
    _content->setY(UIUtils::stageHeight() / 2.0);
}

void VipFeedbackInterstitial::animateChoice(const char* chosen, const char* other, double fadeDelay, std::function<void()> done) {
    auto button = _content ? _content->getDescendantAs<MovieClip>(chosen) : nullptr;
    auto otherButton = _content ? _content->getDescendantAs<MovieClip>(other) : nullptr;
    if (button) {
        button->gotoAndPlay(PRESSED_FRAME);
        Tween::to(button, GROW_SECONDS, {{"scaleX", GROW_SCALE}, {"scaleY", GROW_SCALE}}, {.ease = CHOICE_EASE});
        // The callback hangs on this fade, not on the growing. For a like the growing ends at 0.8
        // s, while the fade starts at 0.5 s and ends at 1.0 s, so the callback comes after both.
        Tween::to(button, FADE_SECONDS, {{"alpha", 0}}, {.delay = fadeDelay, .ease = FADE_EASE, .onComplete = std::move(done)});
    }
    if (otherButton) Tween::to(otherButton, OTHER_FADE_SECONDS, {{"alpha", 0}}, {.ease = FADE_EASE});
    for (const auto& b : {button, otherButton})
        if (auto label = b ? b->getDescendantAs<TextField>("textfield") : nullptr)
            Tween::to(label, LABEL_FADE_SECONDS, {{"alpha", 0}}, {.ease = FADE_EASE});
}

void VipFeedbackInterstitial::likedIt() {
    if (_answered) return;
    _answered = true;
    trackAction("like", "click");
    // The tween may finish after the screen has gone. The guard expires once _buttons ends, and
    // the callback must test it before it touches this.
    const Guard alive = _buttons.guard();
    animateChoice("likedIt", "didntLike", LIKED_FADE_DELAY, [this, alive] {
        if (alive.expired()) return;
        // The lines after this call use no member, as closing may take the screen away;
        // SHOP_SOURCE is a static constant.
        onClose();
        if (IShopController* shop = IShopController::installed()) shop->openVipShop(SHOP_SOURCE);
    });
}

void VipFeedbackInterstitial::didntLike() {
    if (_answered) return;
    _answered = true;
    trackAction("dontlike", "click");
    animateChoice("didntLike", "likedIt", DISLIKED_FADE_DELAY, {});
    // At once, without waiting for the animation; the game flow is not told.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showVipFeedbackScreen();
}

void VipFeedbackInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    placeContent();
}

void VipFeedbackInterstitial::removedFromStage() {
    // Ending the lifetime also expires the guard of a like still fading, so a screen removed
    // midway does not open the shop later.
    _buttons.end();
    removeChildren();
    _content.reset();
    InterstitialScreen::removedFromStage();
}

}  // namespace qx
