/*
 * Builds a card on the first arrival on stage and leads its button's tap to the member's target.
 * The clip is made, scaled, centred and given its common texts before decorate() runs, so an
 * override finds the card ready but not yet attached. Text lookups skip missing fields, so a clip
 * may leave some out.
 */
#include "shop/vip/BenefitInterstitial.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "shop/vip/InterstitialArtScripts.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

BenefitInterstitial::BenefitInterstitial(Value record, Card card) : InterstitialScreen(std::move(record)), _card(card) {}

BenefitInterstitial::~BenefitInterstitial() { _life.end(); }

void BenefitInterstitial::makeCard() {
    // A card made earlier, as from a member's constructor, is kept when onAddedToStage() calls
    // again.
    if (_content) return;
    _content = ClipLibrary::instance().create(_card.clip);
    _content->setName("content");
    InterstitialArtScripts::attach(*_content);
}

void BenefitInterstitial::setKey(const char* path, const char* key, bool fit) {
    auto field = _content ? _content->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, {}, fit, fit);
    else
        FontManager::setFormatedText(field, key);
}

void BenefitInterstitial::setTitle() { setKey(_card.titleField, _card.titleKey, _card.fitTitle); }

void BenefitInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    if (_built) return;
    _built = true;
    makeCard();
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    centreCard();
    setTitle();
    setKey(_card.descriptionField, _card.descriptionKey);
    setKey("button.text", _card.buttonKey);
    if (auto button = _content->getDescendantAs<MovieClip>("button")) {
        button->gotoAndStop(1);
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onButton(); }, _life);
    }
    decorate();
    // Index 0 puts the card beneath whatever the screen already holds.
    addChildAt(_content, 0);
}

void BenefitInterstitial::centreCard() {
    if (!_content) return;
    _content->setX(UIUtils::stageWidth() / 2.0);
    _content->setY(UIUtils::stageHeight() / 2.0);
}

void BenefitInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreCard();
}

void BenefitInterstitial::onButton() {
    // Fetched first because closing may end this screen; after closeAndGoToHomeScreen() only this
    // local copy is used, no member.
    const auto open = target();
    trackAction();
    closeAndGoToHomeScreen();
    if (open) open();
}

}  // namespace qx
