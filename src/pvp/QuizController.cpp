/*
 * Starts challenge and practice games and holds the machine that runs the current one. Each
 * challenge entry builds request data and hands it to startChallenge, which prepares the rotation,
 * holds a PvpMachine and initialises it; practice takes a shorter path with its own machine. Both
 * go through holdMachine, which swaps the machines and forwards state changes and the finish to
 * the controller's own signals. The machine must be held before its init runs, because init can
 * already change state.
 */
#include "pvp/QuizController.h"

#include "app/GameServiceFactories.h"
#include "core/StateMachine.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpMachine.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

// A non-owning pointer inside a function is initialised at the first call, so it does not depend
// on the order in which other statics are set up.
QuizController*& quizControllerCurrent() {
    static QuizController* controller = nullptr;
    return controller;
}

// The game object makes the one controller at start-up; it is installed while the game keeps it.
const bool quizControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("quizController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<QuizController>();
    return made;
});

}  // namespace

// The newest controller takes both places, instance() and the installed IQuizController, even
// while an older one still lives.
QuizController::QuizController() {
    quizControllerCurrent() = this;
    IQuizController::install(this);
}

QuizController::~QuizController() {
    // Ended first, so that callbacks tied to this lifetime, which capture this, are cut off before
    // the members go.
    _life.end();
    // Each place is cleared only if it still points here: if A is made, then B, and A is
    // destroyed, B stays installed and current.
    if (IQuizController::installed() == this) IQuizController::install(nullptr);
    if (quizControllerCurrent() == this) quizControllerCurrent() = nullptr;
}

QuizController* QuizController::instance() { return quizControllerCurrent(); }

// --- Game entries

void QuizController::playChallengeWithUserId(const std::string& userId, bool isNewQuiz) {
    startChallenge(Value::object({{"opponentId", userId}}), isNewQuiz);
}

void QuizController::playChallengeWithPvpId(const std::string& pvpId) {
    startChallenge(Value::object({{"pvpId", pvpId}}));
}

void QuizController::addFriendKeys(Value& requestData, const FacebookFriend& facebookFriend) {
    if (facebookFriend.getIsPlaying()) {
        requestData.set("opponentFuid", facebookFriend.getFacebookId());
        requestData.set("opponentFbName", facebookFriend.getFullName());
    } else {
        requestData.set("inviteData", Value::object({{"fbName", facebookFriend.getFullName()},
                                                     {"fbPictureUrl", facebookFriend.getPictureURL()}}));
    }
}

void QuizController::playChallengeWithFacebookFriend(const FacebookFriendPtr& facebookFriend) {
    if (!facebookFriend) return;
    Value requestData = Value::object();
    addFriendKeys(requestData, *facebookFriend);
    // The friend object goes along only when an invitation is needed; for a friend who plays, the
    // request keys suffice and null is passed.
    startChallenge(requestData, true, facebookFriend->getIsPlaying() ? nullptr : facebookFriend);
}

void QuizController::playChallengeWithSuggestedFacebookFriend(const FacebookFriendPtr& facebookFriend) {
    if (!facebookFriend) return;
    Value requestData = Value::object({{"suggestedFriend", facebookFriend->getIsPlaying() ? 1 : 2}});
    addFriendKeys(requestData, *facebookFriend);
    startChallenge(requestData, true, facebookFriend->getIsPlaying() ? nullptr : facebookFriend);
}

void QuizController::playChallengeWithUserName(const std::string& userName) {
    startChallenge(Value::object({{"opponentLogin", userName}}), true);
}

void QuizController::playChallengeWithEmail(const std::string& email) {
    startChallenge(Value::object({{"opponentEmail", email}}), true);
}

void QuizController::playChallengeWithRandomUser() { startChallenge(Value::object({{"random", 1}}), true); }

void QuizController::playChallengeWithBestMatch(const std::string& opponentId, const std::optional<Value>& mutualPlaylists) {
    Value requestData = Value::object({{"bestMatch", 1}, {"opponentId", opponentId}});
    if (mutualPlaylists) requestData.set("forcedPlaylists", *mutualPlaylists);
    startChallenge(requestData, true);
}

void QuizController::playChallengeFromProfile(const std::string& opponentId, const Value& mutualPlaylists) {
    startChallenge(Value::object({{"profile", 1}, {"opponentId", opponentId}, {"forcedPlaylists", mutualPlaylists}}), true);
}

// The request data is taken by value because buildRotation reads it before step 5 moves it into
// the machine. A rotation that has run empty still counts as existing here; after clear() the next
// start builds a new one.
void QuizController::startChallenge(Value quizRequestData, bool isNewChallenge, FacebookFriendPtr invitableFriend) {
    // 1. An existing rotation is left as it is.
    if (!_rotation) buildRotation(quizRequestData);
    // 2.
    if (SessionProxy::exists() && SessionProxy::instance().getUserId())
        SessionProxy::instance().getUser()->incrementCountGamesPlayedWithSamePlaylists();
    // 3.
    _isActive = true;
    // 4.
    auto machine = std::make_shared<PvpMachine>();
    // Held with _isActive already true, so the relays see the first state changes, and a machine
    // that finishes inside init leaves the controller inactive.
    holdMachine(machine);
    // 5. The first states run at once; a prepare state may be entered here.
    machine->init(std::move(quizRequestData), isNewChallenge, std::move(invitableFriend));
    // 6. Only now, so that such a prepare state still sees whether the previous game's answers
    // are being sent.
    _properties = std::make_shared<PropertiesOfGlobalInterestToBeUsedSparingly>();
}

void QuizController::playPracticeMode(const std::optional<std::string>& playlistId) {
    _isActive = true;
    auto machine = std::make_shared<PracticeModeMachine>();
    std::shared_ptr<StateMachine> previous = holdMachine(machine);
    // Replaced before init here, unlike in startChallenge, so the practice machine's first states
    // already write to the new record.
    _properties = std::make_shared<PropertiesOfGlobalInterestToBeUsedSparingly>();
    // The cast gives null when the previous machine was a PvpMachine or there was none, so only a
    // preceding practice game is handed over.
    machine->init(playlistId, std::dynamic_pointer_cast<PracticeModeMachine>(previous));
}

std::shared_ptr<StateMachine> QuizController::holdMachine(std::shared_ptr<StateMachine> machine) {
    // The old machine's end is still relayed; only its reaction that ends the game goes.
    _stateChangedRelay.disconnect();
    // Without this, an old machine finishing late would set _isActive to false in the middle of
    // the new game.
    _inactiveOnFinish.disconnect();
    std::shared_ptr<StateMachine> previous = std::move(_stateMachine);
    _stateMachine = std::move(machine);
    // The callback stored in the machine's own signal captures a raw pointer; a shared one would
    // make the machine keep itself alive.
    StateMachine* held = _stateMachine.get();
    _stateChangedRelay = held->stateChanged.add(
        [this, held](State* from, State* to) { stateChanged.dispatch(held, from, to); }, _life);
    held->machineFinished.addOnce([this] { machineFinished.dispatch(); }, _life);
    _inactiveOnFinish = held->machineFinished.addOnce([this] { _isActive = false; }, _life);
    // A new game is often started from inside the old machine's own state: the old machine
    // is let go only once that call has returned.
    if (previous) Loop::current().callLater(0, [keep = previous] {}, _life);
    return previous;
}

void QuizController::cancelQuiz() {
    // Cleared before the dispatch, so listeners of quizCancelled already read isActive() as false.
    // The machine itself stays held.
    _isActive = false;
    quizCancelled.dispatch();
}

void QuizController::clear() {
    _rotation.reset();
    userHasClosedInterstitial.removeAll();
}

void QuizController::closeInterstitial(bool) { userHasClosedInterstitial.dispatch(); }

}  // namespace qx
