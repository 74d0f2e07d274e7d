/*
 * Builds the two cards when the screen reaches the stage and turns a tap on one into a timed
 * sequence: lock both cards, track the choice, grow and fade the chosen card, then act when its
 * fade completes. Both sequences end in removeOtherContent, which calls the virtual onClose, so
 * the subclass decides how the screen closes. The click handlers are virtual too, and a subclass
 * that replaces one takes over the locking and animation as well. Tween callbacks hold a guard on
 * _life, since they fire after the tap has returned.
 */
#include "shop/vip/VipVsAdsInterstitialBase.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/CustomEase.h"
#include "platform/tween/Tween.h"
#include "pvp/QuizController.h"
#include "server/IShopController.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_INTERFACE(VipVsAdsInterstitialBase, IVipUpsellScreen);

namespace qx {

namespace {

constexpr const char* VIP_VS_ADS_INTERSTITIAL_BASE_CHOICE_EASE = "popUp";
constexpr const char* VIP_VS_ADS_INTERSTITIAL_BASE_FADE_EASE = "quintOut";
constexpr int VIP_VS_ADS_INTERSTITIAL_BASE_PRESSED_FRAME = 2;

void vipVsAdsInterstitialBaseSetKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool fit, bool centre) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values, fit, centre);
}

// A null object returns at once without calling done, so a follow-up step runs only if there was
// something to fade.
void fadeOut(const DisplayObjectPtr& object, double seconds, double delay = 0, std::function<void()> done = {}) {
    if (!object) return;
    Tween::to(object, seconds, {{"alpha", 0}}, {.delay = delay, .ease = VIP_VS_ADS_INTERSTITIAL_BASE_FADE_EASE, .onComplete = std::move(done)});
}

void grow(const DisplayObjectPtr& object) {
    if (!object) return;
    Tween::to(object, VipVsAdsInterstitialBase::GROW_SECONDS,
              {{"scaleX", VipVsAdsInterstitialBase::GROW_SCALE}, {"scaleY", VipVsAdsInterstitialBase::GROW_SCALE}},
              {.ease = VIP_VS_ADS_INTERSTITIAL_BASE_CHOICE_EASE});
}

void pressCircle(const MovieClipPtr& card) {
    if (auto circle = card ? card->getDescendantAs<MovieClip>("circle") : nullptr) circle->gotoAndPlay(VIP_VS_ADS_INTERSTITIAL_BASE_PRESSED_FRAME);
}

}  // namespace

// Each curve is three segments of start, control and end value, and each segment starts where the
// last one ended. For "popUp" that is 0 to 0.86, 0.86 to 1.008, then back to 1: a card growing
// from scale 1 to 1.2 passes its target slightly and settles. Keep the joins equal and the final
// value 1, or the motion jumps or ends off target.
void VipVsAdsInterstitialBase::registerEases() {
    CustomEase::create("cardFlip", {{0, 0.59, 0.844}, {0.844, 1.098, 1.016}, {1.016, 0.934, 1}});
    CustomEase::create("cardCollapse", {{0, 0.593, 0.844}, {0.844, 1.095, 1.004}, {1.004, 0.913, 1}});
    CustomEase::create("popUp", {{0, 0.608, 0.86}, {0.86, 1.112, 1.008}, {1.008, 0.904, 1}});
}

VipVsAdsInterstitialBase::VipVsAdsInterstitialBase(Value interstitial, std::string displayClass, std::string titleText,
                                                   std::string adsText, std::string vipText)
    : InterstitialScreen(std::move(interstitial)),
      _displayClass(std::move(displayClass)),
      _titleText(std::move(titleText)),
      _adsText(std::move(adsText)),
      _vipText(std::move(vipText)) {
    // grow looks up "popUp" by name, so the eases are registered before a card can be tapped.
    registerEases();
    displayCloseButton = false;
}

VipVsAdsInterstitialBase::~VipVsAdsInterstitialBase() = default;

// Null while there is no survey clip or when the clip has no such child; callers check, which lets
// setAdsLabel do nothing before the screen arrives.
MovieClipPtr VipVsAdsInterstitialBase::card(const char* name) const {
    return _survey ? _survey->getDescendantAs<MovieClip>(name) : nullptr;
}

void VipVsAdsInterstitialBase::setAdsLabel(const Value& values) {
    if (auto ads = card("adsButton")) vipVsAdsInterstitialBaseSetKey(ads->getDescendantAs<TextField>("text"), _adsText, values, false, false);
}

void VipVsAdsInterstitialBase::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    _survey = ClipLibrary::instance().create(_displayClass);
    _survey->setName("survey");
    vipVsAdsInterstitialBaseSetKey(_survey->getDescendantAs<TextField>("title"), _titleText, {}, true, true);
    setAdsLabel();
    auto ads = card("adsButton");
    auto vip = card("vipButton");
    if (vip) {
        vipVsAdsInterstitialBaseSetKey(vip->getDescendantAs<TextField>("text"), _vipText, {}, false, false);
        vipVsAdsInterstitialBaseSetKey(vip->getDescendantAs<TextField>("freeMonth.textfield"), FREE_MONTH_KEY, {}, true, true);
    }
    for (const auto& button : {ads, vip})
        if (auto label = button ? button->getDescendantAs<TextField>("text") : nullptr) label->setAutoSize(TextAutoSize::Center);
    // A ratio of zero would shrink the cards to nothing, so a value that is not positive falls
    // back to full size.
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _survey->setScaleX(scale);
    _survey->setScaleY(scale);
    addChild(_survey);
    centreSurvey();
    // The _chosen test backs up the disabled mouse input, so a click that still arrives after a
    // choice starts no second sequence.
    if (vip) vip->addEventListener(MouseEvent::CLICK, [this] { if (!_chosen) onVipClick(); }, _life);
    if (ads) ads->addEventListener(MouseEvent::CLICK, [this] { if (!_chosen) onAdsClick(); }, _life);
}

void VipVsAdsInterstitialBase::centreSurvey() {
    if (!_survey) return;
    // Places the clip's origin, not its bounds, so the art must be drawn around that origin. On a
    // 1024 by 768 stage it lands at 512, 384.
    _survey->setX(UIUtils::stageWidth() / 2.0);
    _survey->setY(UIUtils::stageHeight() / 2.0);
}

void VipVsAdsInterstitialBase::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreSurvey();
}

void VipVsAdsInterstitialBase::removedFromStage() {
    removeChildren();
    _survey.reset();
    InterstitialScreen::removedFromStage();
}

void VipVsAdsInterstitialBase::lockCards() {
    _chosen = true;
    for (const char* name : {"adsButton", "vipButton"})
        if (auto c = card(name)) c->setMouseEnabled(false);
}

void VipVsAdsInterstitialBase::fadeLabels() {
    for (const char* name : {"adsButton", "vipButton"})
        if (auto c = card(name)) fadeOut(c->getDescendantAs<TextField>("text"), LABEL_FADE_SECONDS);
}

void VipVsAdsInterstitialBase::onVipClick() {
    lockCards();
    // The game flow must not go on when the close step runs: the VIP tab comes next.
    if (QuizController* quiz = QuizController::instance()) quiz->userHasClosedInterstitial.removeAll();
    auto vip = card("vipButton");
    pressCircle(vip);
    trackAction(PROMO_REF, "VIP");
    grow(vip);
    const Guard alive = _life.guard();
    // The fade starts at 0.5 s and takes 0.5 s, so afterVipChoice runs at about 1.0 s. The other
    // card is gone by 0.8 s and the labels by 0.3 s, so nothing is cut short.
    fadeOut(vip, CHOSEN_FADE_SECONDS, VIP_FADE_DELAY, [this, alive] {
        if (!alive.expired()) afterVipChoice();
    });
    fadeOut(card("adsButton"), OTHER_FADE_SECONDS);
    fadeLabels();
}

void VipVsAdsInterstitialBase::afterVipChoice() {
    // Both values are copied before removeOtherContent runs the close step, so nothing after it
    // reads this object's members.
    const std::optional<std::string> id = interstitialId();
    const bool cancel = cancelQuiz;
    removeOtherContent();
    if (cancel) {
        if (IQuizController* quiz = IQuizController::installed()) quiz->cancelQuiz();
        // The history is trimmed before the shop opens, so the shop is opened on top of the
        // shortened history.
        if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->clearPreviousScreensUntil(HOME_SCREEN);
    }
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(id.value_or(""));
}

void VipVsAdsInterstitialBase::onAdsClick() {
    lockCards();
    auto ads = card("adsButton");
    pressCircle(ads);
    trackAction(PROMO_REF, "Ads");
    grow(ads);
    const Guard alive = _life.guard();
    // This fade ends at about 0.4 + 0.5 = 0.9 s, and removeOtherContent then hides the title,
    // whose own fade would run until 1.0 s.
    fadeOut(ads, CHOSEN_FADE_SECONDS, ADS_FADE_DELAY, [this, alive] {
        if (!alive.expired()) removeOtherContent();
    });
    fadeOut(card("vipButton"), OTHER_FADE_SECONDS);
    fadeLabels();
    if (_survey) fadeOut(_survey->getChildByName("title"), TITLE_FADE_SECONDS, TITLE_FADE_DELAY);
}

void VipVsAdsInterstitialBase::removeOtherContent() {
    // The clips are only hidden here; removedFromStage is what drops them, so card can still find
    // them during the close step.
    for (const char* name : {"adsButton", "vipButton"})
        if (auto c = card(name)) c->setVisible(false);
    if (auto title = _survey ? _survey->getChildByName("title") : nullptr) title->setVisible(false);
    onClose();
}

}  // namespace qx
