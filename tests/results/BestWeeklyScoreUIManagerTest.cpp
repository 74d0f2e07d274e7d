/*
 * Checks that text fields registered with BestWeeklyScoreUIManager show the current score, in the
 * player's number format and within their box. The manager is used through static calls and keeps
 * its score and fields between them, so the fixture resets it before and after each test and
 * collects the log lines that the tests search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "platform/display/TextField.h"
#include "results/BestWeeklyScoreUIManager.h"
#include "results/ResultFixture.h"
#include "server/User.h"

namespace qx {
namespace {

class BestWeeklyScoreUIManagerTest : public test::ResultFixture {
protected:
    BestWeeklyScoreUIManagerTest() {
        BestWeeklyScoreUIManager::resetInstance();
        Logger::init(LogLevel::WARN, LogLevel::CRITICAL);
        Logger::setConsole([this](const std::string& line) { lines.push_back(line); });
    }
    ~BestWeeklyScoreUIManagerTest() override {
        BestWeeklyScoreUIManager::resetInstance();
        // The console callback holds this and writes to lines, so the logger is reset while the
        // fixture still exists.
        Logger::reset();
    }
    std::vector<std::string> lines;
};

TEST_F(BestWeeklyScoreUIManagerTest, FieldsShowTheScoreAtOnceAndFollowThePlayersChanges) {
    auto first = std::make_shared<TextField>();
    auto second = std::make_shared<TextField>();
    // The score is set before a field is registered, so the first text below can only come from
    // addInstance().
    BestWeeklyScoreUIManager::setBestWeeklyScore(120);
    BestWeeklyScoreUIManager::addInstance(first);
    EXPECT_EQ(first->text(), "120");
    // A second registration is only logged; the field is held once.
    BestWeeklyScoreUIManager::addInstance(first);
    BestWeeklyScoreUIManager::addInstance(second);
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), 2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.find("adding twice the same element") != std::string::npos; }),
              1);
    // The change goes through a User rather than the manager, and still has to reach both fields.
    User().setBestWeeklyScore(480);
    EXPECT_EQ(first->text(), "480");
    EXPECT_EQ(second->text(), "480");
    BestWeeklyScoreUIManager::removeInstance(first);
    BestWeeklyScoreUIManager::setBestWeeklyScore(500);
    EXPECT_EQ(first->text(), "480");
    EXPECT_EQ(second->text(), "500");
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), 1);
}

TEST_F(BestWeeklyScoreUIManagerTest, TheScoreIsWrittenInTheNumberFormatOfThePlayersLanguage) {
    auto field = std::make_shared<TextField>();
    BestWeeklyScoreUIManager::setBestWeeklyScore(12416);
    BestWeeklyScoreUIManager::addInstance(field);
    EXPECT_EQ(field->text(), "12,416");
    settings.setLanguage("de");
    // The field was added under the old language, yet this write uses a point, so the format is
    // chosen when the score is written.
    BestWeeklyScoreUIManager::setBestWeeklyScore(12417);
    EXPECT_EQ(field->text(), "12.417");
}

TEST_F(BestWeeklyScoreUIManagerTest, AScoreShrunkToItsBoxGrowsBackWhenAShorterOneFollows) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = 40;
    field->setDefaultTextFormat(format);
    field->setWidth(90);
    field->setHeight(60);
    BestWeeklyScoreUIManager::setBestWeeklyScore(1234567);
    BestWeeklyScoreUIManager::addInstance(field);
    // An unset size counts as 40 and fails here, so the checks after it start from a text that
    // really was reduced.
    ASSERT_LT(field->getTextFormat().size.value_or(40), 40) << "the long score is written smaller";
    // The week's reset: the score is back to nothing, in its box at full size.
    BestWeeklyScoreUIManager::setBestWeeklyScore(0);
    EXPECT_EQ(field->text(), "0");
    EXPECT_EQ(field->getTextFormat().size, std::optional<int>(40));
    // The second round ends in a short score other than zero, so growing back does not depend on
    // the reset value.
    BestWeeklyScoreUIManager::setBestWeeklyScore(1234567);
    BestWeeklyScoreUIManager::setBestWeeklyScore(12);
    EXPECT_EQ(field->getTextFormat().size, std::optional<int>(40));
}

}  // namespace
}  // namespace qx
