/*
 * Lays out the text on how two players met once the element reaches the stage, with a date label
 * below it where one applies. The wording comes from a key chosen for the current user, or a
 * general key when the message is not a meeting message.
 */
#include "chat/ui/ChatMeetingStatus.h"

#include <cmath>
#include <utility>

#include "chat/MeetingInfoMessage.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

ChatMeetingStatus::ChatMeetingStatus(VonoMessagePtr message, std::string opponentName)
    : ChatElement(std::move(message), std::move(opponentName)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { build(); }, _life);
}

ChatMeetingStatus::~ChatMeetingStatus() = default;

void ChatMeetingStatus::build() {
    // Built once only: being added to the stage again must not append a second text.
    _addedListener.disconnect();
    setCacheAsBitmap(true);
    auto meeting = std::dynamic_pointer_cast<MeetingInfoMessage>(_message);
    const std::string key =
        meeting ? meeting->getMeetingTextKey(SessionProxy::instance().getUserId().value_or("")) : "MEETING_CHAT_INFO";
    ITranslationManager* translations = UIUtils::translationManager();
    std::string text = translations ? translations->getText(key) : UIUtils::translate(key);
    // The length 10 is that of the placeholder, and only its first occurrence is replaced.
    if (const std::size_t at = text.find("{opponent}"); at != std::string::npos) text.replace(at, 10, _opponentName);
    auto group = std::make_shared<Sprite>();
    _text = createContextTextfield(text);
    _text->setHeight(_text->textHeight() + 8);
    group->addChild(_text);
    // The text starts at 70 and is 500 wide, so its middle is at 320 and this shift brings it to
    // the centre line.
    group->setX(-320);
    addChild(group);
    const double date = _message ? _message->sentAt() : 0;
    // Read only here, so isFirstOfDay must be set before the element is added to the stage.
    if (date > 0 && !isFirstOfDay) {
        auto label = createTimeTextfield(_message, false, true);
        label->setX(-label->textWidth() / 2);
        label->setY(group->y() + _text->y() + _text->height() + 5);
        addChild(label);
    }
}

}  // namespace qx
