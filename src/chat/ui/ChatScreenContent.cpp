/*
 * Turns a list of chat items into a vertical column of elements and keeps just those near the
 * viewed band built on the container. A new list or a local send replaces the held list and
 * rebuilds the rows, reusing elements that would come out alike; the rows are then spaced, placed
 * by estimated heights, and the newest ones attached. Scrolling goes through updateVisibleCells,
 * which attaches and measures rows, corrects the positions below them and reports how far the view
 * moved. Elements and their rows sit in two parallel arrays sharing one index, so both must change
 * together. Taps on a bubble go back to the listener as a retry, a link or a profile click, or
 * open the picture on a larger screen.
 */
#include "chat/ui/ChatScreenContent.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "chat/ChatStatus.h"
#include "chat/ISendChatMessageListener.h"
#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "chat/PendingConfirmationImageMessage.h"
#include "chat/PendingConfirmationMessage.h"
#include "chat/ui/ChatMeetingStatus.h"
#include "chat/ui/ChatOnlineStatus.h"
#include "chat/ui/ImageChatSlot.h"
#include "chat/ui/TextChatSlot.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "server/IChatController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// An item without a completion counts as not failed, so keptFailedItems does not carry it over to
// the next list.
bool failedPending(const Value& item) {
    auto pending = item.as<ISendingMessage>();
    return pending && pending->completion() && pending->completion()->isFailure();
}

// A send that failed (its reply lost) may still have reached the server. Its copy is the
// delivered text of the same sender and text that carries its send stamp, or, as a server record
// carries no stamp, one that the list did not hold before: a text of that content sent earlier
// is another message.
bool isServerCopy(const Value& delivered, const Value& pendingItem, const Value& held) {
    auto copy = delivered.as<VonoTextMessage>();
    auto pending = pendingItem.as<VonoTextMessage>();
    // An entry that is itself a local send is refused as a copy; otherwise two sends of the same
    // text in one list could stand for each other.
    if (!copy || !pending || delivered.as<ISendingMessage>()) return false;
    if (copy->senderId() != pending->senderId() || copy->text() != pending->text()) return false;
    // Where the copy has a stamp, the stamp alone decides and the held list is not consulted.
    if (!copy->sentStamp().empty()) return copy->sentStamp() == pending->sentStamp();
    const Value::List* before = held.asList();
    // With no list held before, nothing can be an older message, so matching sender and text are
    // enough.
    return !before || std::none_of(before->begin(), before->end(), [&](const Value& h) { return h.sameAs(delivered); });
}

// What the list keeps of a quiz context for a pending item; null without a context.
Value quizContextFor(const Value& additionalContext) {
    // A null result also comes back when a context is set but no quiz controller exists.
    if (!additionalContext.isSet()) return Value();
    QuizController* quiz = QuizController::instance();
    return quiz ? quiz->getQuizContextForChat(additionalContext.toText()) : Value();
}

}  // namespace

ChatScreenContent::ChatScreenContent(std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext,
                                     ISendChatMessageListener* listener)
    : _pvpStatus(std::move(pvpStatus)), _additionalContext(std::move(additionalContext)), _sendMessageListener(listener) {
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] {
        // Disconnecting first makes the handler run for the first arrival on the stage only.
        // makeContainer may already have created the sprite by then, hence the test before
        // creating one.
        _addedListener.disconnect();
        if (!_scrollableContent) {
            _scrollableContent = std::make_shared<Sprite>();
            addChild(_scrollableContent);
        }
    }, _life);
}

ChatScreenContent::~ChatScreenContent() = default;

// Two meeting entries count as equal even when they are different objects, so a delivery that
// merely brings a fresh meeting object does not cause a rebuild.
bool ChatScreenContent::sameItem(const Value& a, const Value& b) {
    if (a.sameAs(b)) return true;
    return a.as<MeetingInfoMessage>() && b.as<MeetingInfoMessage>();
}

// Matches failed sends against the delivery in the order they were sent and returns those without
// a match, still in that order. Example: two failed sends of "hi" and one new delivered "hi" from
// the same sender: the first send claims the copy, the second finds it taken and is kept.
std::vector<Value> ChatScreenContent::keptFailedItems(const Value& delivery) const {
    std::vector<Value> kept;
    const Value::List* delivered = delivery.asList();
    // Each delivered copy stands for one failed item only.
    std::vector<const Value*> claimed;
    for (const Value& item : _pendingItems) {
        if (!failedPending(item)) continue;
        const Value* copy = nullptr;
        if (delivered)
            for (const Value& d : *delivered) {
                // Entries are told apart by their address in the delivered list, not by content,
                // so two equal texts can be claimed separately. The pointers hold because the list
                // is not changed during the walk.
                if (std::find(claimed.begin(), claimed.end(), &d) != claimed.end()) continue;
                // _messages must still be the previous list here: updateChatScreen calls this
                // before replacing it. With the new list in place, a delivered copy without a
                // stamp would look as if it had been there before and would never match.
                if (d.sameAs(item) || isServerCopy(d, item, _messages)) {
                    copy = &d;
                    break;
                }
            }
        if (copy)
            claimed.push_back(copy);
        else
            kept.push_back(item);
    }
    return kept;
}

// Shows the delivered messages followed by the failed sends that have no delivered copy. A list
// equal to the one held ends the call early, which spares the rebuild.
void ChatScreenContent::updateChatScreen(const Value& messages, bool hasMore) {
    if (_destroyed) return;
    // A failed send that was not retried stays at the end, so that a tap still re-sends it.
    std::vector<Value> kept = keptFailedItems(messages);
    // 1.
    const Value::List* held = _messages.asList();
    const Value::List* delivered = messages.asList();
    // No list held, none delivered and nothing kept also counts as unchanged.
    bool equal = !held && !delivered && kept.empty();
    // Sizes are compared first, so the index loops stay in range. Example: 3 delivered and 1 kept
    // can equal only a held list of 4, whose first three are compared with the delivery and whose
    // last must be the very same failed item.
    if (held && held->size() == (delivered ? delivered->size() : 0) + kept.size()) {
        equal = true;
        const std::size_t count = delivered ? delivered->size() : 0;
        for (std::size_t i = 0; i < count && equal; ++i) equal = sameItem((*held)[i], (*delivered)[i]);
        for (std::size_t i = 0; i < kept.size() && equal; ++i) equal = (*held)[count + i].sameAs(kept[i]);
    }
    if (equal) return;
    // 2.
    Value candidate = delivered ? Value::list(*delivered) : Value();
    // A delivery that is no list still needs one to push the failed items on. With nothing kept
    // the candidate stays unset, and displayMessageList then shows no rows.
    if (!kept.empty() && !candidate.isList()) candidate = Value::list();
    for (const Value& item : kept) candidate.push(item);
    // Sends that were delivered or had not failed are forgotten from here on; the next delivery is
    // checked against the remaining failed ones alone.
    _pendingItems = std::move(kept);
    _messages = candidate;
    _hasMoreMessage = hasMore;
    displayMessageList();
    if (_pvpStatus) {
        if (IChatController* chats = IChatController::installed()) chats->markMsgAsRead(_pvpStatus->getOpponentId());
        _pvpStatus->resetUnreadMessageCount();
    }
}

std::string ChatScreenContent::opponentName() const {
    std::string name = _pvpStatus ? _pvpStatus->getOpponentName() : std::string();
    // One trailing dot is dropped, so "X." becomes "X". A name that is just "." is left alone, as
    // removing it would leave nothing to show.
    if (name.size() >= 2 && name.back() == '.') name.pop_back();
    return name;
}

// Sorts an item by its exact class first, which avoids a series of dynamic casts for the usual
// classes. A null item returns the default kind.
ChatScreenContent::ItemKind ChatScreenContent::kindOf(const Value& item) {
    ItemKind kind;
    Object* object = item.ref().get();
    if (!object) return kind;
    // Most items are of these final or plain classes; others are looked at more closely.
    const std::type_info& type = typeid(*object);
    kind.meeting = type == typeid(MeetingInfoMessage);
    kind.online = type == typeid(OpponentOnlineMessage);
    const bool pendingText = type == typeid(PendingConfirmationMessage);
    const bool pendingPicture = type == typeid(PendingConfirmationImageMessage);
    kind.pending = pendingText || pendingPicture;
    kind.text = pendingText || type == typeid(VonoTextMessage);
    kind.picture = pendingPicture || type == typeid(VonoImageMessage);
    if (kind.meeting || kind.online || kind.text || kind.picture) {
        // The exact class has just been established, so the unchecked cast is valid here; below,
        // where it is not known, dynamic_cast is needed.
        kind.message = static_cast<VonoMessage*>(object);
        return kind;
    }
    kind.message = dynamic_cast<VonoMessage*>(object);
    kind.pending = dynamic_cast<ISendingMessage*>(object) != nullptr;
    kind.text = dynamic_cast<VonoTextMessage*>(object) != nullptr;
    kind.picture = dynamic_cast<VonoImageMessage*>(object) != nullptr;
    return kind;
}

// Messages without a sender take the side of the last one that named a sender, which the caller
// carries along in lastSenderId. Example with opponent "7": senders "7", "", "9" give opponent,
// opponent, user. Pending items are on the user's side and leave lastSenderId untouched.
bool ChatScreenContent::isUserSide(const ItemKind& kind, std::string& lastSenderId) const {
    if (!kind.message || kind.pending) return true;
    if (!kind.message->senderId().empty()) lastSenderId = kind.message->senderId();
    const std::string opponentId = _pvpStatus ? _pvpStatus->getOpponentId() : std::string();
    // Without this last test, a message before any known sender would land on the opponent's side
    // whenever the opponent's id is empty too.
    return lastSenderId != opponentId || lastSenderId.empty();
}

// Returns null for an item that gets no row: an online notice while the opponent is offline, an
// item that is no message, or a message that is neither text nor picture. Callers have to check
// for it.
ChatElementPtr ChatScreenContent::makeElement(const Value& item, const ItemKind& kind, bool isUser,
                                              const std::string& name) {
    if (kind.meeting)
        return std::make_shared<ChatMeetingStatus>(std::static_pointer_cast<MeetingInfoMessage>(item.ref()), name);
    if (kind.online) {
        if (_pvpStatus && _pvpStatus->getIsOpponentOnline()) return std::make_shared<ChatOnlineStatus>(name);
        return nullptr;
    }
    if (!kind.message) {
        Logger::warn("Weird message " + item.typeName(), item.toText());
        return nullptr;
    }
    if (!kind.text && !kind.picture) return nullptr;
    // The message as the item holds it.
    const VonoMessagePtr message(item.ref(), kind.message);
    const std::string opponentId = _pvpStatus ? _pvpStatus->getOpponentId() : std::string();
    const MyProfileSummaryPtr me = ProfileService::me();
    const std::string facebookId =
        isUser ? (me ? me->facebookId().value_or("") : std::string()) : (_pvpStatus ? _pvpStatus->getOpponentFacebookId() : "");
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    std::shared_ptr<ChatSlot> slot;
    if (kind.picture)
        slot = std::make_shared<ImageChatSlot>(isUser, message, std::string(), name, false, facebookId, userId, opponentId);
    else
        slot = std::make_shared<TextChatSlot>(isUser, message, std::string(), name, false, facebookId, userId, opponentId);
    // Its taps are listened to once it is put on the stage.
    return slot;
}

void ChatScreenContent::listenTo(ChatSlot& slot) {
    // The handler is stored in the slot itself, so a shared pointer captured there would keep the
    // slot alive through its own listener. The weak one lets it end.
    std::weak_ptr<ChatSlot> weak = std::static_pointer_cast<ChatSlot>(slot.shared_from_this());
    slot.addEventListener(
        MouseEvent::CLICK,
        [this, weak](Event& event) {
            if (auto tapped = weak.lock()) onSlotTapped(tapped, event);
        },
        _life);
    slot.profileClicked.add(
        [this](const std::string& userId) {
            if (_sendMessageListener) _sendMessageListener->profileClicked(userId);
        },
        _life);
    // The stats button of a quiz context line opens the head-to-head stats of this challenge.
    slot.addEventListener(
        ChatSlot::SHOW_STATS,
        [this] {
            if (IChatController* chats = IChatController::installed(); chats && _pvpStatus)
                chats->showStats(_pvpStatus->getOpponentId());
        },
        _life);
}

void ChatScreenContent::onSlotTapped(const std::shared_ptr<ChatSlot>& slot, Event& event) {
    // Without a listener no tap does anything, including the opening of a picture.
    if (!_sendMessageListener) return;
    if (auto text = std::dynamic_pointer_cast<TextChatSlot>(slot)) {
        // A retry hands the existing pending item to the listener together with its text, so the
        // listener can tell it from a new message.
        if (auto pending = std::dynamic_pointer_cast<PendingConfirmationMessage>(text->message()); pending && text->isFailed()) {
            event.stopPropagation();
            _sendMessageListener->sendTextMessage(pending->text(), pending);
            return;
        }
        if (!text->isFailed() && !text->clickableUrls().empty()) _sendMessageListener->showLinks(text->clickableUrls());
        return;
    }
    auto image = std::dynamic_pointer_cast<ImageChatSlot>(slot);
    if (!image) return;
    if (auto pending = std::dynamic_pointer_cast<PendingConfirmationImageMessage>(image->message());
        pending && image->isFailed()) {
        event.stopPropagation();
        _sendMessageListener->sendImageMessage(pending->imageAttachment(), pending);
        return;
    }
    const std::shared_ptr<Bitmap>& shown = image->bitmap();
    if (!shown) return;  // still loading
    skipRefreshOnReturn = true;
    const Rectangle rect = shown->getBounds(nullptr);
    const Value startRect = Value::object({{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}});
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showBigChatImage(image->imageMessage()->url(), Value(), Value("CLOSE_BTN"), Value(shown->bitmapData()),
                                  startRect);
    event.stopPropagation();
}

// Can be called on every build: existing sprites are reused, so elements kept from the last build
// remain on the same container.
void ChatScreenContent::makeContainer() {
    if (!_scrollableContent) _scrollableContent = std::make_shared<Sprite>();
    if (_scrollableContent->parent() != this) addChild(_scrollableContent);
    if (_chatMessageContainer) return;
    _chatMessageContainer = std::make_shared<Sprite>();
    _scrollableContent->addChild(_chatMessageContainer);
}

void ChatScreenContent::dropElement(const ChatElementPtr& element) {
    if (element->parent()) element->parent()->removeChild(element);
    element->destroy();
}

// Rebuilds the rows from _messages. The old arrays stay untouched until the new ones are complete,
// because reused elements and their measurements are taken from them.
void ChatScreenContent::displayMessageList() {
    if (_destroyed) return;
    ++_builds;
    makeContainer();
    // Text and wheel are made anew on each build, since whether they are needed depends on the new
    // list and status.
    if (_emptyText) _chatMessageContainer->removeChild(_emptyText);
    if (_loadingWheel && _loadingWheel->parent()) _loadingWheel->parent()->removeChild(_loadingWheel);
    _emptyText.reset();
    _loadingWheel.reset();
    // 1.
    const ChatStatusPtr status = _pvpStatus ? _pvpStatus->getChatStatus() : nullptr;
    // 2.
    const std::string name = opponentName();
    // The elements of the last build, by the item they show: an item shown again keeps its own
    // when it would be made alike (side and date header).
    std::unordered_map<const Object*, std::size_t> previous;
    // Elements are made with the opponent's name in them. After a name change the map stays empty,
    // so none is reused and all are made again.
    if (name == _elementsName) {
        previous.reserve(_chatSlots.size());
        // emplace keeps the first index when an item occurs twice. Together with the kept flags
        // this stops one element from serving two rows; the second occurrence gets its own.
        for (std::size_t i = 0; i < _chatSlots.size(); ++i) previous.emplace(_rows[i].item, i);
    }
    std::vector<bool> kept(_chatSlots.size(), false);
    std::vector<ChatElementPtr> slots;
    std::vector<Row> rows;
    bool anyBubble = false;
    // Without a status no rows are made, and all the old elements are dropped below.
    if (status && _messages.isList()) {
        const Value::List& items = *_messages.asList();
        slots.reserve(items.size());
        rows.reserve(items.size());
        std::string lastSenderId;
        // 3. and 4.
        for (const Value& item : items) {
            const ItemKind kind = kindOf(item);
            const bool isUser = kind.meeting || kind.online || isUserSide(kind, lastSenderId);
            // 5.
            const auto firstOfDay = [&](const VonoMessagePtr& message) {
                // Compares with the row directly before. The first row, or one that follows a
                // status line, has no bubble before it and gets no date header. Example: 23:50
                // followed by 00:10 local time starts a new day.
                const ChatSlot* before = rows.empty() ? nullptr : rows.back().bubble;
                return before && before->message() && message &&
                       !ChatElement::isSameLocalDay(before->message()->sentAt(), message->sentAt());
            };
            const Object* key = item.ref().get();
            ChatElementPtr element;
            Row row;
            if (auto found = key ? previous.find(key) : previous.end(); found != previous.end() && !kept[found->second]) {
                const ChatElementPtr& candidate = _chatSlots[found->second];
                const Row& held = _rows[found->second];
                // Skipping here leaves the kept flag unset, so the online notice is dropped with
                // the other unused elements once the opponent has gone offline.
                if (held.online && !(_pvpStatus && _pvpStatus->getIsOpponentOnline())) continue;
                if ((!held.bubble || held.bubble->isUser() == isUser) &&
                    candidate->isFirstOfDay == firstOfDay(candidate->message())) {
                    element = candidate;
                    kept[found->second] = true;
                    // The copied row brings its measured height and its listener flag, so the
                    // element is neither measured as new nor listened to twice.
                    row = held;
                }
            }
            if (!element) {
                element = makeElement(item, kind, isUser, name);
                if (!element) continue;
                // Must be set before estimatedHeight is called, which adds room for the date
                // header.
                element->isFirstOfDay = firstOfDay(element->message());
                row.item = key;
                row.bubble = dynamic_cast<ChatSlot*>(element.get());
                row.pending = kind.pending;
                row.online = kind.online;
                row.height = estimatedHeight(*element);
                // Until the element is measured, its bottom edge is taken to lie at its estimated
                // height.
                row.bottom = row.height;
            }
            anyBubble = anyBubble || row.bubble;
            slots.push_back(std::move(element));
            rows.push_back(row);
        }
    }
    // The elements no longer shown end.
    for (std::size_t i = 0; i < _chatSlots.size(); ++i)
        if (!kept[i]) dropElement(_chatSlots[i]);
    // Row i describes element i and holds a plain pointer to its bubble; the shared pointer in
    // _chatSlots is what keeps that pointer valid.
    _chatSlots = std::move(slots);
    _rows = std::move(rows);
    _elementsName = name;
    // Status lines do not count as bubbles, so a chat with just a meeting or online line still
    // gets the empty text.
    if (status && !anyBubble && status->getState() == ChatStatus::OK) addEmptyText(name);
    // 6.
    if (status && _hasMoreMessage) {
        // The wheel has to exist before layOut, because placeFrom starts the column lower when
        // there is one.
        _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
        if (_loadingWheel) {
            _loadingWheel->setWidth(WHEEL_SIZE);
            _loadingWheel->setHeight(WHEEL_SIZE);
            _loadingWheel->setX(0);
            _loadingWheel->setY(WHEEL_Y);
            _chatMessageContainer->addChild(_loadingWheel);
        }
    }
    // 7.
    _chatMessageContainer->setX(DeviceUtil::isTablet() ? UIUtils::stageWidth() / UIUtils::widthScaleRatio / 2
                                                       : DESIGN_HALF_WIDTH);
    // The order matters: placeFrom, called by layOut, moves the bottom marker, and attach, called
    // by buildNewest, uses the row tops to find each element's place among the children.
    addMarkers();
    layOut();
    buildNewest();
    // The next band looks at every element on the container: kept ones of the last band too.
    _activeFirst = _chatSlots.size();
    // The span starts out empty and is widened by each attached element; its end is exclusive.
    // With elements 5 and 8 on the container it becomes 5 to 9.
    _activeLast = 0;
    for (std::size_t i = 0; i < _chatSlots.size(); ++i)
        if (_chatSlots[i]->parent() == _chatMessageContainer.get()) {
            _activeFirst = std::min(_activeFirst, i);
            _activeLast = i + 1;
        }
    dispatchEvent(CHAT_SCREEN_READY);
}

void ChatScreenContent::addEmptyText(const std::string& name) {
    _emptyText = std::make_shared<TextField>();
    _emptyText->setSelectable(false);
    TextFormat format;
    format.font = ChatElement::FONT;
    format.size = 22;
    format.color = 0x4C626D;
    format.align = TextAlign::Center;
    _emptyText->setDefaultTextFormat(format);
    _emptyText->setWordWrap(true);
    _emptyText->setMultiline(true);
    // As wide as the screen's column less a margin: a longer language's line still holds on one.
    _emptyText->setWidth(EMPTY_TEXT_WIDTH);
    _emptyText->setHeight(100);
    // The container's x is the middle of the column, so half the width to the left centres the
    // text.
    _emptyText->setX(-EMPTY_TEXT_WIDTH / 2);
    // Just a starting position: the layout that follows moves the text down if status lines need
    // the room.
    _emptyText->setY(EMPTY_TEXT_Y);
    ITranslationManager* translations = UIUtils::translationManager();
    _emptyText->setText(translations ? translations->getText("CHAT_SCREEN_NO_MSG", Value::object({{"player", name}}))
                                     : UIUtils::translate("CHAT_SCREEN_NO_MSG"));
    UIUtils::wrapEvenly(*_emptyText);
    _chatMessageContainer->addChild(_emptyText);
}

// The markers are transparent one-unit shapes. As few elements are attached at a time, they make
// the container reach from the top of the column to its foot regardless.
void ChatScreenContent::addMarkers() {
    const auto marker = [this](const char* name) {
        auto shape = std::make_shared<Shape>();
        shape->setName(name);
        shape->graphics().beginFill(0, 0);
        shape->graphics().drawRect(0, 0, 1, 1);
        shape->graphics().endFill();
        _chatMessageContainer->addChild(shape);
        return shape;
    };
    if (!_chatMessageContainer->getChildByName(TOP_MARKER)) marker(TOP_MARKER);
    if (!_bottomMarker) _bottomMarker = marker(BOTTOM_MARKER);
}

namespace {

// A pending item whose current attempt has not succeeded (sending, or failed), built or not.
bool isPendingElement(const ChatElement& element) {
    if (element.isSending() || element.isFailed()) return true;
    // Where the element reports neither state, the item's own completion is asked, which also
    // covers a failure before the element was built.
    auto pending = std::dynamic_pointer_cast<ISendingMessage>(element.message());
    return pending && pending->completion() && pending->completion()->isFailure();
}

}  // namespace

// Decides timestamps, profile pictures and gaps by looking at neighbouring pairs. Each step
// settles the row's own timestamp and the next row's picture. Example: texts from A, A, B on one
// day: the first loses its timestamp and has gap -25, the second loses its picture and has gap 20,
// the third shows its picture.
void ChatScreenContent::layOut() {
    const std::size_t count = _chatSlots.size();
    for (std::size_t i = 0; i < count; ++i) {
        ChatElement& element = *_chatSlots[i];
        Row& row = _rows[i];
        ChatSlot* slot = row.bubble;
        // An element that now comes first shows its picture, as a new one would.
        if (i == 0 && slot) slot->setProfileVisible(true);
        // 2.
        ChatSlot* nextSlot = i + 1 < count ? _rows[i + 1].bubble : nullptr;
        if (slot && nextSlot && !slot->isQuiz() && !nextSlot->isQuiz()) {
            // The row flag says the item was sent from here; the second test drops out once the
            // send has succeeded, and the bubble is then grouped like any other.
            const bool nextPending = _rows[i + 1].pending && isPendingElement(*nextSlot);
            if (slot->senderId() == nextSlot->senderId() && !nextSlot->isFirstOfDay && !nextPending) {
                slot->setTimestampVisible(false);
                nextSlot->setProfileVisible(false);
                row.gap = -25;
            } else {
                slot->setTimestampVisible(true);
                nextSlot->setProfileVisible(!nextPending);
                row.gap = 20;
            }
        } else {
            if (slot) slot->setTimestampVisible(true);
            if (nextSlot) nextSlot->setProfileVisible(true);
            // Reached when the pair includes a quiz line or a status line, or when there is no
            // next row. A quiz line coming next takes precedence over one just passed.
            if (nextSlot && nextSlot->isQuiz())
                row.gap = 30;
            else if (slot && slot->isQuiz())
                row.gap = 20;
            else
                row.gap = 10;
        }
        // 3.
        if (element.isFirstOfDay) element.setTimestampVisible(false);
    }
    // Any gap may have changed, so the whole column is placed again.
    placeFrom(0);
}

// Places the rows from index on by adding up heights and gaps; the rows before it must already be
// right. Example without date headers: top 100, height 60 and gap 20 put the next row at 180,
// while gap -25 puts it at 135.
void ChatScreenContent::placeFrom(std::size_t index) {
    const std::size_t count = _chatSlots.size();
    // 1.
    double y = _loadingWheel ? TOP_MARGIN + WHEEL_SIZE + WHEEL_GAP : TOP_MARGIN;
    if (index > 0 && index <= count) {
        const Row& before = _rows[index - 1];
        // Repeats what the loop does at the end of a row, so that starting in the middle gives the
        // same positions as a full pass.
        y = before.top + before.height + before.gap - (_chatSlots[index - 1]->isFirstOfDay ? DATE_AFTER : 0);
    }
    for (std::size_t i = index; i < count; ++i) {
        ChatElement& element = *_chatSlots[i];
        Row& row = _rows[i];
        if (element.isFirstOfDay) y += DATE_BEFORE;
        row.top = y;
        element.setY(y);
        y += row.height + row.gap;
        if (element.isFirstOfDay) y -= DATE_AFTER;
    }
    // A negative gap can exceed a small height: height 20 with gap -25 puts the next row 5 higher
    // than its predecessor. nearRange may search by halves only while the tops do not decrease.
    _inYOrder = true;
    for (std::size_t i = 1; i < count && _inYOrder; ++i) _inYOrder = _rows[i].top >= _rows[i - 1].top;
    // The marker is one unit high, so taking off 1 brings its lower edge level with the bottom of
    // the last row.
    if (_bottomMarker) _bottomMarker->setY(count > 0 ? std::max(0.0, _rows.back().top + _rows.back().bottom - 1) : 0);
    // The empty-state text stands under the status items (how the players met, online).
    if (_emptyText)
        _emptyText->setY(std::max(EMPTY_TEXT_Y, count > 0 ? _rows.back().top + _rows.back().bottom + EMPTY_TEXT_GAP : 0.0));
}

// Guesses a height for an element that has not been built, so that the column can be placed before
// anything is measured. measure later replaces the guess.
double ChatScreenContent::estimatedHeight(const ChatElement& element) const {
    double height = STATUS_ESTIMATE;
    if (auto* text = dynamic_cast<const TextChatSlot*>(&element)) {
        // Lines of about CHARACTERS_PER_LINE characters, each paragraph at least one.
        const std::string body = text->message() ? text->message()->rawData().toText() : std::string();
        std::size_t lines = 0;
        std::size_t characters = 0;
        const auto endParagraph = [&] {
            // Rounds up. If CHARACTERS_PER_LINE were 30, 31 characters would give (31 + 29) / 30 =
            // 2 lines, and an empty paragraph would still count as 1.
            lines += std::max<std::size_t>(1, (characters + CHARACTERS_PER_LINE - 1) / CHARACTERS_PER_LINE);
            characters = 0;
        };
        for (char c : body) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a
            // two-byte letter adds one character.
            if (c == '\n')
                endParagraph();
            else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++characters;
        }
        // The last paragraph has no line break after it. Ending it here also makes lines at least
        // 1, without which the unsigned lines - 1 below would wrap round for an empty body.
        endParagraph();
        // Once a plain one-line text has been measured, its real height replaces the constant for
        // later estimates.
        const double oneLine = _oneLineTextHeight > 0 ? _oneLineTextHeight : ONE_LINE_TEXT_ESTIMATE;
        height = oneLine + static_cast<double>(lines - 1) * TEXT_LINE_ESTIMATE;
        if (text->isQuiz()) height += QUIZ_CONTEXT_ESTIMATE;
    } else if (auto* picture = dynamic_cast<const ImageChatSlot*>(&element)) {
        height = picture->shownHeight() + PICTURE_EXTRA_ESTIMATE;
    }
    if (element.isFirstOfDay) height += DATE_HEADER_ESTIMATE;
    return height;
}

// Takes the real size of a built element and returns whether the rows below must be placed again.
// Off the stage it changes nothing, so the row stays unmeasured and is tried again later.
bool ChatScreenContent::measure(std::size_t index) {
    const ChatElementPtr& element = _chatSlots[index];
    // Elements are built when they reach the stage.
    if (!element->stage()) return false;
    Row& row = _rows[index];
    const Rectangle own = element->getBounds(element.get());
    // Has to be worked out before the row is overwritten. A first measurement counts as a change
    // even if the estimate was exact.
    const bool changed = !row.measured || row.height != own.height || row.bottom != own.bottom();
    if (!row.measured) {
        if (auto* text = dynamic_cast<const TextChatSlot*>(element.get());
            text && !text->isQuiz() && !element->isFirstOfDay && text->messageTextfield() &&
            text->messageTextfield()->numLines() == 1)
            _oneLineTextHeight = own.height;
    }
    row.measured = true;
    row.height = own.height;
    row.bottom = own.bottom();
    // 4.
    _maxChatSlotHeight = std::max(_maxChatSlotHeight, own.height);
    return changed;
}

// Puts an element on the container if it is not there yet. Returns true when its first measurement
// was taken, in which case the caller has to place the rows again from this index.
bool ChatScreenContent::attach(std::size_t index) {
    const ChatElementPtr& element = _chatSlots[index];
    if (element->parent() != _chatMessageContainer.get()) {
        // Elements stand first on the container, in list order (later ones draw on top).
        const auto& children = _chatMessageContainer->children();
        std::size_t at = 0;
        while (at < children.size()) {
            auto* other = dynamic_cast<ChatElement*>(children[at].get());
            // The search ends at the first child that is not an element, such as a marker or the
            // wheel, or at an element lying further down.
            if (!other || other->y() > _rows[index].top) break;
            ++at;
        }
        Row& row = _rows[index];
        // Must be read before the element is added, since reaching the stage is what builds it.
        // Elements without a bubble go by whether they were measured.
        const bool built = row.bubble ? row.bubble->isBuilt() : row.measured;
        if (row.bubble && !row.heard) listenTo(*row.bubble);
        row.heard = true;
        _chatMessageContainer->addChildAt(element, static_cast<int>(at));
        if (!built && element->stage()) ++_builtElements;
    }
    return !_rows[index].measured && measure(index);
}

void ChatScreenContent::detach(std::size_t index) {
    const ChatElementPtr& element = _chatSlots[index];
    if (element->parent() == _chatMessageContainer.get()) _chatMessageContainer->removeChild(element);
}

// Swaps a bubble that is far from view for an unbuilt one showing the same message. The row keeps
// its measured height, so nothing moves. Pending rows and status lines keep their element.
void ChatScreenContent::recycle(std::size_t index) {
    const ChatElementPtr old = _chatSlots[index];
    const ChatSlot* slot = _rows[index].bubble;
    if (!slot || !slot->isBuilt() || !old->message() || _rows[index].pending) return;
    const Value item(std::static_pointer_cast<Object>(old->message()));
    auto fresh = std::dynamic_pointer_cast<ChatSlot>(makeElement(item, kindOf(item), slot->isUser(), _elementsName));
    if (!fresh) return;
    fresh->isFirstOfDay = old->isFirstOfDay;
    // layOut does not run after a swap, so what it decided for the old bubble has to be copied to
    // the new one.
    fresh->setTimestampVisible(old->isTimestampVisible());
    fresh->setProfileVisible(slot->isProfileVisible());
    fresh->setY(old->y());
    // Inactive elements are hidden.
    fresh->setVisible(false);
    old->destroy();
    _chatSlots[index] = fresh;
    _rows[index].bubble = fresh.get();
    // The new bubble has no listeners yet; clearing the flag makes attach add them when it comes
    // back into view.
    _rows[index].heard = false;
}

// Attaches rows from the last one upwards until a screen's height plus one largest element is
// filled, or the rows run out.
void ChatScreenContent::buildNewest() {
    if (!stage() || _chatSlots.empty()) return;
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    // Converts stage units to the container's own: a stage height of 1600 at a scale of 2 is 800
    // here.
    const double screen = UIUtils::stageHeight() / scale;
    std::size_t changedFrom = _chatSlots.size();
    std::size_t first = _chatSlots.size();
    double filled = 0;
    while (first > 0 && filled < screen + _maxChatSlotHeight) {
        --first;
        // The walk goes upwards, so the last index stored is the topmost changed row, and a single
        // placeFrom corrects all the rows below it.
        if (attach(first)) changedFrom = first;
        filled += _rows[first].height + _rows[first].gap;
    }
    if (changedFrom < _chatSlots.size()) placeFrom(changedFrom);
}

// Measures again what is on the container, then runs the whole layout, as other sizes can move all
// the rows that follow.
void ChatScreenContent::repositionChatElements() {
    if (!_chatMessageContainer) return;
    for (std::size_t i = 0; i < _chatSlots.size(); ++i)
        if (_chatSlots[i]->parent() == _chatMessageContainer.get()) measure(i);
    layOut();
    dispatchEvent(CHAT_SCREEN_READY);
}

// Returns a half-open index range of rows whose top lies near the band. If the tops are out of
// order a binary search would miss rows, so the whole list is returned.
std::pair<std::size_t, std::size_t> ChatScreenContent::nearRange(double startY, double endY) const {
    const std::size_t count = _rows.size();
    if (!_inYOrder) return {0, count};
    // A measured row can start above the band by up to its height and still reach into it.
    // Example: band 1000 to 1800 and largest height 300 select the tops from 700 to 2100.
    const double band = _maxChatSlotHeight;
    const auto first = std::lower_bound(_rows.begin(), _rows.end(), startY - band,
                                        [](const Row& row, double y) { return row.top < y; });
    const auto last = std::upper_bound(first, _rows.end(), endY + band,
                                       [](double y, const Row& row) { return y < row.top; });
    return {static_cast<std::size_t>(first - _rows.begin()), static_cast<std::size_t>(last - _rows.begin())};
}

// Attaches and measures the rows near the given band, gives up those far from it and sets which
// ones are active. The band is moved along whenever measured heights shift the rows in view.
void ChatScreenContent::updateVisibleCells(double startY, double endY) {
    if (_destroyed || !_chatMessageContainer) return;
    const std::size_t count = _chatSlots.size();
    auto [first, last] = nearRange(startY, endY);
    // The rows in view stay where they are on the screen: the first one already measured is
    // followed while elements near it are built and measured.
    std::optional<std::size_t> anchor;
    for (std::size_t i = first; i < last && !anchor; ++i)
        if (_rows[i].measured) anchor = i;
    double anchorTop = anchor ? _rows[*anchor].top : 0;
    double shift = 0;
    bool moved = false;
    const auto settle = [&](std::size_t changedFrom) {
        placeFrom(changedFrom);
        moved = true;
        if (!anchor) return;
        // Example: a row above the anchor was estimated at 50 and measures 80. The anchor moves
        // down by 30, so the band moves by 30 too and listeners are later told a shift of 30.
        const double by = _rows[*anchor].top - anchorTop;
        anchorTop = _rows[*anchor].top;
        shift += by;
        startY += by;
        endY += by;
    };
    // Only elements whose top lies within one largest height of the band can be active; they
    // are put on the stage (built), measured, and the band looked at again while that moved
    // them.
    for (std::size_t pass = 0; pass <= count; ++pass) {
        // A further pass happens only if a row was measured for the first time. That can occur at
        // most once per row, so count + 1 passes are enough for the loop to end by itself.
        std::size_t changedFrom = count;
        for (std::size_t i = first; i < last; ++i)
            if (attach(i)) changedFrom = std::min(changedFrom, i);
        if (changedFrom == count) break;
        settle(changedFrom);
        // Positions, band and largest height may all have changed, so the old index range no
        // longer applies.
        std::tie(first, last) = nearRange(startY, endY);
    }
    const double band = _maxChatSlotHeight;
    // Built elements stay on the container within one band's height around the band, so that
    // a scroll back and forth does not build them again; farther ones give up their build.
    const double keepBy = std::max(0.0, endY - startY);
    // Example: a band from 1000 to 1800 keeps rows from 200 to 2600, widened on both sides by the
    // largest height.
    const auto [keepFirst, keepLast] = nearRange(startY - keepBy, endY + keepBy);
    // Walks the span left by the previous call, which is where attached elements can be; the limit
    // by count protects against a span beyond the rows.
    for (std::size_t i = _activeFirst; i < std::min(_activeLast, count); ++i) {
        if (i >= keepFirst && i < keepLast) continue;
        // Each element is made inactive and repositioned while still on the container. It is
        // detached before recycle, which destroys it and puts another at this index.
        _chatSlots[i]->setActive(false);
        _chatSlots[i]->reposition();
        detach(i);
        recycle(i);
    }
    std::size_t changedFrom = count;
    for (std::size_t i = keepFirst; i < keepLast; ++i) {
        const ChatElementPtr& element = _chatSlots[i];
        const Row& row = _rows[i];
        const bool wasActive = element->active();
        const bool near = i >= first && i < last;
        // Example with band 300 and a view from 1000 to 1800: a row at 720 with height 100 is
        // active, since 720 + 300 reaches 1000 and 820 - 300 does not pass 1800.
        element->setActive(near && row.top + band >= startY && row.top + row.height - band <= endY);
        // An element that has just become inactive is repositioned once more, so that it takes on
        // its new state.
        if (near || wasActive) element->reposition();
        // Activation can change a bubble's size (a text drawn as a picture).
        if (!wasActive && element->active() && measure(i)) changedFrom = std::min(changedFrom, i);
    }
    if (changedFrom < count) settle(changedFrom);
    // Every element on the container lies within this span.
    _activeFirst = std::min(keepFirst, first);
    _activeLast = std::max(keepLast, last);
    // Sent once after all corrections, and also with a shift of 0, because rows other than the
    // anchor may have moved.
    if (moved) layoutChanged.dispatch(shift);
}

// The item goes into both lists: _messages makes it visible, while _pendingItems lets the next
// delivery decide whether it is kept as failed.
void ChatScreenContent::appendPending(const VonoMessagePtr& item) {
    if (!_messages.isList()) _messages = Value::list();
    _messages.push(Value(item));
    _pendingItems.push_back(Value(item));
    displayMessageList();
}

// Shows a text at once, before its send has completed. The stamp goes with the item so that
// isServerCopy can later recognise a delivered copy by it.
std::shared_ptr<PendingConfirmationMessage> ChatScreenContent::createFakeMessage(const std::string& text,
                                                                                 const FuturePtr& sendFuture,
                                                                                 const Value& additionalContext,
                                                                                 const std::string& sentStamp) {
    auto item = PendingConfirmationMessage::createForSending(text, sendFuture, quizContextFor(additionalContext), sentStamp);
    appendPending(item);
    return item;
}

std::shared_ptr<PendingConfirmationImageMessage> ChatScreenContent::createFakeImageMessage(
    const ImageDisplayAttachmentPtr& attachment, const Value& additionalContext, const ProgressorPtr& progressor) {
    auto item = PendingConfirmationImageMessage::createForSending(attachment, progressor, quizContextFor(additionalContext));
    appendPending(item);
    return item;
}

void ChatScreenContent::destroy() {
    if (_destroyed) return;
    // Set before anything else ends, so that later calls to updateChatScreen, displayMessageList
    // and updateVisibleCells return without touching the destroyed elements. It also makes a
    // second destroy do nothing.
    _destroyed = true;
    for (const ChatElementPtr& element : _chatSlots) element->destroy();
    layoutChanged.removeAll();
    // Ends the listeners that were registered with _life, whose handlers use this object.
    _life.end();
}

}  // namespace qx
