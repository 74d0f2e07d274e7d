/*
 * Exercises chat list items built straight from their factories, with no server involved: the line
 * telling how two users met, the shared online marker, and text or picture sends awaiting
 * confirmation. A pending item is handed a TriggerFuture or TriggerProgressor, which the test then
 * advances, completes or fails by hand to see what reaches the item. A retry hands over a new
 * completion and fires onRetry. The picture tests also pin down which progressor an item listens
 * to and who owns whom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "chat/PendingConfirmationImageMessage.h"
#include "chat/PendingConfirmationMessage.h"
#include "core/async/TriggerFuture.h"
#include "support/ChatFixture.h"

namespace qx {
namespace {

class ChatItemsTest : public test::ChatFixture {};

// The id passed to getMeetingTextKey is the reader's own. For "bestMatch" and "profile" the key
// depends on whether that id equals the stored starter: with reader "42", starter "42" gives the
// BY_ME key and starter "7" the BY_HIM key. The other listed types have one key each, and a null
// or unrecognised type falls back to MEETING_CHAT_INFO.
TEST_F(ChatItemsTest, MeetingTextKeyFollowsTypeAndWhoStartedIt) {
    struct Case {
        std::optional<std::string> type;
        std::string by;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"email", "7", "MEETING_CHAT_EMAIL_TYPE"},
        {"fb", "7", "MEETING_CHAT_FACEBOOK_TYPE"},
        {"login", "42", "MEETING_CHAT_USERNAME_TYPE"},
        {"random", "", "MEETING_CHAT_RANDOM_TYPE"},
        {"bestMatch", "42", "MEETING_CHAT_MATCH_BY_ME_TYPE"},
        {"bestMatch", "7", "MEETING_CHAT_MATCH_BY_HIM_TYPE"},
        {"profile", "42", "MEETING_PROFILE_BY_ME_TYPE"},
        {"profile", "7", "MEETING_PROFILE_BY_HIM_TYPE"},
        {std::nullopt, "42", "MEETING_CHAT_INFO"},
        {"unknown", "42", "MEETING_CHAT_INFO"},
        {"carrierPigeon", "42", "MEETING_CHAT_INFO"},
    };
    for (const Case& c : cases) {
        auto item = MeetingInfoMessage::createForDisplaying(c.type, Value("100"), c.by);
        EXPECT_EQ(item->getMeetingTextKey("42"), c.key) << c.type.value_or("null") << " by " << c.by;
    }
}

TEST_F(ChatItemsTest, MeetingSentTimeIsItsDateAsANumber) {
    // A null date counts as 0, while text that is no number gives NaN. NaN compares unequal even
    // to itself, hence isnan instead of EXPECT_EQ.
    EXPECT_EQ(MeetingInfoMessage::createForDisplaying("random", Value(), "7")->sentAt(), 0);
    EXPECT_TRUE(std::isnan(MeetingInfoMessage::createForDisplaying("random", Value("soon"), "7")->sentAt()));
    EXPECT_EQ(MeetingInfoMessage::createForDisplaying("random", Value("1500"), "7")->sentAt(), 1500);
    auto numeric = MeetingInfoMessage::createForDisplaying("random", Value(1500), "7");
    EXPECT_EQ(numeric->sentAt(), 1500);
    // A date given as a number is still handed out as text, here 1500 as "1500".
    EXPECT_EQ(numeric->date(), "1500");
    EXPECT_TRUE(numeric->id().empty());
}

TEST_F(ChatItemsTest, OnlineMarkerIsOneSharedObject) {
    EXPECT_EQ(OpponentOnlineMessage::getInstance(), OpponentOnlineMessage::getInstance());
    EXPECT_NE(OpponentOnlineMessage::getInstance(), nullptr);
}

TEST_F(ChatItemsTest, PendingTextIsReadyForSendingAndRetryReplacesItsCompletion) {
    auto first = std::make_shared<TriggerFuture>();
    auto item = PendingConfirmationMessage::createForSending("hello", first, Value::object({{"quizId", "q1"}}));
    EXPECT_EQ(item->text(), "hello");
    EXPECT_EQ(item->senderId(), "42");
    EXPECT_EQ(item->status(), VonoMessage::MESSAGE_STATUS_CREATED);
    // The item carries a time from its creation on, before any server has stored it.
    EXPECT_GT(item->sentAt(), 0);
    EXPECT_EQ(item->appData().get("quizId").toText(), "q1");
    EXPECT_EQ(item->chat(), nullptr);
    EXPECT_EQ(item->completion(), first);

    int retries = 0;
    // The counter shows that retry() signals exactly once, in addition to swapping the completion.
    item->onRetry.add([&retries] { ++retries; });
    auto second = std::make_shared<TriggerFuture>();
    item->retry(second);
    EXPECT_EQ(item->completion(), second);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(PendingConfirmationMessage::createForSending("x", first)->appData().isNull());
}

// Adds a ready picture attachment and a matching sent message, so each test just has to drive the
// progressor.
class PendingImageTest : public ChatItemsTest {
protected:
    ImageDisplayAttachmentPtr attachment(const std::string& provider = "gallery") {
        return std::make_shared<ImageDisplayAttachment>("/tmp/pic.jpg", 640, 480, provider, nullptr);
    }
    // The message the chat service completes a picture send with.
    static VonoImageMessagePtr sent(const std::string& url) {
        auto message = std::make_shared<VonoImageMessage>("m1");
        message->setMessageData(Value::object({{"width", 640}, {"height", 480}, {"url", url}}));
        return message;
    }
};

TEST_F(PendingImageTest, FollowsItsProgressorToTheSentContent) {
    auto progress = std::make_shared<TriggerProgressor>();
    auto item = PendingConfirmationImageMessage::createForSending(attachment(), progress);
    EXPECT_EQ(item->url().toText(), "/tmp/pic.jpg");
    EXPECT_EQ(item->localURL(), "/tmp/pic.jpg");
    EXPECT_EQ(item->provider().toText(), "gallery");
    EXPECT_EQ(item->progress(), 0);
    // Subscribing after creation is early enough, because nothing has been reported yet. The first
    // report alone is checked later, so a further one on completion would not fail the test.
    std::vector<double> seen;
    item->uploadProgress.add([&seen](double p) { seen.push_back(p); });

    progress->updateProgress(0.5);
    EXPECT_EQ(item->progress(), 0.5);
    // Completing with the sent message switches url() from the local path to the address inside
    // that message.
    progress->complete(Value(sent("https://cdn.example/chat/p.jpg")));
    EXPECT_EQ(item->url().toText(), "https://cdn.example/chat/p.jpg");
    EXPECT_EQ(seen.front(), 0.5);
    EXPECT_EQ(item->completion(), progress);
}

TEST_F(PendingImageTest, AfterARetryOnlyTheFirstProgressorIsFollowed) {
    auto first = std::make_shared<TriggerProgressor>();
    auto item = PendingConfirmationImageMessage::createForSending(attachment(), first);
    // The first progressor is settled as failed before the retry, so nothing more can be expected
    // from it.
    first->fail(Value("FILE_UPLOAD_ERROR"));

    auto second = std::make_shared<TriggerProgressor>();
    int retries = 0;
    item->onRetry.add([&retries] { ++retries; });
    // retry() replaces completion() and fires onRetry but does not move the item's subscription.
    // That is why the 0.7 and the sent message given to the second progressor leave progress at 0
    // and the url local.
    item->retry(second);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(item->completion(), second);
    second->updateProgress(0.7);
    second->complete(Value(sent("https://cdn.example/chat/p.jpg")));
    EXPECT_EQ(item->url().toText(), "/tmp/pic.jpg") << "the content keeps the local path";
    EXPECT_EQ(item->progress(), 0);
    EXPECT_EQ(item->imageAttachment()->localPath, "/tmp/pic.jpg");
}

TEST_F(PendingImageTest, TheItemIsNotKeptAliveByItsProgressor) {
    auto progress = std::make_shared<TriggerProgressor>();
    // The returned shared pointer is a temporary that dies at the end of this statement. The weak
    // pointer is therefore expired unless the progressor's callbacks hold a strong reference to
    // the item.
    std::weak_ptr<PendingConfirmationImageMessage> weak =
        PendingConfirmationImageMessage::createForSending(attachment(), progress);
    EXPECT_TRUE(weak.expired());
    // Reports arriving after the item is gone must be harmless, so callbacks may not touch a
    // destroyed item.
    progress->updateProgress(0.3);
    progress->complete(Value(sent("https://cdn.example/x.jpg")));
}

}  // namespace
}  // namespace qx
