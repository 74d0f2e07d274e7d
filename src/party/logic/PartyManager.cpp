/*
 * Runs party mode between login and logout and keeps a local record of the parties and leagues
 * seen and the rounds played. init loads the record, then binds its listeners to _session, so
 * ending the session detaches them; logout wipes the record and waits for the next login to run
 * init again. An unfinished round is kept under its party's id and moves to an oldest-first list
 * once it has all its answers. Changes are made to _storedData in memory, and writeStoredData then
 * writes the whole record.
 */
#include "party/logic/PartyManager.h"

#include <algorithm>
#include <set>

#include "app/GameServiceFactories.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "party/badges/PartyPackOffer.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/Party.h"
#include "party/logic/PartyLeague.h"
#include "party/logic/PartyQuiz.h"
#include "platform/InstalledSlot.h"
#include "server/Counter.h"
#include "server/MobileAuthController.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserFlagsController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Game makes the manager after its other managers and starts it at login.
const bool partyManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("partyManager", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<PartyManager>();
    return made;
});

std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

int answersIn(const Value& storedRound) { return static_cast<int>(storedRound.get("performance").get("answers").size()); }

std::string quizIdOf(const Value& storedRound) { return storedRound.get("quizData").get("id").toText(); }

}  // namespace

PartyManager::PartyManager() {
    InstalledSlot<PartyManager>::set(this);
    IPartyManager::install(this);
}

PartyManager::~PartyManager() {
    // Another manager may have taken the slot since; clearing it only while it still holds this
    // one leaves that manager installed.
    if (InstalledSlot<PartyManager>::get() == this) InstalledSlot<PartyManager>::set(nullptr);
    if (IPartyManager::installed() == this) IPartyManager::install(nullptr);
}

PartyManager* PartyManager::installed() { return InstalledSlot<PartyManager>::get(); }

// --- Start and end of party mode

void PartyManager::init() {
    // init runs again after a logout and login. Ending the session first drops listeners of an
    // earlier run, which would otherwise react twice to one signal.
    _session.end();
    const auto& storage = Vono::storage();
    _storedData = storage ? storage->loadObject(std::string(LOCAL_STORED_DATA)) : Value();
    if (!_storedData.isNull() && !_storedData.isObject()) {
        Logger::warn("[PartyManager.init]", "the stored party record is not an object: starting an empty one");
        _storedData = Value();
    }
    MobileAuthController::instance().loggedOut.addOnce([this](bool) { onLoggedOut(); }, _session);
    _partyService.init();
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->onCurrentScreenWillChange().add(
            [this](const DisplayObjectPtr& newScreen, const DisplayObjectPtr& oldScreen) {
                onCurrentScreenWillChange(newScreen, oldScreen);
            },
            _session);
    // Bound before loadParties, so that the first party list to arrive already clears out stored
    // rounds that can no longer be resumed.
    _partyService.partiesUpdated.add([this] { cleanUpStoredQuizzes(); }, _session);
    loadParties();
    if (TrackingService* tracking = Vono::tracking())
        tracking->sessionStarted.add([this](const std::string&) { _seenSpecialPartyInterstitial = false; }, _session);
}

void PartyManager::loadParties() {
    _partyService.getParties()->onError([this, session = _session.guard()](const Value&) {
        // The request can outlive the login, and a late failure must not start a retry for a
        // player who has left. Within the session, a failure waits for the next user data from the
        // server instead of asking again at once.
        if (session.expired()) return;
        SessionController::instance().userDataUpdatedFromServer.addOnce([this](const std::shared_ptr<User>&) { loadParties(); },
                                                                        _session);
    });
}

void PartyManager::onLoggedOut() {
    // Ended before the service is cleared below, so that signals raised by the clearing do not
    // reach this manager's listeners.
    _session.end();
    _storedData = Value();
    if (const auto& storage = Vono::storage(); storage && storage->exists(std::string(LOCAL_STORED_DATA))) {
        if (!storage->remove(std::string(LOCAL_STORED_DATA)))
            Logger::log("[PartyManager.onLoggedOut]", "the party record could not be deleted", LogLevel::ERROR);
    }
    _partyService.clear();
    // Added after the session was ended above; bound earlier, this listener would be dropped with
    // the others and party mode would not start at the next login.
    MobileAuthController::instance().loggedIn.addOnce([this](const MyProfileSummaryPtr&) { init(); }, _session);
}

void PartyManager::clearCurrentOfferOfProduct(const std::string& productId) {
    // The offer itself, not getCurrentOffer: an expired offer that was bought goes too.
    if (const PartyPackOfferPtr& offer = _partyService.currentOfferIfAny(); offer && offer->productId == productId)
        _partyService.clearCurrentOffer();
}

// --- The record

Value& PartyManager::storedData() {
    // Whatever was loaded, callers get an object in which both of these keys hold objects. The
    // repair stays in memory until something is written. The keys for rounds are not created here,
    // so code that uses them checks for them itself.
    if (!_storedData.isObject()) _storedData = Value::object();
    for (std::string_view key : {SEEN_PARTIES, PARTIES_WITH_NOTIFICATIONS})
        if (!_storedData.get(key).isObject()) _storedData.set(key, Value::object());
    return _storedData;
}

void PartyManager::writeStoredData() {
    const auto& storage = Vono::storage();
    // A failure is only logged. The change stays in memory, and a later write that succeeds saves
    // it too, because the whole record is written each time.
    if (!storage || !storage->storeObject(std::string(LOCAL_STORED_DATA), storedData()))
        Logger::warn("[PartyManager]", "the party record could not be written");
}

void PartyManager::storeData(std::string_view key, const Value& value) {
    storedData().set(key, value);
    writeStoredData();
}

void PartyManager::removeStoredData(std::string_view key) {
    if (storedData().remove(key)) writeStoredData();
}

bool PartyManager::hasSeenCurrentLeague() {
    const PartyLeague* league = _partyService.getMyPartyData()->league();
    if (!league || league == &PartyLeague::BRONZE) return true;
    // Only one league id is remembered, the last one marked. After SILVER was marked, reaching
    // GOLD counts as unseen; once GOLD is marked, dropping back to SILVER counts as unseen again.
    return storedData().get(LEAGUE_INTRO_DISPLAYED).toText() == league->id();
}

void PartyManager::setCurrentLeagueSeen() {
    if (hasSeenCurrentLeague()) return;
    // The check above returns true when there is no league, so the pointer is set here.
    storeData(LEAGUE_INTRO_DISPLAYED, _partyService.getMyPartyData()->league()->id());
}

bool PartyManager::showFirstTimeLeaguePopupIfNecessary() {
    auto user = player();
    // The flag limits the popup to once per player. Without a signed-in user the check is passed
    // over and the league alone decides.
    if (user && user->hasFlag(UserFlagsController::SEEN_LEAGUE_POPUP)) return false;
    const PartyLeague* league = _partyService.getMyPartyData()->league();
    if (!league || league == &PartyLeague::BRONZE) return false;
    // The league is marked as seen along with the flag, so hasSeenCurrentLeague answers true after
    // this popup. Both marks and the true result come even when no ScreenManager is there to show
    // it.
    setCurrentLeagueSeen();
    UserFlagsController::instance().setFlag(UserFlagsController::SEEN_LEAGUE_POPUP);
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showFTUELeaguePopup(Value(league->id()));
    return true;
}

bool PartyManager::hasSeenParty(const Party& party) { return storedData().get(SEEN_PARTIES).has(party.id()); }

void PartyManager::setCurrentPartiesSeen() {
    std::set<std::string> stored;
    for (const PartyPtr& party : _partyService.getCachedParties(false)) stored.insert(party->id());
    const Value& seen = storedData().get(SEEN_PARTIES);
    const std::vector<std::string> seenIds = seen.keys();
    // Equal sizes plus every seen id being stored means the two sets are equal. With a and b seen
    // but b and c stored, the sizes match but a is missing, so the record becomes b and c: parties
    // that are gone are forgotten.
    const bool same = seenIds.size() == stored.size() &&
                      std::all_of(seenIds.begin(), seenIds.end(), [&](const std::string& id) { return stored.count(id); });
    if (same) return;
    Value now = Value::object();
    for (const std::string& id : stored) now.set(id, true);
    storeData(SEEN_PARTIES, now);
}

void PartyManager::storeQuizData(const CachedQuizData& data) {
    Value& record = storedData();
    if (!record.get(STORED_QUIZZES).isObject()) record.set(STORED_QUIZZES, Value::object());
    // The map is changed through this handle and not set back into the record, so the step depends
    // on both referring to the same object. An unfinished round already held for the party is
    // replaced.
    Value quizzes = record.get(STORED_QUIZZES);
    quizzes.set(data.partyId, data.toObject());
    writeStoredData();
}

void PartyManager::removeStoredQuizData(const std::string& partyId) {
    Value quizzes = storedData().get(STORED_QUIZZES);
    if (quizzes.isObject() && quizzes.remove(partyId)) writeStoredData();
}

CachedQuizDataPtr PartyManager::getStoredQuizData(const std::string& partyId) {
    const Value entry = storedData().get(STORED_QUIZZES).get(partyId);
    // Reading can also write: an entry with a full set of answers is deleted below and reported as
    // none.
    if (!entry.isObject()) return nullptr;
    if (answersIn(entry) >= QUESTIONS_PER_ROUND) {
        // A finished round was moved to the finished ones when its tenth answer came; this one
        // cannot be resumed.
        removeStoredQuizData(partyId);
        return nullptr;
    }
    return CachedQuizData::fromObject(entry);
}

bool PartyManager::storeQuizPerformance(const PartyQuiz& quiz, const MyQuizAnswers& answers) {
    const std::string partyId = quiz.party() ? quiz.party()->id() : std::string();
    // The round must have been stored with storeQuizData first, since only that record holds the
    // quiz data the answers are added to. Answers for another quiz are refused, so they cannot
    // overwrite the round in progress.
    CachedQuizDataPtr stored = getStoredQuizData(partyId);
    if (!stored) {
        Logger::warn("No stored quiz data for performance");
        return false;
    }
    if (quizIdOf(stored->toObject()) != quiz.id().value_or("")) {
        Logger::warn("Stored quiz data is for a different quiz than performance data");
        return false;
    }
    Value round = stored->toObject();
    round.set("performance", answers.toObject());
    Value quizzes = storedData().get(STORED_QUIZZES);
    if (static_cast<int>(answers.answers().size()) >= QUESTIONS_PER_ROUND) {
        quizzes.remove(partyId);
        // Every finished round waits for the server, oldest first: a newer one never takes the
        // place of one not yet accepted.
        Value finished = finishedQuizzes();
        // A round with the same quiz id is taken out before this one is appended, so each quiz
        // waits once. With q1 and q2 waiting, storing q1 again gives q2, q1.
        Value::List kept;
        for (const Value& other : *finished.asList())
            if (quizIdOf(other) != quizIdOf(round)) kept.push_back(other);
        kept.push_back(round);
        storedData().set(STORED_FINISHED_QUIZZES, Value::list(std::move(kept)));
    } else {
        quizzes.set(partyId, round);
    }
    writeStoredData();
    return true;
}

Value PartyManager::finishedQuizzes() {
    Value& record = storedData();
    if (!record.get(STORED_FINISHED_QUIZZES).isList()) record.set(STORED_FINISHED_QUIZZES, Value::list());
    Value finished = record.get(STORED_FINISHED_QUIZZES);
    // A round under the single-round key goes to the front of the list, as the oldest. The key is
    // removed even when its value is not an object, so this move happens once and later calls skip
    // it.
    if (const Value older = record.get(STORED_FINISHED_QUIZ); !older.isNull()) {
        Value::List moved;
        if (older.isObject()) moved.push_back(older);
        for (const Value& round : *finished.asList()) moved.push_back(round);
        record.remove(STORED_FINISHED_QUIZ);
        record.set(STORED_FINISHED_QUIZZES, Value::list(std::move(moved)));
        writeStoredData();
        // Fetched again because the handle above still refers to the list from before the move.
        finished = record.get(STORED_FINISHED_QUIZZES);
    }
    return finished;
}

CachedQuizDataPtr PartyManager::getStoredFinishedQuizData() {
    Value finished = finishedQuizzes();
    Value::List kept;
    // Rounds whose party is not in the store are dropped for good, not just skipped. Call this
    // only once the parties are loaded, or waiting rounds are lost. The result is the oldest one
    // left, which stays in the list until removeStoredFinishedQuizData takes it out.
    for (const Value& round : *finished.asList())
        if (Vono::store().getModel<Party>(round.get("partyId").toText())) kept.push_back(round);
    if (kept.size() != finished.size()) {
        storedData().set(STORED_FINISHED_QUIZZES, Value::list(kept));
        writeStoredData();
    }
    return kept.empty() ? nullptr : CachedQuizData::fromObject(kept.front());
}

void PartyManager::removeStoredFinishedQuizData(const std::optional<std::string>& quizId) {
    Value finished = finishedQuizzes();
    Value::List kept;
    bool removed = false;
    for (const Value& round : *finished.asList()) {
        // Without an id the first round, the oldest, is removed; with one, the first match. The
        // removed flag keeps it to a single round per call.
        if (!removed && (!quizId || quizIdOf(round) == *quizId)) {
            removed = true;
            continue;
        }
        kept.push_back(round);
    }
    if (!removed) return;
    storedData().set(STORED_FINISHED_QUIZZES, Value::list(std::move(kept)));
    writeStoredData();
}

void PartyManager::removeStoredFinishedQuizzesOf(const std::string& partyId) {
    Value finished = finishedQuizzes();
    Value::List kept;
    for (const Value& round : *finished.asList())
        if (round.get("partyId").toText() != partyId) kept.push_back(round);
    // Equal sizes mean that no round belonged to the party, so nothing is written.
    if (kept.size() == finished.size()) return;
    storedData().set(STORED_FINISHED_QUIZZES, Value::list(std::move(kept)));
    writeStoredData();
}

bool PartyManager::hasStoredQuizPerformance(const std::string& partyId) {
    CachedQuizDataPtr stored = getStoredQuizData(partyId);
    // This concerns unfinished rounds only: true once at least one performance was stored, false
    // again when the round has moved to the finished list.
    return stored && stored->performance;
}

void PartyManager::cleanUpStoredQuizzes() {
    // Reads the member directly, so that a party update does not create a record where there is
    // none.
    if (!_storedData.isObject()) return;
    Value quizzes = _storedData.get(STORED_QUIZZES);
    if (!quizzes.isObject()) return;
    bool removed = false;
    for (const std::string& partyId : quizzes.keys()) {
        PartyPtr party = Vono::store().getModel<Party>(partyId);
        // Only a party that is in the store and still being played keeps its unfinished round.
        // Finished rounds are in another list and are not touched here.
        if (party && party->getState() == Party::STATE_CURRENT) continue;
        quizzes.remove(partyId);
        removed = true;
    }
    if (removed) writeStoredData();
}

// --- Party round count

namespace {

// The three counts of party rounds played: the flag, the usage counter and the stored parties'.
struct RoundCounts {
    int flag = 0;
    int counter = 0;
    int stored = 0;
};

RoundCounts roundCounts() {
    RoundCounts counts;
    if (auto user = player())
        counts.flag = static_cast<int>(user->getFlagValue(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED).toInt());
    counts.counter = UserCounterController::instance().getCounterValue(Counter::NUM_PARTY_QUIZZES_PLAYED);
    // A negative count is taken as 0, so that it cannot lower the sum of the other parties.
    for (const PartyPtr& party : Vono::store().getModelsOfType<Party>()) counts.stored += std::max(0, party->roundsPlayed());
    return counts;
}

}  // namespace

int PartyManager::getNumPartyRoundsPlayed(bool updateIfDifferent) {
    const RoundCounts counts = roundCounts();
    // The three sources can disagree, and the highest is believed. With flag 3, counter 5 and
    // stored 4 the result is 5, and the flag is raised to 5 when asked. The flag is never lowered
    // here.
    const int played = std::max({counts.flag, counts.counter, counts.stored});
    if (updateIfDifferent && counts.flag < played)
        UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, played);
    return played;
}

void PartyManager::incrementNumPartyRoundsPlayed() {
    const RoundCounts counts = roundCounts();
    // The new round is added to the flag and the counter, while the stored sum enters as it is.
    // Flag 3, counter 5 and stored 4 give 6; with stored 8 the flag becomes 8. Only the flag is
    // written, not the counter.
    UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED,
                                            std::max({counts.flag + 1, counts.counter + 1, counts.stored}));
}

}  // namespace qx
