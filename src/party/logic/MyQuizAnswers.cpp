/*
 * Builds the signed-in player's answer record and converts it to and from its stored form. The id,
 * name and picture are not stored: fromObject goes through the constructor, which takes them from
 * the current session and profile.
 */
#include "party/logic/MyQuizAnswers.h"

#include "core/log/Logger.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "core/util/Translations.h"

namespace qx {

namespace {

std::string myUserId() { return SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : ""; }

std::string myPicture() {
    MyProfileSummaryPtr me = ProfileService::me();
    return me ? me->pictureUrl().value_or("") : "";
}

}  // namespace

MyQuizAnswers::MyQuizAnswers(std::vector<std::string> mods, std::vector<PartyAnswer> answers)
    : PartyPlayerQuizAnswers(myUserId(), Translations::getText("ME"), myPicture(), std::move(answers),
                             std::move(mods)) {}

void MyQuizAnswers::setAnswer(int indx, PartyAnswer answ) {
    // With two answers held, only index 2 is accepted: index 1 would overwrite and index 3 would
    // leave a gap. The size is cast to int so that a negative index compares as negative and is
    // refused too.
    if (indx != static_cast<int>(_answers.size())) {
        Logger::deprecatedError("Can't set arbitrary answers",
                                "index " + std::to_string(indx) + " with " + std::to_string(_answers.size()) + " answers");
        return;
    }
    _answers.push_back(std::move(answ));
}

Value MyQuizAnswers::toObject() const {
    Value::List answers;
    for (const PartyAnswer& a : _answers) answers.push_back(a.toObject());
    Value::List mods(_quizMods.begin(), _quizMods.end());
    return Value::object({{"answers", Value::list(std::move(answers))}, {"mods", Value::list(std::move(mods))}});
}

MyQuizAnswersPtr MyQuizAnswers::fromObject(const Value& data) {
    std::vector<std::string> mods;
    // Mods that are missing or not a list give a record without mods.
    if (const Value::List* items = data.get("mods").asList())
        for (const Value& item : *items) mods.push_back(item.toText());
    return std::make_shared<MyQuizAnswers>(std::move(mods), PartyAnswer::fromArray(data.get("answers")));
}

}  // namespace qx
