#pragma once

#include <memory>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "quiz/Question.h"

namespace qx {

class QuizSongLoader;
using QuizSongLoaderPtr = std::shared_ptr<QuizSongLoader>;

// Downloads the clips of every question of a round at once: one download percent per question,
// in question order, the number of clips loaded so far, and a future that completes when every
// clip is in. The questions' clip problems are raised again unchanged
// (SoundProblemEvent::PROBLEM). Used for one round only.
class QuizSongLoader : public EventDispatcher {
public:
    QuizSongLoader() = default;
    ~QuizSongLoader() override;

    // Asks every question for its clip, in order, with the VIP variants when vipBoost.
    void load(const std::vector<QuestionPtr>& questions, bool vipBoost);
    // Gives every download up; the all-loaded future fails unless it has completed already.
    void abort();
    // A future that is already complete.
    FuturePtr prepareSongs() const;

    bool hasStartedLoading() const { return _started; }
    int songLoadedCount() const { return _loadedCount; }
    // Completes when every clip is loaded; fails, with no value, when aborted first.
    FuturePtr onAllSongsLoaded() const { return _allLoaded; }
    // The loaded count after each clip.
    Signal<int>& onNewSongLoaded() { return _newSongLoaded; }
    // The percent list (0 to 100 per question) whenever a percent changes; the list itself, not
    // a copy.
    Signal<const std::vector<int>&>& onSongLoadingSignal() { return _songLoading; }

private:
    void onSongLoaded(std::size_t slot);
    void onDownloading(std::size_t slot, Event& event);
    void removeSignalListeners();

    bool _started = false;
    int _loadedCount = 0;
    int _total = 0;
    std::vector<QuestionPtr> _questions;
    bool _vipBoost = false;
    std::vector<int> _percents;
    TriggerFuturePtr _allLoaded = std::make_shared<TriggerFuture>();
    Signal<int> _newSongLoaded;
    Signal<const std::vector<int>&> _songLoading;
    Lifetime _life;
};

}  // namespace qx
