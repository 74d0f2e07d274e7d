/*
 * Shows the disabled chat bar while the player is blocked and removes it on exit. enter() has the
 * base add the bar, then looks up its children by name and fills in the texts, so the bar must
 * exist before the lookups. A child that isn't found is skipped. A click on the bar asks the chat
 * controller for the explanation.
 */
#include "chat/ui/commentBox/UserBlockedState.h"

#include "chat/ChatController.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::string userBlockedStateTranslated(const std::string& key) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key);
    return UIUtils::translate(key);
}

}  // namespace

void UserBlockedState::enter(CommentBoxState*, const CommentBoxStateArgs&) {
    ChatScreenCommentBox::log("createUserBlocked");
    addDisabledChat();
    // Without a bar there is nothing to fill in, place or listen to.
    if (!_disabledBar) return;
    auto text = std::dynamic_pointer_cast<TextField>(_disabledBar->getChildByName("chatDisabledTextfield"));
    auto why = std::dynamic_pointer_cast<DisplayObjectContainer>(_disabledBar->getChildByName("whyButton"));
    if (text) {
        text->setVisible(true);
        text->setText(userBlockedStateTranslated("CHAT_DISABLED_INFO"));
        // The offset follows the bar's scale: at a scale of 0.5 the text's x is 45.
        text->setX(90 * _disabledBar->scaleX());
        text->setMouseEnabled(false);
    }
    if (why) {
        why->setVisible(true);
        if (auto label = std::dynamic_pointer_cast<TextField>(why->getChildByName("textfield")))
            label->setText(userBlockedStateTranslated("WHY_BTN"));
        // The button takes the text's y, so it only moves when the text was found.
        if (text) why->setY(text->y());
    }
    if (DisplayObjectPtr enabled = _disabledBar->getChildByName("enabledText")) enabled->setVisible(false);
    positionInputBar();
    _disabledBar->addEventListener(
        MouseEvent::CLICK,
        [] {
            // The controller is looked up at the click, not captured, so a click with no
            // controller does nothing.
            if (ChatController* chat = ChatController::instance()) chat->showInfoBannedUser();
        },
        _entry);
}

void UserBlockedState::exit(CommentBoxState* next) {
    CommentBoxState::exit(next);
    removeDisabledChat();
}

}  // namespace qx
