#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "quiz/Answer.h"

namespace qx {

class Question;

// The four answers of a question on the four answer buttons: builds one Answer per button (the
// shortened text, whether it is right, whether the opponent picked it, the song's position and
// a tampering flag) in a fresh random order per question, and maps buttons to answers and back.
// Entry k of answers() is shown on entry k of answerButtons().
class AnswerButtonsHelper {
public:
    using ButtonPtr = std::shared_ptr<DisplayObjectContainer>;
    using AnswerPtr = std::shared_ptr<Answer>;

    // The number of buttons.
    static constexpr unsigned ANSWER_BUTTON_COUNT = 4;
    // The name of button k is this prefix and the digit k.
    static constexpr const char* BUTTON_NAME_PREFIX = "answer";

    // With a container, takes its buttons "answer0" to "answer3", in that order (a missing one
    // is logged and left out).
    explicit AnswerButtonsHelper(const std::shared_ptr<DisplayObjectContainer>& container = nullptr);

    // Rebuilds the answers for the question: proposals of its type, flagged on the full text,
    // cut to maxCharAnswerText UTF-16 units, then shuffled on the random source.
    void setupForQuestion(const Question& question, unsigned maxCharAnswerText);
    // The button at that record's position in answers(); null when the record is not there.
    ButtonPtr getButtonForAnswer(const AnswerPtr& answer) const;
    // The record at that button's position in answerButtons(); null (and an error log) for a
    // button that is not one of them.
    AnswerPtr getAnswerFromButton(const DisplayObject* button) const;
    AnswerPtr getAnswerFromButton(const ButtonPtr& button) const { return getAnswerFromButton(button.get()); }
    // Takes every button off its parent and empties both lists.
    void cleanUp();

    const std::vector<ButtonPtr>& answerButtons() const { return _answerButtons; }
    const std::vector<AnswerPtr>& answers() const { return _answers; }

    // True when the text is empty, or when a list is given and the text is not one of its
    // entries; logs "cheating detected!!!" at debug level then.
    static bool detectCheating(std::string_view answerText,
                               const std::optional<std::vector<std::string>>& possibleAnswers = std::nullopt);
    // A text longer than the maximum, in UTF-16 units, cut to its first maximum units and "...";
    // a character that the cut would split (a surrogate pair) is left out whole.
    static std::string truncateAnswer(std::string_view answerText, unsigned maxCharAnswerText);

private:
    std::vector<ButtonPtr> _answerButtons;
    std::vector<AnswerPtr> _answers;
};

}  // namespace qx
