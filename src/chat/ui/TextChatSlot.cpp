/*
 * Builds the bubble of a text message: setupContent replaces the smiley tags, collects the links
 * and picks either the plain field or, for emoji on iOS, the bitmap field. setup draws the bitmap
 * and teardown drops it, while the bitmap field stays so that the next activation can draw again.
 * When the drawing gives nothing, makePlainField takes over and the bitmap field is released,
 * which turns later calls of setup and teardown into no-ops. linkSpans feeds both the link list
 * and the underlines, so the two agree. fillBubble sizes the bubble from whichever of these is
 * present.
 */
#include "chat/ui/TextChatSlot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "chat/SmileyManager.h"
#include "chat/services/VonoTextMessage.h"
#include "chat/ui/commentBox/MockupBitmapStageTextfield.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/VonoTools.h"
#include "core/util/TextUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "ui/FontManager.h"
#include "ui/IStageText.h"

namespace qx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A character of a host part: no white space, "/", "?", ".", "#" or "-".
bool isHostCharacter(char c) { return !isBlank(c) && c != '/' && c != '?' && c != '.' && c != '#' && c != '-'; }

// The prefix must be in lower case, since only the text is lowered, and `at` must not exceed the
// text's size, or the unsigned subtraction would wrap.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
    return true;
}

// The end of the link that starts at `at`, or npos when none does: "http://" or "https://" in
// any case, an optional "-.", host parts (a run of host characters, then at most one "."),
// then an optional path from "/" to the next white space.
std::size_t linkEnd(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if (startsWithNoCase(text, i, "https://"))
        i += 8;
    else if (startsWithNoCase(text, i, "http://"))
        i += 7;
    else
        return std::string_view::npos;
    if (text.compare(i, 2, "-.") == 0) i += 2;
    if (i >= text.size() || !isHostCharacter(text[i])) return std::string_view::npos;
    while (i < text.size() && isHostCharacter(text[i])) {
        while (i < text.size() && isHostCharacter(text[i])) ++i;
        if (i < text.size() && text[i] == '.') ++i;
    }
    if (i < text.size() && text[i] == '/')
        while (i < text.size() && !isBlank(text[i])) ++i;
    return i;
}

struct LinkSpan {
    std::size_t begin;
    std::size_t length;
};

// Every link of the text, cleaned of the punctuation at its ends, in one pass; a link longer
// than MAX_LINK_LENGTH is none.
std::vector<LinkSpan> linkSpans(std::string_view text) {
    std::vector<LinkSpan> spans;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find_first_of("hH", i);
        if (at == std::string_view::npos) break;
        const std::size_t end = linkEnd(text, at);
        if (end == std::string_view::npos) {
            i = at + 1;
            continue;
        }
        // Continues behind the match even when it is too long or cleans to nothing, so its tail is
        // not searched for another link.
        i = end;
        if (end - at > TextChatSlot::MAX_LINK_LENGTH) continue;
        const std::string cleaned = TextUtil::cleanUrl(text.substr(at, end - at));
        if (cleaned.empty()) continue;
        const std::size_t inside = text.substr(at, end - at).find(cleaned);
        spans.push_back({at + inside, cleaned.size()});
    }
    return spans;
}

// Red takes blue, green and alpha stay, blue takes red.
BitmapFilterPtr redBlueSwap() {
    // Each row makes one output channel from red, green, blue, alpha and an offset, so 0x102030
    // becomes 0x302010. The white of the message text comes out unchanged.
    return std::make_shared<ColorMatrixFilter>(std::array<double, 20>{0, 0, 1, 0, 0,  //
                                                                      0, 1, 0, 0, 0,  //
                                                                      1, 0, 0, 0, 0,  //
                                                                      0, 0, 0, 1, 0});
}

TextFormat messageFormat() {
    TextFormat format;
    format.font = ChatElement::FONT;
    format.size = TextChatSlot::TEXT_SIZE;
    format.color = 0xFFFFFF;
    format.align = TextAlign::Left;
    return format;
}

}  // namespace

TextChatSlot::TextChatSlot(bool isUser, VonoMessagePtr message, std::string name, std::string opponentName,
                           bool isVip, std::string facebookId, std::string userId, std::string opponentId)
    : ChatSlot(isUser, std::move(message), std::move(name), std::move(opponentName), isVip, std::move(facebookId),
               std::move(userId), std::move(opponentId)) {}

// Covers a slot that goes away without destroy; otherwise clear has already run there and runs
// again here.
TextChatSlot::~TextChatSlot() {
    if (_bitmapField) _bitmapField->clear();
}

std::vector<std::string> TextChatSlot::findLinks(const std::string& text) {
    std::vector<std::string> links;
    for (const LinkSpan& span : linkSpans(text)) links.push_back(text.substr(span.begin, span.length));
    return links;
}

void TextChatSlot::setupContent() {
    // 1.
    auto textMessage = std::dynamic_pointer_cast<VonoTextMessage>(_message);
    if (!textMessage) Logger::log("[TextChatSlot]", "the message is not a text message", LogLevel::ERROR);
    // The tags are replaced first, because the link positions and the emoji test must refer to the
    // text that is shown.
    _text = textMessage ? SmileyManager::replaceTags(textMessage->text()) : std::string();
    // 4.
    _clickableUrls = findLinks(_text);
    // 2.
    if (VonoTools::isiOS() && FontManager::containsUnicodeEmoji(_text)) {
        _bitmapField = std::make_shared<MockupBitmapStageTextfield>(true);
        _bitmapField->setDefaultTextFormat(messageFormat());
        _bitmapField->setSelectable(false);
        _bitmapField->setText(_text);
        _bitmapField->setX(15);
        _bitmapField->setY(14);
        // 5.
        _bitmapField->setWidth(MAX_TEXT_WIDTH);
        // Measured once the width is set; a text height of 20 gives 40, one of 60 gives 67.
        _bitmapField->setHeight(std::max(MIN_TEXT_HEIGHT, _bitmapField->textHeight() + 7));
        _chatBubble->addChild(_bitmapField);
    } else {
        makePlainField();
    }
    // 6.
    setCacheAsBitmap(true);
    // Draws the first bitmap at once instead of waiting for an activation; with a plain field it
    // returns immediately.
    setup();
}

void TextChatSlot::makePlainField() {
    auto field = std::make_shared<TextField>();
    field->setSelectable(false);
    field->setDefaultTextFormat(messageFormat());
    field->setMultiline(true);
    // Wrapping stays off until the width is chosen, so that textWidth measures the unwrapped
    // lines.
    field->setWordWrap(false);
    field->setText(_text);
    // Each link underlined where it stands, cleaned as collected.
    for (const LinkSpan& span : linkSpans(_text)) {
        TextFormat underline;
        underline.underline = true;
        const int begin = static_cast<int>(span.begin);
        field->setTextFormat(underline, begin, begin + static_cast<int>(span.length));
    }
    // A text 100 wide gets a field of 110, one 600 wide is capped at 440 and wraps. The height is
    // read only after wrapping is on, or the extra lines would not count.
    field->setWidth(std::min(field->textWidth() + 10, MAX_TEXT_WIDTH));
    field->setWordWrap(true);
    field->setHeight(std::max(MIN_TEXT_HEIGHT, field->textHeight() + 7));
    field->setFilters({redBlueSwap()});
    field->setX(15);
    field->setY(14);
    _plainField = field;
    if (_chatBubble) _chatBubble->addChild(field);
}

// The text sits 15 from the left, so adding 30 to a field's width leaves the same margin on the
// right: 440 gives 470.
Rectangle TextChatSlot::fillBubble(Sprite& /*bubble*/, double startY) {
    if (_bitmapText) {
        const double width = std::min(_bitmapText->width() + 40, MAX_BUBBLE_WIDTH);
        return {0, startY, width, _bitmapText->height() + 35};
    }
    // Only one branch is an lvalue, so the conditional yields a temporary pointer, which the const
    // reference keeps alive to the end of the method.
    const std::shared_ptr<TextField>& field = _plainField ? _plainField : std::static_pointer_cast<TextField>(_bitmapField);
    if (!field) return {0, startY, 30, MIN_TEXT_HEIGHT + 25};
    return {0, startY, std::min(field->width() + 30, MAX_BUBBLE_WIDTH), field->height() + 25};
}

void TextChatSlot::setup() {
    // An existing bitmap is kept, so a second activation without teardown draws nothing new.
    if (!_bitmapField || _bitmapText || _destroyed) return;
    _bitmapField->draw();
    const std::shared_ptr<IStageText>& input = _bitmapField->stageText();
    if (!input) return;
    // The line break goes to the native input only; the field's own text stays as it was.
    input->setText(_bitmapField->text() + "\n");
    _bitmapField->refreshViewport();
    _bitmapField->freeze();
    BitmapDataPtr drawn = _bitmapField->convertToBitmapData();
    _bitmapField->clear();
    if (!drawn) {
        // Nothing drawn: the plain field shows the text instead.
        if (_chatBubble) _chatBubble->removeChild(_bitmapField);
        // Without the bitmap field, fillBubble measures the plain field, and later activations
        // stop at the first check of setup.
        _bitmapField.reset();
        makePlainField();
        if (_timeTextfield) redrawBubble();
        return;
    }
    _bitmapText = std::make_shared<Bitmap>(drawn, true);
    // In the bubble, 15 from its left edge; 32 below the slot's top with the context offset.
    _bitmapText->setX(15);
    _bitmapText->setY(17);
    _chatBubble->addChild(_bitmapText);
    // The field takes the drawn size because fillBubble falls back to it while the bitmap is torn
    // down.
    _bitmapField->setWidth(drawn->width());
    _bitmapField->setHeight(drawn->height());
    // The flag survives teardown, so only the first successful drawing redraws the bubble.
    if (!_drawnFromBitmap) {
        _drawnFromBitmap = true;
        if (_timeTextfield) redrawBubble();
    }
}

void TextChatSlot::teardown() {
    if (!_bitmapField || !_bitmapText) return;
    if (_chatBubble) _chatBubble->removeChild(_bitmapText);
    _bitmapText.reset();
}

void TextChatSlot::destroy() {
    if (_bitmapField) _bitmapField->clear();
    ChatSlot::destroy();
}

}  // namespace qx
