#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Event.h"

namespace qx {

// What the quiz screen and the screens after a round dispatch on themselves for the round's
// states: a type and its data (none by default). Not bubbling, not cancellable.
class QuizStateEvent : public Event {
public:
    static constexpr const char* QUIZ_ANSWER_LONG_CLICK_START = "quizAnswerLongClickStart";
    static constexpr const char* QUIZ_ANSWER_LONG_CLICK_END = "quizAnswerLongClickEnd";
    static constexpr const char* QUIZ_ANSWER_DISPLAY_COMPLETE = "quizAnswerDisplayComplete";
    static constexpr const char* QUIZ_BEGIN_EVENT = "quizBeginEvent";
    static constexpr const char* QUIZ_SONG_PLAY_STARTED = "quizSongPlayStarted";
    static constexpr const char* QUIZ_POWERUP_ATTEMPTED = "quizPowerUpAttempted";
    static constexpr const char* QUIZ_USER_MASTERY_INCREASED = "quizUserMasteryIncreased";
    static constexpr const char* FACEBOOK_REQUEST_SENT = "facebookRequestSent";
    static constexpr const char* MASTER_REWARD_COLLECTED = "masterRewardCollected";

    explicit QuizStateEvent(std::string type, Value data = {}) : Event(std::move(type)), data(std::move(data)) {}

    // The data of event, or none for an event of another class.
    static Value dataOf(const Event& event) {
        auto* e = dynamic_cast<const QuizStateEvent*>(&event);
        return e ? e->data : Value();
    }

    Value data;
};

}  // namespace qx
