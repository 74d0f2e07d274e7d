/*
 * Checks that text fields registered with the static GenreCountUIManager follow one shared number,
 * set directly or sent through User's signal. getCount() is the number of registered fields,
 * genreCount() the number they show. Both tests expect to start from zero, so this static state
 * must not carry over between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/log/Logger.h"
#include "platform/display/TextField.h"
#include "pvp/GenreCountUIManager.h"
#include "server/User.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class GenreCountUIManagerTest : public test::CoreFixture {
protected:
    // The warnings are counted from the captured console lines, so the logger has to be running
    // before a test body starts.
    GenreCountUIManagerTest() { Logger::init(LogLevel::INFO, LogLevel::ERROR); }
    ~GenreCountUIManagerTest() override { Logger::reset(); }

    std::size_t warnings(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(console.begin(), console.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(GenreCountUIManagerTest, EveryFieldShowsTheCountAndAFieldIsRegisteredOnce) {
    auto a = std::make_shared<TextField>();
    auto b = std::make_shared<TextField>();
    EXPECT_EQ(GenreCountUIManager::getCount(), 0);
    GenreCountUIManager::addInstance(a);
    EXPECT_EQ(a->text(), "0");
    GenreCountUIManager::addInstance(b);
    GenreCountUIManager::setGenreCount(12);
    EXPECT_EQ(a->text(), "12");
    EXPECT_EQ(b->text(), "12");

    // The repeated registration is refused with one warning, and the count stays at 2.
    GenreCountUIManager::addInstance(a);
    EXPECT_EQ(GenreCountUIManager::getCount(), 2);
    EXPECT_EQ(warnings("adding twice the same element"), 1u);

    // The same count writes nothing.
    a->setText("edited");
    GenreCountUIManager::setGenreCount(12);
    EXPECT_EQ(a->text(), "edited");

    // A removed field keeps its last text: `b` stays at "12" while `a` moves on to "3".
    GenreCountUIManager::removeInstance(b);
    GenreCountUIManager::setGenreCount(3);
    EXPECT_EQ(a->text(), "3");
    EXPECT_EQ(b->text(), "12");
    EXPECT_EQ(GenreCountUIManager::getCount(), 1);
}

TEST_F(GenreCountUIManagerTest, FollowsThePlayersOwnedPlaylistsOnceListening) {
    auto field = std::make_shared<TextField>();
    GenreCountUIManager::addInstance(field);
    // Sent before anyone listens, so the 4 is lost and not caught up on later.
    User::genreCountChanged().dispatch(4);
    EXPECT_EQ(GenreCountUIManager::genreCount(), 0);
    GenreCountUIManager::listenToUser();
    // Listening again must leave the outcome unchanged.
    GenreCountUIManager::listenToUser();
    User::genreCountChanged().dispatch(5);
    EXPECT_EQ(GenreCountUIManager::genreCount(), 5);
    EXPECT_EQ(field->text(), "5");
}

}  // namespace
}  // namespace qx
