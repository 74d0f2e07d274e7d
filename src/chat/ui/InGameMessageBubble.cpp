#include "chat/ui/InGameMessageBubble.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tween.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(InGameMessageBubble, "chat", [](const std::vector<qx::Value>& a) -> qx::ObjectPtr {
    return std::make_shared<qx::InGameMessageBubble>(a.empty() ? std::string() : a.front().toText());
});
QX_REGISTER_INTERFACE(InGameMessageBubble, IInGameMessageBubble);

namespace qx {

namespace {

constexpr double COLLAPSED_Y = -62;
constexpr double COLLAPSED_MESSAGE_Y = -58.5;
constexpr double MULTILINE_HEIGHT = 120;
constexpr double MULTILINE_BACKGROUND_Y = -132;
constexpr double MULTILINE_MESSAGE_Y = -112.5;

// The first count characters of a UTF-8 text, or the whole text when it is not longer.
std::string firstCharacters(const std::string& text, int count, bool& cut) {
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) at = Utf8::characterEnd(text, at);
    cut = at < text.size();
    return text.substr(0, at);
}

}  // namespace

InGameMessageBubble::InGameMessageBubble(const std::string& message)
    : _view(ClipLibrary::instance().create(LINKAGE_NAME)) {
    setMouseChildren(false);
    if (!_view) return;
    addChild(_view);
    if (auto mask = _view->getChildByName("maskShape")) _view->setMask(mask);
    _field = _view->getDescendantAs<TextField>("messageTextfield");
    if (_field) {
        _field->setText(message);
        const bool fitted = UIUtils::truncate(_field);
        bool longer = false;
        const std::string first = firstCharacters(message, MAX_CHARS, longer);
        if (!fitted && longer) _field->setText(first + "...");
        _message = _field->text();
    }
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
}

InGameMessageBubble::~InGameMessageBubble() = default;

void InGameMessageBubble::onAddedToStage() {
    _addedListener.disconnect();
    if (auto reply = _view->getDescendantAs<TextField>("replyButton.textfield")) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(reply, "REPLY_BTN");
        else
            reply->setText(UIUtils::translate("REPLY_BTN"));
    }
    if (!_field || _field->numLines() <= 1) return;
    _expandedBackgroundHeight = MULTILINE_HEIGHT;
    _expandedBackgroundY = MULTILINE_BACKGROUND_Y;
    _expandedMessageY = MULTILINE_MESSAGE_Y;
    for (const char* name : {"background", "maskShape"})
        if (auto part = _view->getChildByName(name)) {
            part->setY(_expandedBackgroundY);
            part->setHeight(_expandedBackgroundHeight);
        }
    _field->setY(_expandedMessageY);
}

void InGameMessageBubble::collapse() {
    _isExpanded = false;
    moveTo(COLLAPSED_Y, 277, 48, COLLAPSED_Y, 290, 51, COLLAPSED_MESSAGE_Y);
}

void InGameMessageBubble::expand() {
    _isExpanded = true;
    moveTo(_expandedBackgroundY, EXPANDED_WIDTH, _expandedBackgroundHeight, _expandedBackgroundY, EXPANDED_WIDTH,
           _expandedBackgroundHeight, _expandedMessageY);
    // Only the latest expansion's collapse runs.
    const int expansion = ++_expansions;
    Tween::delayedCall(TIME_BEFORE_COLLAPSING + ANIMATION_DURATION, [this, expansion] {
        if (expansion == _expansions) collapse();
    }, {.owner = _life.guard()});
}

void InGameMessageBubble::moveTo(double y, double width, double height, double backgroundY, double backgroundWidth,
                                 double backgroundHeight, double messageY) {
    if (!_view) return;
    const TweenOptions options{.owner = _life.guard()};
    if (auto mask = _view->getChildByName("maskShape"))
        Tween::to(mask, ANIMATION_DURATION, {{"y", y}, {"width", width}, {"height", height}}, options);
    if (auto background = _view->getChildByName("background"))
        Tween::to(background, ANIMATION_DURATION,
                  {{"y", backgroundY}, {"width", backgroundWidth}, {"height", backgroundHeight}}, options);
    if (_field) Tween::to(_field, ANIMATION_DURATION, {{"y", messageY}}, options);
}

}  // namespace qx
