/*
 * Shows a first message with a count of further ones and animates only the width of its mask and
 * background, through widthTo. Layout waits for the stage: onAddedToStage writes the texts, fits
 * the fields, places the reply button and derives the minimum width that collapse uses later. It
 * also decides _isTextShort, which turns expand and collapse into calls without effect.
 */
#include "chat/ui/InGameMoreMessagesBubble.h"

#include <algorithm>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tween.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(InGameMoreMessagesBubble, "chat", [](const std::vector<qx::Value>& a) -> qx::ObjectPtr {
    return std::make_shared<qx::InGameMoreMessagesBubble>(a.empty() ? qx::Value() : a.front());
});
QX_REGISTER_INTERFACE(InGameMoreMessagesBubble, IInGameMessageBubble);

namespace qx {

namespace {

// The 2 px on either side of a field's text.
constexpr double TEXT_GUTTERS = 4;

// With a translation manager the field is handed over together with its key; otherwise the
// translated text is set directly. A null field is skipped, so callers need not test their lookup.
void inGameMoreMessagesBubbleTranslateInto(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        field->setText(UIUtils::translate(key));
}

}  // namespace

InGameMoreMessagesBubble::InGameMoreMessagesBubble(Value data)
    : _view(ClipLibrary::instance().create(LINKAGE_NAME)), _data(std::move(data)) {
    setMouseChildren(false);
    if (!_view) return;
    addChild(_view);
    if (auto mask = _view->getChildByName("maskShape")) _view->setMask(mask);
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
}

InGameMoreMessagesBubble::~InGameMoreMessagesBubble() = default;

void InGameMoreMessagesBubble::onAddedToStage() {
    // Once only, so that a later return to the stage does not lay the bubble out again.
    _addedListener.disconnect();
    const std::string message = _data.get("firstChallengeMessage").toText();
    // 1.
    auto reply = _view->getDescendantAs<TextField>("replyButtonMC.textfield");
    inGameMoreMessagesBubbleTranslateInto(reply, "REPLY_BTN");
    if (auto field = _view->getDescendantAs<TextField>("messageTextfieldMC.messageTextfield")) field->setText(message);
    // 2.
    auto more = _view->getDescendantAs<TextField>("moreMessagesMC.moreMessagesTextfield");
    if (more)
        more->setText("+" + std::to_string(_data.get("numUnreadMessagesLeft").toInt()) + " " +
                      UIUtils::translate("MORE_MESSAGES_BUBBLE_MESSAGES"));
    // 3. and 4.
    for (const auto& field : {more, reply})
        if (field) field->setWidth(field->textWidth() + TEXT_GUTTERS);
    auto countClip = _view->getChildByName("moreMessagesMC");
    auto replyClip = _view->getChildByName("replyButtonMC");
    if (countClip && replyClip && more) {
        // The field widths must be fitted before this. With the count clip at 20 and its field at
        // 5 and 150 wide, the right edge is 175 and the reply clip goes to 165. If that clip is
        // 160 wide, the minimum becomes 20 + 150 + 160 + 10 = 340, above the floor of 332.
        const double countRight = countClip->x() + more->x() + more->width();
        replyClip->setX(countRight - 10);
        // The count's width + the reply button's width + 10, counted from where the count starts.
        _bubbleMinWidth = std::max(BUBBLE_MIN_WIDTH, countClip->x() + more->width() + replyClip->width() + 10);
    }
    // 5.
    _isTextShort = Utf8::graphemeCount(message) < static_cast<std::size_t>(MIN_NUM_CHARACTERS_FOR_EXPAND_AT_INIT);
    // 9 graphemes are short and 10 are not; an empty message is short too. The width is set
    // without a tween, and _isExpanded stays true.
    if (_isTextShort) widthTo(_bubbleMinWidth, false);
}

void InGameMoreMessagesBubble::collapse() {
    // The flag is still false before the bubble is on stage, so a call made earlier than that is
    // carried out even for a short message.
    if (_isTextShort) return;
    _isExpanded = false;
    widthTo(_bubbleMinWidth, true);
}

void InGameMoreMessagesBubble::expand() {
    if (_isTextShort) return;
    _isExpanded = true;
    widthTo(BUBBLE_MAX_WIDTH, true);
    // Numbering the expansions keeps an earlier timer from collapsing a bubble that has been
    // expanded again in the meantime.
    const int expansion = ++_expansions;
    Tween::delayedCall(TIME_BEFORE_COLLAPSING + ANIMATION_DURATION, [this, expansion] {
        if (expansion == _expansions) collapse();
    }, {.owner = _life.guard()});
}

void InGameMoreMessagesBubble::widthTo(double width, bool animated) {
    if (!_view) return;
    // Both parts get the same width; if the mask stayed narrower, it would hide the end of the
    // background.
    for (const char* name : {"maskShape", "background"}) {
        auto part = _view->getChildByName(name);
        if (!part) continue;
        if (animated)
            Tween::to(part, ANIMATION_DURATION, {{"width", width}}, {.owner = _life.guard()});
        else
            part->setWidth(width);
    }
}

}  // namespace qx
