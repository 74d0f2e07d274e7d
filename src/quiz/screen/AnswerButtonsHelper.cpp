/*
 * Keeps two parallel lists, buttons found once in the constructor and answers rebuilt by
 * setupForQuestion, and links them by index alone. Shuffling reorders just the answers, so a
 * lookup in either direction finds an entry in one list and reads the same index in the other.
 * Lookups therefore need setupForQuestion to have run, and their results hold until the next
 * question or cleanUp.
 */
#include "quiz/screen/AnswerButtonsHelper.h"

#include <algorithm>
#include <utility>

#include "core/log/Logger.h"
#include "platform/Random.h"
#include "quiz/Question.h"
#include "quiz/Song.h"

namespace qx {
namespace {

// The bytes of the UTF-8 sequence that starts with c (a stray byte counts as one).
std::size_t sequenceLength(unsigned char c) {
    // The leading bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes; 0xE2 shifted
    // by 4 is 0xE, so three.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

AnswerButtonsHelper::AnswerButtonsHelper(const std::shared_ptr<DisplayObjectContainer>& container) {
    if (!container) return;
    for (unsigned k = 0; k < ANSWER_BUTTON_COUNT; ++k) {
        const std::string name = BUTTON_NAME_PREFIX + std::to_string(k);
        auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(container->getChildByName(name));
        if (!button) {
            Logger::warn("[AnswerButtonsHelper] no answer button", name);
            // Later buttons move down one index when one is missing: without "answer1", "answer2"
            // becomes entry 1, and the answer at index 3 has no button.
            continue;
        }
        _answerButtons.push_back(std::move(button));
    }
}

void AnswerButtonsHelper::setupForQuestion(const Question& question, unsigned maxCharAnswerText) {
    _answers.clear();
    const std::string& type = question.getType();
    const auto& songs = question.getSongs();
    for (int i = 0; i < static_cast<int>(ANSWER_BUTTON_COUNT); ++i) {
        // Four answers are built even for fewer songs; a missing song yields an empty proposal,
        // which detectCheating flags.
        const SongPtr song = i < static_cast<int>(songs.size()) ? songs[static_cast<std::size_t>(i)] : nullptr;
        const std::string proposal = song ? song->getProposalFromType(type) : std::string();
        // Runs on the full proposal, since a shortened text ending in "..." would not match the
        // list of possible proposals.
        const bool cheating =
            detectCheating(proposal, song ? std::optional(song->getPossibleProposals()) : std::nullopt);
        // The right and opponent flags compare positions in the song list, so they must be set
        // before the shuffle; the stored i keeps that position afterwards.
        _answers.push_back(std::make_shared<Answer>(truncateAnswer(proposal, maxCharAnswerText),
                                                    i == question.getAnswerPosition(),
                                                    i == question.getOpponentAnswerPosition(), i, cheating));
    }
    // Fisher-Yates on the app's random source: a fresh permutation per question.
    Random& random = Random::current();
    // The prefix shrinks from four entries to two; the entry swapped to i - 1 is not moved again.
    for (std::size_t i = _answers.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.nextInt(static_cast<std::int64_t>(i)));
        std::swap(_answers[i - 1], _answers[j]);
    }
}

AnswerButtonsHelper::ButtonPtr AnswerButtonsHelper::getButtonForAnswer(const AnswerPtr& answer) const {
    if (!answer) return nullptr;
    // Compares pointers, not contents: a different Answer object with equal text is not found.
    const auto it = std::find(_answers.begin(), _answers.end(), answer);
    if (it == _answers.end()) return nullptr;
    const auto k = static_cast<std::size_t>(it - _answers.begin());
    return k < _answerButtons.size() ? _answerButtons[k] : nullptr;
}

AnswerButtonsHelper::AnswerPtr AnswerButtonsHelper::getAnswerFromButton(const DisplayObject* button) const {
    const auto it = std::find_if(_answerButtons.begin(), _answerButtons.end(),
                                 [&](const ButtonPtr& b) { return button && b.get() == button; });
    const auto k = static_cast<std::size_t>(it - _answerButtons.begin());
    // A known button also ends here while the answers are empty, as before the first
    // setupForQuestion.
    if (it == _answerButtons.end() || k >= _answers.size()) {
        Logger::deprecatedError("No corresponding Answer object for an AnswerButton!");
        return nullptr;
    }
    return _answers[k];
}

void AnswerButtonsHelper::cleanUp() {
    for (const auto& button : _answerButtons)
        if (auto* parent = button->parent()) parent->removeChild(button.get());
    _answerButtons.clear();
    _answers.clear();
}

bool AnswerButtonsHelper::detectCheating(std::string_view answerText,
                                         const std::optional<std::vector<std::string>>& possibleAnswers) {
    bool cheating = answerText.empty();
    // Without a list only an empty text counts; with an empty list every text is flagged.
    if (!cheating && possibleAnswers)
        cheating = std::find(possibleAnswers->begin(), possibleAnswers->end(), answerText) == possibleAnswers->end();
    if (cheating) Logger::debug("cheating detected!!!");
    return cheating;
}

std::string AnswerButtonsHelper::truncateAnswer(std::string_view answerText, unsigned maxCharAnswerText) {
    std::size_t units = 0;
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = 0; i < answerText.size();) {
        std::size_t n = sequenceLength(static_cast<unsigned char>(answerText[i]));
        // A sequence cut off by the end of the text is counted byte by byte, so i never runs past
        // the end.
        if (i + n > answerText.size()) n = 1;
        const std::size_t add = n == 4 ? 2 : 1;  // four UTF-8 bytes: beyond U+FFFF, a surrogate pair
        // Remembers the start of the first character that does not fit. With a maximum of 3, two
        // letters and a four-byte character make 4 units, so the cut falls after the two letters.
        if (cut == std::string_view::npos && units + add > maxCharAnswerText) cut = i;
        units += add;
        i += n;
    }
    // The dots come on top of the maximum: "abcd" with a maximum of 3 becomes "abc...", while
    // "abc" stays whole.
    if (units <= maxCharAnswerText) return std::string(answerText);
    return std::string(answerText.substr(0, cut)) + "...";
}

}  // namespace qx
