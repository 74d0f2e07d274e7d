// The party service's round requests: fetching a round's quiz, the round preloader kept for the
// next round, starting a round, sending its result (retried, and sent again later from the
// device), and the refusals that end those retries.

#include <algorithm>
#include <cmath>

#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "opponents/ICurrencyManager.h"
#include "party/logic/FinishQuizRetryFuture.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizPreloader.h"
#include "party/logic/PartyService.h"
#include "party/logic/TrackedParty.h"
#include "server/IPartyManager.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "server/UserFlagsController.h"
#include "shop/OffersProxy.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/LogContext.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// The screens on which a refused fetch shows its popup and then the party list.
constexpr const char* QUIZ_ERROR_SCREENS[] = {"PartyDetailsScreen", "ChoosePowerupsScreen", "PartyQuizScreen"};

Value partyServiceRoundsTextList(const std::vector<std::string>& texts) {
    Value::List items(texts.begin(), texts.end());
    return Value::list(std::move(items));
}

// Without answers the result is an empty list, so the finish request still carries its "answers"
// entry.
Value answersOf(const MyQuizAnswers* answers) {
    Value::List list;
    if (answers)
        for (const PartyAnswer& answer : answers->answers()) list.push_back(answer.toObject());
    return Value::list(std::move(list));
}

// Posts a round's answers, retried twice unless refused with a code in ALL_ERRORS.
FuturePtr sendFinish(const std::string& quizId, const Value& answers) {
    // The retry future gets a function and not a request, because every attempt needs a new one.
    // The id and the answers are captured by value, since a retry can run long after this call has
    // returned.
    return RetryFuture::create<FinishQuizRetryFuture>(
        [quizId, answers]() -> FuturePtr {
            return QXVonoServerRequest::call(std::string(PartyService::FINISH_QUIZ_PATH),
                                             Value::object({{"quizId", quizId}, {"answers", answers}}));
        },
        PartyService::FINISH_RETRIES);
}


}  // namespace

// Tells a final refusal from a failure that may pass. Callers drop stored rounds on the first and
// keep them on the second.
bool PartyService::isInAllErrors(const Value& error) {
    const std::string code = ServerError::textOf(error);
    return std::find(ALL_ERRORS.begin(), ALL_ERRORS.end(), code) != ALL_ERRORS.end();
}

void PartyService::removeStoredRoundsOf(const std::string& partyId, const std::optional<std::string>& quizId) {
    PartyManager* manager = PartyManager::installed();
    if (!manager) return;
    // Without a quiz id everything stored for the party goes, both the started round and the
    // finished ones. startQuiz uses this form when the server refuses the party's round for good.
    if (!quizId) {
        manager->removeStoredQuizData(partyId);
        manager->removeStoredFinishedQuizzesOf(partyId);
        return;
    }
    // A newer round of the party, started while this one's result was on its way, keeps its
    // stored answers.
    CachedQuizDataPtr started = manager->getStoredQuizData(partyId);
    // With q2 started and stored while the result of q1 arrives, the ids differ, so q2 stays and
    // just the finished record of q1 is removed below.
    if (started && started->quizData.get("id").toText() == *quizId) manager->removeStoredQuizData(partyId);
    manager->removeStoredFinishedQuizData(*quizId);
}

// --- Fetching a round's quiz

FuturePtr PartyService::getQuiz(const std::shared_ptr<Party>& party) {
    if (!party) return Future::failed(Value("party is null"));
    if (IPartyManager* manager = IPartyManager::installed()) {
        // An ineligible party fails here with the status as its error, before any request is made.
        // Without an installed manager the check is left to the server.
        const std::string status = manager->getEligibilityForEvent(*party);
        if (status != SUCCESS) return Future::failed(Value(status));
    }
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(std::string(FETCH_QUIZ_PATH), Value::object({{"eventId", party->id()}}))
        ->onResult([this, alive, party, result](const Either& outcome) {
            if (alive.expired()) {
                result->fail(Value("the party service has ended"));
                return;
            }
            if (outcome.isLeft()) {
                // Runs before the result fails, so the party is already marked or removed when the
                // caller's own handler looks at it.
                getQuizError(party, outcome.getLeft());
                result->fail(outcome.getLeft());
                return;
            }
            // An unusable quiz is a null result, not a failure.
            PartyQuizPtr quiz = processQuizWithCachedUsers(party, outcome.getRight());
            result->complete(quiz ? Value(quiz) : Value());
        });
    return result;
}

// Handles a refused fetch in two steps: first the party's own state, whatever the player is
// looking at, then the popup, which depends on the current screen.
void PartyService::getQuizError(const std::shared_ptr<Party>& party, const Value& error) {
    const std::string code = ServerError::textOf(error);
    ScreenManager* screens = ScreenManager::installedManager();
    // A full party is an ordinary outcome: it is tracked and marked, stays in the store and is not
    // logged as an error.
    if (code == ERROR_PARTY_FULL) {
        if (TrackerController* tracker = TrackerController::instance())
            tracker->pageAction(screens ? screens->getCurrentScreenPageTrackingName() : std::nullopt, "party full",
                                party->id());
        party->setIsFull(true);
    } else {
        Logger::deprecatedError("Error getting party quiz ", "eventId:" + party->id() + ":" + code);
        if (code == ERROR_PARTY_CLOSED || code == ERROR_PARTY_NOT_FOUND || code == ERROR_WRONG_LEAGUE) {
            // Out of the store only: a later processing of the kept reply brings it back.
            if (Vono::store().getModel<Party>(party->id())) Vono::store().removeModel(vono_sdk, party);
        }
        // A wrong league concerns more than this party, so the other unplayed ones are purged too.
        if (code == ERROR_WRONG_LEAGUE) purgeNonPlayedGames();
    }
    const DisplayObjectPtr current = screens ? screens->getCurrentScreen() : nullptr;
    if (!current) return;
    // The screen is matched by class name. On other screens the player has moved on, and neither
    // the popup nor the change to the party list should interrupt them.
    const bool onPartyScreen = std::any_of(std::begin(QUIZ_ERROR_SCREENS), std::end(QUIZ_ERROR_SCREENS),
                                           [&](const char* name) { return ClassName::implements(*current, name); });
    if (!onPartyScreen) return;
    // The party list opens once the popup has its result, not beneath it.
    PartyManager::showEligibilityErrorPopup(code, party)->onResult([] { PartyManager::showPartyList(); });
}

// --- The round preloader

PartyQuizPreloaderPtr PartyService::getQuizPreloader(const std::shared_ptr<Party>& party) {
    // The kept preloader is reused only for the same party and while it is fresh: once expired,
    // started or aborted it cannot serve another round, and a new one is built below.
    if (_quizPreloader && party && _quizPreloader->party() && _quizPreloader->party()->id() == party->id() &&
        !_quizPreloader->isExpired() && !_quizPreloader->isStarted() && !_quizPreloader->isAborted()) {
        // A reused preloader is told to load its songs again on each request for it.
        _quizPreloader->loadSongs();
        return _quizPreloader;
    }
    clearQuizPreloader();
    // If the party's last result is still on its way, the new preloader is given that future,
    // since the reply to it may bring the next quiz and save a separate fetch.
    FuturePtr pendingFinish;
    if (party)
        if (auto it = _finishFutures.find(party->id()); it != _finishFutures.end() && !it->second->isComplete())
            pendingFinish = it->second;
    auto preloader = std::make_shared<PartyQuizPreloader>(party, nullptr, pendingFinish);
    // One that failed at once (an ineligible party) is not kept for the next asker.
    if (!preloader->isAborted()) _quizPreloader = preloader;
    return preloader;
}

void PartyService::clearQuizPreloader() {
    // The member is emptied before the abort, so code that runs because of the abort finds no kept
    // preloader. One in use is let go without being aborted, as a round is being played from it.
    PartyQuizPreloaderPtr kept = std::exchange(_quizPreloader, nullptr);
    if (kept && !kept->isInUse()) kept->abort("cleared");
}

// Only answers the question and clears nothing. Without a kept preloader the answer is false; with
// one, the party is gone when it is missing, no longer in the store or ended.
bool PartyService::quizPreloaderPartyIsGone() const {
    if (!_quizPreloader) return false;
    const PartyPtr& party = _quizPreloader->party();
    return !party || !Vono::store().getModel<Party>(party->id()) || party->isEnded();
}

// --- Starting a round

FuturePtr PartyService::startQuiz(const PartyQuizPtr& quiz, const std::vector<std::string>& mods,
                                  double startClickTime, bool isBoostTutorial, bool redo) {
    const PartyPtr party = quiz ? quiz->party() : nullptr;
    if (!party) return Future::failed(Value("quiz without a party"));
    Value params = Value::object({{"eventId", party->id()},
                                  {"quiz", quiz->initData()},
                                  {"currency", ICurrencyManager::currentLocalCurrency()},
                                  {"deviceType", OffersProxy::getDeviceTypeForOffers()},
                                  {"freeBoosts", isBoostTutorial},
                                  {"quizMods", partyServiceRoundsTextList(mods)}});
    // "redo" and "unlimitedTicketStartTime" are sent only when they apply. A startClickTime of 0
    // or less means there is none.
    if (redo) params.set("redo", true);
    if (startClickTime > 0) params.set("unlimitedTicketStartTime", startClickTime);

    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    // Sent once: a start pays the entry, so it is never repeated.
    QXVonoServerRequest::call(std::string(START_QUIZ_PATH), params)
        ->onResult([this, alive, quiz, party, mods, isBoostTutorial, redo, result](const Either& outcome) {
            if (alive.expired()) {
                result->fail(Value("the party service has ended"));
                return;
            }
            if (outcome.isLeft()) {
                // After a failed start the preloaded round is not offered again; the next request
                // builds a new preloader.
                clearQuizPreloader();
                // Stored rounds go only on a final refusal. After another failure, such as a lost
                // connection, they stay on the device.
                if (isInAllErrors(outcome.getLeft())) removeStoredRoundsOf(party->id(), std::nullopt);
                result->fail(outcome.getLeft());
                return;
            }
            const Value& reply = outcome.getRight();
            processLeaderboard(reply);
            if (isBoostTutorial) UserFlagsController::instance().setFlag(UserFlagsController::BOOST_TUTORIAL_SEEN, true);
            // In a party with limited rounds the start is what pays for entry, so the party is
            // marked as paid right away. A redo begins the party anew, which sets the score and
            // the rounds played back to 0.
            if (party->hasLimitedRounds()) {
                Value props = Value::object({{"paid", true}});
                if (redo) {
                    props.set("myScore", 0);
                    props.set("roundsPlayed", 0);
                }
                updatePartyProperties(party->id(), props);
            }
            // The start's offer replaces the kept one, and no offer clears it.
            if (PartyPackOfferPtr offer = processCurrentOffer(reply); !PartyPackOffer::equals(offer, _currentOffer)) {
                if (!offer) {
                    clearCurrentOffer();
                } else {
                    _currentOffer = offer;
                    _getPartiesResponse.updateCache([&](Value& kept) { kept.set("currentOffer", reply.get("currentOffer")); });
                }
            }
            updateUserResources(reply);
            quiz->setQuizMods(mods);
            const Value& quizId = reply.get("quiz").get("id");
            // Checked after the resources and the offer are applied: the server has accepted the
            // start, so its new balances hold even though the round cannot be played.
            if (quizId.isNull() || quizId.toText().empty()) {
                // The round has no id to be finished with: nothing is stored for it.
                Logger::deprecatedError("[PartyService.startQuiz] a start reply without a quiz id",
                                        "eventId:" + party->id());
                clearQuizPreloader();
                result->fail(Value(std::make_shared<ServerError>(std::string(ERROR_START_WITHOUT_QUIZ_ID), reply)));
                return;
            }
            // Set before the round is stored, because stored rounds are later matched by the "id"
            // in their quiz data, as in removeStoredRoundsOf.
            quiz->setId(quizId.toText());
            // Keeps the started round on the device. The time is cut to a whole number, so 12.9 is
            // stored as 12.
            if (PartyManager* manager = PartyManager::installed())
                manager->storeQuizData(CachedQuizData(party->id(), mods, quiz->initData(),
                                                      static_cast<std::int64_t>(std::floor(TimeUtil::serverTime()))));
            result->complete(Value(std::make_shared<PartyQuizPlaythrough>(quiz)));
        });
    return result;
}

// --- Finishing a round

FuturePtr PartyService::finishQuiz(const PartyQuizPtr& quiz, const std::shared_ptr<PartyQuizPlaythrough>& progress) {
    // The party is reached through the quiz, so a quiz without one cannot be finished. Nothing is
    // sent in that case.
    const PartyPtr party = quiz ? quiz->party() : nullptr;
    if (!party || !progress) return Future::failed(Value("no round to finish"));
    const std::string quizId = quiz->id().value_or("");
    // Before the reply is applied: whether the party still has rounds for a next one.
    const bool hadRoundsLeft = !party->maxRoundsPlayed();
    DurationLogPtr duration = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PARTY_QUIZ_FINISH);
    FuturePtr finishing = sendFinish(quizId, answersOf(progress->myQuizAnswers().get()));
    // Kept by party id while it is on its way, for getQuizPreloader to wait on and for
    // checkForStoredFinishedQuiz to avoid sending twice. A send that is already complete is not
    // kept, and an older entry of the party is dropped.
    if (finishing->isComplete()) _finishFutures.erase(party->id());
    else _finishFutures[party->id()] = finishing;
    Guard alive = _lifetime.guard();
    finishing->onResult([this, alive, party, quiz, progress, quizId, hadRoundsLeft, duration, finishing](const Either& outcome) {
        if (alive.expired()) return;
        // The entry is erased only if it is still this send; a later round of the same party may
        // have put its own there.
        if (auto it = _finishFutures.find(party->id()); it != _finishFutures.end() && it->second == finishing)
            _finishFutures.erase(it);
        if (outcome.isLeft()) {
            duration->completeWithFailureGeneral();
            Logger::deprecatedError("Error calling quiz/finish:" + ServerError::textOf(outcome.getLeft()));
            // After a final refusal this round's stored data goes. After any other failure it
            // stays, so that checkForStoredFinishedQuiz can send a stored result again.
            if (isInAllErrors(outcome.getLeft())) removeStoredRoundsOf(party->id(), quizId);
            return;
        }
        finishQuizSucceeded(party, quiz, *progress, hadRoundsLeft, outcome.getRight());
        duration->completeWithSuccess();
    });
    return finishing;
}

void PartyService::finishQuizSucceeded(const PartyPtr& party, const PartyQuizPtr& quiz,
                                       const PartyQuizPlaythrough& progress, bool hadRoundsLeft, const Value& reply) {
    const std::string quizId = quiz->id().value_or("");
    // Done first: the server has the result now, and the stored copy must not be sent a second
    // time.
    removeStoredRoundsOf(party->id(), quizId);

    // The next round rides on this reply, unless a preloader of this party (which takes it from
    // the reply itself) or a round in play stands in the way.
    const bool blocked = _quizPreloader && (_quizPreloader->isInUse() ||
                                            (_quizPreloader->party() && _quizPreloader->party()->id() == party->id()));
    // hadRoundsLeft was read before the reply was applied. If this was the party's last round, a
    // next quiz in the reply is ignored.
    if (!reply.get("nextQuiz").isNull() && !blocked && hadRoundsLeft) {
        // Wrapped as {"quiz": ...}, so that the next quiz has the shape of a fetch reply and goes
        // through the same processing.
        PartyQuizPtr next = processQuizWithCachedUsers(party, Value::object({{"quiz", reply.get("nextQuiz")}}));
        clearQuizPreloader();
        auto preloader = std::make_shared<PartyQuizPreloader>(party, next);
        if (!preloader->isAborted()) _quizPreloader = preloader;
    }

    MyPartyDataPtr mine = getMyPartyData();
    // Taken before the resources are applied, for the gain computed below: 1200 before and 1350
    // after gives 150. The model is shared, so the same pointer shows the new value afterwards.
    const int xpBefore = mine->currentXP();
    const bool rewardWaiting = _levelRewardToClaim.has_value();
    updateUserResources(reply);
    TrackerController* tracker = TrackerController::instance();
    const TrackedParty tracked(party);
    // Tracks a level-up only when this reply brought the reward, not when one was already waiting
    // to be claimed.
    if (!rewardWaiting && _levelRewardToClaim && tracker)
        tracker->levelUpPartyTransaction(tracked, _levelRewardToClaim->level(), TrackedParty::resourcesOf(*_levelRewardToClaim),
                                         "party game results");
    const int xpGained = mine->currentXP() - xpBefore;
    // The reply's event is keyed by party id; a reply without an entry for this party leaves its
    // standing as it was.
    if (const Value& standing = reply.get("event").get(party->id()); standing.isObject())
        updatePartyProperties(party->id(), standing);

    // Comes after the resources and the standing are applied, so listeners read the party as it is
    // after the round.
    partyRoundFinished.dispatch(party);
    if (PartyManager* manager = PartyManager::installed()) manager->incrementNumPartyRoundsPlayed();
    LogContext::incrementPartyQuiz();
    // From here on there is only tracking, so without a tracker the work is complete.
    if (!tracker) return;
    const PlaylistPtr playlist = quiz->playlist();
    const PartyPlayerQuizProgressPtr& me = progress.getMyProgress();
    tracker->gamePartyEnd(tracked, mine->currentXP(), mine->level(), party->myRank(), quizId, quiz->playlistId(),
                          playlist ? playlist->name() : std::string(), quiz->userXP(), progress.getMyRank(),
                          me ? me->getTotalCorrect() : 0, progress.getMyFinalScore(), xpGained,
                          TrackerController::createPartyMoveTracks(progress), party->myTotalScore());
}

// --- Sending a stored finished round again

void PartyService::checkForStoredFinishedQuiz() {
    // One stored round is sent at a time. A call made during a send returns at once, because the
    // handler below goes on to the next round by itself.
    if (_checkStoredFinishedInProgress) return;
    PartyManager* manager = PartyManager::installed();
    CachedQuizDataPtr stored = manager ? manager->getStoredFinishedQuizData() : nullptr;
    // The check ends here even if rounds of other parties are waiting; they are looked at on a
    // later call.
    if (!stored) return;
    // The round whose own finish is still on its way is not sent twice.
    if (_finishFutures.count(stored->partyId)) return;
    const std::string quizId = stored->quizData.get("id").toText();
    const std::string partyId = stored->partyId;
    FuturePtr resend = sendFinish(quizId, answersOf(stored->performance.get()));
    _checkStoredFinishedInProgress = resend;
    Guard alive = _lifetime.guard();
    resend->onResult([this, alive, quizId, partyId](const Either& outcome) {
        if (alive.expired()) return;
        // Cleared before the call at the end of this handler, which would otherwise be turned away
        // by the first test of the method.
        _checkStoredFinishedInProgress = nullptr;
        PartyManager* manager = PartyManager::installed();
        if (outcome.isLeft()) {
            const std::string type = ServerError::textOf(outcome.getLeft());
            Logger::deprecatedError("Error calling quiz/finish on a cached finished quiz: " + type);
            // These two refusals mean that sending the round again cannot succeed, so it is
            // dropped and the next one gets its turn. Any other failure keeps the round and stops
            // here; going on would fetch the same round from storage and send it again without a
            // pause.
            if (type != ERROR_ALREADY_ANSWERED && type != ERROR_INVALID_QUIZ_ID) return;
            if (manager) manager->removeStoredFinishedQuizData(quizId);
        } else {
            // Removed before the next check, which would otherwise pick this round again.
            if (manager) manager->removeStoredFinishedQuizData(quizId);
            if (const Value& standing = outcome.getRight().get("event").get(partyId); standing.isObject())
                updatePartyProperties(partyId, standing);
            if (manager) manager->incrementNumPartyRoundsPlayed();
        }
        // The next finished round waiting, one at a time.
        checkForStoredFinishedQuiz();
    });
}

}  // namespace qx
