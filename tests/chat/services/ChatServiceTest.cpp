/*
 * Tests the chat service against a fake transport, fake storage and fake uploader, with time
 * advanced by hand. A message enters the chat's pending list, waits its turn in a send queue, and
 * becomes a held message once the server's stored copy is matched to it. Fetched pages, real time
 * records and session contacts feed the same chats, so the tests also check how these sources
 * merge, what is cut and what is skipped. Nothing is answered until a test calls respond, which
 * makes the states in between visible. Many tests first hold one message, because a send into an
 * empty chat completes only after a fetch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdk/RealTimeService.h"
#include "support/ChatFixture.h"

namespace qx {
namespace {

// Helpers for building messages, server replies and request lookups around one opponent's chat.
class ChatServiceTest : public test::ChatFixture {
protected:
    // A text handed to the service in the opponent's chat.
    FuturePtr send(const std::string& text, VonoTextMessagePtr* made = nullptr) {
        VonoTextMessagePtr message = VonoTextMessage::createForSending(opponentChat(), text);
        // Hands the message out before it is sent, so a test can follow the very object that the
        // service queues.
        if (made) *made = message;
        return service.sendMessage(message);
    }
    // The stored copy the server answers a send with.
    Value stored(const Value& sentAt, const std::string& text) {
        // The reply repeats the text under the own user id, with the sentAt from which the
        // message's final id is made.
        return Value::object({{"message", record(sentAt, ME, text, {{"status", 1}})}});
    }
    // Gives the chat one held message, so that sends complete without the closing fetch.
    void holdOne() { fetch(page({record(1, OPPONENT, "hi")}, false)); }
    // The fields of the ith request to path.
    std::optional<std::string> fieldAt(const std::string& path, std::size_t i, const std::string& name) {
        for (const auto& c : http.sent)
            if (endsWith(c->request.url, path) && i-- == 0) return test::FakeHttpTransport::field(c->request, name);
        return std::nullopt;
    }
    // A prepared picture in the opponent's chat whose file is in the fake storage.
    VonoImageMessagePtr picture() {
        // The file is written again on each call, because a successful upload removes it.
        fakes.storage->files["pics/p.jpg"] = "bytes";
        return VonoImageMessage::createForSending(opponentChat(), "pics/p.jpg", 640, 480, "gallery", "image/jpg");
    }
    // The server's answer to an upload request: where to send the file, and the fields to send
    // with it.
    static Value uploadAddress() {
        return Value::object({{"content", Value::object({{"uploadUrl", "https://up.example/"},
                                                         {"uploadFields", Value::object({{"key", "k"}})}})}});
    }
};

TEST_F(ChatServiceTest, ASecondServiceIsRefused) {
    // The fixture already owns a service. A second one is refused with null, and the first stays
    // the instance.
    EXPECT_EQ(ChatService::create(), nullptr);
    EXPECT_EQ(&ChatService::instance(), &service);
}

TEST_F(ChatServiceTest, SendsGoOutOneAfterAnotherAlsoAfterAFailure) {
    holdOne();
    FuturePtr first = send("one");
    FuturePtr second = send("two");
    FuturePtr third = send("three");
    // All three messages are pending at once, but just the first has gone out; the others wait for
    // its answer.
    EXPECT_EQ(requestsTo("api/v3/chat/send"), 1);
    EXPECT_EQ(opponentChat()->pending().size(), 3u);
    EXPECT_EQ(fieldOf("api/v3/chat/send", "data"), std::optional<std::string>("one"));
    EXPECT_EQ(fieldOf("api/v3/chat/send", "otherUserId"), std::optional<std::string>(OPPONENT));
    EXPECT_EQ(fieldOf("api/v3/chat/send", "canNotify"), std::optional<std::string>("true"));
    EXPECT_EQ(fieldOf("api/v3/chat/send", "type"), std::optional<std::string>("text"));

    // A refusal must release the queue as a success does, otherwise one bad message would block
    // all later ones.
    respond("api/v3/chat/send", Value::object({{"error", "CHAT_LIMIT"}}));
    EXPECT_EQ(outcome(first), "CHAT_LIMIT");
    ASSERT_EQ(requestsTo("api/v3/chat/send"), 2);
    EXPECT_EQ(fieldAt("api/v3/chat/send", 1, "data"), std::optional<std::string>("two"));
    EXPECT_EQ(outcome(second), "pending");
    respond("api/v3/chat/send", stored(10, "two"));
    EXPECT_EQ(outcome(second), "success");
    ASSERT_EQ(requestsTo("api/v3/chat/send"), 3);
    respond("api/v3/chat/send", stored(11, "three"));
    EXPECT_EQ(outcome(third), "success");
    // The held list has the earlier "hi" and the two confirmed sends; "one" is missing because the
    // server did not store it.
    EXPECT_EQ(texts(opponentChat()), (std::vector<std::string>{"hi", "two", "three"}));
    EXPECT_EQ(opponentChat()->pending().size(), 1u) << "the failed one stays pending";
}

TEST_F(ChatServiceTest, TheSamePendingMessageIsNotSentTwice) {
    holdOne();
    VonoTextMessagePtr message;
    FuturePtr first = send("one", &message);
    // The message is still in flight here. The refusal comes back as a failed future and does not
    // disturb the original send.
    EXPECT_EQ(outcome(service.sendMessage(message)), "MESSAGE_ALREADY_SENT");
    // A message made without createForSending is not prepared for a chat, so it gets its own
    // reason.
    EXPECT_EQ(outcome(service.sendMessage(VonoTextMessagePtr(std::make_shared<VonoTextMessage>()))),
              "MESSAGE_NOT_PREPARED_FOR_SENDING");
    FuturePtr next = send("two");
    respond("api/v3/chat/send", stored(10, "one"));
    EXPECT_EQ(outcome(first), "success");
    // The refusal also holds after success, when the message has left the pending list.
    EXPECT_EQ(outcome(service.sendMessage(message)), "MESSAGE_ALREADY_SENT");
    EXPECT_EQ(requestsTo("api/v3/chat/send"), 2) << "the refusals left the queue as it was";
    // Once confirmed, the sent object takes its id from the reply: sentAt 10 and sender 42 give
    // "10:42".
    EXPECT_EQ(message->id(), "10:42");
}

TEST_F(ChatServiceTest, ASendWithoutAnswerTimesOutAndStaysPending) {
    holdOne();
    VonoTextMessagePtr message;
    FuturePtr done = send("lost", &message);
    // Pins the limit exactly: still pending at 29999 ms, failed at 30000 ms.
    loop().advance(29999);
    EXPECT_EQ(outcome(done), "pending");
    loop().advance(1);
    EXPECT_EQ(outcome(done), "REQUEST_TIMEOUT");
    EXPECT_EQ(message->status(), VonoMessage::MESSAGE_STATUS_FAILED);
    // The failed message remains in the pending list, so it is still available to the user.
    EXPECT_EQ(opponentChat()->pending(), (VonoChat::Messages{message}));
}

TEST_F(ChatServiceTest, TheFirstMessageOfAConversationCompletesAfterTheFetch) {
    for (bool fetchFails : {false, true}) {
        SCOPED_TRACE(fetchFails);
        // Both rounds need an empty chat. Without the purge, the message from the first round
        // would let the second send complete without a fetch.
        Vono::store().purgeStore(vono_sdk);
        FuturePtr done = send("first");
        respond("api/v3/chat/send", stored(100, "first"));
        // The server has stored the message, yet the future waits for the fetch that follows.
        EXPECT_EQ(outcome(done), "pending");
        ASSERT_TRUE(respond("api/v3/chat/messages",
                            fetchFails ? Value::object({{"error", "DOWN"}}) : page({record(100, ME, "first")}, false)));
        // The outcome is success even when the fetch fails, because the send itself was already
        // confirmed.
        EXPECT_EQ(outcome(done), "success");
    }
}

TEST_F(ChatServiceTest, APictureIsUploadedThenItsFileRemoved) {
    holdOne();
    std::vector<double> progress;
    VonoImageMessagePtr message = picture();
    FuturePtr done = service.sendDataMessage(message, [&](double p) { progress.push_back(p); });
    ASSERT_EQ(requestsTo("api/v3/chat/upload"), 1);
    EXPECT_EQ(fieldOf("api/v3/chat/upload", "contentType"), std::optional<std::string>("image/jpg"));
    // The metadata is sent as JSON text and compared as a whole, so the order of its keys counts
    // too.
    EXPECT_EQ(fieldOf("api/v3/chat/upload", "contentMeta"),
              std::optional<std::string>(R"({"width":640,"height":480,"provider":"gallery"})"));
    EXPECT_EQ(fieldOf("api/v3/chat/upload", "otherUserId"), std::optional<std::string>(OPPONENT));
    EXPECT_FALSE(fieldOf("api/v3/chat/upload", "previewType") || fieldOf("api/v3/chat/upload", "previewMeta"));
    respond("api/v3/chat/upload", uploadAddress());
    // The uploader is called after the server has given an address; its recorded callback lets the
    // test play the upload's reports.
    ASSERT_EQ(fakes.upload->imageCallbacks.size(), 1u);
    auto& report = fakes.upload->imageCallbacks.back();
    report("FILE_UPLOAD_PROGRESS", 0.5);
    // The data field is itself JSON inside JSON text, hence the escaped quotes: the reply has to
    // be parsed at both levels before the url can be read.
    report("FILE_UPLOAD_DONE",
           R"({"success":true,"message":{"sentAt":50,"type":"json/image","data":"{\"url\":\"https://cdn/p.jpg\",\"width\":640,\"height\":480}"}})");
    EXPECT_EQ(outcome(done), "success");
    // The final report adds no progress value of its own; the caller hears just the 0.5.
    EXPECT_EQ(progress, (std::vector<double>{0.5}));
    EXPECT_EQ(message->url().toText(), "https://cdn/p.jpg");
    // The reply has no provider, so the one set when the message was made must survive the new
    // content.
    EXPECT_EQ(message->provider().toText(), "gallery");
    // The reply has no sender either; the id still ends in 42, the own user.
    EXPECT_EQ(message->id(), "50:42");
    EXPECT_EQ(fakes.storage->files.count("pics/p.jpg"), 0u);
}

TEST_F(ChatServiceTest, AFailedUploadFailsTheSendAndKeepsTheFile) {
    struct Case {
        const char* name;
        Value uploadReply;
        const char* status;
        Value value;
        const char* failure;
    };
    // Each row ends the upload differently. A refusal passes on the server's error "X", and
    // unreadable text becomes FILE_UPLOAD_ERROR. The status FILE_UPLOAD_ERROR on its own gives an
    // empty outcome text. A null status means the uploader stays silent, and an upload reply
    // without content fails with UPLOAD_DATA_MISSING.
    const std::vector<Case> cases = {
        {"refused", uploadAddress(), "FILE_UPLOAD_DONE", R"({"success":false,"error":"X"})", "X"},
        {"junk", uploadAddress(), "FILE_UPLOAD_DONE", "<html>", "FILE_UPLOAD_ERROR"},
        {"too big", uploadAddress(), "FILE_TOO_BIG", Value(), "FILE_TOO_BIG"},
        {"error", uploadAddress(), "FILE_UPLOAD_ERROR", Value(), ""},
        {"silent", uploadAddress(), nullptr, Value(), "REQUEST_TIMEOUT"},
        {"no content", Value::object({{"success", true}}), nullptr, Value(), "UPLOAD_DATA_MISSING"},
    };
    holdOne();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old callbacks are dropped so that the size check of 1 applies to this row's upload
        // alone.
        fakes.upload->imageCallbacks.clear();
        VonoImageMessagePtr message = picture();
        FuturePtr done = service.sendDataMessage(message);
        // Queued behind the picture, this text proves that every kind of upload failure frees the
        // queue.
        FuturePtr next = send(std::string("after ") + c.name);
        respond("api/v3/chat/upload", c.uploadReply);
        if (c.status) {
            ASSERT_EQ(fakes.upload->imageCallbacks.size(), 1u);
            fakes.upload->imageCallbacks.back()(c.status, c.value);
        } else {
            // Used by the rows without an uploader status: it gives the wait for a report time to
            // run out.
            loop().advance(ChatService::UPLOAD_STATUS_TIMEOUT_MS);
        }
        EXPECT_EQ(outcome(done), c.failure);
        EXPECT_EQ(message->status(), VonoMessage::MESSAGE_STATUS_FAILED);
        // The file is kept after a failure, unlike after a success, so the picture is still there
        // to be sent again.
        EXPECT_EQ(fakes.storage->files.count("pics/p.jpg"), 1u);
        EXPECT_EQ(fieldOf("api/v3/chat/send", "data"), std::optional<std::string>(std::string("after ") + c.name))
            << "the next send still goes out";
        // Answers the queued text with an error, which ends it and leaves the queue empty for the
        // next row.
        respond("api/v3/chat/send", Value::object({{"error", "SKIP"}}));
    }
}

TEST_F(ChatServiceTest, ANewestPageReplacesADisjointListAndMergesAnOverlappingOne) {
    VonoChatPtr chat = opponentChat();
    // Pages list the newest message first, while the chat lists the oldest first.
    fetch(page({record(20, OPPONENT, "b"), record(10, OPPONENT, "a")}, false));
    // The times 30 and 40 share nothing with the held 10 and 20, so there may be unseen messages
    // between them. Keeping both parts would hide that gap, so the old list is dropped.
    fetch(page({record(40, OPPONENT, "d"), record(30, OPPONENT, "c")}));
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"c", "d"})) << "disjoint: replaced";
    // Here 40 is in both lists, which proves there is no gap: 50 is appended and "d" is not
    // doubled.
    fetch(page({record(50, OPPONENT, "e"), record(40, OPPONENT, "d")}));
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"c", "d", "e"})) << "overlapping: merged";
    EXPECT_EQ(requestsTo("api/v3/chat/messages"), 3);
    EXPECT_EQ(lastTo("api/v3/chat/messages")->method, "GET");
    EXPECT_EQ(fieldOf("api/v3/chat/messages", "markAsRead"), std::optional<std::string>("true"));
    EXPECT_EQ(fieldOf("api/v3/chat/messages", "otherUserId"), std::optional<std::string>(OPPONENT));
    // At this level the parameters are request fields and the url stays bare, even for a GET.
    EXPECT_EQ(lastTo("api/v3/chat/messages")->url.find('?'), std::string::npos);
}

TEST_F(ChatServiceTest, AGapMarkerCutsOnlyAfterAFetchOfTheNewest) {
    VonoChatPtr chat = opponentChat();
    // Held: a b c d e, where c (third newest) may follow messages held only on the server.
    fetch(page({record(50, OPPONENT, "e"), record(40, OPPONENT, "d"), record(30, OPPONENT, "c")}));
    service.getMessagesOlderThan(chat->messages().front());
    // This page shares no message with the held ones either, but it was asked for as older than
    // "c", so it is joined in front instead of replacing the list.
    respond("api/v3/chat/messages", page({record(20, OPPONENT, "b"), record(10, OPPONENT, "a")}));
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"a", "b", "c", "d", "e"})) << "an older page never cuts";
    // Index 2 is "c". The mark says that the message before it may exist only on the server, so
    // "b" and "c" no longer count as neighbours.
    chat->messages()[2]->setPrevMsgState(vono_sdk, VonoMessage::PREV_STATE_ON_SERVER);
    // The page overlaps at "e", so it merges and adds "f". After that the list is cut at the
    // marked message: "a" and "b" go, and "c" becomes the oldest.
    fetch(page({record(60, OPPONENT, "f"), record(50, OPPONENT, "e")}));
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"c", "d", "e", "f"}));
}

TEST_F(ChatServiceTest, AnOwnPendingMessageMatchedToItsCopyInAFetchKeepsTheOlderMessages) {
    struct Case {
        const char* what;
        bool picture;
    };
    for (const Case& c : {Case{"a text whose send timed out", false}, Case{"a picture still uploading", true}}) {
        SCOPED_TRACE(c.what);
        Vono::store().purgeStore(vono_sdk);
        VonoChatPtr chat = opponentChat();
        // Ends with false for more messages, so a later change of hasMore() would show that older
        // messages had been dropped.
        fetch(page({record(30, OPPONENT, "c"), record(20, ME, "b"), record(10, OPPONENT, "a")}, false));
        VonoMessagePtr pending;
        if (c.picture) {
            VonoImageMessagePtr message = picture();
            pending = message;
            // The upload request is left unanswered, which keeps the picture pending while the
            // fetch arrives.
            service.sendDataMessage(message);
        } else {
            VonoTextMessagePtr message;
            send("hi", &message);
            pending = message;
            // Lets the send time out, as when the server stored the text but its answer was lost.
            loop().advance(ChatService::SEND_TIMEOUT_MS);
            ASSERT_EQ(pending->status(), VonoMessage::MESSAGE_STATUS_FAILED);
        }
        ASSERT_EQ(chat->pending(), (VonoChat::Messages{pending}));
        // The newest page brings the server's copy of it with the last held message.
        const Value copy = c.picture ? record(40, ME, R"({"url":"https://cdn/p.jpg","width":640,"height":480,"provider":"gallery"})",
                                              {{"type", "json/image"}, {"status", 1}})
                                     : record(40, ME, "hi", {{"status", 1}});
        // The copy at 40 comes with the held message at 30, so the page overlaps and should merge:
        // three held messages plus the matched one make 4.
        fetch(page({copy, record(30, OPPONENT, "c")}));
        const VonoChat::Messages held = chat->messages();
        ASSERT_EQ(held.size(), 4u) << "every older held message stays";
        // Keeping the same object matters to whoever already holds it, such as the sender's own
        // reference here.
        EXPECT_EQ(held.back(), pending) << "the pending object is listed";
        // The message before it, "c", is held, so the matched message must not carry a gap mark
        // that would cut the list on a fetch of the newest.
        EXPECT_EQ(held.back()->prevMsgState(), VonoMessage::PREV_STATE_IN_DB);
        EXPECT_TRUE(chat->pending().empty());
        EXPECT_FALSE(chat->hasMore());
    }
}

TEST_F(ChatServiceTest, OlderThanAndReadMarksCarryTheReceivedTexts) {
    VonoChatPtr chat = fetch(page({json(R"({"sentAt":1577836800.250,"fromUserId":"7","type":"text","data":"x"})")}));
    ASSERT_TRUE(chat);
    service.getMessagesOlderThan(chat->messages().front());
    // The query asks for one thousandth more than the message's own time: .250 becomes .251.
    EXPECT_EQ(fieldOf("api/v3/chat/messages", "olderThan"), std::optional<std::string>("1577836800.251"));
    struct Case {
        const char* sentAt;
        const char* olderThan;
    };
    // The sum is made on the decimal text. A short fraction is filled up (.25 to .251), a whole
    // number gains one (.001), a carry runs into the whole part (9.999 to 10, without zeros after
    // it), and digits beyond the third are kept (.123456 to .124456).
    for (const Case& c : {Case{"1577836800.25", "1577836800.251"}, Case{"1577836800", "1577836800.001"},
                          Case{"9.999", "10"}, Case{"1577836800.123456", "1577836800.124456"}}) {
        VonoTextMessage m("id");
        m.setSentAtString(vono_sdk, c.sentAt);
        EXPECT_EQ(ChatService::olderThanText(m), c.olderThan) << c.sentAt;
    }

    ASSERT_EQ(chat->nbUnread(), 1);
    FuturePtr read = service.markAsRead(chat);
    // The read mark sends the time exactly as received. A trip through a number would lose the
    // final zero of .250.
    EXPECT_EQ(fieldOf("api/v3/chat/read", "messageSentAt"), std::optional<std::string>("1577836800.250"));
    EXPECT_EQ(fieldOf("api/v3/chat/read", "otherUserId"), std::optional<std::string>(OPPONENT));
    respond("api/v3/chat/read", Value::object({{"success", true}}));
    EXPECT_EQ(outcome(read), "success");
    EXPECT_EQ(chat->nbUnread(), 0);
    EXPECT_EQ(outcome(service.markAsRead(chat)), "success");
    // The second call succeeds at once without a request, since the first has brought the unread
    // count to 0.
    EXPECT_EQ(requestsTo("api/v3/chat/read"), 1) << "nothing unread: nothing sent";
}

TEST_F(ChatServiceTest, BadRecordsAreSkippedAndTheRestFiled) {
    // Four of the six records cannot be filed: a sentAt that is no number, an unsupported type, a
    // missing sender, and image data that is not valid JSON. One bad record must not cost the page
    // its good ones.
    VonoChatPtr chat = fetch(page({record("abc", OPPONENT, "nan"), record(30, OPPONENT, "c"),
                                   Value::object({{"sentAt", 25}, {"fromUserId", OPPONENT}, {"type", "video"}}),
                                   Value::object({{"sentAt", 24}, {"type", "text"}}),
                                   Value::object({{"sentAt", 23}, {"fromUserId", OPPONENT}, {"type", "json/image"}, {"data", "{bad"}}),
                                   record(20, OPPONENT, "b")}));
    ASSERT_TRUE(chat);
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"b", "c"}));
}

TEST_F(ChatServiceTest, ARealTimeRecordCreatesTheChatWithThatMessageLatest) {
    // Ensures the chat does not exist yet, so the record itself must create it.
    ASSERT_FALSE(service.getChatFor("9"));
    Vono::realTime().onMessageReceived(json(R"({"updateTime":1700000000,"contact":{"userId":"9","contactId":"OQ==",
        "chat":{"messages":[{"fromUserId":"9","fromApp":"Quavix","sentAt":1700000000.5,"type":"text","data":"yo"},
                            {"fromUserId":"9","sentAt":"abc","type":"text","data":"bad"}]}}})"));
    VonoChatPtr chat = service.getChatFor("9");
    ASSERT_TRUE(chat);
    ASSERT_TRUE(chat->latestMessage());
    EXPECT_EQ(chat->latestMessage()->rawData().toText(), "yo");
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"yo"}));
    // The record with the unreadable sentAt is neither held nor counted as unread.
    EXPECT_EQ(chat->nbUnread(), 1);
}

TEST_F(ChatServiceTest, TheRefreshContactsSetLatestMessageAndUnreadCount) {
    int signals = 0;
    // The connection is declared after the counter and so is destroyed first, which ends the
    // subscription before the captured variable goes away.
    ScopedConnection heard = service.updatedUnreadChats.add([&] { ++signals; });
    // The second contact has no userId. It cannot be tied to a chat and must not upset the first
    // one.
    Value contacts = Value::list({Value::object({{"userId", OPPONENT},
                                                 {"chat", Value::object({{"latestMessage", record(90, OPPONENT, "new")},
                                                                         {"nbUnread", 2},
                                                                         {"newMessageNotif", false}})}}),
                                  Value::object({{"chat", Value::object({{"nbUnread", 5}})}})});
    session().processVonoSdkData(reply({{"contacts", contacts}}));
    // Signals wait in a queue during processing; releasing it delivers them, so the count can be
    // checked.
    Vono::signalQueue().releaseSignalDispatchQueue();
    VonoChatPtr chat = service.getChatFor(OPPONENT);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->nbUnread(), 2);
    EXPECT_FALSE(chat->chatNotifications());
    EXPECT_EQ(chat->latestMessage()->rawData().toText(), "new");
    // The message at 90 may have unseen ones before it, so it serves as the latest without
    // entering the held list.
    EXPECT_TRUE(chat->messages().empty()) << "the latest message is not held";
    EXPECT_EQ(signals, 1);
}

TEST_F(ChatServiceTest, OtherRequestsAndTheReportPath) {
    service.reportUser("a/../b?x#y", "spam");
    // Slashes, dots, the question mark and the hash are escaped, so the user id stays a single
    // path segment and cannot change which address is called.
    EXPECT_EQ(paths().back(), "api/v3/profile/a%2F%2E%2E%2Fb%3Fx%23y/report");
    EXPECT_EQ(fieldOf("/report", "reason"), std::optional<std::string>("spam"));
    // A comment that is not given is left out of the request altogether, not sent as empty text.
    EXPECT_FALSE(fieldOf("/report", "comment"));
    service.reportUser("7", "spam", std::string("rude"));
    EXPECT_EQ(paths().back(), "api/v3/profile/7/report");
    EXPECT_EQ(fieldOf("/report", "comment"), std::optional<std::string>("rude"));

    holdOne();
    VonoChatPtr chat = opponentChat();
    FuturePtr notifs = service.updateChatNotificationSettings(chat, false);
    EXPECT_EQ(fieldOf("api/v3/chat/notifs/enable", "newMessageNotif"), std::optional<std::string>("false"));
    // The setting changes after the server confirms, so a failed request would not leave the chat
    // showing a value the server does not have.
    EXPECT_TRUE(chat->chatNotifications());
    respond("api/v3/chat/notifs/enable", Value::object({{"success", true}}));
    EXPECT_FALSE(chat->chatNotifications());

    FuturePtr erased = service.eraseChat(OPPONENT);
    respond("api/v3/chat/history/hide", Value::object({{"success", true}}));
    EXPECT_EQ(outcome(erased), "success");
    // Erasing empties the held messages but leaves the latest message in place, so code must not
    // take an empty list to mean there is no latest message.
    EXPECT_TRUE(chat->messages().empty());
    EXPECT_TRUE(chat->latestMessage());

    FuturePtr status = service.getChatStatus(Value::object({{"opponentId", OPPONENT}}));
    EXPECT_EQ(fieldOf("api/v3/chat/status", "opponentId"), std::optional<std::string>(OPPONENT));
    respond("api/v3/chat/status", Value::object({{"chatStatus", Value::object({{"state", "OK"}})}}));
    // The future hands over the server's reply as a Value; the caller reads chatStatus from it,
    // for example to build a ChatStatus.
    EXPECT_EQ(status->result()->getRight().get("chatStatus").get("state").toText(), "OK");
}

}  // namespace
}  // namespace qx
