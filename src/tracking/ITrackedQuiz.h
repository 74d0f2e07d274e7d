#pragma once

#include <string>

namespace qx {

// A round's Quiz as the tracking facade reads it.
class ITrackedQuiz {
public:
    virtual ~ITrackedQuiz() = default;

    // Quiz.getQuizUId(): the creator's id, "_" and the creation time.
    virtual std::string getQuizUId() const = 0;
};

}  // namespace qx
