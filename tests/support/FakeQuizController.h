#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "app/config/PropertiesOfGlobalInterestToBeUsedSparingly.h"
#include "server/IQuizController.h"

namespace qx::test {

// Records each call as "QuizController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeQuizController : public IQuizController {
    std::vector<std::string> _own;

public:
    explicit FakeQuizController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IQuizController::install(this); }
    ~FakeQuizController() override {
        if (IQuizController::installed() == this) IQuizController::install(nullptr);
    }
    FakeQuizController(const FakeQuizController&) = delete;
    FakeQuizController& operator=(const FakeQuizController&) = delete;

    std::vector<std::string>& calls;
    bool isActive() const override {
        return active;
    }
    void playChallengeWithUserId(const std::string& userId) override {
        calls.push_back("QuizController.playChallengeWithUserId:" + userId);
    }
    int getPendingChallengeNumber() const override {
        return pendingChallenges;
    }
    void setRemainingGamesUserCanCreate(int value) override {
        calls.push_back("QuizController.setRemainingGamesUserCanCreate:" + std::to_string(value));
    }
    void clear() override { calls.push_back("QuizController.clear"); }
    void cancelQuiz() override {
        active = false;
        calls.push_back("QuizController.cancelQuiz");
    }
    PropertiesOfGlobalInterestToBeUsedSparingly& propertiesOfGlobalInterestToBeUsedSparingly() override {
        return properties;
    }
    bool active = false;
    PropertiesOfGlobalInterestToBeUsedSparingly properties;
    int pendingChallenges = 0;
};

}  // namespace qx::test
