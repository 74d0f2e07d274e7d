#include "chat/ui/ChatScreenContent.h"

#include <algorithm>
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

bool failedPending(const Value& item) {
    auto pending = item.as<ISendingMessage>();
    return pending && pending->completion() && pending->completion()->isFailure();
}

// A send that timed out may still have reached the server: its copy (the same sender, send
// stamp and text) is that item.
bool isServerCopy(const Value& delivered, const Value& pendingItem) {
    auto copy = delivered.as<VonoTextMessage>();
    auto pending = pendingItem.as<VonoTextMessage>();
    if (!copy || !pending || delivered.as<ISendingMessage>()) return false;
    return !copy->sentStamp().empty() && copy->sentStamp() == pending->sentAtString() &&
           copy->senderId() == pending->senderId() && copy->text() == pending->text();
}

// What the list keeps of a quiz context for a pending item; null without a context.
Value quizContextFor(const Value& additionalContext) {
    if (!additionalContext.isSet()) return Value();
    QuizController* quiz = QuizController::instance();
    return quiz ? quiz->getQuizContextForChat(additionalContext.toText()) : Value();
}

}  // namespace

ChatScreenContent::ChatScreenContent(std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext,
                                     ISendChatMessageListener* listener)
    : _pvpStatus(std::move(pvpStatus)), _additionalContext(std::move(additionalContext)), _sendMessageListener(listener) {
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] {
        _addedListener.disconnect();
        if (!_scrollableContent) {
            _scrollableContent = std::make_shared<Sprite>();
            addChild(_scrollableContent);
        }
    }, _life);
}

ChatScreenContent::~ChatScreenContent() = default;

bool ChatScreenContent::sameItem(const Value& a, const Value& b) {
    if (a.sameAs(b)) return true;
    return a.as<MeetingInfoMessage>() && b.as<MeetingInfoMessage>();
}

std::vector<Value> ChatScreenContent::keptFailedItems(const Value& delivery) const {
    std::vector<Value> kept;
    const Value::List* delivered = delivery.asList();
    for (const Value& item : _pendingItems) {
        if (!failedPending(item)) continue;
        const bool present = delivered && std::any_of(delivered->begin(), delivered->end(), [&](const Value& d) {
                                 return d.sameAs(item) || isServerCopy(d, item);
                             });
        if (!present) kept.push_back(item);
    }
    return kept;
}

void ChatScreenContent::updateChatScreen(const Value& messages, bool hasMore) {
    if (_destroyed) return;
    // A failed send that was not retried stays at the end, so that a tap still re-sends it.
    std::vector<Value> kept = keptFailedItems(messages);
    // 1.
    const Value::List* held = _messages.asList();
    const Value::List* delivered = messages.asList();
    bool equal = !held && !delivered && kept.empty();
    if (held && held->size() == (delivered ? delivered->size() : 0) + kept.size()) {
        equal = true;
        const std::size_t count = delivered ? delivered->size() : 0;
        for (std::size_t i = 0; i < count && equal; ++i) equal = sameItem((*held)[i], (*delivered)[i]);
        for (std::size_t i = 0; i < kept.size() && equal; ++i) equal = (*held)[count + i].sameAs(kept[i]);
    }
    if (equal) return;
    // 2.
    Value candidate = delivered ? Value::list(*delivered) : Value();
    if (!kept.empty() && !candidate.isList()) candidate = Value::list();
    for (const Value& item : kept) candidate.push(item);
    _pendingItems = std::move(kept);
    if (_loadingWheel && _loadingWheel->parent()) _loadingWheel->parent()->removeChild(_loadingWheel);
    _loadingWheel.reset();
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
    if (name.size() >= 2 && name.back() == '.') name.pop_back();
    return name;
}

ChatElementPtr ChatScreenContent::makeElement(const Value& item, std::string& lastSenderId, const std::string& name) {
    if (auto meeting = item.as<MeetingInfoMessage>()) return std::make_shared<ChatMeetingStatus>(meeting, name);
    if (item.as<OpponentOnlineMessage>()) {
        if (_pvpStatus && _pvpStatus->getIsOpponentOnline()) return std::make_shared<ChatOnlineStatus>(name);
        return nullptr;
    }
    auto message = item.as<VonoMessage>();
    if (!message) {
        Logger::warn("Weird message " + item.typeName(), item.toText());
        return nullptr;
    }
    const std::string opponentId = _pvpStatus ? _pvpStatus->getOpponentId() : std::string();
    bool isUser = true;
    if (!item.as<ISendingMessage>()) {
        if (!message->senderId().empty()) lastSenderId = message->senderId();
        isUser = lastSenderId != opponentId || lastSenderId.empty();
    }
    const MyProfileSummaryPtr me = ProfileService::me();
    const std::string facebookId =
        isUser ? (me ? me->facebookId().value_or("") : std::string()) : (_pvpStatus ? _pvpStatus->getOpponentFacebookId() : "");
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    std::shared_ptr<ChatSlot> slot;
    if (std::dynamic_pointer_cast<VonoImageMessage>(message))
        slot = std::make_shared<ImageChatSlot>(isUser, message, std::string(), name, false, facebookId, userId, opponentId);
    else if (std::dynamic_pointer_cast<VonoTextMessage>(message))
        slot = std::make_shared<TextChatSlot>(isUser, message, std::string(), name, false, facebookId, userId, opponentId);
    if (slot) listenTo(slot);
    return slot;
}

void ChatScreenContent::listenTo(const std::shared_ptr<ChatSlot>& slot) {
    std::weak_ptr<ChatSlot> weak = slot;
    slot->addEventListener(
        MouseEvent::CLICK,
        [this, weak](Event& event) {
            if (auto tapped = weak.lock()) onSlotTapped(tapped, event);
        },
        _life);
    slot->profileClicked.add(
        [this](const std::string& userId) {
            if (_sendMessageListener) _sendMessageListener->profileClicked(userId);
        },
        _life);
    // The stats button of a quiz context line opens the head-to-head stats of this challenge.
    slot->addEventListener(
        ChatSlot::SHOW_STATS,
        [this] {
            if (IChatController* chats = IChatController::installed(); chats && _pvpStatus)
                chats->showStats(_pvpStatus->getOpponentId());
        },
        _life);
}

void ChatScreenContent::onSlotTapped(const std::shared_ptr<ChatSlot>& slot, Event& event) {
    if (!_sendMessageListener) return;
    if (auto text = std::dynamic_pointer_cast<TextChatSlot>(slot)) {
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

void ChatScreenContent::displayMessageList() {
    if (_destroyed) return;
    ++_builds;
    if (_scrollableContent) removeChild(_scrollableContent);
    _scrollableContent = std::make_shared<Sprite>();
    _chatMessageContainer = std::make_shared<Sprite>();
    _chatSlots.clear();
    _activeFirst = _activeLast = 0;
    _emptyText.reset();
    _loadingWheel.reset();
    // 1.
    const ChatStatusPtr status = _pvpStatus ? _pvpStatus->getChatStatus() : nullptr;
    if (status) {
        // 2.
        const std::string name = opponentName();
        std::string lastSenderId;
        bool anyBubble = false;
        // 3. and 4.
        if (const Value::List* items = _messages.asList()) {
            for (const Value& item : *items) {
                ChatElementPtr element = makeElement(item, lastSenderId, name);
                if (!element) continue;
                // 5.
                if (!_chatSlots.empty()) {
                    auto before = std::dynamic_pointer_cast<ChatSlot>(_chatSlots.back());
                    if (before && before->message() && element->message()) {
                        const double a = before->message()->sentAt();
                        const double b = element->message()->sentAt();
                        element->isFirstOfDay = !ChatElement::isSameLocalDay(a, b);
                    }
                }
                anyBubble = anyBubble || std::dynamic_pointer_cast<ChatSlot>(element) != nullptr;
                _chatMessageContainer->addChild(element);
                _chatSlots.push_back(element);
            }
        }
        if (!anyBubble && status->getState() == ChatStatus::OK) {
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
            _emptyText->setWidth(500);
            _emptyText->setHeight(100);
            _emptyText->setX(-250);
            _emptyText->setY(50);
            ITranslationManager* translations = UIUtils::translationManager();
            _emptyText->setText(translations ? translations->getText("CHAT_SCREEN_NO_MSG", Value::object({{"player", name}}))
                                             : UIUtils::translate("CHAT_SCREEN_NO_MSG"));
            _chatMessageContainer->addChild(_emptyText);
        }
        // 6.
        if (_hasMoreMessage) {
            _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
            if (_loadingWheel) {
                _loadingWheel->setWidth(WHEEL_SIZE);
                _loadingWheel->setHeight(WHEEL_SIZE);
                _loadingWheel->setX(0);
                _loadingWheel->setY(WHEEL_Y);
                _chatMessageContainer->addChild(_loadingWheel);
            }
        }
    }
    // 7.
    _chatMessageContainer->setX(DeviceUtil::isTablet() ? UIUtils::stageWidth() / UIUtils::widthScaleRatio / 2
                                                       : DESIGN_HALF_WIDTH);
    _scrollableContent->addChild(_chatMessageContainer);
    addChild(_scrollableContent);
    repositionChatElements();
}

void ChatScreenContent::repositionChatElements() {
    if (!_chatMessageContainer) return;
    double y = _loadingWheel ? TOP_MARGIN + WHEEL_SIZE + WHEEL_GAP : TOP_MARGIN;
    double lastY = -1e300;
    _inYOrder = true;
    const auto& children = _chatMessageContainer->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto element = std::dynamic_pointer_cast<ChatElement>(children[i]);
        if (!element) continue;
        // 1.
        element->setVisible(true);
        if (element->isFirstOfDay) y += DATE_BEFORE;
        element->setY(y);
        _inYOrder = _inYOrder && y >= lastY;
        lastY = y;
        auto slot = std::dynamic_pointer_cast<ChatSlot>(element);
        // 2.
        if (i + 1 < children.size()) {
            const DisplayObjectPtr& following = children[i + 1];
            auto nextSlot = std::dynamic_pointer_cast<ChatSlot>(following);
            if (slot && nextSlot && !slot->isQuiz() && !nextSlot->isQuiz()) {
                const bool nextPending = nextSlot->isSending() || nextSlot->isFailed();
                if (slot->senderId() == nextSlot->senderId() && !nextSlot->isFirstOfDay && !nextPending) {
                    slot->setTimestampVisible(false);
                    nextSlot->setProfileVisible(false);
                    y += slot->height() - 25;
                } else {
                    slot->setTimestampVisible(true);
                    nextSlot->setProfileVisible(!nextPending);
                    y += slot->height() + 20;
                }
            } else {
                if (slot) slot->setTimestampVisible(true);
                if (nextSlot && nextSlot->isQuiz())
                    y += element->height() + 30;
                else if (slot && slot->isQuiz())
                    y += element->height() + 20;
                else
                    y += element->height() + 10;
            }
        }
        // 3.
        if (element->isFirstOfDay) {
            element->setTimestampVisible(false);
            y -= DATE_AFTER;
        }
        // 4.
        _maxChatSlotHeight = std::max(_maxChatSlotHeight, element->height());
    }
    if (!_chatMessageContainer->getChildByName(TOP_MARKER)) {
        auto top = std::make_shared<Shape>();
        top->setName(TOP_MARKER);
        top->graphics().beginFill(0, 0);
        top->graphics().drawRect(0, 0, 1, 1);
        top->graphics().endFill();
        _chatMessageContainer->addChild(top);
    }
    dispatchEvent(CHAT_SCREEN_READY);
}

void ChatScreenContent::updateVisibleCells(double startY, double endY) {
    const std::size_t count = _chatSlots.size();
    const double band = _maxChatSlotHeight;
    // Only elements whose y lies within one largest height of the band can be active; with the
    // elements in y order they are found by halving, and only they and the ones active before
    // are visited.
    std::size_t first = 0;
    std::size_t last = count;
    if (_inYOrder) {
        auto below = [](const ChatElementPtr& e, double y) { return e->y() < y; };
        first = static_cast<std::size_t>(
            std::lower_bound(_chatSlots.begin(), _chatSlots.end(), startY - band, below) - _chatSlots.begin());
        last = static_cast<std::size_t>(
            std::upper_bound(_chatSlots.begin(), _chatSlots.end(), endY + band,
                             [](double y, const ChatElementPtr& e) { return y < e->y(); }) -
            _chatSlots.begin());
    }
    const auto update = [&](std::size_t i, bool inRange) {
        const ChatElementPtr& element = _chatSlots[i];
        const double top = element->y();
        const bool active =
            inRange && top + band >= startY && top + element->height() - band <= endY;
        element->setActive(active);
        element->reposition();
    };
    for (std::size_t i = _activeFirst; i < std::min(_activeLast, count); ++i)
        if (i < first || i >= last) update(i, false);
    for (std::size_t i = first; i < last; ++i) update(i, true);
    _activeFirst = first;
    _activeLast = last;
}

void ChatScreenContent::appendPending(const VonoMessagePtr& item) {
    if (!_messages.isList()) _messages = Value::list();
    _messages.push(Value(item));
    _pendingItems.push_back(Value(item));
    displayMessageList();
}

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
    _destroyed = true;
    for (const ChatElementPtr& element : _chatSlots) element->destroy();
    _life.end();
}

}  // namespace qx
