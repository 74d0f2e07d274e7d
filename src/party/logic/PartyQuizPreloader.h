#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartySoundController.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"

namespace qx {

class Party;
class PartyQuizPreloader;
using PartyQuizPreloaderPtr = std::shared_ptr<PartyQuizPreloader>;

// Gets the next round of one party ready: obtains its quiz (from the previous round's finish
// reply, from a round stored on the device, or from the server), builds the playthrough (with a
// stored round's answers replayed) and downloads the clips of the questions still to play, two at
// a time, reporting a percentage per question. Results that arrive after an abort are ignored.
class PartyQuizPreloader {
public:
    static constexpr int MAX_SIMULTANEOUS_DOWNLOADS = 2;
    static constexpr TimeMs SHELF_LIFE_MS = 600000;
    // The address entry of a question already answered in a resumed round.
    static constexpr const char* ALREADY_PLAYED = "Already Played this Song";

    using Players = std::map<PartyQuestionPtr, PartySoundControllerPtr>;

    // With loadedQuiz the quiz is in hand at once; with the pending finish of the party's previous
    // round its reply's next quiz is taken (the quiz is loaded when that fails); otherwise the
    // quiz is loaded from the stored round or the server.
    explicit PartyQuizPreloader(std::shared_ptr<Party> party, PartyQuizPtr loadedQuiz = nullptr,
                                FuturePtr finishFuture = nullptr);
    ~PartyQuizPreloader();
    PartyQuizPreloader(const PartyQuizPreloader&) = delete;
    PartyQuizPreloader& operator=(const PartyQuizPreloader&) = delete;

    // Starts the clip downloads unless they have begun or no quiz is in hand.
    void loadSongs();
    // Abandons the preloader for good.
    void abort(const std::string& reason);

    // The clip player of the question, or null.
    PartySoundControllerPtr getSongPlayer(const PartyQuestionPtr& question) const;
    const Players& getPartySongControllers() const { return _players; }
    // Forgets the clip players.
    void resetSongLoaders() { _players.clear(); }

    const std::shared_ptr<Party>& party() const { return _party; }
    const PartyQuizPtr& quiz() const { return _quiz; }
    const PartyQuizPlaythroughPtr& playthrough() const { return _playthrough; }
    bool songsDidLoad() const { return _songsDidLoad; }
    // More than SHELF_LIFE_MS since it was made.
    bool isExpired() const;
    // The quiz has a server id and a playthrough exists.
    bool isStarted() const;
    bool isInUse() const { return _isInUse; }
    void setInUse(bool inUse) { _isInUse = inUse; }
    bool isAborted() const { return _aborted; }
    // The percentage per question, for the download display.
    const std::vector<int>& percentages() const { return _percentages; }

    // The quiz is in hand.
    Signal<const PartyQuizPlaythroughPtr&> onQuizLoaded;
    // The quiz cannot be had.
    Signal<const std::string&> onQuizLoadFailed;
    // Every clip has loaded.
    Signal<> onSongLoadingComplete;
    // A clip failed for good.
    Signal<const std::string&> onSongLoadingFailed;
    // A percentage changed: the whole list.
    Signal<const std::vector<int>&> onSongLoadingSignal;

private:
    void loadQuiz();
    void quizObtained(PartyQuizPtr quiz);
    void quizFailed(const std::string& error);
    void runQueue(const PartySoundControllerPtr& loaded);
    void clipFailed(const std::string& error);
    void abortDownloads();
    // The entry of a clip address; a new address takes the next free entry. -1 when none is left.
    int entryOf(const std::string& url);
    void onProgress(ISound& sound);
    void onLoaded(ISound& sound);

    std::shared_ptr<Party> _party;
    PartyQuizPtr _quiz;
    PartyQuizPlaythroughPtr _playthrough;
    TimeMs _creationTime;
    bool _isInUse = false;
    bool _loadingStarted = false;
    bool _songsDidLoad = false;
    bool _aborted = false;
    bool _abortingDownloads = false;
    Players _players;
    std::vector<PartySoundControllerPtr> _queue;
    std::vector<PartySoundControllerPtr> _loading;
    std::vector<std::string> _addresses;
    std::vector<int> _percentages;
    // Ends with each abort of the downloads: the reports of the players made before.
    Lifetime _downloads;
    Lifetime _lifetime;
};

}  // namespace qx
