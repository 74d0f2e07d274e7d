/*
 * Builds and lays out one chat bubble, in two stages. The constructor only keeps the data and
 * reads the quiz context; the display parts are made by build, which the first arrival on the
 * stage triggers. From then on the rectangle returned by fillBubble drives everything: the
 * background is drawn from it, positionSlot places the bubble by its width and the time label
 * hangs under its bottom edge. A quiz context adds a block on top and pushes the message down
 * through setContextOffset, so the time label must be placed again after each such move.
 */
#include "chat/ui/ChatSlot.h"

#include <algorithm>
#include <utility>

#include "chat/services/VonoTextMessage.h"
#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

namespace {

constexpr double DESIGN_HALF_WIDTH = 320;
// 640 - 2 * 15 = 610, the design width less the padding on both sides.
constexpr double LINE_WIDTH = 640 - 2 * ChatSlot::LINE_PADDING_X;

std::string chatSlotTranslated(const std::string& key, const Value& values) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return UIUtils::translate(key);
}

// A missing clip or a clip without a text field of that name is passed over, so artwork lacking
// the field shows no text.
void setClipText(const std::shared_ptr<MovieClip>& clip, const char* name, const std::string& text) {
    if (!clip) return;
    if (auto field = clip->getDescendantAs<TextField>(name)) field->setText(text);
}

}  // namespace

// Keeps the id of the bubble's own side: the player's for a user bubble, otherwise the opponent's.
// The picture and profileClicked both use it.
ChatSlot::ChatSlot(bool isUser, VonoMessagePtr message, std::string /*name*/, std::string opponentName,
                   bool /*isVip*/, std::string facebookId, std::string userId, std::string opponentId)
    : ChatElement(std::move(message), std::move(opponentName)),
      _isUser(isUser),
      _facebookId(std::move(facebookId)),
      _userId(isUser ? std::move(userId) : std::move(opponentId)) {
    // Reads _message, as the parameter has been moved into the base by now. The context is read
    // here and not in build so that isQuiz already answers for an unbuilt bubble. It takes a text
    // message whose "quiz" data is an object; otherwise there is no context.
    if (auto text = std::dynamic_pointer_cast<VonoTextMessage>(_message))
        if (const Value& quiz = text->appData().get("quiz"); quiz.isObject()) _gameSpecificContextData.emplace(quiz);
    // Building later than the constructor also lets setupContent and fillBubble reach a subclass's
    // overrides, which virtual calls from this constructor would not.
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { build(); }, _life);
}

ChatSlot::~ChatSlot() = default;

std::string ChatSlot::senderId() const { return _message ? _message->senderId() : std::string(); }

// Half the width the bubbles spread over, in design units. Phones use 320; a tablet divides its
// stage width by the scale, so 1536 at a ratio of 2 gives 384.
double ChatSlot::halfWidth() {
    if (!DeviceUtil::isTablet()) return DESIGN_HALF_WIDTH;
    return UIUtils::stageWidth() / UIUtils::widthScaleRatio / 2;
}

void ChatSlot::build() {
    if (_built || _destroyed) return;
    // Set before any part is made, and the listener is dropped, so returning to the stage cannot
    // add a second set of children.
    _built = true;
    _addedListener.disconnect();
    // 1.
    _messageContainer = std::make_shared<Sprite>();
    _chatBubble = std::make_shared<Sprite>();
    _bubbleBG = std::make_shared<Shape>();
    _chatBubble->addChild(_bubbleBG);
    _messageContainer->addChild(_chatBubble);
    addChild(_messageContainer);
    // 2. and 3.
    _picture = ProfilePicture::create(_userId, _facebookId, 0, 15, PICTURE_SIZE);
    if (_picture) {
        // The list may have grouped the bubble before it was built.
        _picture->setVisible(_profileVisible);
        _picture->setMouseEnabled(_profileVisible);
        _messageContainer->addChild(_picture);
        _picture->addEventListener(
            MouseEvent::CLICK,
            [this](Event& event) {
                // Keeps a tap on the picture from also reaching the slot as a tap on the bubble.
                event.stopPropagation();
                if (_profileVisible) profileClicked.dispatch(_userId);
            },
            _life);
    }
    _chatBubble->setY(15);
    // 4. and 5.
    setupContent();
    // Has to follow setupContent, since fillBubble can only measure content that exists.
    redrawBubble();
    // 6.
    addChild(createTimeTextfield(_message, _isUser));
    // 7. and 8.
    positionSlot(_isUser, MAX_BUBBLE_WIDTH);
    // The label must have its place before the context is made, because the lower dividing line
    // takes its y from it.
    positionTimeTextfield(_timeTextfield, _isUser);
    // 9.
    if (_gameSpecificContextData) createContext();
    // 10.
    if (isFirstOfDay) addChild(createDateTextField());
}

// The base bubble has no content and so an empty rectangle; subclasses place theirs and return the
// area to be filled.
Rectangle ChatSlot::fillBubble(Sprite& /*bubble*/, double startY) { return {0, startY, 0, 0}; }

void ChatSlot::drawChatBubbleBackground(std::uint32_t colour, const Rectangle& bounds, double cornerSize) {
    Graphics& g = _bubbleBG->graphics();
    // Without the clear, a redraw after the content shrank would leave the larger old shape
    // showing behind the new one.
    g.clear();
    g.beginFill(colour);
    g.drawRoundRect(bounds.x, bounds.y, bounds.width, bounds.height, cornerSize, cornerSize);
    g.endFill();
}

// Does nothing before the build. Once there is a time label, a new size also moves the bubble and
// the label: a user bubble is placed by its right edge, so a change of width changes its x.
void ChatSlot::redrawBubble() {
    if (!_chatBubble) return;
    _bubbleRect = fillBubble(*_chatBubble, 0);
    drawChatBubbleBackground(_isUser ? USER_COLOUR : OPPONENT_COLOUR, _bubbleRect, CORNER_SIZE);
    if (_timeTextfield) {
        positionSlot(_isUser, MAX_BUBBLE_WIDTH);
        positionTimeTextfield(_timeTextfield, _isUser);
    }
}

// Places picture and bubble from the screen edge inwards. With a half width of 320, the user's
// picture is at 320 - 20 - 66 = 234 and a bubble 200 wide at 234 - 200 - 10 = 24. The opponent's
// picture is at -300 and the bubble at -300 + 66 + 10 = -224, whatever its width.
void ChatSlot::positionSlot(bool isUser, double /*maxWidth*/) {
    if (!_chatBubble) return;
    const double half = halfWidth();
    const double bubbleWidth = _bubbleRect.width;
    if (isUser) {
        const double pictureX = half - 20 - PICTURE_SIZE;
        if (_picture) _picture->setX(pictureX);
        _chatBubble->setX(pictureX - bubbleWidth - 10);
    } else {
        const double pictureX = -half + 20;
        if (_picture) _picture->setX(pictureX);
        _chatBubble->setX(pictureX + PICTURE_SIZE + 10);
    }
}

void ChatSlot::positionTimeTextfield(const std::shared_ptr<TextField>& field, bool isUser) {
    if (!field || !_chatBubble || !_messageContainer) return;
    // The label is a child of the slot, not of the message container, so the offsets of container
    // and bubble are added by hand. A user label ends at the bubble's right edge and depends on
    // its own text width, which is why a changed label text calls for placing it again.
    const double left = _messageContainer->x() + _chatBubble->x() + _bubbleRect.x;
    field->setY(_messageContainer->y() + _chatBubble->y() + _bubbleRect.bottom() + 5);
    field->setX(isUser ? left + _bubbleRect.width - field->textWidth() : left);
}

void ChatSlot::onTimeLabelChanged() { positionTimeTextfield(_timeTextfield, _isUser); }

void ChatSlot::reposition() {
    positionSlot(_isUser, MAX_BUBBLE_WIDTH);
    positionTimeTextfield(_timeTextfield, _isUser);
}

// Moves the message container alone. The context block is its sibling and stays on top, while the
// time label has to be moved along explicitly.
void ChatSlot::setContextOffset(double offset) {
    _contextOffset = offset;
    if (_messageContainer) _messageContainer->setY(offset);
    positionTimeTextfield(_timeTextfield, _isUser);
}

// Remembers the choice even with no picture yet; build applies it. The mouse is switched together
// with the visibility so that a hidden picture takes no taps.
void ChatSlot::setProfileVisible(bool visible) {
    _profileVisible = visible;
    if (!_picture) return;
    _picture->setVisible(visible);
    _picture->setMouseEnabled(visible);
}

bool ChatSlot::isProfileVisible() const { return _profileVisible; }

void ChatSlot::createContext() {
    const GameVonoContextData& context = *_gameSpecificContextData;
    // 1.
    _contextContainer = std::make_shared<Sprite>();
    // Shifts the block's origin to the left design edge, so the x values inside it run from 0 to
    // 640 while the slot's own are centred on 0.
    _contextContainer->setX(-DESIGN_HALF_WIDTH);
    addChildAt(_contextContainer, 0);
    if (auto line = ClipLibrary::instance().create(DIVIDING_LINE_LINKAGE)) {
        line->setWidth(LINE_WIDTH);
        line->setX(LINE_PADDING_X);
        line->setY(isFirstOfDay ? -35 : 0);
        _contextContainer->addChild(line);
    }
    // 2.
    std::string key;
    std::int64_t playerScore = 0;
    std::int64_t otherScore = 0;
    if (context.isQuizCompleted()) {
        // The context stores scores from the sender's view, so they are swapped for an opponent's
        // bubble. If the opponent sent 120 against 90, the player has 90 and the other 120, which
        // selects "CHAT_CTX_YOU_GOT_BEATEN".
        playerScore = _isUser ? context.getSenderScore() : context.getOpponentScore();
        otherScore = _isUser ? context.getOpponentScore() : context.getSenderScore();
        key = playerScore > otherScore    ? "CHAT_CTX_YOU_BEAT"
              : playerScore == otherScore ? "CHAT_CTX_YOU_TIED"
                                          : "CHAT_CTX_YOU_GOT_BEATEN";
    } else {
        key = _isUser ? "CHAT_CTX_YOU_CHALLENGED" : "CHAT_CTX_YOU_GOT_CHALLENGED";
    }
    const std::string text =
        chatSlotTranslated(key, Value::object({{"player", _opponentName}, {"playlist", context.getPlaylistName()}}));
    // 3.
    _contextTextfield = createContextTextfield(text);
    // Centred as drawn, its lines end before the stats button. A line longer than that keeps to
    // one line where the room from the dividing line's start to the stats button holds it, and
    // wraps centred otherwise.
    const double centre = _contextTextfield->x() + _contextTextfield->width() / 2;
    // Twice the distance from the centre to 561 - 8 = 553 is the widest centred field that ends
    // before the button. With a centre of 320 that is 466.
    const double width = std::min(_contextTextfield->width(), 2 * (STATS_BUTTON_X - STATS_BUTTON_GAP - centre));
    const double room = STATS_BUTTON_X - STATS_BUTTON_GAP - LINE_PADDING_X;
    // Wrapping is off just long enough to measure the text as a single line.
    _contextTextfield->setWordWrap(false);
    const double line = _contextTextfield->textWidth() + 2 * TextEngine::GUTTER;
    _contextTextfield->setWordWrap(true);
    // With a centre of 320 and a wide field, the limits are 466 and 538. A 400 line stays centred
    // in 466; a 500 line gets the full 538 from x 15; a 560 line fits neither and wraps within 466
    // from x 87.
    if (line > width && line <= room) {
        _contextTextfield->setWidth(room);
        _contextTextfield->setX(LINE_PADDING_X);
    } else {
        _contextTextfield->setWidth(width);
        _contextTextfield->setX(centre - width / 2);
    }
    UIUtils::wrapEvenly(*_contextTextfield);
    _contextTextfield->setY(10);
    // Taken after the wrapping, which decides the number of lines. The score and the message
    // offset below build on the same text height.
    _contextTextfield->setHeight(_contextTextfield->textHeight() + CONTEXT_TITLE_EXTRA);
    _contextContainer->addChild(_contextTextfield);
    const double textBottom = _contextTextfield->y() + _contextTextfield->textHeight();
    // 4.
    double scoreHeight = 0;
    if (context.isQuizCompleted()) {
        if (auto score = ClipLibrary::instance().create(SCORE_LINKAGE)) {
            score->stop();
            setClipText(score, "opponentScore", UIUtils::getFormattedNumber(otherScore));
            setClipText(score, "userScore", UIUtils::getFormattedNumber(playerScore));
            score->setX(303);
            score->setY(textBottom);
            _contextContainer->addChild(score);
            scoreHeight = score->height();
        }
    }
    // 5.
    setContextOffset(textBottom + 2 + scoreHeight);
    // 6.
    if (auto line = ClipLibrary::instance().create(DIVIDING_LINE_LINKAGE)) {
        line->setWidth(LINE_WIDTH);
        // The lower line sits on the slot itself, centred on 0, so it starts at -305. That matches
        // the upper line's 15 inside a container shifted by -320.
        line->setX(-LINE_WIDTH / 2);
        line->setY(_timeTextfield ? _timeTextfield->y() + _timeTextfield->textHeight() + 10 : 0);
        addChild(line);
        _lowerLine = line;
    }
    // 7.
    if (auto stats = ClipLibrary::instance().create(STATS_BUTTON_LINKAGE)) {
        stats->stop();
        stats->setX(STATS_BUTTON_X);
        stats->setY(_contextTextfield->y());
        _contextContainer->addChild(stats);
        stats->addEventListener(
            MouseEvent::CLICK,
            [this](Event& event) {
                // Keeps the button's tap from also counting as a tap on the bubble.
                event.stopPropagation();
                dispatchEvent(SHOW_STATS);
            },
            _life);
    }
}

void ChatSlot::destroy() {
    // Listeners go first, so nothing hears profileClicked while the base class tears the element
    // down.
    profileClicked.removeAll();
    ChatElement::destroy();
}

}  // namespace qx
