/*
 * Shows a wrapped notice with the opponent's name on a rounded background, built when the element
 * first reaches the stage. It passes no message to the base class, so nothing here depends on a
 * sending time.
 */
#include "chat/ui/ChatOnlineStatus.h"

#include <utility>

#include "platform/display/DisplayEventType.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The text of key with the first "{name}" replaced by value.
std::string withFirst(const std::string& key, const std::string& name, const std::string& value) {
    ITranslationManager* translations = UIUtils::translationManager();
    std::string text = translations ? translations->getText(key) : UIUtils::translate(key);
    const std::string placeholder = "{" + name + "}";
    // Only the first occurrence is replaced; a text without the placeholder is returned as it is.
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

ChatOnlineStatus::ChatOnlineStatus(std::string opponentName) : ChatElement(nullptr, std::move(opponentName)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { build(); }, _life);
}

ChatOnlineStatus::~ChatOnlineStatus() = default;

void ChatOnlineStatus::build() {
    // Stops a later return to the stage from building a second notice.
    _addedListener.disconnect();
    setCacheAsBitmap(true);
    auto group = std::make_shared<Sprite>();
    _text = createContextTextfield(withFirst("OPPONENT_ONLINE_STATUS_DESC", "username", _opponentName));
    _text->setHeight(_text->textHeight() + 8);
    // Added before the text so that it lies behind it. A text 60 high gives a background of 5 + 60
    // + 10 = 75.
    group->addChild(createContextBackground(5, _text->textHeight()));
    group->addChild(_text);
    // Half of the 606 background width, which centres the background on x 0.
    group->setX(-303);
    addChildAt(group, 0);
}

}  // namespace qx
