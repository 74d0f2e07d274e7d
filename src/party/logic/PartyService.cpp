/*
 * Ties the installed service to language changes, keeps a stored party and its entry in the kept
 * reply in step, and turns a server quiz into a PartyQuiz. processQuizWithCachedUsers checks the
 * quiz's shape, hands opponents and questions to their own readers, and may pass a bucket id on to
 * updatePartyProperties. The readers answer a missing list with an empty one, so only that first
 * check rejects a quiz.
 */
#include "party/logic/PartyService.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/util/CurrentLanguage.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "party/logic/Party.h"
#include "party/logic/PartyQuizMod.h"
#include "party/logic/ScoreController.h"
#include "platform/InstalledSlot.h"
#include "platform/TextCase.h"
#include "quiz/Song.h"

namespace qx {

namespace {

std::vector<std::string> partyServiceTextsOf(const Value& list) {
    std::vector<std::string> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items) out.push_back(item.toText());
    return out;
}

// Anything but text or a number gives an empty text, so a caller can test for an unusable value
// with empty().
std::string partyServiceTextOf(const Value& v) { return v.isText() || v.isNumber() ? v.toText() : std::string(); }

}  // namespace

PartyService::PartyService() {
    InstalledSlot<PartyService>::set(this);
    IPartyService::install(this);
    // The parties' names and descriptions are the server's, in the player's language.
    CurrentLanguage::changed().add([this](const std::string&) { purgeKeptReplies(); }, _lifetime);
    CurrentLanguage::savedOnServer().add([this](const std::string&) { reloadInNewLanguage(); }, _lifetime);
}

PartyService::~PartyService() {
    // Each slot is cleared only while it still points here, so a service installed later stays in
    // place when this one goes.
    if (InstalledSlot<PartyService>::get() == this) InstalledSlot<PartyService>::set(nullptr);
    if (IPartyService::installed() == this) IPartyService::install(nullptr);
}

PartyService* PartyService::installed() { return InstalledSlot<PartyService>::get(); }

void PartyService::updatePartyProperties(const std::string& partyId, const Value& props) {
    PartyPtr party = Vono::store().getModel<Party>(partyId);
    if (!party) return;
    const Value& bucket = props.get("myBucketId");
    const bool hasBucket = !bucket.isNull() && !bucket.toText().empty();
    // The first bucket id sticks in the stored party; a later one does not replace it here.
    if (hasBucket && !party->myBucketId()) party->changeProperty("_myBucketId", bucket);
    static constexpr std::pair<const char*, const char*> STANDING[] = {
        {"myRank", "_myRank"}, {"myScore", "_myTotalScore"}, {"roundsPlayed", "_roundsPlayed"}, {"paid", "_paid"}};
    // A key present with a null value is written too; an absent key leaves its field alone.
    for (auto [key, field] : STANDING)
        if (props.has(key)) party->changeProperty(field, props.get(key));
    Vono::store().updateModel(party);
    // Comes after every field is written, so listeners served by this release see the whole new
    // standing.
    Vono::signalQueue().releaseSignalDispatchQueue();

    _getPartiesResponse.updateCache([&](Value& kept) {
        Value entry = kept.get("event").get(partyId);
        // A party with no entry in the kept reply is left out rather than added with only its
        // standing.
        if (!entry.isObject()) return;
        for (auto [key, field] : STANDING)
            if (props.has(key)) entry.set(key, props.get(key));
        if (hasBucket) entry.set("myBucketId", bucket);
    });
}

PartyQuizPtr PartyService::processQuizWithCachedUsers(const std::shared_ptr<Party>& party, const Value& data) {
    const Value& quiz = data.get("quiz");
    // An empty questions list passes, and opponents need only be non-null: a value that is no
    // object yields no opponents.
    if (!quiz.isObject() || quiz.get("opponents").isNull() || !quiz.get("questions").isList()) {
        Logger::warn("Couldn't create quiz; invalid data");
        return nullptr;
    }
    const Value& xp = quiz.get("userXP");
    // A userXP that is no number is handed on as -1, which keeps it apart from a real 0.
    auto result = std::make_shared<PartyQuiz>(party, partyServiceTextOf(quiz.get("playlistId")), processOpponents(quiz.get("opponents")),
                                              processQuestions(quiz.get("questions")),
                                              xp.isNumber() ? static_cast<int>(xp.toInt()) : -1, quiz);
    if (const Value& quizId = quiz.get("id"); !quizId.isNull()) result->setId(quizId.toText());
    if (quiz.has("quizMods")) result->setQuizMods(quiz.get("quizMods"));
    // The party may be null here, hence the check before myBucketId. Going through
    // updatePartyProperties puts the bucket into the kept reply as well as the stored party.
    if (const Value& bucket = quiz.get("myBucketId"); party && !party->myBucketId() && !partyServiceTextOf(bucket).empty())
        updatePartyProperties(party->id(), Value::object({{"myBucketId", bucket}}));
    return result;
}

std::vector<PartyPlayerQuizAnswersPtr> PartyService::processOpponents(const Value& opponents) {
    std::vector<PartyPlayerQuizAnswersPtr> out;
    const ValueObject* players = opponents.asObject();
    if (!players) return out;
    for (const auto& [userId, player] : *players) {
        std::vector<std::string> mods = partyServiceTextsOf(player.get("quizMods"));
        // Found before the answers are read, because a score worked out from the time depends on
        // it.
        const bool doubleDown = std::find(mods.begin(), mods.end(), PartyQuizMod::ID_DOUBLE_DOWN) != mods.end();
        std::vector<PartyAnswer> answers;
        if (const Value::List* recorded = player.get("answers").asList()) {
            for (const Value& answer : *recorded) {
                const double time = answer.get("time").toNumber();
                const Value& score = answer.get("score");
                // Only a null score is worked out from the time; a recorded 0 stays 0.
                answers.emplace_back(answer.get("isRight").toBool(), time,
                                     score.isNull() ? ScoreController::getScoreForTime(time, doubleDown)
                                                    : static_cast<int>(score.toInt()),
                                     partyServiceTextsOf(answer.get("powerUps")));
            }
        }
        out.push_back(std::make_shared<PartyPlayerQuizAnswers>(userId, partyServiceTextOf(player.get("displayName")),
                                                               partyServiceTextOf(player.get("pictureUrl")), std::move(answers),
                                                               std::move(mods)));
    }
    return out;
}

std::vector<PartyQuestionPtr> PartyService::processQuestions(const Value& questions) {
    std::vector<PartyQuestionPtr> out;
    if (const Value::List* items = questions.asList()) {
        for (const Value& question : *items) {
            std::vector<PartyChoice> wrong;
            if (const Value::List* choices = question.get("wrongAnswers").asList())
                for (const Value& choice : *choices) wrong.emplace_back(partyServiceTextOf(choice.get("label")), false);
            // The right answer travels as the song, so the choice list holds only wrong ones; a
            // question without wrongAnswers is still added.
            out.push_back(std::make_shared<const PartyQuestion>(std::make_shared<Song>(question.get("correctAnswer")),
                                                                partyServiceTextOf(question.get("type")), std::move(wrong)));
        }
    }
    return out;
}

}  // namespace qx
