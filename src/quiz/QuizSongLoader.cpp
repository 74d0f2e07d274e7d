/*
 * Starts all clip downloads of a round in one pass and folds their callbacks into shared state: a
 * percent slot per question, a loaded count and one future. Progress reports only raise a slot, a
 * finished clip sets it to 100 and adds to the count, and the count reaching the total completes
 * the future. abort drops the questions and the signals' listeners before it fails that future.
 */
#include "quiz/QuizSongLoader.h"

#include "platform/ProgressEvent.h"
#include "quiz/ISound.h"
#include "quiz/SoundProblemEvent.h"

namespace qx {

QuizSongLoader::~QuizSongLoader() = default;

void QuizSongLoader::load(const std::vector<QuestionPtr>& questions, bool vipBoost) {
    _vipBoost = vipBoost;
    _started = true;
    _total = static_cast<int>(questions.size());
    _questions = questions;
    // One slot per question, so a clip retried from another URL still reports into its own.
    _percents.assign(questions.size(), 0);
    // The callbacks can outlive the loader, so each carries a guard of _life and checks it before
    // touching this.
    const Guard alive = _life.guard();
    for (std::size_t slot = 0; slot < questions.size(); ++slot) {
        const QuestionPtr& question = questions[slot];
        question->addEventListener(SoundProblemEvent::PROBLEM, [this](SoundProblemEvent& e) {
            dispatchEvent(e.clone());
        }, _life);
        question->loadSong(
            [this, alive, slot](const Event*, const std::shared_ptr<ISound>&) {
                if (!alive.expired()) onSongLoaded(slot);
            },
            _vipBoost,
            [this, alive, slot](Event& event) {
                if (!alive.expired()) onDownloading(slot, event);
            });
    }
}

void QuizSongLoader::onSongLoaded(std::size_t slot) {
    if (slot >= _percents.size()) return;
    _percents[slot] = 100;
    _songLoading.dispatch(_percents);
    ++_loadedCount;
    _newSongLoaded.dispatch(_loadedCount);
    if (_loadedCount == _total) {
        _allLoaded->complete();
        removeSignalListeners();
    }
}

void QuizSongLoader::onDownloading(std::size_t slot, Event& event) {
    if (slot >= _percents.size()) return;
    int percent = 0;
    if (auto* player = dynamic_cast<ISound*>(event.target())) {
        percent = player->download();
    } else if (auto* progress = dynamic_cast<ProgressEvent*>(&event); progress && progress->bytesTotal() > 0) {
        percent = static_cast<int>(progress->bytesLoaded() * 100 / progress->bytesTotal());
    }
    // Within a load a slot never goes down: 30000 of 120000 bytes gives 25, and a retry that
    // starts over at 10 is dropped until it passes 25, so listeners see no backward step.
    if (percent <= _percents[slot]) return;
    _percents[slot] = percent;
    _songLoading.dispatch(_percents);
}

void QuizSongLoader::abort() {
    if (!_questions.empty()) {
        for (const QuestionPtr& question : _questions) question->abortSong();
        _questions.clear();
    }
    removeSignalListeners();
    _allLoaded->fail();
}

void QuizSongLoader::removeSignalListeners() {
    _newSongLoaded.removeAll();
    _songLoading.removeAll();
}

FuturePtr QuizSongLoader::prepareSongs() const { return Future::completed(); }

}  // namespace qx
