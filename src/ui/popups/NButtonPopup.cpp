/*
 * Replaces the single button of a message popup with a column of share buttons. The clip's own
 * button is first placed under the text and then serves only to mark where the column begins, so
 * the text must be laid out before placeButtons runs. Names become clips through a table in
 * getButton, whose click handlers are virtual hooks, and dismissal drops the click connections
 * before the base popup does its own closing.
 */
#include "ui/popups/NButtonPopup.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

// The base gets an empty label and no callback, since its button is taken out of the view.
NButtonPopup::NButtonPopup(std::string title, std::string text, std::vector<std::string> buttons,
                           std::optional<std::string> trackingName)
    : OneButtonPopup(std::move(title), std::move(text), "", nullptr, "record", std::move(trackingName)),
      _buttons(std::move(buttons)) {}

void NButtonPopup::addedToStage() {
    _clip = getView();
    _view = _clip;
    configurePopup();
    MobilePopUpUtils::sizePopup(*_clip);
    setTextFieldsAndResize();
    placeButtons();
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    addListeners();
    addChild(_clip);
    animateIn();
}

void NButtonPopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    // With five names the body text is not filled in, because placeButtons removes its field and
    // starts the column TEXT_HEIGHT higher.
    if (_buttons.size() >= 5) return;
    resizeToText();
    auto button = _clip->getChildByName("button");
    auto background = _clip->getChildByName("background");
    if (button && background) button->setY(background->height() - button->height() - BUTTON_MARGIN);
}

void NButtonPopup::placeButtons() {
    auto button = _clip->getChildByName("button");
    double x = button ? button->x() : 0;
    double y = button ? button->y() : 0;
    // Once the button is gone, the inherited addListeners finds none and attaches no click to it.
    if (button) _clip->removeChild(button);
    if (_buttons.size() == 5) {
        if (auto text = _clip->getChildByName("text")) _clip->removeChild(text);
        y -= TEXT_HEIGHT;
    }
    for (const auto& name : _buttons) {
        auto share = getButton(name);
        if (!share) continue;
        share->setX(x);
        share->setY(y);
        _clip->addChild(share);
        y += share->height() + BUTTON_MARGIN;
    }
    // y already includes the margin below the last button: from a start at 200, two buttons 50
    // high sit at 200 and 260, and the background becomes 320 high.
    if (auto background = _clip->getChildByName("background")) background->setHeight(y);
}

DisplayObjectPtr NButtonPopup::getButton(const std::string& name) {
    struct Kind {
        const char* name;
        const char* clip;
        const char* label;
        void (NButtonPopup::*handler)();
        DisplayObjectPtr NButtonPopup::*field;
    };
    // A null label leaves the clip's own text alone. The handlers point to virtual methods, so a
    // click runs a subclass's override.
    static const Kind kinds[] = {
        {FACEBOOK_BUTTON, "buttons_FacebookButton", nullptr, &NButtonPopup::onFacebookClick, &NButtonPopup::_facebookButton},
        {FACEBOOK_BUTTON_2, "buttons_FacebookButton", nullptr, &NButtonPopup::onFacebookClick2,
         &NButtonPopup::_facebookButton2},
        {TWITTER_BUTTON, "buttons_TwitterButton", nullptr, &NButtonPopup::onTwitterClick, &NButtonPopup::_twitterButton},
        {EMAIL_BUTTON, "buttons_LargeButtonEmail", "EMAIL_BTN", &NButtonPopup::onEmailClick, &NButtonPopup::_emailButton},
        {TEXT_BUTTON, "buttons_LargeButtonText", "TXT_MSG_BTN", &NButtonPopup::onTextClick, &NButtonPopup::_textButton},
    };
    for (const auto& kind : kinds) {
        if (name != kind.name) continue;
        auto clip = ClipLibrary::instance().create(kind.clip);
        clip->setName(name);
        if (kind.label) {
            if (auto field = clip->getDescendantAs<TextField>("text")) {
                if (ITranslationManager* translations = UIUtils::translationManager())
                    translations->setText(field, kind.label);
                else
                    FontManager::setFormatedText(field, kind.label);
            }
        }
        ButtonHelper::setupButton(clip);
        clip->setMouseChildren(false);
        auto handler = kind.handler;
        _shareClicks.emplace_back(clip->addEventListener(MouseEvent::CLICK, [this, handler] { (this->*handler)(); }, _life));
        // A name asked for twice gives two clips, of which the field keeps the later.
        this->*kind.field = clip;
        return clip;
    }
    // placeButtons skips this null, so an unknown name takes no room in the column.
    return nullptr;
}

void NButtonPopup::playClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

void NButtonPopup::onFacebookClick() { playClick(); }
void NButtonPopup::onFacebookClick2() { playClick(); }
void NButtonPopup::onTwitterClick() { playClick(); }
void NButtonPopup::onEmailClick() { playClick(); }
void NButtonPopup::onTextClick() { playClick(); }

bool NButtonPopup::dismissPopup() {
    // Checked before the sound and the tracking, so a repeated dismissal neither clicks nor counts
    // again.
    if (isRemoved() || isDisplaced()) return false;
    _shareClicks.clear();
    playClick();
    trackAction();
    return OneButtonPopup::dismissPopup();
}

}  // namespace qx
