/*
 * Checks which region RegionController picks on a device set to fr-FR, depending on the locales
 * that OffersProxy offers. The choice is made when the region is first asked for and then stays
 * until setSelectedRegion() changes it, so tests that need a new choice construct another
 * controller. RegionController::instance() gives the last one constructed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "server/RegionController.h"
#include "shop/OffersProxy.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

// A device in France.
class RegionControllerTest : public test::CoreFixture {
protected:
    static DeviceProfile french() {
        DeviceProfile profile = DeviceProfile::named("iphone");
        profile.locale = "fr-FR";
        return profile;
    }

    // Stands before the controller because members are constructed in order of declaration: the
    // French profile is in force before the controller exists and outlives it.
    DeviceProfileScope inFrance{french()};
    RegionController regions;
};

TEST_F(RegionControllerTest, TheDeviceRegionIsUsedOnlyWhenTheCatalogueOffersIt) {
    struct Case {
        const char* name;
        std::vector<std::string> locales;
        const char* region;
    };
    const std::vector<Case> cases = {
        {"offered", {"en-US", "fr-FR"}, "fr-FR"},
        {"not offered", {"en-US", "de-DE"}, "en-US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffersProxy::instance().setAvailableGenreLocales(c.locales);
        // Becomes the instance asked on the next line. Without it the second case would get the
        // region already chosen in the first.
        RegionController fresh;
        EXPECT_EQ(RegionController::instance().getSelectedRegion(), c.region);
    }
}

TEST_F(RegionControllerTest, ARegionAskedBeforeTheCatalogueIsKnownStaysTheDefaultForTheRun) {
    EXPECT_FALSE(regions.getSupportedRegions().has_value());
    EXPECT_EQ(regions.getSelectedRegion(), "en-US");
    // The catalogue now offers the device's own region, but the earlier question has already
    // settled on en-US.
    OffersProxy::instance().setAvailableGenreLocales(std::vector<std::string>{"fr-FR"});
    EXPECT_EQ(regions.getSelectedRegion(), "en-US");
    regions.setSelectedRegion("fr-FR");
    EXPECT_EQ(regions.getSelectedRegion(), "fr-FR") << "unless the player picks another";
}

TEST_F(RegionControllerTest, ListenersReadTheRegionJustSet) {
    std::vector<std::string> heard;
    Lifetime owner;
    regions.regionsUpdated.add([&] { heard.push_back(RegionController::instance().getSelectedRegion()); }, owner);

    regions.setSelectedRegion("de-DE");
    OffersProxy::instance().purge();
    RegionController other;
    other.regionsUpdated.add([&] { heard.push_back(other.getSelectedRegion()); }, owner);
    // A first question makes the choice and also notifies the listeners, hence "en-US" below. The
    // listener asks for the region again from inside the notification, so the choice has to be
    // stored before it is sent out.
    other.getSelectedRegion();

    EXPECT_EQ(heard, (std::vector<std::string>{"de-DE", "en-US"}));
    EXPECT_EQ(&RegionController::instance(), &other) << "the last one constructed";
}

}  // namespace
}  // namespace qx
