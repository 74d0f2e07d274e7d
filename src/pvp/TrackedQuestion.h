/*
 * Passes a question's details on to tracking, asking the question at each call and wrapping its
 * right song anew each time.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pvp/TrackedSong.h"
#include "quiz/Question.h"
#include "tracking/ITrackedQuestion.h"

namespace qx {

// A question as the tracking facade reads it.
class TrackedQuestion final : public ITrackedQuestion {
public:
    explicit TrackedQuestion(const Question& question) : _question(question) {}
    std::shared_ptr<const ITrackedSong> getAnswerSong() const override {
        // The null test belongs here because TrackedSong uses its song without one.
        SongPtr song = _question.getAnswerSong();
        return song ? std::make_shared<TrackedSong>(std::move(song)) : nullptr;
    }
    std::string getType() const override { return _question.getType(); }
    std::int32_t getAnswerPosition() const override { return _question.getAnswerPosition(); }
    std::int32_t getUserAnswerPosition() const override { return _question.getUserAnswerPosition(); }
    std::int32_t getUserAnswerTime() const override { return _question.getUserAnswerTime(); }

private:
    // Held by reference, not copied, so the question must outlive this object.
    const Question& _question;
};

}  // namespace qx
