/*
 * Checks the states of a challenge round against a faked server, host and set of screens, from the
 * incoming challenge to the ways out of the result screen. The first tests are plain tables for
 * error popups and creation sources. The fixtures then build on each other: one opens challenges
 * and builds rounds, the next plays a round to its end by saving all answers beforehand, and the
 * last also answers the send and offers further challenges. A typical test sets the list, starts
 * the challenge, answers the requests in the order they are made, and reads the state, the host's
 * calls, the coins and the list. Recorders and the user's cash carry over between the cases of a
 * loop, so they are reset or counted relative to a value taken before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/util/ITextProvider.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "pvp/BotService.h"
#include "pvp/PvPController.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/PvpStatePlayQuiz.h"
#include "pvp/PvpStatePrepareQuiz.h"
#include "pvp/QuizControllerFixture.h"
#include "pvp/ResultsHelper.h"
#include "quiz/QuizLoadersProxy.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizStateShowResults.h"
#include "quiz/RoundData.h"
#include "opponents/FacebookFriend.h"
#include "quiz/QuizStateEvent.h"
#include "server/CachedServerCallManager.h"
#include "server/OpponentDetails.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "shop/MusicShopController.h"
#include "support/FakeAchievementController.h"
#include "support/FakePartyManager.h"
#include "support/FakePartyService.h"
#include "support/FakePlayQuizScreen.h"
#include "support/FakeSound.h"
#include "tracking/PvpSourceTracking.h"

namespace qx {
namespace {

using test::RoundData;
using Strings = std::vector<std::string>;

// Sent requests are matched by how their URL ends, so these paths have to be the complete tail of
// the URL.
constexpr const char* DETAILS_PATH = "api/v3/pvp/match/best-matches/details";
constexpr const char* FINISH_PATH = "api/v3/pvp/quiz/finish";

// --- The refused round's popups and the creation sources: pure tables.

struct ErrorCase {
    // One refused round: the server's code and details, and the text keys and tracking status
    // expected for them.
    std::string code;
    Value details;
    std::string title;
    std::string body;
    std::string status;  // "" when none
};

class PvpRefusedRoundTest : public ::testing::TestWithParam<ErrorCase> {};

// value_or turns a missing tracking status into an empty text, so a row with "" accepts a popup
// without one.
TEST_P(PvpRefusedRoundTest, EachCodeHasItsTitleBodyAndTrackingStatus) {
    const ErrorCase& c = GetParam();
    const auto popup = PvpStatePrepareQuiz::errorPopupFor(c.code, c.details);
    EXPECT_EQ(popup.titleKey, c.title);
    EXPECT_EQ(popup.bodyKey, c.body);
    EXPECT_EQ(popup.trackingStatus.value_or(""), c.status);
}

const char* T = "QUIZ_ERROR_POPUP_TITLE";
// The details matter in the UserBanned rows. A permanent ban goes before an end date when both are
// given, an end date alone gives the temporary text, and empty details give no body. Codes are
// matched exactly as spelled here, and TooManyOpponents is the one row with a title of its own.
INSTANTIATE_TEST_SUITE_P(
    Codes, PvpRefusedRoundTest,
    ::testing::Values(ErrorCase{"corruptedData", {}, T, "TRY_AGAIN_LATER_ERROR_POPUP_BODY", "fail_corruptedData"},
                      ErrorCase{"TooManyTypesToCreateQuiz", {}, T, "QUIZ_CREATION_ERROR_POPUP_BODY", "fail_clientError"},
                      ErrorCase{"RandomOpponentFailed", {}, T, "QUIZ_RANDOM_OPPONENT_ERROR_POPUP_BODY", "fail_randomNotFound"},
                      ErrorCase{"PvpDeleted", {}, T, "QUIZ_DELETED_OPPONENT_ERROR_POPUP_BODY", "fail_quizDeleted"},
                      ErrorCase{"NotUserTurn", {}, T, "QUIZ_TURN_ERROR_POPUP_BODY", ""},
                      ErrorCase{"TooManyOpponents", {}, "TOO_MANY_CHALLENGE_POPUP_TITLE", "TOO_MANY_CHALLENGE_POPUP_BODY",
                                "fail_pvpLimitSender"},
                      ErrorCase{"OpponentTooManyOpponents", {}, T, "QUIZ_OPPONENT_TOO_MANY_OPPONENTS_POPUP_BODY",
                                "fail_pvpLimitRecipient"},
                      ErrorCase{"CantPlayYourself", {}, T, "ERROR_YOU_CANT_PLAY_AGAINST_YOURSELF", "fail_cantPlayYourself"},
                      ErrorCase{"TooSoonToReEngage", {}, T, "ERROR_TOO_SOON_TO_REENGAGE", "fail_tooSoonToReEngage"},
                      ErrorCase{"UserBanned", Value::object({{"permanent", true}}), T,
                                "USER_PERMANENTLY_BANNED_POPUP_BODY", "fail_userBanned"},
                      ErrorCase{"UserBanned", Value::object({{"permanent", true}, {"until", 1700000000}}), T,
                                "USER_PERMANENTLY_BANNED_POPUP_BODY", "fail_userBanned"},
                      ErrorCase{"UserBanned", Value::object({{"until", 1700000000}}), T,
                                "USER_TEMPORARILY_BANNED_POPUP_BODY", "fail_userBanned"},
                      ErrorCase{"UserBanned", Value::object(), T, "", "fail_userBanned"},
                      ErrorCase{"MissingGenre", {}, T, "QUIZ_UNKNOWN_OPPONENT_ERROR_POPUP_BODY", ""},
                      ErrorCase{"UnkownOpponent", {}, T, "QUIZ_UNKNOWN_OPPONENT_ERROR_POPUP_BODY", ""},
                      ErrorCase{"UnkownPlayers", {}, T, "TRY_AGAIN_LATER_ERROR_POPUP_BODY", ""},
                      ErrorCase{"NOT_CONNECTED_ERROR", {}, T, "TRY_AGAIN_LATER_ERROR_POPUP_BODY", ""}));

// November's abbreviation with its placeholder filled, installed while it lives.
class MonthTexts : public ITextProvider {
public:
    // Installs itself as the global text provider. The destructor sets the provider to null and
    // does not bring back an earlier one, so two of these must not be alive at the same time.
    MonthTexts() { Translations::setProvider(this); }
    ~MonthTexts() override { Translations::setProvider(nullptr); }
    // Keys other than November's come back unchanged, so a wrong month would show up in the result
    // as its key.
    std::string getText(const std::string& key, const Value& values = {}) const override {
        return Translations::fillPlaceholders(key == "DATE_ABBR_NOVEMBER" ? "Nov {date}" : key, values);
    }
};

TEST(PvpRefusedRoundBanTest, ATemporaryBanShowsTheAbbreviatedDateOfItsEnd) {
    MonthTexts texts;
    // 1700000000 is 14 November 2023, 22:13 UTC.
    Loop::current().setTimezoneOffsetMinutes(0);
    // The offset of 0 matters: at 22:13 UTC, an offset of 120 minutes would already make it 00:13
    // on the 15th.
    const auto popup = PvpStatePrepareQuiz::errorPopupFor("UserBanned", Value::object({{"until", 1700000000}}));
    EXPECT_EQ(popup.values.get("date").toText(), "Nov 14");
}

// A request can hold several keys, and their order of precedence decides. suggestedFriend, profile
// and bestMatch go before opponentId, so a request with "profile" and "o1" gives "profile". For
// bestMatch the presence of the key counts, as its value is 0 here; for suggestedFriend the value
// tells 1 from 2.
TEST(PvpCreationSourceTest, TheFirstMatchingKeyNamesTheSource) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value::object({{"suggestedFriend", 1}, {"opponentId", "o1"}}), "suggestedFriendInstall"},
        {Value::object({{"suggestedFriend", 2}}), "suggestedFriendNoInstall"},
        {Value::object({{"profile", 1}, {"opponentId", "o1"}}), "profile"},
        {Value::object({{"bestMatch", 0}, {"opponentId", "o1"}}), "bestMatch"},
        {Value::object({{"opponentId", BotService::practiceBotId()}}), "bot"},
        {Value::object({{"opponentId", "o1"}}), "tavlin"},
        {Value::object({{"opponentFuid", "fb1"}}), "facebook"},
        {Value::object({{"opponentLogin", "leo"}}), "login"},
        {Value::object({{"opponentEmail", "a@b.c"}}), "email"},
        {Value::object({{"random", 1}}), "random"},
        {Value::object({{"pvpId", "p1"}}), "unknown"},
        {Value::object({{"inviteData", Value::object()}}), "unknown"},
    };
    for (const auto& [request, source] : cases)
        EXPECT_EQ(PvpStatePrepareQuiz::getSourceFromRequest(request).toString(), source) << Json::stringify(request);
}

// --- The states over the quiz controller's world.

class PvpRoundStatesTest : public test::QuizControllerFixture {
protected:
    // Registers the details screen, so that the new challenge state can open it, and logs in a
    // user with the fixture's id. The 118 coins are the starting point for the totals in the coin
    // tests.
    PvpRoundStatesTest() {
        screens.screen("NewChallengeDetailsScreen");
        _user->updateWithObject(Value::object({{"id", ME}}), false);
        proxy().setUser(_user);
        _user->setCash(118);
    }
    const std::shared_ptr<User>& user() const { return _user; }

    // A challenge just sent by o1: its round waits for the player, marked new.
    void openIncomingChallenge() {
        // The isNewChallenge mark on the round is what routes the start to the new challenge
        // screen. The host's calls are cleared after the list is set, so what remains comes from
        // the opening.
        setList({challengeWith("p1", "o1", {{"isNewChallenge", true}})});
        host.calls.clear();
        quizController.playChallengeWithUserId("o1");
        ASSERT_EQ(stateName(), "PvpStateNewChallengeScreen");
    }
    // Matches by prefix, so "mainScreen" would also find "mainScreenNoUpdate"; the callers pass a
    // prefix that tells the calls apart.
    Strings hostCalls(const std::string& prefix) const {
        Strings out;
        for (const auto& call : host.calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }

    // A round machine over a round of the opponent o1's that the player has just played.
    std::shared_ptr<QuizMachine> playedRound(const Value& round, PvPStatusPtr status = nullptr) {
        // Puts the model together by hand, without the controller's lookup or a server reply. The
        // default challenge is not added to the controller's list. The caller destroys the machine
        // at the end.
        auto model = std::make_shared<PvPModel>();
        model->opponentId = "o1";
        model->pvpStatus = status ? status : challengeWith("p1", "o1");
        auto quiz = std::make_shared<Quiz>(round);
        model->currentQuiz = quiz;
        return std::make_shared<QuizMachine>(std::make_shared<QuizPresenter>(quiz, model, false));
    }
    // Builds five equal questions. The creator's answer goes in the first place and the other
    // player's in the second, which is filled only for a completed round. For a round by o1 in
    // "secondPlayerTurn", the player's time and index are therefore ignored and callers pass 0, 0.
    static Value roundWith(const std::string& creator, const std::string& state, int myTime, int myIndex, int theirTime,
                           int theirIndex) {
        std::vector<Value> questions;
        const bool mineFirst = creator == test::SessionFixture::ME;
        for (int q = 0; q < 5; ++q) {
            const Value mine = RoundData::answer(myTime, myIndex);
            const Value theirs = RoundData::answer(theirTime, theirIndex);
            questions.push_back(RoundData::question("q" + std::to_string(q), mineFirst ? mine : theirs,
                                                    state == "completed" ? (mineFirst ? theirs : mine) : std::optional<Value>()));
        }
        return RoundData::round(creator, state, questions);
    }

    std::shared_ptr<User> _user = std::make_shared<User>();
    test::FakeAchievementController achievements;
    test::FakePartyService party;
};

// With the opponent's details already in the cache, the state opens its screen at once: no details
// request goes out and no loading overlay appears.
TEST_F(PvpRoundStatesTest, AnIncomingChallengeWithACachedOpponentOpensWithoutARequest) {
    PvPController::instance()->opponentsDetailsCache.push_back(
        std::make_shared<OpponentDetails>(Value::object({{"id", "o1"}, {"name", "Olga"}})));
    openIncomingChallenge();
    EXPECT_EQ(requestsTo(DETAILS_PATH), 0);
    EXPECT_TRUE(hostCalls("loadingScreen").empty());
    auto shown = std::dynamic_pointer_cast<test::RecordingScreen>(pvpMachine()->stateNewChallengeScreen()->newChallengeScreen());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className, "NewChallengeDetailsScreen");
    shown->dispatchEvent(PvpStateNewChallengeScreen::EVENT_CANCEL_CHALLENGE);
    EXPECT_NE(stateName(), "PvpStateNewChallengeScreen") << "declining cancels the game";
}

// The home screen is put underneath only on a device and only when the home list is not already
// showing. The other combinations open the challenge directly.
TEST_F(PvpRoundStatesTest, AnIncomingChallengeOpenedAwayFromTheHomeListShowsTheHomeScreenFirstOnDevices) {
    PvPController::instance()->opponentsDetailsCache.push_back(
        std::make_shared<OpponentDetails>(Value::object({{"id", "o1"}, {"name", "Olga"}})));
    struct Case {
        bool mobile;
        bool onHomeList;
        std::size_t homeFirst;
    };
    // isMobile is a global that outlives the test. The loop holds no assertion that leaves this
    // function, so the line that restores the value is reached even when a check fails.
    const bool wasMobile = GameConstants::isMobile;
    for (const Case& c : std::vector<Case>{{true, false, 1}, {true, true, 0}, {false, false, 0}}) {
        SCOPED_TRACE(std::string(c.mobile ? "device" : "desktop") + (c.onHomeList ? ", home list" : ", elsewhere"));
        GameConstants::isMobile = c.mobile;
        host.onHomeList = c.onHomeList;
        openIncomingChallenge();
        EXPECT_EQ(hostCalls("mainScreenNoUpdate").size(), c.homeFirst);
        EXPECT_TRUE(pvpMachine()->stateNewChallengeScreen()->newChallengeScreen());
    }
    GameConstants::isMobile = wasMobile;
}

// An error reply, a reply without details and a body that is not JSON all have to end the same
// way: the overlay goes, one popup shows, and the machine stays in its state.
TEST_F(PvpRoundStatesTest, AFailedDetailsAnswerShowsTheErrorPopupAndRemovesTheOverlay) {
    struct Case {
        std::string name;
        std::string body;
    };
    for (const Case& c : std::vector<Case>{{"error", R"({"error":"UnknownUser"})"},
                                           {"no details", R"({"reset":1})"},
                                           {"not JSON", "<html>oops</html>"}}) {
        SCOPED_TRACE(c.name);
        openIncomingChallenge();
        ASSERT_EQ(requestsTo(DETAILS_PATH), 1);
        EXPECT_EQ(hostCalls("loadingScreen").size(), 1u);
        // Answers the connection directly with raw text, because one of the bodies is not JSON and
        // cannot be given as a Value.
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, DETAILS_PATH)) connection->respond(c.body);
        EXPECT_EQ(hostCalls("removeLoadingScreen").size(), 1u);
        EXPECT_EQ(hostCalls("errorPopup:OPPONENT_DETAILS_ERROR_POPUP_TITLE").size(), 1u);
        EXPECT_EQ(stateName(), "PvpStateNewChallengeScreen");
        // The next case expects exactly one details request, so the ones already answered are
        // removed.
        http.sent.clear();
    }
}

// The details in the reply end up in the controller's cache and the overlay goes, after which the
// screen exists and can accept. Accepting goes straight to preparing, with one request for the
// opponent's round.
TEST_F(PvpRoundStatesTest, AnAnswerWithDetailsFillsTheCacheAndAcceptPreparesTheOpponentsRound) {
    openIncomingChallenge();
    ASSERT_TRUE(respond(DETAILS_PATH, Value::object({{"details", Value::list({Value::object({{"id", "o1"}})})}})));
    ASSERT_EQ(PvPController::instance()->opponentsDetailsCache.size(), 1u);
    EXPECT_EQ(hostCalls("removeLoadingScreen").size(), 1u);
    auto shown = pvpMachine()->stateNewChallengeScreen()->newChallengeScreen();
    ASSERT_TRUE(shown);
    shown->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
    EXPECT_EQ(stateName(), "PvpStatePrepareQuiz");
    EXPECT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 1);
}

// The shop step needs the player's data before the pick screen can open. It asks for the data
// itself unless a refresh is already going, in which case it waits for that one and sends nothing.
// A failed fetch ends the game instead of opening the pick without data.
TEST_F(PvpRoundStatesTest, APlayerOwningNoPlaylistHasTheirDataFetchedBeforeThePickAndAFailedFetchCancels) {
    constexpr const char* REFRESH = "api/v3/me/refresh";
    screens.screen("PickAPlaylistScreen");
    struct Case {
        const char* name;
        bool refreshGoing;
        std::optional<Value> reply;
        int requests;
        bool picking;
    };
    const std::vector<Case> cases = {
        {"fetched", false, test::SessionFixture::reply(), 1, true},
        {"the fetch fails", false, Value::object({{"error", "UnexpectedError"}}), 1, false},
        {"a fetch already going", true, std::nullopt, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        if (c.refreshGoing) proxy().startRefreshInProgress();
        setList({challengeWith("p1", "o1")});
        quizController.playChallengeWithUserId("o1", true);
        ASSERT_EQ(stateName(), "PvpStatePrepareShop");
        EXPECT_EQ(requestsTo(REFRESH), c.requests);
        if (c.reply) { ASSERT_TRUE(respond(REFRESH, *c.reply)); }
        // Completes the refresh that was already going by announcing the data first and lowering
        // the mark afterwards. The state listens for the announcement, as it has no request of its
        // own to answer.
        if (c.refreshGoing) {
            session().userDataUpdated.dispatch();
            proxy().stopRefreshInProgress();
        }
        EXPECT_EQ(stateName() == "PvpStatePickAPlaylist", c.picking) << stateName();
        EXPECT_EQ(quizController.isActive(), c.picking);
        // Ends the game so that the next case starts from a controller without one; where the
        // fetch failed, none is active any more.
        quizController.cancelQuiz();
    }
}

// A playlist chosen beforehand still waits for the player's data. After that the machine goes
// through the pick state to preparing within one dispatch, puts "g7" into the request as genreId
// and clears the selection, so a later round asks again.
TEST_F(PvpRoundStatesTest, APreselectedPlaylistSkipsThePickScreenOnce) {
    setList({challengeWith("p1", "o1")});
    quizController.selectedPlaylistId = "g7";
    quizController.playChallengeWithUserId("o1", true);
    EXPECT_EQ(stateName(), "PvpStatePrepareShop") << "no playlist of the player's known yet";
    session().userDataUpdated.dispatch();
    EXPECT_EQ(stateName(), "PvpStatePrepareQuiz");
    EXPECT_FALSE(quizController.selectedPlaylistId);
    EXPECT_EQ(pvpMachine()->pvpModel()->quizRequestData.get("genreId").toText(), "g7");
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/get/", "genreId").value_or(""), "g7");
}

// Settling pays nothing for a first turn, as there is no outcome yet. From 118 coins a win gives
// 3, a tie 2 and a loss 1. The double coins mark gives 6 and 4 for a win and a tie, hence 124 and
// 122.
TEST_F(PvpRoundStatesTest, CoinsFollowTheRoundsOutcomeOnlyWhenTheOpponentHadPlayed) {
    struct Case {
        std::string name;
        Value round;
        bool doubleCoins;
        int coins;
    };
    const std::string me = ME;
    std::vector<Value> unanswered;
    for (int q = 0; q < 5; ++q) unanswered.push_back(RoundData::question("q" + std::to_string(q)));
    // An answer index of 0 is right and 1 is wrong. Equal times leave the index to decide: 0
    // against 1 is a win, 0 against 0 a tie, and 1 against 0 a loss.
    const std::vector<Case> cases = {
        {"first turn", roundWith(me, "init", 1000, 0, 0, 0), false, 118},
        {"win", roundWith("o1", "completed", 1000, 0, 1000, 1), false, 121},
        {"win, double coins", roundWith("o1", "completed", 1000, 0, 1000, 1), true, 124},
        {"tie", roundWith("o1", "completed", 1000, 0, 1000, 0), false, 120},
        {"tie, double coins", roundWith("o1", "completed", 1000, 0, 1000, 0), true, 122},
        {"loss", roundWith("o1", "completed", 1000, 1, 1000, 0), false, 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same user is paid in each case, so the total goes back to 118 before it is settled
        // again.
        user()->setCash(118);
        auto machine = playedRound(c.round);
        machine->getPresenter()->quizModel()->goldRush = c.doubleCoins;
        ResultsHelper::settleResults(*machine);
        EXPECT_EQ(user()->cash(), c.coins);
        machine->destroy();
    }
}

TEST_F(PvpRoundStatesTest, OnlyAWholeNumberOfCoinsOrPowerUpsInTheReplyReplacesTheLocalTotal) {
    struct Case {
        Value cash;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{Value(120), 120}, {Value(120.5), 118}, {Value("120"), 118}}) {
        SCOPED_TRACE(Json::stringify(c.cash));
        user()->setCash(118);
        PvpStatePlayQuiz::applyReply(Value::object({{"cash", c.cash}}), nullptr);
        EXPECT_EQ(user()->cash(), c.expected);
    }
    user()->setPowerups(2);
    PvpStatePlayQuiz::applyReply(Value::object({{"powerups", "9"}}), nullptr);
    EXPECT_EQ(user()->powerups(), 2);
    PvpStatePlayQuiz::applyReply(Value::object({{"powerups", 9}, {"newAchievements", Value::list()}, {"badges", Value::object()}}),
                                 nullptr);
    EXPECT_EQ(user()->powerups(), 9);
    // Of the five replies applied above, only the last carries newAchievements, so only that one
    // reaches the achievement controller.
    EXPECT_EQ(achievements.replies.size(), 1u);
    // The one "coins" entry comes from the accepted 120; the refused values leave no trace with
    // the party either. The empty badges object is still passed on and recorded as 0.
    EXPECT_EQ(party.calls, (Strings{"coins:120", "badges:0", "powerups:9"})) << "only whole numbers; badges before power-ups";
}

// The first failure offers a retry and keeps the send open; the second gives up, fails the future
// and leads home. In both cases the answers stay saved under the opponent and the round's id, so
// the round is not lost.
TEST_F(PvpRoundStatesTest, TwoTransportFailuresLeadHomeWithTheSentAnswersKept) {
    auto machine = playedRound(roundWith("o1", "completed", 1000, 0, 1000, 1));
    const Value answers = Value::list({RoundData::answer(1000, 0), RoundData::answer(-1, 2)});
    auto sent = std::make_shared<TriggerFuture>();
    // Starts from false, so that the true below can be put down to postResult.
    quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent = false;
    PvpStatePlayQuiz::postResult(machine, Value::object({{"userId", ME}, {"answers", answers}, {"opponentId", "o1"}}), "o1",
                                 sent);
    EXPECT_TRUE(quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent);
    // Fails one open finish request per pass. When none is open it moves the clock on by 5000, so
    // that a delayed retry can go out. It stops as soon as the host shows a popup, and after 10
    // passes at the latest, so a send that stays silent cannot hang the test.
    auto failOpenSends = [&] {
        // The registry's own retries first, until the failure reaches the flow.
        for (int guard = 0; guard < 10 && host.popupClose == nullptr; ++guard) {
            bool failed = false;
            for (auto& connection : http.sent)
                if (connection->isOpen() && endsWith(connection->request.url, FINISH_PATH)) {
                    connection->ioError();
                    failed = true;
                    // Leaves the walk over http.sent right after the failure, since handling it
                    // may send again and so add to the list being walked.
                    break;
                }
            if (!failed) loop().advance(5000);
        }
    };
    failOpenSends();
    ASSERT_EQ(hostCalls("oneButtonPopup:").size(), 1u);
    EXPECT_EQ(hostCalls("oneButtonPopup:").front(),
              "oneButtonPopup:CONNECTION_ERROR_POPUP_TITLE/SEND_CHALLENGE_FAIL_POPUP_BODY/RETRY_BTN");
    const std::string uid = machine->getPresenter()->quizModel()->getQuizUId();
    EXPECT_EQ(Json::stringify(user()->getQuizProgressWith("o1", uid)), Json::stringify(answers));
    // Between the first failure and the retry the round still counts as being sent and the future
    // stays open, so whatever waits for it goes on waiting.
    EXPECT_TRUE(quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent);
    EXPECT_FALSE(sent->isComplete());

    // Closing the popup is the retry: it sends the answers a second time.
    host.closePopup();
    failOpenSends();
    EXPECT_EQ(hostCalls("errorPopup:CONNECTION_ERROR_POPUP_TITLE/CHECK_NETWORK_ERROR_POPUP_BODY").size(), 1u);
    EXPECT_FALSE(quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent);
    EXPECT_TRUE(sent->isFailure());
    // Closing the second popup is what opens the home screen, without an update.
    host.closePopup();
    EXPECT_EQ(hostCalls("mainScreenNoUpdate").size(), 1u);
    EXPECT_EQ(Json::stringify(user()->getQuizProgressWith("o1", uid)), Json::stringify(answers));
    machine->destroy();
}

// A good reply has to undo the whole state of the send: the mark is lowered, the signal goes out
// once, both futures complete and the saved answers are deleted. It also brings the new coin total
// and the race data for the result screen.
TEST_F(PvpRoundStatesTest, AReplyClearsTheSavedAnswersAndEndsTheSend) {
    auto machine = playedRound(roundWith("o1", "completed", 1000, 0, 1000, 1));
    const std::string uid = machine->getPresenter()->quizModel()->getQuizUId();
    // Saves an answer first, so that its absence after the reply shows that it was deleted.
    user()->setQuizProgressWith("o1", uid, Value::list({RoundData::answer(1000, 0)}));
    int sentSignals = 0;
    quizController.quizResultsSent.add([&] { ++sentSignals; });
    auto sent = std::make_shared<TriggerFuture>();
    PvpStatePlayQuiz::postResult(machine, Value::object({{"userId", ME}, {"answers", Value::list()}}), "o1", sent);
    ASSERT_TRUE(respond(FINISH_PATH, Value::object({{"cash", 130}, {"race", Value::object()}})));
    EXPECT_TRUE(sent->isSuccess());
    EXPECT_EQ(sentSignals, 1);
    EXPECT_TRUE(machine->getQuizFinishFuture()->isComplete());
    EXPECT_FALSE(user()->hasStartedQuizProgressWith("o1", uid));
    EXPECT_EQ(user()->cash(), 130);
    EXPECT_TRUE(machine->getPresenter()->masteryRaceInfo);
    EXPECT_FALSE(quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent);
    machine->destroy();
}

// An attempt is tracked when a new challenge is refused with a code that has a tracking status.
// The same code on a standing challenge shows the same popup but tracks nothing, and neither does
// NotUserTurn, which has no status.
TEST_F(PvpRoundStatesTest, ARefusedRoundTracksTheAttemptOnlyForANewChallengeAndWithoutTheToken) {
    struct Case {
        std::string name;
        bool standing;
        std::string code;
        std::string title;
        std::string body;
        std::string status;  // "" when no attempt is tracked
    };
    const std::vector<Case> cases = {
        {"new, limit", false, "TooManyOpponents", "TOO_MANY_CHALLENGE_POPUP_TITLE", "TOO_MANY_CHALLENGE_POPUP_BODY",
         "fail_pvpLimitSender"},
        {"new, not the turn", false, "NotUserTurn", "QUIZ_ERROR_POPUP_TITLE", "QUIZ_TURN_ERROR_POPUP_BODY", ""},
        {"standing, limit", true, "TooManyOpponents", "TOO_MANY_CHALLENGE_POPUP_TITLE", "TOO_MANY_CHALLENGE_POPUP_BODY", ""},
    };
    // Events add up over the cases, so the expected number is the running count plus one if this
    // case tracks.
    std::size_t tracked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        host.calls.clear();
        if (c.standing) {
            setList({challengeWith("p1", "o1",
                                   {{"quiz", roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0)}})});
            quizController.playChallengeWithUserId("o1");
        } else {
            // A new challenge needs a playlist. Choosing g7 beforehand and announcing the player's
            // data takes the machine past the pick to preparing, where the refused request is
            // made.
            setList({});
            quizController.selectedPlaylistId = "g7";
            quizController.playChallengeWithBestMatch("o9", std::nullopt);
            session().userDataUpdated.dispatch();
        }
        ASSERT_EQ(stateName(), "PvpStatePrepareQuiz");
        // Read from the request that was really sent, so the search at the end looks for the token
        // of this session. The search means something only with a token that is not empty, hence
        // the assertion.
        const std::string token = fieldOf("api/v3/pvp/quiz/get/", "authToken").value_or("");
        ASSERT_FALSE(token.empty()) << "the request layer adds the session's token";
        ASSERT_TRUE(respond("api/v3/pvp/quiz/get/", Value::object({{"error", c.code}})));
        EXPECT_EQ(hostCalls("cancelQuizAndGoBackHome"), Strings{"cancelQuizAndGoBackHome:-"});
        EXPECT_EQ(hostCalls("errorPopup:"), Strings{"errorPopup:" + c.title + "/" + c.body});
        const std::vector<Value> attempts = events("createPvpAttempt");
        ASSERT_EQ(attempts.size(), tracked + (c.status.empty() ? 0 : 1));
        // Without an event there is nothing more to compare. Going on would read the last event of
        // an earlier case.
        if (c.status.empty()) continue;
        const Value& attempt = attempts.back();
        ++tracked;
        EXPECT_EQ(attempt["pvpCreationStatus"].text(), c.status);
        EXPECT_EQ(attempt["pvpSource"].text(), "bestMatch");
        const std::string trackingId = attempt["pvpTrackingId"].text();
        EXPECT_NE(trackingId.find("o9"), std::string::npos) << trackingId;
        EXPECT_EQ(trackingId.find(token), std::string::npos) << "no token leaves: " << trackingId;
    }
}

// Asking for a round while the last answers are still on their way is held back until
// quizResultsSent fires. The player sees the loading screen in the meantime.
TEST_F(PvpRoundStatesTest, WhileTheLastAnswersAreSentTheLoadingScreenShowsAndNoRoundIsAskedFor) {
    screens.screen("QuizScreen");
    setList({challengeWith("p1", "o1", {{"quiz", roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0)}})});
    quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent = true;
    quizController.playChallengeWithUserId("o1");
    ASSERT_EQ(stateName(), "PvpStatePrepareQuiz");
    auto shown = recordedScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className, "QuizScreen") << "the loading screen at once";
    // Shows that the wait hangs on the signal and not on a timer: after 5000 there is still no
    // request.
    loop().advance(5000);
    EXPECT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 0);
    // The mark is not lowered by the test, so the signal alone sets the request off.
    quizController.quizResultsSent.dispatch();
    EXPECT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 1);
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/get/", "opponentId").value_or(""), "o1");
    quizController.quizResultsSent.dispatch();
    EXPECT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 1) << "the wait is once";
}

// --- A round's reply with and without a previous round, on loading screens the manager builds.

class PvpPreviousRoundTest : public PvpRoundStatesTest {
protected:
    PvpPreviousRoundTest() { screens.screen("ResultScreen"); }
    // Gives the text that the fake screen records when it is handed a presenter with this status,
    // so that calls can be compared as plain strings.
    static std::string status(QuizRetrievingStatus s) { return "setPresenter:" + std::to_string(static_cast<int>(s)); }
    // Gives "none" for a missing machine or one without a state, so a comparison fails with a
    // readable text instead of reading through null.
    std::string quizState(const std::shared_ptr<QuizMachine>& m) const {
        return m && m->currentState() ? m->currentState()->getStateName() : "none";
    }

    // Opens o1's listed challenge on that round with every answer saved, so that the round
    // ends as soon as its clips have loaded, with the invitable friend given on the model;
    // returns the result screen.
    // beforeEnd runs just before the clips load.
    std::shared_ptr<test::RecordingScreen> finishSavedRound(const Value& round, int myIndex,
                                                            FacebookFriendPtr invitable = nullptr,
                                                            const std::function<void()>& beforeEnd = {}) {
        // A step that does not happen gives a null result, which callers assert on; a fatal
        // assertion is not possible in a function that returns a value.
        setList({challengeWith("p1", "o1", {{"quiz", round}, {"aWeeklyScore", 1}, {"bWeeklyScore", 0}})});
        // The key is the creator's id with a fixed ending, "o1_1500000000" for a round by o1. It
        // has to equal the id the model gives the round, otherwise the saved answers are not found
        // and the round does not end by itself.
        const std::string uid = round.get("createdBy").toText() + "_1500000000";
        Value answers = Value::list();
        // One answer for each of the five questions. With fewer, the round would still have
        // something to ask.
        for (int q = 0; q < 5; ++q) answers.push(RoundData::answer(1000, myIndex));
        user()->setQuizProgressWith("o1", uid, answers);
        http.sent.clear();
        quizController.playChallengeWithUserId("o1");
        if (!respond("api/v3/pvp/quiz/get/", Value::object({{"quiz", round}, {"opponentId", "o1"}}))) return nullptr;
        if (stateName() != "PvpStatePlayQuiz") return nullptr;
        // The model has its opponent from the reply by now, and the round ends when the clips load
        // below. The friend has to be set between the two.
        pvpMachine()->pvpModel()->setInvitableFriend(std::move(invitable));
        if (beforeEnd) beforeEnd();
        // Walks over a copy, because a clip that succeeds can start work that creates further
        // clips in songs->made.
        for (const auto& clip : std::vector<std::shared_ptr<test::FakeSound>>(songs->made)) clip->succeed();
        return recordedScreen();
    }
    // The fields of the finish requests sent so far.
    std::vector<Value> finishes() const {
        // Open and answered requests both count, so this shows how often the round was posted
        // altogether. An absent inviteData field becomes a null Value, which is what cases without
        // an invitation expect.
        std::vector<Value> out;
        for (const auto& connection : http.sent)
            if (endsWith(connection->request.url, FINISH_PATH)) {
                const std::string invite = test::FakeHttpTransport::field(connection->request, "inviteData").value_or("");
                out.push_back(Value::object({{"opponentId", test::FakeHttpTransport::field(connection->request, "opponentId")
                                                                .value_or("")},
                                             {"inviteData", invite.empty() ? Value() : Json::parse(invite).getRight()}}));
            }
        return out;
    }

    test::PlayQuizScreenStandIn quizScreens;
    std::shared_ptr<test::FakeSongPlayerManager> songs = std::make_shared<test::FakeSongPlayerManager>();
};

// A reply can bring the previous round, whose result is then shown before the new one is played. A
// single saved answer to the new round is enough to skip that, and a null previous round counts as
// none.
TEST_F(PvpPreviousRoundTest, APreviousRoundIsShownFirstOnlyWhenTheRoundToPlayHasNoSavedAnswers) {
    struct Case {
        std::string name;
        std::optional<Value> previous;  // the reply's "previousQuiz"; none: no key
        bool savedAnswers;
        bool previousFirst;
    };
    // The player's last round, won 5 to 0.
    Value won = roundWith(ME, "completed", 1000, 0, 1000, 1);
    won.set("createdAt", 1400000000);
    const std::vector<Case> cases = {
        {"previous round, nothing saved", won, false, true},
        {"previous round, answers saved", won, true, false},
        {"null previous round", Value(), false, false},
        {"no previous round", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value round = roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0);
        setList({challengeWith("p1", "o1", {{"quiz", round}})});
        user()->setCash(118);
        user()->setQuizProgressWith("o1", "o1_1500000000",
                                    c.savedAnswers ? Value::list({RoundData::answer(900, 0)}) : Value::list());
        // Saving an empty list is followed by a real deletion, so that nothing from an earlier
        // case counts as a round already started.
        if (!c.savedAnswers) user()->clearQuizProgressWith("o1");
        http.sent.clear();
        const std::size_t builtBefore = quizScreens.built.size();
        quizController.playChallengeWithUserId("o1");
        ASSERT_EQ(stateName(), "PvpStatePrepareQuiz");
        ASSERT_EQ(quizScreens.built.size(), builtBefore + 1);
        const auto loading = quizScreens.last();
        Value reply = Value::object({{"quiz", round}, {"opponentId", "o1"}, {"opponentName", "Olga"}});
        // With a null Value the key is present but empty, while nullopt leaves the key out. Both
        // have to lead straight to the round.
        if (c.previous) reply.set("previousQuiz", *c.previous);
        ASSERT_TRUE(respond("api/v3/pvp/quiz/get/", reply));
        const auto pvp = pvpMachine();
        ASSERT_TRUE(pvp && pvp->currentQuizMachine);

        if (!c.previousFirst) {
            EXPECT_EQ(stateName(), "PvpStatePlayQuiz");
            EXPECT_FALSE(pvp->prevQuizMachine);
            // Without a previous result, one loading screen serves throughout. It gets the
            // presenter when the round is found and again when play starts, and it stays as the
            // view of the current round.
            EXPECT_EQ(loading->count("setPresenter"), 2);
            EXPECT_EQ(loading->count("updatePvpData"), 1);
            EXPECT_EQ(loading->count("updateLoadingScreenQuizData"), 1);
            std::vector<std::string> handed;
            for (const auto& call : loading->calls)
                if (call.rfind("setPresenter", 0) == 0) handed.push_back(call);
            EXPECT_EQ(handed, (Strings{status(QuizRetrievingStatus::REGULAR_QUIZ_FOUND),
                                       status(QuizRetrievingStatus::QUIZ_ALREADY_LOADED)}));
            EXPECT_EQ(pvp->currentQuizMachine->view, std::static_pointer_cast<IPlayQuizScreen>(loading));
            EXPECT_EQ(quizScreens.built.size(), builtBefore + 1);
            // The previous round's coins are paid when its result is shown, so skipping the result
            // leaves the total alone.
            EXPECT_EQ(user()->cash(), 118);
        } else {
            // Two machines live side by side here: one holds the finished round and waits to show
            // its result, the other is already loading the clips of the new round. The change of
            // state waits for the screen to allow its transition.
            EXPECT_EQ(stateName(), "PvpStatePrepareQuiz") << "until the screen has left";
            EXPECT_EQ(loading->calls, Strings{status(QuizRetrievingStatus::PREVIOUS_QUIZ_FOUND)});
            EXPECT_EQ(quizState(pvp->currentQuizMachine), "QuizStatePreload") << "the round's clips load meanwhile";
            ASSERT_TRUE(pvp->prevQuizMachine);
            EXPECT_TRUE(pvp->prevQuizMachine->getPresenter()->isPreviousQuiz());

            loading->dispatchEvent(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED);
            EXPECT_EQ(stateName(), "PvpStateShowPreviousResults");
            // The previous round was won, so 118 becomes 121.
            EXPECT_EQ(user()->cash(), 121) << "the previous round's coins, as the opponent made this one";
            auto result = recordedScreen();
            ASSERT_TRUE(result);
            EXPECT_EQ(result->className, "ResultScreen");
            loading->dispatchEvent(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED);
            EXPECT_EQ(stateName(), "PvpStateShowPreviousResults") << "the wait is once";

            // Continuing from the result resumes the waiting machine on a second loading screen.
            // Its clips are loaded by now, so the screen gets the presenter once, as already
            // loaded, and the machine goes on to its setup state.
            result->dispatchEvent(QuizStateShowResults::CONTINUE_PVP);
            EXPECT_EQ(stateName(), "PvpStatePlayQuiz");
            ASSERT_EQ(quizScreens.built.size(), builtBefore + 2) << "a fresh loading screen for the round";
            const auto fresh = quizScreens.last();
            EXPECT_EQ(pvp->currentQuizMachine->view, std::static_pointer_cast<IPlayQuizScreen>(fresh));
            EXPECT_EQ(fresh->count("updateLoadingScreenQuizData"), 1);
            EXPECT_EQ(fresh->count("setPresenter"), 1);
            EXPECT_NE(std::find(fresh->calls.begin(), fresh->calls.end(), status(QuizRetrievingStatus::QUIZ_ALREADY_LOADED)),
                      fresh->calls.end());
            EXPECT_EQ(quizState(pvp->currentQuizMachine), "QuizStateSetup");
        }
        quizController.cancelQuiz();
    }
}

// The invitation's request id has to travel with the finish request, so for an invitable friend
// the post waits until the request has been sent, cancelled or left with the back key. Against an
// ordinary player the round is posted without waiting.
TEST_F(PvpPreviousRoundTest, ForAFriendToInviteTheRoundIsPostedOnlyOnceTheResultScreensRequestHasEnded) {
    struct Case {
        std::string name;
        bool invitable;
        std::string screenEvent;  // dispatched by the result screen; "" none
        Value eventData;
        Value inviteData;  // expected; null: none
    };
    auto nobody = std::make_shared<FacebookFriend>("fb9");
    nobody->setNames("Nina", "Novak");
    nobody->setPictureURL("https://pictures.test/nina.jpg");
    // Compared as JSON text further down, so these keys stand in the order in which they are sent.
    const Value invite = Value::object(
        {{"fbName", "Nina Novak"}, {"fbPictureUrl", "https://pictures.test/nina.jpg"}, {"fbRequestId", "req-1"}});
    const std::vector<Case> cases = {
        {"request sent", true, QuizStateEvent::FACEBOOK_REQUEST_SENT, Value::object({{"requestId", "req-1"}}), invite},
        {"request cancelled", true, QuizStateEvent::FACEBOOK_REQUEST_SENT, Value(), Value()},
        {"back key during the request", true, QuizStateShowResults::RETURN_TO_HOME_SCREEN, Value(), Value()},
        {"a player", false, "", Value(), Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto result = finishSavedRound(roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0), 0, c.invitable ? nobody : nullptr);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->className, "ResultScreen");
        EXPECT_EQ(stateName(), "PvpStatePostPlayQuiz");
        const auto pvp = pvpMachine();
        if (c.invitable) {
            EXPECT_TRUE(finishes().empty()) << "nothing before the request has ended";
            // The request event carries its data in a QuizStateEvent, where null means cancelled.
            // The back key is a plain event without data.
            if (c.screenEvent == QuizStateEvent::FACEBOOK_REQUEST_SENT)
                result->dispatchEvent(std::make_shared<QuizStateEvent>(c.screenEvent, c.eventData));
            else
                result->dispatchEvent(c.screenEvent);
        }
        const std::vector<Value> sent = finishes();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Json::stringify(sent[0]["inviteData"]), Json::stringify(c.inviteData));
        EXPECT_EQ(sent[0]["opponentId"].text(), "o1");
        // A second event after the post must neither send again nor change the invitation already
        // sent.
        result->dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::FACEBOOK_REQUEST_SENT,
                                                               Value::object({{"requestId", "late"}})));
        EXPECT_EQ(finishes().size(), 1u) << "posted once";
        // The way home ends the game; the machine waits for the send.
        pvp->handleTrigger(PvpMachine::TRIGGER_FINISHED);
        // Reads the signal recorder, which was cleared at the start of the case. An end recorded
        // by an earlier case would otherwise pass as this one's.
        const auto ended = [&] { return std::find(heard.begin(), heard.end(), "machineFinished") != heard.end(); };
        EXPECT_FALSE(ended());
        ASSERT_TRUE(respond(FINISH_PATH, Value::object()));
        EXPECT_TRUE(ended()) << "the machine ends once the round is sent";
    }
}

// The listed challenge changes as soon as the round is posted, before the server replies. A win
// adds one to the player's weekly score, a loss one to the opponent's and a tie one to both: from
// 1 and 0, a tie gives 2 and 1. A first turn passes the turn and leaves scores and coins alone.
TEST_F(PvpPreviousRoundTest, ASentRoundTurnsTheListedChallengeAndCountsTheWeeklyScores) {
    struct Case {
        std::string name;
        Value round;
        int myIndex;  // 0 is right
        std::string listedState;
        int userWeekly;  // from 1
        int opponentWeekly;  // from 0
        int coins;  // from 118
    };
    const std::string me = ME;
    std::vector<Value> unanswered;
    // roundWith would fill in the creator's answers, so an untouched first turn is built from
    // questions that have none.
    for (int q = 0; q < 5; ++q) unanswered.push_back(RoundData::question("q" + std::to_string(q)));
    const std::vector<Case> cases = {
        {"first turn", RoundData::round(me, "init", unanswered), 0, "secondPlayerTurn", 1, 0, 118},
        {"win", roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 1), 0, "completed", 2, 0, 121},
        {"tie", roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0), 0, "completed", 2, 1, 120},
        {"loss", roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0), 1, "completed", 1, 1, 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->setCash(118);
        ASSERT_TRUE(SessionProxy::instance().getRefreshEnabled());
        ASSERT_TRUE(finishSavedRound(c.round, c.myIndex));
        // The request is out but not yet answered, so the checks that follow see the local change
        // and not something from the reply.
        ASSERT_EQ(finishes().size(), 1u);
        const PvPStatusPtr listed = controller.getPvpStatus("o1");
        ASSERT_TRUE(listed && listed->getQuiz());
        EXPECT_EQ(listed->getQuiz()->getCurrentState(), c.listedState);
        EXPECT_EQ(listed->getUserScore(), c.userWeekly);
        EXPECT_EQ(listed->getOpponentScore(), c.opponentWeekly);
        EXPECT_EQ(user()->cash(), c.coins);
        EXPECT_FALSE(SessionProxy::instance().getRefreshEnabled()) << "no foreground refresh during the send";
        ASSERT_TRUE(respond(FINISH_PATH, Value::object()));
        EXPECT_TRUE(SessionProxy::instance().getRefreshEnabled());
        // Ends the game before the next case puts a fresh list and a new round in place.
        quizController.cancelQuiz();
    }
}

// The refresh is switched off for the length of the send. It has to come back after a final
// failure too, or the client would go on without it.
TEST_F(PvpPreviousRoundTest, TheForegroundRefreshComesBackAfterASendThatFailedTwice) {
    ASSERT_TRUE(finishSavedRound(roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0), 0));
    for (int failures = 0; failures < 2; ++failures) {
        // Same way as in the failure test above: fail an open request, move the clock on if there
        // is none, and stop at the popup.
        for (int guard = 0; guard < 10 && host.popupClose == nullptr; ++guard) {
            bool failed = false;
            for (auto& connection : http.sent)
                if (connection->isOpen() && endsWith(connection->request.url, FINISH_PATH)) {
                    connection->ioError();
                    failed = true;
                    break;
                }
            if (!failed) loop().advance(5000);
        }
        ASSERT_TRUE(host.popupClose);
        // At the first popup the send is only interrupted and the refresh stays off. At the second
        // it has ended and the refresh is on again.
        EXPECT_EQ(SessionProxy::instance().getRefreshEnabled(), failures == 1) << failures;
        host.closePopup();
    }
    EXPECT_TRUE(SessionProxy::instance().getRefreshEnabled());
}

// The server's list can predate the round just played. Taking it in would give the turn and the
// weekly score back, from 2 to 1, so the local result is applied to the new list once more.
TEST_F(PvpPreviousRoundTest, ARefreshThatEndsAfterTheSendStartedGetsTheLocalTurnAndScoresAgain) {
    const Value round = roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 1);
    // The refresh's list as the server had it before the round: the session takes it in.
    const auto serverList = [&] {
        setList({challengeWith("p1", "o1", {{"quiz", round}, {"aWeeklyScore", 1}, {"bWeeklyScore", 0}})});
    };
    int refreshed = 0;
    const auto takeIn = [&](const Value&) {
        ++refreshed;
        serverList();
    };
    // The refresh starts just before the clips load and so before the round ends. That makes it
    // overlap the send; started later, it would not be the case meant here.
    ASSERT_TRUE(finishSavedRound(round, 0, nullptr,
                                 [&] { CachedServerCallManager::instance().refreshClient(Value::object(), takeIn, takeIn, 0); }));
    ASSERT_EQ(controller.getPvpStatus("o1")->getUserScore(), 2) << "the local turn";
    ASSERT_TRUE(respond("api/v3/me/refresh", Value::object({{"pvp", Value::list()}})));
    ASSERT_EQ(refreshed, 1);
    // Looked up again, because taking in the server's list puts new challenge objects in the
    // controller. One fetched before would not show the repeated change.
    const PvPStatusPtr listed = controller.getPvpStatus("o1");
    ASSERT_TRUE(listed && listed->getQuiz());
    EXPECT_EQ(listed->getQuiz()->getCurrentState(), "completed") << "the player picks the next playlist";
    EXPECT_EQ(listed->getUserScore(), 2);
    EXPECT_EQ(listed->getOpponentScore(), 0);
}

// --- The catalogue's age when a game opens, with the real catalogue.

class PvpCatalogueAgeTest : public PvpRoundStatesTest {
protected:
    static constexpr const char* LIST = "api/v3/playlist/list";
    // Resetting first and then asking for the instance makes the shop controller create a new one.
    // The destructor resets it again, so its catalogue and its age do not reach the next test.
    PvpCatalogueAgeTest() {
        MusicShopController::resetInstance();
        MusicShopController::instance();
    }
    ~PvpCatalogueAgeTest() override { MusicShopController::resetInstance(); }
};

// Nine hours are 32,400,000 ms and stay below the limit, eleven are 39,600,000 ms and pass it. In
// the second case the machine waits in the shop step until the new catalogue has arrived.
TEST_F(PvpCatalogueAgeTest, ACatalogueOlderThanTenHoursIsFetchedAgainBeforeThePlaylistPick) {
    struct Case {
        int hours;
        bool fetched;
    };
    for (const Case& c : std::vector<Case>{{9, false}, {11, true}}) {
        SCOPED_TRACE(std::to_string(c.hours) + " h");
        // Forces a fetch, so that each case begins with a catalogue whose age is zero. The hours
        // are then added by moving the clock.
        MusicShopController::instance().refreshPlaylistsCatalogIfNecessary(true);
        ASSERT_TRUE(respond(LIST, Value::object({{"playlists", Value::list({Value::object({{"genreId", "g7"},
                                                                                          {"genreName", "Rock"}})})},
                                                 {"hiddenPlaylists", Value::list()},
                                                 {"hash", "h1"}})));
        loop().advance(c.hours * 3600000.0);
        // The forced fetch has been counted already, so the checks look at the difference from
        // here on.
        const int before = requestsTo(LIST);
        setList({challengeWith("p1", "o1")});
        quizController.selectedPlaylistId = "g7";
        quizController.playChallengeWithUserId("o1", true);
        // Completes the wait for the player's data, which leaves the catalogue as the only thing
        // that can still hold the machine in the shop step.
        session().userDataUpdated.dispatch();
        EXPECT_EQ(requestsTo(LIST) - before, c.fetched ? 1 : 0);
        if (c.fetched) {
            EXPECT_EQ(stateName(), "PvpStatePrepareShop") << "the pick waits for the catalogue";
            ASSERT_TRUE(respond(LIST, Value::object({{"playlists", Value::list()}, {"hash", "h2"}})));
        }
        EXPECT_EQ(stateName(), "PvpStatePrepareQuiz");
        EXPECT_EQ(requestsTo(LIST) - before, c.fetched ? 1 : 0) << "the round's own check finds it fresh";
        quizController.cancelQuiz();
    }
}

// The screen's one argument tells whether it has a back button. Before the first round, going back
// cancels the game. After a round the pick belongs to a game under way and gets no button.
TEST_F(PvpPreviousRoundTest, ThePickScreenHasABackButtonOnlyBeforeTheFirstRoundOfTheGame) {
    screens.screen("PickAPlaylistScreen");
    // A fresh challenge: a back button; its back cancels the game.
    setList({challengeWith("p1", "o1")});
    quizController.playChallengeWithUserId("o1", true);
    session().userDataUpdated.dispatch();
    ASSERT_EQ(stateName(), "PvpStatePickAPlaylist");
    auto pick = recordedScreen();
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->className, "PickAPlaylistScreen");
    ASSERT_EQ(pick->arguments.size(), 1u);
    EXPECT_TRUE(pick->arguments[0].toBool());
    // This signal is what the back button sets off, and the machine leaves the pick state on it.
    quizController.quizCancelled.dispatch();
    EXPECT_NE(stateName(), "PvpStatePickAPlaylist");

    // The next playlist after a round: none.
    ASSERT_TRUE(finishSavedRound(roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0), 0));
    // Answers the send before going on to the next playlist, so that no finish request is left
    // open.
    ASSERT_TRUE(respond(FINISH_PATH, Value::object()));
    pvpMachine()->handleTrigger(PvpMachine::TRIGGER_PICK_A_PLAYLIST);
    ASSERT_EQ(stateName(), "PvpStatePickAPlaylist");
    pick = recordedScreen();
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->className, "PickAPlaylistScreen");
    ASSERT_EQ(pick->arguments.size(), 1u);
    EXPECT_FALSE(pick->arguments[0].toBool());
}

// --- After the round: the ways out of the result screen.

class PvpPostPlayQuizTest : public PvpPreviousRoundTest {
protected:
    // The pick screen is needed here because some of the ways out lead to the next playlist.
    PvpPostPlayQuizTest() { screens.screen("PickAPlaylistScreen"); }

    // Plays o1's round (saved answers) with the list given; returns the result screen.
    std::shared_ptr<test::RecordingScreen> finishRound(const Value& round, std::vector<PvPStatusPtr> others = {}) {
        // Like finishSavedRound, but with further challenges in the list and the send answered at
        // once. No open send then keeps the machine from ending when the result screen is left.
        // The saved answers are all right, so a second turn is a tie or a win.
        std::vector<PvPStatusPtr> list = {challengeWith("p1", "o1", {{"quiz", round}})};
        for (auto& other : others) list.push_back(std::move(other));
        setList(list);
        const std::string uid = round.get("createdBy").toText() + "_1500000000";
        Value answers = Value::list();
        for (int q = 0; q < 5; ++q) answers.push(RoundData::answer(1000, 0));
        user()->setQuizProgressWith("o1", uid, answers);
        quizController.playChallengeWithUserId("o1");
        if (!respond("api/v3/pvp/quiz/get/", Value::object({{"quiz", round}, {"opponentId", "o1"}}))) return nullptr;
        for (const auto& clip : std::vector<std::shared_ptr<test::FakeSound>>(songs->made)) clip->succeed();
        respond(FINISH_PATH, Value::object());
        return stateName() == "PvpStatePostPlayQuiz" ? recordedScreen() : nullptr;
    }
    Value firstTurn() const { return roundWith(ME, "init", 0, 0, 0, 0); }
    Value secondTurn() const { return roundWith("o1", "secondPlayerTurn", 0, 0, 1000, 0); }
    // Compares whole calls, so "mainScreen" does not include "mainScreenNoUpdate". The two ways
    // home are told apart by this.
    int hostCount(const std::string& call) const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
    }

    test::FakePartyManager partyManager;
};

// After a first turn it is the opponent's move, so the next waiting challenge can be fetched while
// the result still shows. Going on to it opens a new machine, which takes over the loaded round
// instead of asking again.
TEST_F(PvpPostPlayQuizTest, AfterAFirstTurnTheNextWaitingChallengesRoundIsPreloadedAndUsed) {
    user()->setFlag(UserFlagsController::QUIZ_PRELOADING_ENABLED, Value(true));
    auto result = finishRound(firstTurn(), {challengeWith("p2", "o2")});
    ASSERT_TRUE(result);
    // The loader is filed under the id that PvPModel::getLoaderId gives for an opponent, which is
    // how the next machine finds it.
    ASSERT_TRUE(QuizLoadersProxy::instance().getLoader(std::string("oppId_o2"))) << "before the result is left";
    // One request is for the round just played and the other for the preloaded one. The number is
    // still 2 after the next challenge has opened.
    ASSERT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 2);
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/get/", "opponentId").value_or(""), "o2");
    const auto first = pvpMachine();
    result->dispatchEvent(QuizStateShowResults::GO_TO_NEXT_CHALLENGE);
    ASSERT_NE(pvpMachine(), first) << "the next challenge in a machine of its own";
    EXPECT_EQ(pvpMachine()->pvpModel()->opponentId, "o2");
    EXPECT_EQ(stateName(), "PvpStatePrepareQuiz");
    EXPECT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 2) << "the prepare state took the preloaded round";
    quizController.cancelQuiz();
}

// Each pass takes away one of the two conditions: first the round is a second turn with preloading
// on, then a first turn with preloading off. Either one alone has to prevent the second request.
TEST_F(PvpPostPlayQuizTest, NothingIsPreloadedAfterASecondTurnOrWithPreloadingOff) {
    for (const bool preloading : {true, false}) {
        SCOPED_TRACE(preloading);
        user()->setFlag(UserFlagsController::QUIZ_PRELOADING_ENABLED, Value(preloading));
        http.sent.clear();
        ASSERT_TRUE(finishRound(preloading ? secondTurn() : firstTurn(), {challengeWith("p2", "o2")}));
        EXPECT_FALSE(QuizLoadersProxy::instance().getLoader(std::string("oppId_o2")));
        EXPECT_EQ(requestsTo("api/v3/pvp/quiz/get/"), 1);
        quizController.cancelQuiz();
        quizController.clear();
    }
}

// With no challenge waiting, going on means creating a game, which takes one from the remaining 5.
// A pending event goes first: the home screen opens, and the create screen follows once a popup is
// removed and no event is pending any more.
TEST_F(PvpPostPlayQuizTest, WithNoWaitingChallengeTheBudgetDropsAndTheCreateGameScreenOpensOnceNoEventIsPending) {
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "an arrival event pending" : "no event");
        quizController.remainingGamesUserCanCreate = 5;
        auto result = finishRound(secondTurn());
        ASSERT_TRUE(result);
        specialEvents.pendingSpecialEvent = pending;
        host.calls.clear();
        result->dispatchEvent(QuizStateShowResults::GO_TO_NEXT_CHALLENGE);
        EXPECT_EQ(quizController.remainingGamesUserCanCreate, 4);
        EXPECT_EQ(stateName(), "PvpStateDestroy");
        if (pending) {
            EXPECT_EQ(hostCount("mainScreen"), 1) << "home, where the event shows";
            EXPECT_NE(recordedScreen()->className, "CreateGameScreen");
            // A popup may close while the event still waits, so the step has to check again each
            // time and keep listening.
            manager->dispatchEvent(std::make_shared<Event>(ScreenManagerEvent::POPUP_REMOVED));
            EXPECT_NE(recordedScreen()->className, "CreateGameScreen") << "still pending";
            specialEvents.pendingSpecialEvent = false;
            manager->dispatchEvent(std::make_shared<Event>(ScreenManagerEvent::POPUP_REMOVED));
        }
        EXPECT_EQ(recordedScreen()->className, "CreateGameScreen");
        // One more removal would open the screens again if the listener were still there. The
        // count of home calls stays as it was.
        manager->dispatchEvent(std::make_shared<Event>(ScreenManagerEvent::POPUP_REMOVED));
        EXPECT_EQ(hostCount("mainScreen"), pending ? 1 : 0) << "the step ran once";
        quizController.clear();
    }
}

// The pick screen needs something beneath it, so the home screen opens first, in the variant
// without an update. A completed round is what makes the next challenge ask for a playlist.
TEST_F(PvpPostPlayQuizTest, ANextChallengeNeedingAPickShowsHomeWithoutRefreshThenItsPickScreen) {
    auto picking = challengeWith("p2", "o2", {{"quiz", roundWith("o2", "completed", 0, 0, 0, 0)}});
    ASSERT_TRUE(picking->willUserPickAPlaylist());
    auto result = finishRound(secondTurn(), {picking});
    ASSERT_TRUE(result);
    host.calls.clear();
    result->dispatchEvent(QuizStateShowResults::GO_TO_NEXT_CHALLENGE);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "mainScreenNoUpdate");
    EXPECT_EQ(pvpMachine()->pvpModel()->opponentId, "o2");
    // Before this, the new machine waits in its shop step for the player's data.
    session().userDataUpdated.dispatch();
    EXPECT_EQ(stateName(), "PvpStatePickAPlaylist");
    quizController.cancelQuiz();
}

// Three types lead home and end the machine, one opens the party list and leaves it where it is,
// and one goes on to the next playlist without an interstitial. An unknown type does nothing at
// all.
TEST_F(PvpPostPlayQuizTest, EachLeaveTypeHasItsWay) {
    struct Case {
        std::string leaveType;
        std::string state;  // the machine's state after the way
        int homes;
        int partyLists;
        bool interstitial;
    };
    const std::vector<Case> cases = {
        {"return_to_home_screen", "PvpStateDestroy", 1, 0, true},
        {"try_again", "PvpStateDestroy", 1, 0, true},
        {"create_game", "PvpStateDestroy", 1, 0, true},
        {"go_to_party_list", "PvpStatePostPlayQuiz", 0, 1, true},
        {"continue_pvp", "PvpStatePickAPlaylist", 0, 0, false},
        {"somewhere_else", "PvpStatePostPlayQuiz", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveType);
        auto result = finishRound(secondTurn());
        ASSERT_TRUE(result);
        host.calls.clear();
        log.clear();
        partyManager.partyListsShown = 0;
        // Sends the type straight to the machine's signal, so that texts no screen event stands
        // for here can be tried as well.
        pvpMachine()->currentQuizMachine->leaveQuizResults.dispatch(c.leaveType);
        session().userDataUpdated.dispatch();
        EXPECT_EQ(stateName(), c.state);
        EXPECT_EQ(hostCount("mainScreen"), c.homes);
        EXPECT_EQ(partyManager.partyListsShown, c.partyLists);
        EXPECT_EQ(logged("InterstitialController.showInterstitial").size(), c.interstitial ? 1u : 0u);
        quizController.cancelQuiz();
        if (c.interstitial) { EXPECT_NE(stateName(), "PvpStatePostPlayQuiz") << "a cancel ends the machine"; }
    }
}

// The way out continues when the interstitial closes. If the game has been cancelled by then, the
// closing must not open a screen or use up a game.
TEST_F(PvpPostPlayQuizTest, AnInterstitialThatCancelsTheGameStopsTheWayOut) {
    // Keeps the interstitial open until the test closes it, which gives the cancel a chance to
    // come in between.
    interstitialController.closeAtOnce = false;
    auto result = finishRound(secondTurn());
    ASSERT_TRUE(result);
    result->dispatchEvent(QuizStateShowResults::GO_TO_NEXT_CHALLENGE);
    EXPECT_EQ(stateName(), "PvpStatePostPlayQuiz") << "waiting for the interstitial";
    quizController.remainingGamesUserCanCreate = 5;
    // Cleared before the cancel, so the empty list at the end covers the cancel as well as the
    // late closing.
    host.calls.clear();
    quizController.cancelQuiz();
    EXPECT_EQ(stateName(), "PvpStateDestroy");
    quizController.closeInterstitial();
    EXPECT_EQ(quizController.remainingGamesUserCanCreate, 5) << "the way out does not continue";
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace qx
