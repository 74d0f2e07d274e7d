/*
 * Gets the quiz of a party's round ready and then downloads its songs. The quiz comes from the
 * caller, the previous round's finish reply, stored data or the server, and each route ends in
 * quizObtained or quizFailed. quizObtained announces the playthrough and starts loadSongs, whose
 * runQueue keeps a limited number of clips loading until none is left. Two lifetimes gate the
 * callbacks: _lifetime stands for the preloader itself and _downloads for the current run of
 * downloads, so results of an ended run are ignored.
 */
#include "party/logic/PartyQuizPreloader.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "party/logic/CachedQuizData.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "pvp/TrackedSong.h"
#include "quiz/ISound.h"
#include "quiz/SoundProblemEvent.h"
#include "server/ServerError.h"
#include "tracking/SongClientLog.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// The failure of a reply that gives no quiz.
constexpr const char* ERROR_NO_QUIZ = "NO_QUIZ";

}  // namespace

PartyQuizPreloader::PartyQuizPreloader(std::shared_ptr<Party> party, PartyQuizPtr loadedQuiz, FuturePtr finishFuture)
    : _party(std::move(party)), _creationTime(Loop::current().now()) {
    if (loadedQuiz) {
        quizObtained(std::move(loadedQuiz));
        return;
    }
    // A future that is already complete is not read; the quiz is then fetched through loadQuiz.
    if (finishFuture && !finishFuture->isComplete()) {
        const Guard alive = _lifetime.guard();
        finishFuture->onResult([this, alive](const Either& finished) {
            if (alive.expired()) return;
            if (finished.isLeft()) {
                loadQuiz();
                return;
            }
            // The next round rides on the previous round's finish reply.
            PartyService* service = PartyService::installed();
            const Value data = Value::object({{"quiz", finished.getRight().get("nextQuiz")}});
            // A missing service gives null, which quizObtained turns into a failure.
            quizObtained(service ? service->processQuizWithCachedUsers(_party, data) : nullptr);
        });
        return;
    }
    loadQuiz();
}

PartyQuizPreloader::~PartyQuizPreloader() = default;

void PartyQuizPreloader::loadQuiz() {
    PartyService* service = PartyService::installed();
    PartyManager* manager = PartyManager::installed();
    if (manager && service && _party) {
        if (CachedQuizDataPtr stored = manager->getStoredQuizData(_party->id())) {
            PartyQuizPtr quiz = service->processQuizWithCachedUsers(_party, Value::object({{"quiz", stored->quizData}}));
            if (quiz) {
                // Built here rather than in quizObtained so that the stored answers are replayed
                // before onQuizLoaded goes out. quizObtained keeps this playthrough because it
                // holds the same quiz.
                _playthrough = std::make_shared<PartyQuizPlaythrough>(quiz);
                if (stored->performance) _playthrough->populatePreviousAnswers(*stored->performance);
                quizObtained(quiz);
                return;
            }
            // Stored data that yields no quiz is removed, so the next load does not try it again,
            // and the service is asked instead.
            manager->removeStoredQuizData(_party->id());
        }
    }
    if (!service) {
        quizFailed("no party service");
        return;
    }
    const Guard alive = _lifetime.guard();
    service->getQuiz(_party)->onResult([this, alive](const Either& fetched) {
        if (alive.expired()) return;
        if (fetched.isLeft())
            quizFailed(ServerError::textOf(fetched.getLeft()));
        else
            quizObtained(fetched.getRight().as<PartyQuiz>());
    });
}

void PartyQuizPreloader::quizObtained(PartyQuizPtr quiz) {
    // A quiz that arrives after an abort is dropped without a signal.
    if (_aborted) return;
    if (!quiz) {
        quizFailed(ERROR_NO_QUIZ);
        return;
    }
    _quiz = std::move(quiz);
    if (!_playthrough || _playthrough->quiz() != _quiz) _playthrough = std::make_shared<PartyQuizPlaythrough>(_quiz);
    const Guard alive = _lifetime.guard();
    onQuizLoaded.dispatch(_playthrough);
    if (!alive.expired()) loadSongs();
}

void PartyQuizPreloader::quizFailed(const std::string& error) {
    if (_aborted) return;
    // Aborting first stops the downloads before listeners hear of the error and makes a second
    // failure return early.
    abort(error);
    const Guard alive = _lifetime.guard();
    onQuizLoadFailed.dispatch(error);
    if (alive.expired()) return;
    Logger::warn("Error loading quiz for party " + (_party ? _party->id() : std::string()), error);
    _isInUse = false;
    PartyService* service = PartyService::installed();
    // Cleared only if the service still holds this preloader and not another one. This comes last
    // because clearing may destroy the object.
    if (service && service->quizPreloader().get() == this) service->clearQuizPreloader();
}

void PartyQuizPreloader::loadSongs() {
    // The flag keeps a second call from queueing the songs twice; abortDownloads lowers it so that
    // a new run can start.
    if (_loadingStarted || !_quiz) return;
    _loadingStarted = true;
    const int total = _quiz->numQuestions();
    // Capped at the number of questions, since more stored answers than that would make the fill
    // below run past the end.
    const int answered = std::min(total, _playthrough ? static_cast<int>(_playthrough->myQuizAnswers()->answers().size()) : 0);
    // Placeholders take the entries of the answered questions. With 5 questions and 2 answered,
    // the percentages start as 100, 100, 0, 0, 0 and the first sound to report gets entry 2.
    _addresses.assign(static_cast<std::size_t>(answered), ALREADY_PLAYED);
    _percentages.assign(static_cast<std::size_t>(total), 0);
    std::fill_n(_percentages.begin(), answered, 100);
    const Guard reports = _downloads.guard();
    for (int index = answered; index < total; ++index) {
        PartyQuestionPtr question = _quiz->getQuestion(index);
        auto player = std::make_shared<PartySoundController>(
            question->song(),
            [this, reports](ISound& sound, Event&) {
                if (!reports.expired()) onProgress(sound);
            },
            [this, reports](ISound& sound, Event&) {
                if (!reports.expired()) onLoaded(sound);
            });
        _queue.push_back(player);
        _players[question] = player;
    }
    // With no songs left to load the queue is empty, and this call announces completion at once.
    runQueue(nullptr);
}

void PartyQuizPreloader::runQueue(const PartySoundControllerPtr& loaded) {
    if (loaded) _loading.erase(std::remove(_loading.begin(), _loading.end(), loaded), _loading.end());
    if (_queue.empty() && _loading.empty()) {
        if (_aborted) return;
        _songsDidLoad = true;
        const Guard alive = _lifetime.guard();
        onSongLoadingComplete.dispatch();
        if (!alive.expired()) onSongLoadingSignal.removeAll();
        return;
    }
    const Guard alive = _lifetime.guard();
    const Guard reports = _downloads.guard();
    while (!_queue.empty() && static_cast<int>(_loading.size()) < MAX_SIMULTANEOUS_DOWNLOADS) {
        PartySoundControllerPtr player = _queue.front();
        _queue.erase(_queue.begin());
        // The clip moves from _queue to _loading before load(), because a result may come at once
        // and run this method again from inside the loop. The nested call must find the clip in
        // _loading and must not start it a second time.
        _loading.push_back(player);
        // A problem event is only passed to the tracker; the future below decides whether the clip
        // has failed.
        player->addEventListener(
            SoundProblemEvent::PROBLEM,
            [this](SoundProblemEvent& problem) {
                TrackerController* tracker = TrackerController::instance();
                if (!tracker) return;
                const PlaylistPtr playlist = _quiz ? _quiz->playlist() : nullptr;
                const std::optional<TrackedSong> song =
                    problem.song ? std::optional<TrackedSong>(std::in_place, problem.song) : std::nullopt;
                tracker->clientLog(SongClientLog(problem.errorType, _quiz ? _quiz->playlistId() : std::string(),
                                                 playlist ? std::optional<std::string>(playlist->name()) : std::nullopt,
                                                 song ? &*song : nullptr, problem.url));
            },
            reports);
        // The player owns the future: holding it weakly keeps a clip that never ends from
        // keeping itself alive (the preloader holds every player it runs).
        const std::weak_ptr<PartySoundController> weakPlayer = player;
        player->load()->onResult([this, reports, weakPlayer](const Either& outcome) {
            const PartySoundControllerPtr player = weakPlayer.lock();
            if (reports.expired() || !player) return;
            if (outcome.isRight())
                runQueue(player);
            else
                clipFailed(ServerError::textOf(outcome.getLeft()));
        });
        // A result that came at once may have ended this run of downloads, or the preloader.
        if (alive.expired() || reports.expired()) return;
    }
}

void PartyQuizPreloader::clipFailed(const std::string& error) {
    // Aborting a player may make it report a failure, which is ignored while abortDownloads runs.
    // Otherwise one failed clip ends the whole run of downloads, but the quiz and its playthrough
    // stay.
    if (_abortingDownloads) return;
    abortDownloads();
    onSongLoadingFailed.dispatch(error);
}

void PartyQuizPreloader::abortDownloads() {
    _abortingDownloads = true;
    _songsDidLoad = false;
    _loadingStarted = false;
    onSongLoadingSignal.removeAll();
    _loading.clear();
    _queue.clear();
    // The failures the aborted players report are not passed on.
    _downloads.end();
    // The map is emptied before the players are aborted, so a callback from abort() cannot change
    // the container being walked, and getSongPlayer already returns null.
    Players players = std::exchange(_players, {});
    for (auto& [question, player] : players) player->abort();
    _abortingDownloads = false;
}

void PartyQuizPreloader::abort(const std::string& reason) {
    (void)reason;
    if (_aborted) return;
    // Raised before the downloads are stopped, so that code run from there already sees the
    // preloader as aborted.
    _aborted = true;
    abortDownloads();
}

// Gives null for questions already answered when loading began, as no player is made for them, and
// for every question after the downloads are aborted.
PartySoundControllerPtr PartyQuizPreloader::getSongPlayer(const PartyQuestionPtr& question) const {
    auto it = _players.find(question);
    return it == _players.end() ? nullptr : it->second;
}

// The age counts from construction, not from the arrival of the quiz.
bool PartyQuizPreloader::isExpired() const { return Loop::current().now() - _creationTime > SHELF_LIFE_MS; }

bool PartyQuizPreloader::isStarted() const { return _quiz && _quiz->hasId() && _playthrough; }

// Entries are handed out in the order in which sounds first report, not in question order, so a
// position in the percentages does not identify a question. Once all entries are taken, a new URL
// gives -1 and the callers ignore it.
int PartyQuizPreloader::entryOf(const std::string& url) {
    auto it = std::find(_addresses.begin(), _addresses.end(), url);
    if (it != _addresses.end()) return static_cast<int>(it - _addresses.begin());
    if (_addresses.size() >= _percentages.size()) return -1;
    _addresses.push_back(url);
    return static_cast<int>(_addresses.size()) - 1;
}

void PartyQuizPreloader::onProgress(ISound& sound) {
    const int entry = entryOf(sound.url());
    if (entry < 0) return;
    auto& percent = _percentages[static_cast<std::size_t>(entry)];
    // A percentage only rises here: after 55, a report of 40 is dropped and nothing is dispatched.
    if (sound.download() <= percent) return;
    percent = sound.download();
    onSongLoadingSignal.dispatch(_percentages);
}

void PartyQuizPreloader::onLoaded(ISound& sound) {
    const int entry = entryOf(sound.url());
    if (entry < 0) return;
    // Set to 100 whatever the last progress report said, so a loaded clip counts in full even if
    // no progress was reported.
    _percentages[static_cast<std::size_t>(entry)] = 100;
    onSongLoadingSignal.dispatch(_percentages);
}

}  // namespace qx
