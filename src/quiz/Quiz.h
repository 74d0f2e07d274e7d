#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Quiz;
using QuizPtr = std::shared_ptr<Quiz>;

// One round of a challenge as the server sends it: who created it and when, its turn state and
// its last notification.
class Quiz : public Object {
public:
    static constexpr std::string_view STATE_INIT = "init";
    static constexpr std::string_view STATE_SECOND_PLAYER_TURN = "secondPlayerTurn";
    static constexpr std::string_view STATE_COMPLETED = "completed";

    // From the server's round object.
    explicit Quiz(const Value& data = {});

    const std::string& getCurrentState() const { return _currentState; }
    const std::string& getCreator() const { return _createdBy; }
    // Server seconds; not a number when unknown.
    double getCreationTime() const { return _createdAt; }
    double getLastNotification() const { return _lastNotification; }
    void setLastNotification(double t) { _lastNotification = t; }
    // The playlist's id; empty when none.
    const std::string& getPlaylistId() const { return _genreId; }
    // The state is "init": created and not yet played by its creator.
    bool getIsFirstUserTurn() const { return _currentState == STATE_INIT; }
    // The signed-in player's turn: "init" when the player created the round, else
    // "secondPlayerTurn".
    bool getIsUserTurn() const;

    // The short stored form: "createdAt", "createdBy", "currentState", "genreId", "genreName",
    // "lastNotification".
    Value toObject() const;

private:
    double _createdAt;
    std::string _createdBy;
    double _lastNotification;
    std::string _currentState;
    std::string _genreId;
    std::string _genreName;
};

}  // namespace qx
