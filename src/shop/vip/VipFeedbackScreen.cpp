/*
 * Collects a written comment in the report form's art and hands it to the tracker once. Arrival
 * builds the form, swaps the drawn field for a native input and lets each change of its text
 * decide whether the send button is enabled. Two lifetimes split the work: _life guards the
 * input's callbacks, while _sendLife holds only the tap on send, so a sent comment can end the tap
 * on its own. The native input is reached by its identifier, which the screen keeps until it dies.
 */
#include "shop/vip/VipFeedbackScreen.h"

#include <cmath>

#include "app/Game.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tracking/TrackerController.h"
#include "ui/INativeText.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/NativeTextInputHelper.h"
#include "ui/helpers/StateTextInputHelper.h"

QX_REGISTER_CLASS(VipFeedbackScreen, "shop.vip");

namespace qx {

namespace {

// Shared by all screens of the class, so that two screens in a row never register the same
// identifier.
int& inputCounter() {
    static int counter = 0;
    return counter;
}

}  // namespace

VipFeedbackScreen::VipFeedbackScreen() : BasicScreen(PAGE_NAME, std::string("FEEDBACK")) {}

VipFeedbackScreen::~VipFeedbackScreen() {
    _life.end();
    // _inputId is not cleared by a disposal, so onSend, destroy and this destructor can each ask
    // for the same one. Disposal has to accept an identifier that is already gone.
    if (!_inputId.empty()) Game::disposeNativeText(_inputId);
}

void VipFeedbackScreen::resetInstance() { inputCounter() = 0; }

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. An accented
// "é" stored in two bytes counts as 1, while an emoji joined from several code points counts as
// several.
std::size_t VipFeedbackScreen::characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void VipFeedbackScreen::onAddedToStage(Event& event) {
    BasicScreen::onAddedToStage(event);
    if (auto stage = UIUtils::stage()) stage->setColor(0xFFFFFF);
    buildForm();
}

void VipFeedbackScreen::buildForm() {
    _form = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(FORM_ART));
    // Without the art there is no form and no input; canSend and updateSendButton check for that.
    if (!_form) return;
    _form->stop();
    ITranslationManager* t = UIUtils::translationManager();
    auto send = _form->getDescendantAs<MovieClip>("sendButton");
    auto dropDown = _form->getChildByName("dropDown");
    auto comment = _form->getDescendantAs<MovieClip>("commentText");
    if (t && send) t->setText(send->getDescendantAs<TextField>("textfield"), "SUBMIT");
    if (auto more = _form->getChildByName("moreInfo")) more->setVisible(false);
    // The hidden drop-down gives up its room. With it at y 100 and 40 high, a send button at 300
    // moves to 260 and the comment box moves to 100.
    if (dropDown) {
        dropDown->setVisible(false);
        if (send) send->setY(send->y() - dropDown->height());
        if (comment) comment->setY(dropDown->y());
    }
    if (t) t->setText(_form->getDescendantAs<TextField>("whyText"), "VIP_EXPERIENCE_FEEDBACK", {}, false, false);
    auto field = comment ? comment->getDescendantAs<TextField>("text") : nullptr;
    if (field) {
        TextFormat format = field->defaultTextFormat();
        // Four fifths of the drawn size, rounded down: a format without a size counts as 20 and
        // gives 16.
        format.size = static_cast<int>(std::floor(format.size.value_or(20) * 0.8));
        field->setDefaultTextFormat(format);
    }

    // The comment's native input, numbered for the run; the previous screen's goes.
    _placeholder = std::make_unique<NativeTextInputHelper>(field, COMMENT_TEXTBOX);
    if (comment) {
        StateTextInputHelper::setup(comment, nullptr);
        StateTextInputHelper::addFocusEvents(comment, field);
    }
    int& counter = inputCounter();
    // With the counter at 3 this disposes COMMENTS2, then registers COMMENTS3 and leaves 4 for the
    // next screen.
    if (counter > 0) Game::disposeNativeText(COMMENT_TEXTBOX + std::to_string(counter - 1));
    _inputId = COMMENT_TEXTBOX + std::to_string(counter);
    ++counter;
    // The input's callbacks may arrive after the screen has ended, so each of them tests this
    // guard before it uses a member.
    const Guard alive = _life.guard();
    auto input = Game::replaceTextFieldInstance(field, _inputId, [this, alive](INativeText&) {
        if (!alive.expired() && _placeholder) _placeholder->onFocusIn();
    });
    if (input) {
        _placeholder->setNativeText(input);
        input->setOnFocusOutCallback([this, alive] {
            if (!alive.expired() && _placeholder) _placeholder->onFocusOut();
        });
        input->setOnChangeCallback([this, alive](INativeText&) {
            if (!alive.expired()) updateSendButton();
        });
    }

    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _form->setScaleX(scale);
    _form->setScaleY(scale);
    // The bounds are in the form's own unscaled coordinates, hence the factors of scale. On a
    // stage 800 wide at scale 2, a box at x 10 and 300 wide gives 100 - 20 = 80, which leaves 100
    // free on both sides.
    const Rectangle box = _form->getBounds(_form.get());
    _form->setX((UIUtils::stageWidth() - box.width * scale) / 2 - box.x * scale);
    const double headerBottom = _header ? _header->y() + _header->height() : 0;
    _form->setY(headerBottom + 10);
    addChild(_form);

    if (send) {
        ButtonHelper::setupButton(send);
        send->addEventListener(MouseEvent::CLICK, [this] { onSend(); }, _sendLife);
    }
    // Sets the button's first state, since the change callback runs only once the text is edited.
    updateSendButton();
}

std::shared_ptr<INativeText> VipFeedbackScreen::input() const {
    return _inputId.empty() ? nullptr : Game::getNativeTextById(_inputId);
}

bool VipFeedbackScreen::canSend() const {
    auto send = _form ? _form->getDescendantAs<MovieClip>("sendButton") : nullptr;
    // The button's mouseEnabled flag stands for the length rule here; updateSendButton keeps it
    // current.
    return send && send->mouseEnabled() && !_sent;
}

void VipFeedbackScreen::updateSendButton() {
    auto send = _form ? std::dynamic_pointer_cast<MovieClip>(_form->getChildByName("sendButton")) : nullptr;
    if (!send) return;
    const auto field = input();
    const bool enough = field && characterCount(field->text()) >= MIN_COMMENT_LENGTH;
    send->setMouseEnabled(enough);
    send->setMouseChildren(enough);
    send->setAlpha(enough ? 1 : 0.5);
}

void VipFeedbackScreen::onSend() {
    if (_sent || !canSend()) return;
    const auto field = input();
    // Measures the text as it is now, since the button shows only the state at the last update.
    if (!field || characterCount(field->text()) < MIN_COMMENT_LENGTH) return;
    _sent = true;
    _sendLife.end();
    // Taken as a copy before the input is disposed below.
    const std::string text = field->text();
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(PAGE_NAME, "comment", text);
    Game::disposeNativeText(_inputId);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void VipFeedbackScreen::destroy() {
    _life.end();
    _sendLife.end();
    // Detached before the disposal, so that letting the input go cannot call back into a form
    // being torn down.
    if (auto field = input()) field->setOnChangeCallback(nullptr);
    // Left by back, the input would otherwise stay over the screens after this one.
    if (!_inputId.empty()) Game::disposeNativeText(_inputId);
    if (_placeholder) _placeholder->destroy();
    BasicScreen::destroy();
}

}  // namespace qx
