/*
 * Sends chat messages, fetches conversations and files incoming records into the shared store.
 * Sends form a chain in which each waits for the result before it, then posts its text or obtains
 * an upload address and hands the file to the native uploader; both ways end in completeSent or
 * failSend. Fetched pages, contacts and real-time records pass through processMessageData, which
 * identifies a message by its sent time and sender, so the same message arriving by several ways
 * stays one model. Answers can come after a reset, so callbacks check a lifetime guard before they
 * use the service's state.
 */
#include "chat/services/ChatService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chat/services/VonoImageMessage.h"
#include "chat/services/VonoTextMessage.h"
#include "core/log/VonoLogger.h"
#include "core/native/IGoogleCloudStorageUpload.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/RealTimeService.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/util/TextUtil.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"

namespace qx {

namespace {

// The slot is a static inside a function, so it exists whenever it is first asked for, whatever
// the order in which static objects are set up.
std::shared_ptr<ChatService>& current() {
    static std::shared_ptr<ChatService> service;
    return service;
}

const InstanceResets::Registration chatServiceResetRegistration(InstanceResets::Game, &ChatService::resetInstance);

constexpr const char* SEND_PATH = "api/v3/chat/send";
constexpr const char* UPLOAD_PATH = "api/v3/chat/upload";
constexpr const char* MESSAGES_PATH = "api/v3/chat/messages";
constexpr const char* READ_PATH = "api/v3/chat/read";
constexpr const char* NOTIFS_PATH = "api/v3/chat/notifs/enable";
constexpr const char* HIDE_PATH = "api/v3/chat/history/hide";
constexpr const char* STATUS_PATH = "api/v3/chat/status";

// A record's sent-at as text: a received number keeps the text it was read from.
std::string sentAtTextOf(const Value& sentAt) {
    // The text becomes part of the message id, so its digits must not change: a received 12.50
    // stays "12.50", where formatting the number anew could give "12.5" and thus a second id for
    // the same message.
    if (const std::string* text = sentAt.numberText()) return *text;
    if (sentAt.isReal()) return formatReal(sentAt.toNumber());
    return sentAt.toText();
}

// The finite number a sent-at text reads as; none for anything else.
std::optional<double> finiteSentAt(const std::string& text) {
    // Refused by itself, because strtod on an empty text stops at the terminator and would pass
    // for a valid 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Rejects trailing characters, as in "12abc", and also "inf", "nan" and numbers too large for
    // a double.
    if (!end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A message in either state is refused by the send methods; a failed one passes and can be sent
// again.
bool isPendingOrSent(const VonoMessage& message) {
    return message.status() == VonoMessage::MESSAGE_STATUS_PENDING ||
           message.status() == VonoMessage::MESSAGE_STATUS_SUCCESS;
}

// Empty when there is no own profile yet or it has no id.
std::string myId() {
    MyProfileSummaryPtr me = ProfileService::me();
    return me ? me->id().value_or(std::string()) : std::string();
}

}  // namespace

// The upload under way: at most one, since sends run one at a time.
struct ChatService::UploadWait {
    VonoDataMessagePtr message;
    std::function<void(double)> progress;
    TriggerFuturePtr result;
    // Runs from the last sign of life of the uploader and ends the upload when it stays quiet too
    // long.
    Timer silence;
    // Set once by endUpload; a status or timeout that comes later is then ignored.
    bool ended = false;
};

// The chain of sends starts from a completed future, so the first send has nothing to wait for.
ChatService::ChatService(Token) : _currPendingMessage(Future::completed()) {
    VonoChat::setUnreadSignal(vono_sdk, &updatedUnreadChats);
    IChatContactsProcessor::install(this);
    // The processor looks the service up on each call instead of capturing this one, so after a
    // reset it finds the new service, or none, and never a destroyed one.
    Vono::realTime().registerProcessor(vono_sdk, "contact", [](const Value& contact, bool dispatchNow) {
        if (const auto& service = current()) service->processRealTimeContact(contact, dispatchNow);
    });
}

ChatService::~ChatService() {
    // The chats were given the address of a member of this service, so it is withdrawn before that
    // member goes.
    VonoChat::setUnreadSignal(vono_sdk, nullptr);
    // Taken out only while it is still this service, so that a processor installed later stays in
    // place.
    if (IChatContactsProcessor::installed() == this) IChatContactsProcessor::install(nullptr);
}

ChatService& ChatService::instance() {
    if (!current()) create();
    return *current();
}

// A second call logs an error and returns null, not the service that exists; callers who just want
// the service use instance, which creates it when needed.
std::shared_ptr<ChatService> ChatService::create() {
    if (current()) {
        VonoLogger::error(std::string(SECOND_INSTANCE_ERROR));
        return nullptr;
    }
    current() = std::make_shared<ChatService>(Token());
    return current();
}

void ChatService::installVonoHooks(VonoServiceHooks& hooks) {
    hooks.chatService = [] { return &instance(); };
    // Made now, so that the refresh's contacts and real-time records find it.
    instance();
}

// Gives up the slot's share. Once the last share is gone the guards expire, and sends still
// waiting in the chain fail instead of running.
void ChatService::resetInstance() { current().reset(); }

// --- Send queue

void ChatService::enqueue(const TriggerFuturePtr& result, std::function<void()> work) {
    // The new result becomes the tail of the chain, and the work starts when the previous result
    // is settled. With sends A, B and C, B starts at the end of A and C at the end of B. The work
    // must therefore settle its result on every path, or all later sends would wait without end.
    FuturePtr previous = _currPendingMessage;
    // Replaced before waiting on the previous result: that one may be settled already and run the
    // work at once, and a send started from within the work has to queue behind this one.
    _currPendingMessage = result;
    Guard alive = _lifetime.guard();
    previous->onResult([alive, work = std::move(work), result] {
        // The work uses the service by plain pointer, so it must not run once the service is gone.
        if (alive.expired()) {
            result->fail();
            return;
        }
        work();
    });
}

// The message is marked and its listeners are told before the result fails, so callbacks of the
// result already see the failed state. Failing the result also lets the next send in the chain
// start.
void ChatService::failSend(const VonoMessagePtr& message, const TriggerFuturePtr& result, const Value& reason) {
    message->setStatus(vono_sdk, VonoMessage::MESSAGE_STATUS_FAILED);
    message->dispatchUpdated(vono_sdk);
    result->fail(reason);
}

FuturePtr ChatService::sendMessage(const VonoMessagePtr& message, const Value& appData, bool canNotify) {
    if (!message) return Future::failed(std::string(MESSAGE_NOT_PREPARED_FOR_SENDING));
    // A data message takes the upload route, where appData and canNotify play no part.
    if (auto data = std::dynamic_pointer_cast<VonoDataMessage>(message)) return sendDataMessage(data);
    if (message->rawData().isNull()) return Future::failed(std::string(MESSAGE_NOT_PREPARED_FOR_SENDING));
    if (isPendingOrSent(*message)) return Future::failed(std::string(MESSAGE_ALREADY_SENT));
    // Done now and not in the queued work, so the chat has the message while earlier sends are
    // still running.
    if (VonoChatPtr chat = message->chat()) chat->pushPending(vono_sdk, message);
    auto result = std::make_shared<TriggerFuture>();
    enqueue(result, [this, message, appData, canNotify, result] { postText(message, appData, canNotify, result); });
    return result;
}

void ChatService::postText(const VonoMessagePtr& message, const Value& appData, bool canNotify,
                           const TriggerFuturePtr& result) {
    VonoChatPtr chat = message->chat();
    Value fields = Value::object({{"type", message->type()},
                                  {"data", message->rawData()},
                                  {"otherUserId", chat ? chat->id() : std::string()}});
    // Sent as JSON text inside the fields, and left out altogether when null.
    if (!appData.isNull()) fields.set("appData", Json::stringify(appData));
    fields.set("canNotify", canNotify);
    // This is the message's own sent time; the reply brings the server's, which replaces it in
    // completeSent.
    fields.set("sentStamp", message->sentAtString());
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(SEND_PATH, fields, "POST", SEND_TIMEOUT_MS)->onResult([this, alive, message, result](const Either& e) {
        if (e.isLeft()) {
            failSend(message, result, ServerError::textOf(e.getLeft()));
            return;
        }
        if (alive.expired()) {
            result->fail();
            return;
        }
        completeSent(message, e.getRight().get("message"), result);
    });
}

// The server's time and status are put on the message before the chat files it. The record then
// goes through processMessageData with this same object as the candidate, so when the store has no
// model under the server's id, this object takes that id and no twin is made.
void ChatService::completeSent(const VonoMessagePtr& message, const Value& record, const TriggerFuturePtr& result) {
    message->setSentAtString(vono_sdk, sentAtTextOf(record.get("sentAt")));
    message->setStatus(vono_sdk, VonoMessage::MESSAGE_STATUS_SUCCESS);
    VonoChatPtr chat = message->chat();
    if (chat) chat->addMessage(vono_sdk, message, true);
    processMessageData(vono_sdk, record, chat, message);
    // When the sent message is the only one the chat holds, the conversation is fetched first and
    // the result completes after that fetch, even if it fails. The next send in the chain waits
    // for it too.
    if (!chat || chat->messages().size() != 1) {
        if (chat) Vono::store().updateModel(chat, true);
        result->complete(Value(message));
        return;
    }
    getMessages(chat->id())->onResult([message, result] { result->complete(Value(message)); });
}

FuturePtr ChatService::sendDataMessage(const VonoDataMessagePtr& message, std::function<void(double)> progress) {
    // For a data message it is sendData, not rawData, that shows it has been prepared.
    if (!message || message->sendData().isNull()) return Future::failed(std::string(MESSAGE_NOT_PREPARED_FOR_SENDING));
    if (isPendingOrSent(*message)) return Future::failed(std::string(MESSAGE_ALREADY_SENT));
    if (VonoChatPtr chat = message->chat()) chat->pushPending(vono_sdk, message);
    auto result = std::make_shared<TriggerFuture>();
    enqueue(result, [this, message, progress = std::move(progress), result] { postUpload(message, progress, result); });
    return result;
}

// Works in two steps: the server is asked for an upload address with its form fields, then the
// native uploader sends the file there. From then on the outcome arrives as statuses in
// onUploadStatus, or as a timeout.
void ChatService::postUpload(const VonoDataMessagePtr& message, std::function<void(double)> progress,
                             const TriggerFuturePtr& result) {
    VonoChatPtr chat = message->chat();
    Value fields = Value::object({{"contentType", message->sendData().get("contentType")},
                                  {"contentMeta", message->sendData().get("contentMeta")},
                                  {"otherUserId", chat ? chat->id() : std::string()}});
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(UPLOAD_PATH, fields)->onResult([this, alive, message, progress, result](const Either& e) {
        if (e.isLeft()) {
            failSend(message, result, ServerError::textOf(e.getLeft()));
            return;
        }
        if (alive.expired()) {
            result->fail();
            return;
        }
        const Value& content = e.getRight().get("content");
        const Value& uploadUrl = content.get("uploadUrl");
        const Value& uploadFields = content.get("uploadFields");
        // The form fields may come as an object or as text that is not empty; text is handed to
        // the uploader unchanged and an object as JSON.
        const bool hasFields = uploadFields.isObject() || (uploadFields.isText() && !uploadFields.text().empty());
        if (!uploadUrl.isText() || uploadUrl.text().empty() || !hasFields) {
            VonoLogger::error("Upload data missing", {Json::stringify(e.getRight())});
            failSend(message, result, std::string(UPLOAD_DATA_MISSING));
            return;
        }
        auto wait = std::make_shared<UploadWait>();
        wait->message = message;
        wait->progress = progress;
        wait->result = result;
        // This member keeps the wait alive after the callback returns. The timer and the uploader
        // hold it weakly, so once it is let go their late calls do nothing.
        _upload = wait;
        NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
        std::shared_ptr<IGoogleCloudStorageUpload> uploader =
            registry ? registry->googleCloudStorageUploadManager() : nullptr;
        if (!uploader) {
            // A missing uploader is reported as a status, so it takes the same logging and failing
            // path as an uploader that answers so.
            onUploadStatus(wait, IGoogleCloudStorageUpload::NOT_SUPPORTED, Value());
            return;
        }
        std::weak_ptr<UploadWait> weakWait = wait;
        auto restartSilence = [this, weakWait] {
            auto w = weakWait.lock();
            if (!w) return;
            w->silence = Loop::current().setTimeout(UPLOAD_STATUS_TIMEOUT_MS, [this, weakWait] {
                if (auto timedOut = weakWait.lock()) endUpload(timedOut, Either(Value(std::string(REQUEST_TIMEOUT)), false));
            });
        };
        // Started before the upload itself, so that an uploader that never reports anything still
        // ends in REQUEST_TIMEOUT and frees the chain.
        restartSilence();
        uploader->uploadImageToServer(
            message->localURL(), uploadUrl.text(), uploadFields.isText() ? uploadFields.text() : Json::stringify(uploadFields),
            VonoImageMessage::maxWidth,
            VonoImageMessage::maxHeight, [this, alive, weakWait, restartSilence](const std::string& status, const Value& value) {
                // The service is checked first, since everything below uses it; an ended wait must
                // not start its timer again.
                if (alive.expired()) return;
                auto w = weakWait.lock();
                if (!w || w->ended) return;
                // Restarted before the status is handled, so that a final status can cancel the
                // new timer in endUpload.
                restartSilence();
                onUploadStatus(w, status, value);
            });
    });
}

// Progress keeps the upload open, while every other status named here ends it. A status not named
// here changes nothing, though its arrival has already restarted the silence timer.
void ChatService::onUploadStatus(const std::shared_ptr<UploadWait>& wait, const std::string& status, const Value& value) {
    if (status == IGoogleCloudStorageUpload::FILE_UPLOAD_PROGRESS) {
        const double p = value.toNumber();
        if (wait->progress) wait->progress(p);
        wait->message->updateUploadProgress(p);
    } else if (status == IGoogleCloudStorageUpload::FILE_UPLOAD_DONE) {
        // Done means the transfer is over, not that it was accepted: the reply must be a JSON
        // object whose success is true. With {"success": false, "error": "x"} the send fails with
        // "x", and with a reply that is no JSON object it fails with FILE_UPLOAD_ERROR.
        Either parsed = Json::parse(value.toText());
        if (parsed.isLeft() || !parsed.getRight().isObject()) {
            endUpload(wait, Either(Value(std::string(FILE_UPLOAD_ERROR)), false));
        } else if (parsed.getRight().get("success") == Value(true)) {
            endUpload(wait, parsed);
        } else {
            endUpload(wait, Either(parsed.getRight().get("error"), false));
        }
    } else if (status == IGoogleCloudStorageUpload::FILE_UPLOAD_ERROR) {
        VonoLogger::warn("Upload failed", {"Content"});
        endUpload(wait, Either(Value(), false));
    } else if (status == IGoogleCloudStorageUpload::NOT_SUPPORTED) {
        VonoLogger::error("Upload not supported - " + wait->message->localURL());
        endUpload(wait, Either(Value(), false));
    } else if (status == IGoogleCloudStorageUpload::FILE_TOO_BIG) {
        VonoLogger::warn("File too big");
        endUpload(wait, Either(Value(std::string(FILE_TOO_BIG)), false));
    }
}

// The first outcome wins, whether it is a status or the timeout. The callers hold the wait by a
// strong pointer, so it outlives the reset of _upload below.
void ChatService::endUpload(const std::shared_ptr<UploadWait>& wait, const Either& outcome) {
    if (wait->ended) return;
    wait->ended = true;
    wait->silence.cancel();
    if (_upload == wait) _upload.reset();
    if (outcome.isLeft()) {
        failSend(wait->message, wait->result, outcome.getLeft());
        return;
    }
    Value record = outcome.getRight().get("message");
    if (record.isObject()) {
        // processMessageData ignores a record without fromUserId, so the own id is written in,
        // over one that may be there. The deep copy keeps that change out of the reply.
        record = record.deepCopy();
        record.set("fromUserId", myId());
    }
    // Read before completeSent, which merges the server's data into the message.
    const std::string localFile = wait->message->localURL();
    completeSent(wait->message, record, wait->result);
    // Only a successful send removes the local file; after a failure it is still there for another
    // try.
    if (const auto& storage = Vono::storage(); storage && !localFile.empty()) storage->removeFile(localFile);
}

// --- Fetching and filing

FuturePtr ChatService::getMessages(const std::string& otherUserId) {
    if (otherUserId.empty()) return Future::failed();
    // The chat is created when the store has none, so the reply has a conversation to be merged
    // into.
    VonoChatPtr chat = getChatFor(otherUserId, true);
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    Value fields = Value::object({{"otherUserId", otherUserId}, {"markAsRead", true}});
    QXVonoServerRequest::call(MESSAGES_PATH, fields, "GET")->onResult([this, alive, chat, result](const Either& e) {
        if (e.isLeft() || alive.expired()) {
            result->fail(e.getLeft());
            return;
        }
        // The reply is read into models first and then merged, with the gap check on.
        mergeIntoChat(chat, readMessageList(e.getRight(), chat), true);
        result->complete(Value(chat));
    });
    return result;
}

FuturePtr ChatService::getMessagesOlderThan(const VonoMessagePtr& message) {
    VonoChatPtr chat = message ? message->chat() : nullptr;
    // The conversation is found through the message, so a message that belongs to no chat cannot
    // be used as the starting point.
    if (!chat) return Future::failed();
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    Value fields = Value::object({{"olderThan", olderThanText(*message)}, {"otherUserId", chat->id()}});
    QXVonoServerRequest::call(MESSAGES_PATH, fields, "GET")->onResult([this, alive, chat, result](const Either& e) {
        if (e.isLeft() || alive.expired()) {
            result->fail(e.getLeft());
            return;
        }
        // An older page is merged without the gap check that getMessages asks for.
        mergeIntoChat(chat, readMessageList(e.getRight(), chat), false);
        result->complete(Value(chat));
    });
    return result;
}

// Adds 0.001 to the message's sent time by working on its digits, so that no precision is lost in
// a double. For example "12.9995" becomes "13.0005", "5" becomes "5.001" and "999.999" becomes
// "1000".
std::string ChatService::olderThanText(const VonoMessage& message) {
    const std::string& text = message.sentAtString();
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const bool decimal = !whole.empty() && whole.find_first_not_of("0123456789") == std::string::npos &&
                         fraction.find_first_not_of("0123456789") == std::string::npos;
    // A text with a sign, an exponent or no digits before the point is not plain decimal and takes
    // the route through a double.
    if (!decimal) return formatReal(message.sentAt() + 0.001);
    // Padded with zeros to three places, so that the digit to raise exists: "5" is worked on as 5
    // and "000".
    if (fraction.size() < 3) fraction.append(3 - fraction.size(), '0');
    // Add one in the third decimal place, carrying left.
    std::string digits = whole + fraction;
    // Index of the third decimal place in the joined digits: for "12.9995" they are 129995 and the
    // index is 4.
    std::size_t i = whole.size() + 2;
    while (true) {
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        // Every digit up to the front was a 9, so the number grows by one leading digit.
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            break;
        }
        --i;
    }
    // Counted from the right, because the whole part may have gained a digit while the fraction
    // kept its length.
    const std::size_t wholeSize = digits.size() - fraction.size();
    std::string out = digits.substr(0, wholeSize);
    std::string decimals = digits.substr(wholeSize);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return decimals.empty() ? out : out + "." + decimals;
}

// Turns a reply into message models, newest first, and passes the rest of the reply on to
// processGetMessagesResponse even when it has no messages. Records without a usable sent time are
// logged and skipped, and the others are still read.
std::vector<VonoMessagePtr> ChatService::readMessageList(const Value& reply, const VonoChatPtr& chat) {
    std::vector<VonoMessagePtr> list;
    const Value& messages = reply.get("messages");
    if (messages.isList() && !messages.empty()) {
        struct Entry {
            double sentAt;
            Value record;
        };
        std::vector<Entry> entries;
        for (const Value& record : *messages.asList()) {
            const std::optional<double> sentAt = finiteSentAt(sentAtTextOf(record.get("sentAt")));
            if (!record.isObject() || !sentAt) {
                VonoLogger::warn("Chat message skipped: its sentAt is no number", {Json::stringify(record)});
                continue;
            }
            // Copied because prevMsgState is written into the record below.
            entries.push_back({*sentAt, record.deepCopy()});
        }
        // Newest first, which mergeIntoChat relies on; records with equal times keep the order of
        // the reply.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.sentAt > b.sentAt; });
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // A record followed by another one has its predecessor in this same page. The last is
            // the oldest: it is marked as having none when the server has no more, and otherwise
            // keeps what the record says. With three records and hasMore true, the first two get
            // PREV_STATE_IN_DB and the third is left alone.
            if (i + 1 < entries.size())
                entries[i].record.set("prevMsgState", std::string(VonoMessage::PREV_STATE_IN_DB));
            else if (!reply.get("hasMore").toBool())
                entries[i].record.set("prevMsgState", std::string(VonoMessage::PREV_STATE_NULL));
            if (VonoMessagePtr message = processMessageData(vono_sdk, entries[i].record, chat)) list.push_back(message);
        }
    }
    Value rest = reply.isObject() ? reply.deepCopy() : Value::object();
    // The messages are dealt with already, so only the fields about the chat itself are passed on.
    rest.remove("messages");
    processGetMessagesResponse(rest);
    return list;
}

void ChatService::mergeIntoChat(const VonoChatPtr& chat, const std::vector<VonoMessagePtr>& list, bool gapProtection) {
    if (!list.empty() && !chat->messages().empty()) {
        const double latest = chat->latestMessage() ? chat->latestMessage()->sentAt() : 0;
        // The list is newest first, so its back is the oldest fetched message. If even that is
        // later than the latest one held, the two ranges do not meet and the held messages are
        // cleared. With 100 as the latest held, a page from 120 to 150 clears them and a page from
        // 90 to 150 is added to them.
        if (list.back()->sentAt() > latest) chat->clearMessages(vono_sdk);
    }
    for (const auto& message : list) chat->addMessage(vono_sdk, message);
    if (gapProtection) {
        // A copy, so the loop does not walk a container that dropMessagesBefore is changing.
        const VonoChat::Messages held = chat->messages();
        // Goes from the last index down to 1; index 0 is left out because nothing stands before
        // it. With three messages, 2 and 1 are looked at.
        for (std::size_t i = held.size(); i-- > 1;) {
            if (held[i]->prevMsgState() == VonoMessage::PREV_STATE_ON_SERVER) {
                chat->dropMessagesBefore(vono_sdk, i);
                break;
            }
        }
    }
    Vono::store().updateModel(chat, true);
}

// A reply without an id is ignored, and the read times are merged only when the reply has them.
VonoChatPtr ChatService::processGetMessagesResponse(const Value& reply) {
    const Value& id = reply.get("id");
    if (id.isNull()) return nullptr;
    VonoChatPtr chat = getChatFor(id.toText());
    if (!chat) return nullptr;
    if (reply.has("readTimes")) chat->mergeReadTimes(vono_sdk, reply.get("readTimes"));
    return chat;
}

// Finds or makes the model for a record and fills in what the record holds; absent fields leave
// the model as it is. The order of preference is the stored model with the record's id, then the
// existing message given by the caller, then a new one. A record without a sent time, sender or
// type, or of a type other than text or image, gives null.
VonoMessagePtr ChatService::processMessageData(VonoSdkKey key, const Value& record, const VonoChatPtr& chat,
                                               const VonoMessagePtr& existing, bool dispatchNow) {
    if (!record.has("sentAt") || !record.has("fromUserId") || !record.has("type")) return nullptr;
    const std::string type = record.get("type").toText();
    const bool isText = type == VonoMessage::MESSAGE_TYPE_TEXT;
    if (!isText && type != VonoMessage::MESSAGE_TYPE_IMAGE) {
        VonoLogger::info("Message is not of a recognized type.", {type});
        return nullptr;
    }
    const std::string sentAtText = sentAtTextOf(record.get("sentAt"));
    // A sent time that is no number would have no place in a conversation.
    if (!finiteSentAt(sentAtText)) {
        VonoLogger::warn("Chat message skipped: its sentAt is no number", {sentAtText});
        return nullptr;
    }
    const std::string fromUserId = record.get("fromUserId").toText();
    // The sent time as text joined with the sender, so 12.5 from u7 gives "12.5:u7". The text must
    // match digit for digit for a later copy of the record to find the same model.
    const std::string id = sentAtText + ":" + fromUserId;
    Store& store = Vono::store();
    VonoMessagePtr message = isText ? VonoMessagePtr(store.getModel<VonoTextMessage>(id))
                                    : VonoMessagePtr(store.getModel<VonoImageMessage>(id));
    if (!message) {
        // The caller's message is used only if its class suits the record's type, since the two
        // kinds take their data in different ways.
        const bool fits = existing && (isText ? dynamic_cast<VonoTextMessage*>(existing.get()) != nullptr
                                              : dynamic_cast<VonoImageMessage*>(existing.get()) != nullptr);
        if (fits) {
            message = existing;
            // Changed before the model is handed to the store, so that it is filed under the new
            // id.
            message->changeProperty("_id", id);
        } else {
            message = isText ? VonoMessagePtr(std::make_shared<VonoTextMessage>(id))
                             : VonoMessagePtr(std::make_shared<VonoImageMessage>(id));
        }
        store.updateModel(message);
        // An unknown sender is just logged; the message is filed all the same.
        if (!ProfileService::instance().getCachedProfile(fromUserId))
            VonoLogger::warn("didn't find a cached user for msg['fromUserId']", {fromUserId});
        // Set only for a model the store did not have, because a stored one was found by an id
        // made of these same two values.
        message->setSenderId(key, fromUserId);
        message->setSentAtString(key, sentAtText);
    }
    if (chat) message->setChat(key, chat);
    if (record.has("prevMsgState")) message->setPrevMsgState(key, record.get("prevMsgState").toText());
    // The presence of a status is enough: its value is not read, and the message counts as
    // successfully sent.
    if (record.has("status")) message->setStatus(key, VonoMessage::MESSAGE_STATUS_SUCCESS);
    if (record.has("data")) {
        const Value& data = record.get("data");
        if (auto image = std::dynamic_pointer_cast<VonoDataMessage>(message)) {
            // The data of an image may come as an object or as JSON text, and both are brought to
            // an object before merging.
            Either parsed = data.isObject() ? Either(data) : Json::parse(data.toText());
            if (parsed.isLeft() || !parsed.getRight().isObject()) {
                const std::string reason = parsed.isLeft() ? ServerError::textOf(parsed.getLeft()) : "no object";
                VonoLogger::error("bad chat message data: " + data.toText());
                VonoLogger::error("ChatService couldn't parse JSON message data", {reason});
                return nullptr;
            }
            image->mergeMessageData(key, parsed.getRight());
        } else {
            message->setRawData(key, data.toText());
        }
    }
    if (record.has("appData")) message->mergeAppData(key, record.get("appData"));
    store.updateModel(message, dispatchNow);
    return message;
}

// --- Read marks, settings, refresh entries

FuturePtr ChatService::markAsRead(const VonoChatPtr& chat) {
    // With nothing unread the server is not asked, and the future completes at once without a
    // value.
    if (!chat || chat->nbUnread() == 0) return Future::completed();
    Value fields = Value::object();
    if (const VonoMessagePtr& latest = chat->latestMessage()) fields.set("messageSentAt", latest->sentAtString());
    fields.set("otherUserId", chat->id());
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(READ_PATH, fields)->onResult([this, alive, chat, result](const Either& e) {
        if (e.isLeft() || alive.expired()) {
            result->fail(e.getLeft());
            return;
        }
        // The local marks change only after the server has accepted, so a failed request leaves
        // the unread count standing.
        if (const VonoMessagePtr& latest = chat->latestMessage()) chat->setLastNbUnreadTime(vono_sdk, latest->sentAt());
        chat->setUnread(vono_sdk, 0);
        Vono::signalQueue().queueSignalWithValue(updatedUnreadChats, Value());
        Vono::store().updateModel(chat, true);
        result->complete(Value(chat));
    });
    return result;
}

FuturePtr ChatService::updateChatNotificationSettings(const VonoChatPtr& chat, bool enabled) {
    if (!chat) return Future::failed();
    Value fields = Value::object({{"newMessageNotif", enabled}, {"otherUserId", chat->id()}});
    auto result = std::make_shared<TriggerFuture>();
    // The callback uses only what it captured and not the service, so it needs no lifetime guard.
    // The chat's setting changes after the server has agreed.
    QXVonoServerRequest::call(NOTIFS_PATH, fields)->onResult([chat, enabled, result](const Either& e) {
        if (e.isLeft()) {
            result->fail(e.getLeft());
            return;
        }
        chat->setChatNotifications(vono_sdk, enabled);
        Vono::store().updateModel(chat, true);
        result->complete(e.getRight());
    });
    return result;
}

VonoChatPtr ChatService::processChatData(const Value& contact, bool dispatchNow) {
    // The userId is preferred and id is used when the contact has none; a number is accepted too,
    // since it is read as text.
    const Value& idValue = contact.has("userId") ? contact.get("userId") : contact.get("id");
    const std::string id = idValue.isNull() ? std::string() : idValue.toText();
    if (id.empty()) {
        VonoLogger::warn("Chat contact without a user id", {Json::stringify(contact)});
        return nullptr;
    }
    VonoChatPtr chat = getChatFor(id, true);
    const Value& data = contact.get("chat");
    // The latest message passes through processMessageData like any other, and a record it refuses
    // leaves the chat's latest message as it was.
    if (data.has("latestMessage"))
        if (VonoMessagePtr latest = processMessageData(vono_sdk, data.get("latestMessage"), chat))
            chat->setLatestMessage(vono_sdk, latest);
    if (data.has("nbUnread")) {
        const int count = static_cast<int>(data.get("nbUnread").toInt());
        // The signal is queued only for a count that differs, so a refresh that repeats known
        // counts causes none.
        if (count != chat->nbUnread()) {
            chat->setUnread(vono_sdk, count);
            Vono::signalQueue().queueSignalWithValue(updatedUnreadChats, Value());
        }
        // With nothing unread, everything up to the latest message is read, so its time becomes
        // the mark. This comes after the latest message is set above and would otherwise use the
        // previous one.
        if (chat->nbUnread() == 0 && chat->latestMessage())
            chat->setLastNbUnreadTime(vono_sdk, chat->latestMessage()->sentAt());
    }
    if (data.has("newMessageNotif")) chat->setChatNotifications(vono_sdk, data.get("newMessageNotif").toBool());
    Vono::store().updateModel(chat, dispatchNow);
    return chat;
}

// Adds each usable message to the chat, where processChatData sets only the latest one. A userId
// that is not text is refused, and a record without a message list ends here before a chat is
// created or a signal sent.
void ChatService::processRealTimeContact(const Value& contact, bool dispatchNow) {
    const Value& userId = contact.get("userId");
    if (!userId.isText() || userId.text().empty()) {
        VonoLogger::warn("Real-time chat record without a user id", {Json::stringify(contact)});
        return;
    }
    const Value& messages = contact.get("chat").get("messages");
    if (!messages.isList()) return;
    VonoChatPtr chat = getChatFor(userId.text(), true);
    for (const Value& record : *messages.asList())
        if (VonoMessagePtr message = processMessageData(vono_sdk, record, chat)) chat->addMessage(vono_sdk, message);
    Vono::store().updateModel(chat, dispatchNow);
    // Sent once for the whole record, after its messages are filed and the store is updated.
    realTimeChatUpdated.dispatch(chat);
}

void ChatService::setUnreadCountForUserId(const std::string& userId, int nbUnread) {
    VonoChatPtr chat = getChatFor(userId, true);
    // getChatFor creates no chat for an empty id, so there may be none.
    if (!chat) return;
    chat->setUnread(vono_sdk, nbUnread);
    Vono::store().updateModel(chat, true);
}

FuturePtr ChatService::eraseChat(const std::string& otherUserId) {
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(HIDE_PATH, Value::object({{"otherUserId", otherUserId}}))
        ->onResult([this, alive, otherUserId, result](const Either& e) {
            if (e.isLeft() || alive.expired()) {
                result->fail(e.getLeft());
                return;
            }
            // The messages held here are cleared only after the server has accepted. A chat the
            // store does not know needs no clearing, and the request still succeeds.
            if (VonoChatPtr chat = getChatFor(otherUserId)) {
                chat->clearMessages(vono_sdk);
                Vono::store().updateModel(chat);
            }
            result->complete(e.getRight());
        });
    return result;
}

FuturePtr ChatService::reportUser(const std::string& userId, const std::string& reason,
                                  const std::optional<std::string>& comment) {
    if (userId.empty()) return Future::failed();
    Value fields = Value::object({{"reason", reason}});
    // An empty comment is treated like a missing one and is not sent.
    if (comment && !comment->empty()) fields.set("comment", *comment);
    // Every character that could end or climb out of the path segment is encoded.
    const std::string path = "api/v3/profile/" + TextUtil::percentEncode(userId, "-_~") + "/report";
    return QXVonoServerRequest::call(path, fields);
}

FuturePtr ChatService::getChatStatus(const Value& fields) {
    // Anything but an object is replaced by an empty one, and an object is copied so that the
    // request does not share it with the caller.
    return QXVonoServerRequest::call(STATUS_PATH, fields.isObject() ? fields.deepCopy() : Value::object());
}

// Looks the chat up in the store under the other user's id. A new chat is put into the store at
// once, so the next call for that id finds the same object; an empty id never creates one.
VonoChatPtr ChatService::getChatFor(const std::string& otherUserId, bool createIfNull) {
    Store& store = Vono::store();
    VonoChatPtr chat = store.getModel<VonoChat>(otherUserId);
    if (!chat && createIfNull && !otherUserId.empty()) {
        chat = std::make_shared<VonoChat>(otherUserId);
        store.updateModel(chat, true);
    }
    return chat;
}

}  // namespace qx
