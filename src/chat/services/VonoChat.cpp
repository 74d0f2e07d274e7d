/*
 * Keeps one conversation sorted by sent time and reconciles messages still being sent with the
 * copies that come back. A send enters through pushPending; addMessage later takes it off the
 * pending list, or reuses the pending object for a matching copy, then updates the latest message
 * and the unread count and inserts by binary search. Both lists tell messages apart by object
 * address, not by id. The unread signal pointer is shared by all chats.
 */
#include "chat/services/VonoChat.h"

#include <algorithm>
#include <cmath>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"

namespace qx {

namespace {

// Two numbers are compared by their numeric value; everything else falls back to the equality of
// Value.
bool sameNumberOrValue(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.toNumber() == b.toNumber();
    return a == b;
}

// Equal contents: the same value, or objects where every key of the pending one holds an
// equal value in the arriving one.
bool contentEquals(const Value& pending, const Value& arriving) {
    if (pending.isObject() && arriving.isObject()) {
        // The test is one-way: pending {text: "hi"} matches arriving {text: "hi", lang: "en"}, but
        // not the reverse. An empty pending object therefore matches every arriving object.
        for (const std::string& key : pending.keys()) {
            if (!arriving.has(key)) return false;
            if (!contentEquals(pending.get(key), arriving.get(key))) return false;
        }
        return true;
    }
    return sameNumberOrValue(pending, arriving);
}

bool contains(const VonoChat::Messages& list, const VonoMessage* message) {
    return std::any_of(list.begin(), list.end(), [message](const VonoMessagePtr& m) { return m.get() == message; });
}

}  // namespace

VonoChat::~VonoChat() = default;

// The list ascends by sent time, so its front is the oldest held message, and that one's state
// tells whether something precedes it.
bool VonoChat::hasMore() const {
    if (_messages.empty()) return false;
    return _messages.front()->prevMsgState() != VonoMessage::PREV_STATE_NULL;
}

// The returned reference is the caller's own argument, so it is valid only as long as that
// pointer. Pushing a message twice, or one already filed, adds no second entry.
const VonoMessagePtr& VonoChat::pushPending(VonoSdkKey key, const VonoMessagePtr& message) {
    if (message->status() != VonoMessage::MESSAGE_STATUS_PENDING) {
        message->setStatus(key, VonoMessage::MESSAGE_STATUS_PENDING);
        message->dispatchUpdated(key);
    }
    if (!contains(_pending, message.get()) && !contains(_messages, message.get())) _pending.push_back(message);
    return message;
}

bool VonoChat::addMessage(VonoSdkKey key, const VonoMessagePtr& arriving, bool isSent) {
    if (!arriving || contains(_messages, arriving.get())) return false;
    MyProfileSummaryPtr me = ProfileService::me();
    // Without the player's profile, own and foreign messages can't be told apart, so nothing is
    // filed.
    if (!me) return false;
    // A sent time that is no number has no place in the list.
    if (!std::isfinite(arriving->sentAt())) return false;
    const bool own = arriving->senderId() == me->id().value_or(std::string());
    VonoMessagePtr message = arriving;
    if (contains(_pending, arriving.get())) {
        removePending(key, arriving.get());
    } else if (own && !isSent) {
        // A copy of an own message can arrive while its send is still pending. The first pending
        // message with equal content is taken as the same one, and that object is kept and given
        // the copy's id, time and status, so code holding it sees the change. With isSent this
        // search is skipped, since two pending messages with the same text could be confused.
        auto match = std::find_if(_pending.begin(), _pending.end(), [&](const VonoMessagePtr& p) {
            return contentEquals(p->rawData(), arriving->rawData());
        });
        if (match != _pending.end()) {
            message = *match;
            _pending.erase(match);
            message->changeProperty("_id", arriving->id());
            message->setSentAtString(key, arriving->sentAtString());
            message->setStatus(key, arriving->status());
            // Whether the message before it is held is what the reply says of the copy.
            message->setPrevMsgState(key, arriving->prevMsgState());
            Vono::store().updateModel(message);
            if (contains(_messages, message.get())) return false;
        }
    }
    // Earlier attempts of the same send (its stamp and content) are this message.
    if (own && !message->sentStamp().empty())
        std::erase_if(_pending, [&](const VonoMessagePtr& p) {
            // The same stamp with different content stays pending.
            return p != message && p->sentStamp() == message->sentStamp() && p->senderId() == message->senderId() &&
                   contentEquals(p->rawData(), message->rawData());
        });
    const double sentAt = message->sentAt();
    // Only a message newer than the latest can raise the count, so filing order matters. With
    // _lastNbUnreadTime 1000 and no later message held, foreign messages filed at 1400 then 1500
    // add two, but filed at 1500 then 1400 they add one. An own message moves the time limit and
    // leaves the count as it is.
    if (!_latest || sentAt > _latest->sentAt()) {
        if (own) {
            _lastNbUnreadTime = sentAt;
        } else if (sentAt > _lastNbUnreadTime) {
            ++_nbUnread;
            queueUnreadSignal(key);
        }
        _latest = message;
    }
    insertBySentTime(message);
    markChanged();
    return true;
}

bool VonoChat::insertBySentTime(const VonoMessagePtr& message) {
    const double s = message->sentAt();
    if (_messages.empty()) {
        _messages.push_back(message);
        return true;
    }
    // Binary search over the held list; an equal sent time is refused.
    std::size_t low = 0;
    std::size_t high = _messages.size() - 1;
    // high can't wrap below zero: at m == 0 a larger time inserts at once. For times 10, 20, 30
    // and s = 25, m = 1 finds 20 < 25 < 30 and inserts at index 2.
    while (low <= high) {
        const std::size_t m = (low + high) / 2;
        const double at = _messages[m]->sentAt();
        if (at > s) {
            if (m == 0 || _messages[m - 1]->sentAt() < s) {
                _messages.insert(_messages.begin() + static_cast<std::ptrdiff_t>(m), message);
                return true;
            }
            high = m - 1;
        } else if (at < s) {
            if (m + 1 == _messages.size() || _messages[m + 1]->sentAt() > s) {
                _messages.insert(_messages.begin() + static_cast<std::ptrdiff_t>(m + 1), message);
                return true;
            }
            low = m + 1;
        } else {
            return false;
        }
    }
    return false;
}

VonoModelPtr VonoChat::remove(VonoSdkKey key) {
    Store& store = Vono::store();
    // The list is moved out first, so the chat already holds no messages while the store removes
    // them, and the local copy keeps them alive during the loop.
    const Messages held = std::move(_messages);
    _messages.clear();
    for (const auto& message : held) store.removeModel(key, message);
    _pending.clear();
    _latest.reset();
    return VonoModel::remove(key);
}

// Replaces the latest message without touching the unread count; after a null, the next message
// filed becomes the latest whatever its time.
void VonoChat::setLatestMessage(VonoSdkKey, VonoMessagePtr message) {
    _latest = std::move(message);
    markChanged();
}

// Doesn't queue the unread signal; a caller that wants it calls queueUnreadSignal.
void VonoChat::setUnread(VonoSdkKey, int count) {
    _nbUnread = count;
    markChanged();
}

// Foreign messages sent at or before this time are not counted as unread by addMessage.
void VonoChat::setLastNbUnreadTime(VonoSdkKey, double time) {
    _lastNbUnreadTime = time;
    markChanged();
}

void VonoChat::setChatNotifications(VonoSdkKey, bool enabled) { changeProperty("_chatNotifications", enabled); }

// Merges key by key: {a: 5, b: 7} with {b: 9} gives {a: 5, b: 9}.
void VonoChat::mergeReadTimes(VonoSdkKey, const Value& readTimes) {
    if (!readTimes.isObject()) return;
    if (!_readTimes.isObject()) _readTimes = Value::object();
    for (const std::string& k : readTimes.keys()) _readTimes.set(k, readTimes.get(k));
    markChanged();
}

// The latest message, pending list and unread count stay, so refetched messages no newer than the
// latest are not counted again.
void VonoChat::clearMessages(VonoSdkKey) {
    _messages.clear();
    markChanged();
}

void VonoChat::dropMessagesBefore(VonoSdkKey, std::size_t index) {
    // An index equal to the size empties the list; a larger one changes nothing.
    if (index == 0 || index > _messages.size()) return;
    _messages.erase(_messages.begin(), _messages.begin() + static_cast<std::ptrdiff_t>(index));
    markChanged();
}

void VonoChat::removePending(VonoSdkKey, const VonoMessage* message) {
    std::erase_if(_pending, [message](const VonoMessagePtr& m) { return m.get() == message; });
}

// Returns a reference to the static pointer so that setUnreadSignal can assign through it. The
// pointer doesn't own the signal, so it must be set to null before the signal is destroyed.
Signal<>*& VonoChat::unreadSignal() {
    static Signal<>* signal = nullptr;
    return signal;
}

void VonoChat::setUnreadSignal(VonoSdkKey, Signal<>* signal) { unreadSignal() = signal; }

void VonoChat::queueUnreadSignal(VonoSdkKey) {
    if (Signal<>* signal = unreadSignal()) Vono::signalQueue().queueSignalWithValue(*signal, Value());
}

const ModelFields& VonoChat::fields() const {
    // Built once on the first call and shared by all chats, starting from the base model's fields.
    // The message lists and the latest message are not part of it.
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_nbUnread", &VonoChat::_nbUnread)
                                         .add("_lastNbUnreadTime", &VonoChat::_lastNbUnreadTime)
                                         .add("_chatNotifications", &VonoChat::_chatNotifications)
                                         .add("_readTimes", &VonoChat::_readTimes);
    return table;
}

}  // namespace qx
