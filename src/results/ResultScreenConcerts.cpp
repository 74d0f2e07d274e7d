// The result screen's "on tour" marks: one concert lookup for the round's artists.
#include <string>

#include "app/config/GameConstants.h"
#include "core/value/ClassName.h"
#include "platform/Object.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/Song.h"
#include "results/IConcertLookup.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"

namespace qx {

namespace {

// No answer and a count of 0 both mean no mark.
bool onTour(std::optional<int> count) { return count && *count > 0; }

}  // namespace

// Subscribes before asking, so answers that arrive during findEvent are not lost.
void ResultScreen::startConcertLookup() {
    _bandsInTownManager = std::dynamic_pointer_cast<IConcertLookup>(ClassName::create(IConcertLookup::CLASS_NAME));
    if (!_bandsInTownManager || !GameConstants::isBandsInTownActivated || !_presenter) return;
    const Guard alive = _lifetime.guard();
    _concertListener = _bandsInTownManager->callOver.add([this, alive](const std::string& artist, std::optional<int> count) {
        if (!alive.expired()) onConcertAnswer(artist, count);
    }, alive);
    // Starts afresh so a second run does not add to the old list. An artist with two songs in the
    // round is still listed twice.
    _bandsInTownLookupArtists.clear();
    if (const QuizPtr quiz = _presenter->quizModel())
        for (const auto& question : quiz->getQuestions())
            if (const auto song = question ? question->getAnswerSong() : nullptr)
                _bandsInTownLookupArtists.push_back(song->getArtist());
    _bandsInTownManager->findEvent(_bandsInTownLookupArtists);
}

void ResultScreen::onConcertAnswer(const std::string& artist, std::optional<int> count) {
    // Covered by another screen: the rows keep their marks.
    if (!stage() || _cleanedUp) return;
    // Without rows there is nothing to mark yet, so the answer is queued for updateOnTourData to
    // apply later.
    if (_songInfoPanels.empty()) {
        _bandsInTownCallbacks.emplace_back(artist, count);
        return;
    }
    // The loop runs on after a match because one artist can have several rows. A count of 0 clears
    // the mark.
    for (const auto& row : _songInfoPanels)
        if (row && row->answerSong() && row->answerSong()->getArtist() == artist) row->setIsOnTour(onTour(count));
}

// Brings a row up to date with the queued answers. The queue is not emptied, since other rows may
// need the same answer, and a row whose artist has none keeps its mark.
void ResultScreen::updateOnTourData(const std::shared_ptr<SongResultInfoContainer>& row) {
    if (!row || !row->answerSong()) return;
    // In arrival order, so a later answer for the artist wins.
    for (const auto& [artist, count] : _bandsInTownCallbacks)
        if (artist == row->answerSong()->getArtist()) row->setIsOnTour(onTour(count));
}

// Disconnects before releasing the lookup, so no further answer reaches this screen through the
// listener. Queued answers stay available to updateOnTourData.
void ResultScreen::stopConcertLookup() {
    _concertListener.disconnect();
    _bandsInTownManager.reset();
}

}  // namespace qx
