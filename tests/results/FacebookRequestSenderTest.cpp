/*
 * Checks when FacebookRequestSender sends a challenge request and how its future ends. start()
 * completes at once, waits, or hands the request to the fake share controller, which keeps the
 * callback until answer() calls it. The answer then completes the future or opens a confirmation
 * popup, which leads to a second send or a failure. Tests read the result from outcome, written by
 * the future's listener, and the requests from shareCalls. Both belong to the fixture and outlive
 * a single sender, so tests with several senders clear them in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "opponents/FacebookFriend.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "pvp/PvPStatus.h"
#include "results/FacebookRequestSender.h"
#include "results/WaitingChallengeAnimator.h"
#include "support/FakeFacebookUserService.h"
#include "support/FakeScreenManager.h"
#include "support/FakeShareController.h"
#include "tracking/DurationTracker.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/popups/CancelPopup.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

constexpr double DAY_S = 86400;

class FacebookRequestSenderTest : public ResultFixture {
protected:
    FacebookRequestSenderTest() {
        fakes.facebook->loggedIn = true;
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        IScreenManager::install(&screens);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        stage->addChild(container);
    }

    // The challenge with opp, a Facebook friend with the id fbId (none: no id), last updated
    // that many seconds before now (none: never).
    PvPStatusPtr friendChallenge(std::optional<double> ageSeconds = 15 * DAY_S, const std::string& fbId = "fb-opp",
                                 bool firstChallenge = false) {
        auto quiz = round({{}, {}}, false);
        Value data = Value::object({{"pvpId", "pvp-1"}, {"aId", ME}, {"bId", OPPONENT}, {"opponentName", "Chris"},
                                    {"opponentFbName", "Chris Columbus"}, {"trackingId", "track-1"}});
        // Leaving out both global scores is what makes the status a first challenge, which Android
        // treats differently.
        if (!firstChallenge) {
            data.set("aGlobalScore", 3);
            data.set("bGlobalScore", 2);
        }
        // Without an id the data has no opponentFuid, but the friend object still gets the id
        // "fb-friend"; a request sent to that id would show up as wrong in the expected sends.
        if (!fbId.empty()) data.set("opponentFuid", fbId);
        if (ageSeconds) data.set("lastUpdate", NOW - *ageSeconds);
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(data);
        status->setQuiz(quiz);
        status->setIsFriend(std::make_shared<FacebookFriend>(fbId.empty() ? "fb-friend" : fbId));
        return status;
    }

    // The sender gets a presenter of its own, and the listener is attached before start(), since
    // some cases complete during that call. A result becomes "done:" plus its JSON, a failure
    // becomes "failed", and an empty outcome means the future is still open.
    std::shared_ptr<FacebookRequestSender> makeSender(const PvPStatusPtr& status, FacebookFriendPtr invitable = nullptr) {
        auto p = presenter(status->getQuiz(), status);
        p->pvpModel()->setInvitableFriend(std::move(invitable));
        auto sender = std::make_shared<FacebookRequestSender>(status, p, container);
        sender->future()->onResult([this](const Either& e) {
            outcome = e.isRight() ? "done:" + Json::stringify(e.getRight()) : "failed";
        });
        return sender;
    }

    // The prefix cut off is 37 characters long, so
    // "ShareController.sendChallengeRequest:fb-new,invite" becomes "fb-new,invite".
    std::vector<std::string> sends() const {
        std::vector<std::string> out;
        for (const auto& c : shareCalls)
            if (c.rfind("ShareController.sendChallengeRequest:", 0) == 0) out.push_back(c.substr(37));
        return out;
    }
    void answer(const Value& data) {
        // The callback is taken out before it is called, so a request sent from within it can
        // leave a new one, and a second answer() without a new request fails the assertion.
        auto cb = std::exchange(share.requestCallback, nullptr);
        ASSERT_TRUE(cb) << "no request is waiting";
        cb(data);
    }
    bool logged(const std::string& text) const {
        const auto has = [&](const std::string& l) { return l.find(text) != std::string::npos; };
        return std::any_of(console.begin(), console.end(), has) ||
               std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(), [&](const auto& e) { return has(e.message); });
    }
    // The mark is read from storage rather than from the status, as the next round is built from a
    // new status object.
    bool markedInFile() const {
        return Vono::storage()->loadObject("PvPs.file").get(OPPONENT).get("fbNotifDisabled").toBool();
    }
    void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    }
    // The first descendant of that name, depth first.
    static DisplayObjectPtr find(const DisplayObjectContainer& parent, const std::string& name) {
        // A child is compared before its own children are searched, and a child that is no
        // container ends its branch; null means no match.
        for (int i = 0; i < parent.numChildren(); ++i) {
            DisplayObjectPtr child = parent.getChildAt(i);
            if (child->name() == name) return child;
            if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child.get()))
                if (auto found = find(*inner, name)) return found;
        }
        return nullptr;
    }
    void click(const std::shared_ptr<DisplayObject>& target) {
        // find() may return null, which stops here as a test failure instead of a call through an
        // empty pointer.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    FakeScreenManager screens;
    // Declared before share, which is given its address, so the list still exists when share is
    // destroyed.
    std::vector<std::string> shareCalls;
    FakeShareController share{&shareCalls};
    FakeFacebookUserService friends;
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    std::string outcome;
};

TEST_F(FacebookRequestSenderTest, SendsOnlyWhenDue) {
    struct Case {
        const char* name;
        std::optional<double> age;
        bool loggedIn;
        bool alreadySent;
        bool sends;
    };
    // Due means older than 14 days, not just as old: exactly 14 * 86400 s is refused, and one
    // second more is sent.
    const Case cases[] = {
        {"never updated", std::nullopt, true, false, false},
        {"exactly 14 days", 14 * DAY_S, true, false, false},
        {"14 days and 1 s", 14 * DAY_S + 1, true, false, true},
        {"logged out of Facebook", 20 * DAY_S, false, false, false},
        {"sent for this round already", 20 * DAY_S, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shareCalls.clear();
        outcome.clear();
        fakes.facebook->loggedIn = c.loggedIn;
        auto status = friendChallenge(c.age);
        auto sender = makeSender(status);
        auto p = presenter(status->getQuiz(), status);
        // The flag sits on the presenter, and makeSender() does not hand out the one it made, so
        // this case builds a second sender around a presenter that has the flag set.
        if (c.alreadySent) {
            p->hasSentFacebookRequest = true;
            sender = std::make_shared<FacebookRequestSender>(status, p, container);
            sender->future()->onResult([this](const Either& e) { outcome = e.isRight() ? "done:" + Json::stringify(e.getRight()) : "failed"; });
        }
        sender->start();
        EXPECT_EQ(sends(), c.sends ? std::vector<std::string>{"fb-opp"} : std::vector<std::string>{});
        EXPECT_EQ(outcome, c.sends ? "" : "done:null") << "no request: at once, without data";
    }
}

TEST_F(FacebookRequestSenderTest, OnAndroidAfterTheFirstChallengeOnlyWaitsOneSecond) {
    DeviceProfileScope android("android");
    auto sender = makeSender(friendChallenge());
    sender->start();
    EXPECT_TRUE(sends().empty());
    loop().advance(999);
    EXPECT_EQ(outcome, "");
    loop().advance(1);
    EXPECT_EQ(outcome, R"(done:{"requestId":null,"friend":null})");
    EXPECT_TRUE(logged("Go to next screen with timeout"));
}

TEST_F(FacebookRequestSenderTest, OnAndroidTheFirstChallengeIsSent) {
    DeviceProfileScope android("android");
    auto sender = makeSender(friendChallenge(15 * DAY_S, "fb-opp", true));
    sender->start();
    EXPECT_EQ(sends(), std::vector<std::string>{"fb-opp"});
}

TEST_F(FacebookRequestSenderTest, TimesOutAfterTenSecondsAndIgnoresALaterAnswer) {
    auto sender = makeSender(friendChallenge());
    sender->start();
    loop().advance(9999);
    EXPECT_EQ(outcome, "");
    loop().advance(1);
    EXPECT_EQ(outcome, R"(done:{"requestId":null,"friend":null})");
    // These params would open the popup if the request were still open, so the missing popup shows
    // that the late answer is dropped as a whole.
    answer(Value::object({{"request", "req-late"}, {"params", "x&cancel"}}));
    EXPECT_EQ(outcome, R"(done:{"requestId":null,"friend":null})");
    EXPECT_FALSE(sender->confirmationPopup());
}

TEST_F(FacebookRequestSenderTest, AnAnswerCarriesTheRequestIdAndOnlyTheFirstCounts) {
    auto sender = makeSender(friendChallenge());
    sender->start();
    // A copy is kept because answer() hands the callback over once only, and this test calls it
    // twice.
    auto cb = share.requestCallback;
    cb(Value::object({{"request", "req-1"}}));
    EXPECT_EQ(outcome, R"(done:{"requestId":"req-1","friend":null})");
    EXPECT_TRUE(logged("Go to next screen from request"));
    cb(Value::object({{"cancel", true}}));
    loop().advance(20000);
    EXPECT_FALSE(sender->confirmationPopup()) << "neither a second answer nor the stopped time-out";
}

TEST_F(FacebookRequestSenderTest, AnAnswerAtOnceWithoutDataCompletesWithoutId) {
    auto sender = makeSender(friendChallenge());
    sender->start();
    answer(Value());
    EXPECT_EQ(outcome, R"(done:{"requestId":null,"friend":null})");
}

TEST_F(FacebookRequestSenderTest, AnInvitationCarriesTheFriendAndHasNoTimeOut) {
    auto invitable = std::make_shared<FacebookFriend>("fb-new");
    // With no id on the challenge, the invitable friend from the presenter's model is the target,
    // and the request carries "invite".
    auto sender = makeSender(friendChallenge(15 * DAY_S, ""), invitable);
    sender->start();
    EXPECT_EQ(sends(), std::vector<std::string>{"fb-new,invite"});
    loop().advance(60000);
    EXPECT_EQ(outcome, "") << "an invitation waits for the dialog";
    Value data = Value::object({{"request", "req-2"}});
    answer(data);
    ASSERT_EQ(outcome.rfind("done:", 0), 0u);
    EXPECT_TRUE(sender->future()->isSuccess());
}

TEST_F(FacebookRequestSenderTest, WithoutIdOrFriendLooksUpTheFriendByFullName) {
    // The challenge has both "Chris" and "Chris Columbus"; the lookup has to use the second, from
    // opponentFbName.
    friends.invitable = Value(std::make_shared<FacebookFriend>("fb-found"));
    auto sender = makeSender(friendChallenge(15 * DAY_S, ""));
    sender->start();
    EXPECT_EQ(friends.calls, std::vector<std::string>{"FacebookUserService.getInvitableFacebookFriend:Chris Columbus"});
    EXPECT_EQ(sends(), std::vector<std::string>{"fb-found,invite"});
}

TEST_F(FacebookRequestSenderTest, NoFriendFoundConfirmsTheCancellationWithoutPopup) {
    // No invitable friend is set and the fake service finds none, so there is no one to send to;
    // the opponent is marked as if the player had refused.
    auto sender = makeSender(friendChallenge(15 * DAY_S, ""));
    sender->start();
    EXPECT_EQ(outcome, "failed");
    EXPECT_TRUE(markedInFile());
    EXPECT_FALSE(sender->confirmationPopup());
    EXPECT_EQ(container->numChildren(), 0);
}

TEST_F(FacebookRequestSenderTest, OnlyACancelAfterTheStartOfParamsOrATrueCancelAsks) {
    struct Case {
        const char* name;
        Value data;
        bool asks;
    };
    // In "x&cancel" the word begins at index 2 and asks; in "cancel=1" it begins at index 0 and
    // does not. A cancel field must be true; its mere presence is not enough.
    const Case cases[] = {
        {"params x&cancel", Value::object({{"params", "x&cancel"}}), true},
        {"cancel true", Value::object({{"cancel", true}}), true},
        {"params starting with cancel", Value::object({{"params", "cancel=1"}}), false},
        {"cancel false", Value::object({{"cancel", false}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcome.clear();
        auto sender = makeSender(friendChallenge());
        sender->start();
        answer(c.data);
        EXPECT_EQ(static_cast<bool>(sender->confirmationPopup()), c.asks);
        EXPECT_EQ(outcome.empty(), c.asks);
        if (c.asks) {
            EXPECT_TRUE(logged("Confirm invite popup"));
            EXPECT_EQ(container->getChildIndex(sender->confirmationPopup().get()), container->numChildren() - 1);
            EXPECT_TRUE(container->mouseChildren());
        }
        // Sender and popup are dropped before the next case, whose own popup must be the last
        // child of an otherwise empty container.
        sender.reset();
        while (container->numChildren() > 0) container->removeChildAt(0);
    }
}

TEST_F(FacebookRequestSenderTest, YesSendsAgainAndTheNewSendDecides) {
    auto sender = makeSender(friendChallenge());
    sender->start();
    answer(Value::object({{"cancel", true}}));
    auto popup = sender->confirmationPopup();
    ASSERT_TRUE(popup);
    loop().advance(600);
    click(find(*popup, "yesButton"));
    loop().advance(1000);
    EXPECT_EQ(sends(), (std::vector<std::string>{"fb-opp", "fb-opp"}));
    EXPECT_EQ(container->numChildren(), 0) << "the popup and its overlay are gone";
    // The first answer was a cancel; the outcome comes from this second one, and no mark is
    // stored.
    answer(Value::object({{"request", "req-3"}}));
    EXPECT_EQ(outcome, R"(done:{"requestId":"req-3","friend":null})");
    EXPECT_FALSE(markedInFile());
}

TEST_F(FacebookRequestSenderTest, NoOverlayOrBackKeyMarkTheOpponentAndFail) {
    enum class Close { No, Overlay, Back };
    for (Close how : {Close::No, Close::Overlay, Close::Back}) {
        SCOPED_TRACE(static_cast<int>(how));
        // The mark left by the previous way of closing would still be in storage and stop this
        // case's request, so the file is emptied first.
        Vono::storage()->storeObject("PvPs.file", Value::object());
        outcome.clear();
        shareCalls.clear();
        auto status = friendChallenge();
        auto sender = makeSender(status);
        sender->start();
        answer(Value::object({{"params", "a&cancel"}}));
        auto popup = sender->confirmationPopup();
        ASSERT_TRUE(popup);
        loop().advance(600);
        switch (how) {
            case Close::No: click(find(*popup, "noButton")); break;
            case Close::Overlay: click(popup->overlay()); break;
            case Close::Back: backKey(); break;
        }
        loop().advance(1000);
        EXPECT_EQ(outcome, "failed");
        EXPECT_TRUE(markedInFile());
        EXPECT_EQ(container->numChildren(), 0);

        shareCalls.clear();
        outcome.clear();
        // A new sender with a new status shows that the mark works through storage: though due by
        // its age, the challenge completes at once with null.
        auto next = makeSender(friendChallenge());
        next->start();
        EXPECT_TRUE(sends().empty()) << "the next round with that opponent sends nothing";
        EXPECT_EQ(outcome, "done:null");
    }
}

TEST_F(FacebookRequestSenderTest, TheDurationLogCompletesOnceAndOnlyWhenStarted) {
    // A challenge that was never updated sends nothing, so no duration is begun, and completing it
    // must do no harm.
    auto idle = makeSender(friendChallenge(std::nullopt));
    idle->start();
    EXPECT_EQ(DurationTracker::instance().numPending(), 0u);
    idle->completeDurationLog();

    auto sender = makeSender(friendChallenge());
    sender->start();
    EXPECT_EQ(DurationTracker::instance().numPending(), 1u);
    answer(Value::object({{"request", "r"}}));
    EXPECT_EQ(DurationTracker::instance().numPending(), 1u) << "the screen completes it when it leaves";
    sender->completeDurationLog();
    sender->completeDurationLog();
    EXPECT_EQ(DurationTracker::instance().numPending(), 0u);
}

TEST_F(FacebookRequestSenderTest, TheWaitingAnimationSitsAtTheBottomCentreWhileTheRequestRuns) {
    auto sender = makeSender(friendChallenge());
    WaitingChallengeAnimator animator(sender, container, false);
    EXPECT_TRUE(animator.playAnimation({})->isComplete());
    const auto& clip = animator.animation();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), container.get());
    // On the 640 by 1136 stage the clip's centre is expected at x 320 and its lower edge 10 above
    // the bottom, each within 1.
    EXPECT_NEAR(clip->x() + clip->width() / 2, 320, 1);
    EXPECT_NEAR(clip->y() + clip->height(), 1136 - 10, 1);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(animator.isPlaying());
    // startFacebookRequest() is what starts the sender given to the animator; the test does not
    // call start() itself.
    animator.startFacebookRequest();
    EXPECT_EQ(sends(), std::vector<std::string>{"fb-opp"});
    bool called = false;
    animator.exitOut([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(clip->visible());
    EXPECT_FALSE(animator.isPlaying());
}

}  // namespace
}  // namespace qx::test
