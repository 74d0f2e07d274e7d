#include <gtest/gtest.h>

#include <memory>

#include "app/AppEntrySteps.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/BadgeFactory.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class BadgeFactoryTest : public test::CoreFixture {};

struct RecordingBadgeFactory : IBadgeFactory {
    void init() override { ++inits; }
    int inits = 0;
};

// The entry's two badge steps: a new factory installed while it is constructed, and that
// factory started after start-up.
TEST_F(BadgeFactoryTest, TheEntryInstallsANewBadgeFactoryAndStartsTheInstalledOne) {
    EXPECT_EQ(BadgeConfig::badgeFactory(), nullptr);
    AppEntrySteps::run(AppEntrySteps::INIT_BADGE_FACTORY);  // nothing installed: nothing to start

    EXPECT_EQ(IPartyBadgeViewFactory::installed(), nullptr);
    AppEntrySteps::run(AppEntrySteps::SET_BADGE_FACTORY);
    const auto first = BadgeConfig::badgeFactory();
    EXPECT_NE(std::dynamic_pointer_cast<BadgeFactory>(first), nullptr);
    EXPECT_EQ(IPartyBadgeViewFactory::installed(), &PartyBadgeViewFactory::instance()) << "the panels' badge views";
    AppEntrySteps::run(AppEntrySteps::SET_BADGE_FACTORY);
    EXPECT_NE(BadgeConfig::badgeFactory(), first);

    auto recording = std::make_shared<RecordingBadgeFactory>();
    BadgeConfig::setBadgeFactory(recording);
    AppEntrySteps::run(AppEntrySteps::INIT_BADGE_FACTORY);
    EXPECT_EQ(recording->inits, 1);

    BadgeConfig::resetInstance();
    EXPECT_EQ(BadgeConfig::badgeFactory(), nullptr);
}

}  // namespace
}  // namespace qx
