/*
 * Checks what the concert popups and the details screen show, count and open when they are tapped.
 * Popups are raised through the controller and then fetched as the current popup; the details
 * screen is either reached from the info popup or put straight on the stage. Taps are sent as
 * click events, and their effects are read from two records: counter requests on the scripted
 * transport and actions on the fake device. Tests that loop over cases clear the records they
 * compare between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/MusicServiceSettings.h"
#include "core/value/Json.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "songs/SongDetailFixture.h"
#include "songs/bandsInTown/BandsInTownEventData.h"
#include "songs/bandsInTown/ConcertInfoPopup.h"
#include "songs/bandsInTown/SocialFeatureConcertDetailsScreen.h"
#include "songs/bandsInTown/SocialFeaturePopUpController.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {
namespace {

constexpr const char* COUNTER = "api/v3/analytics/counter/increment";

std::shared_ptr<BandsInTownEventData> concert(const std::string& json) {
    return std::make_shared<BandsInTownEventData>(Json::parse(json).value());
}

// The region is empty, which shows up below as a doubled plus in the map search and as an empty
// place between two commas in the city line.
const char* const ROYAL = R"({"datetime":"2016-07-04T20:00:00","ticket_url":"https://tickets.test/1",
  "artists":[{"name":"Daft Punk"},{"name":"Chic"}],
  "venue":{"name":"Royal Albert Hall","city":"London","region":"","country":"United Kingdom"}})";

class ConcertScreensTest : public SongDetailFixture {
protected:
    // Collects the counter names in the order sent. A counter request without its field is listed
    // as "?", so it fails the comparison instead of being left out.
    std::vector<std::string> counters() const {
        std::vector<std::string> out;
        for (const auto& c : http.sent)
            if (c->request.url.find(COUNTER) != std::string::npos)
                out.push_back(FakeHttpTransport::field(c->request, "counter").value_or("?"));
        return out;
    }
    std::vector<std::string> opened() const { return fakes.deviceCapabilities->actions; }
    // Sends the click straight to the target, so its place on the stage and anything lying over it
    // play no part.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // Runs 40 frames for the popup to appear, then casts it. The result is null when no popup is
    // up or when it is of another type, so callers check it first.
    template <class P>
    std::shared_ptr<P> popup() {
        frames(40);
        return std::dynamic_pointer_cast<P>(screens->getCurrentPopUp());
    }
};

TEST(ConcertMapSearchTest, EveryPartIsEncodedThenJoinedWithPluses) {
    struct Case {
        const char* name;
        const char* city;
        const char* region;
        const char* country;
        const char* terms;
    };
    // Spaces inside a part and the joints between parts both become a plus. An empty part keeps
    // its joint: an empty region gives "London++United", and with region and country both empty
    // the terms end in "++".
    const Case cases[] = {
        {"Royal Albert Hall", "London", "", "United Kingdom", "Royal+Albert+Hall+London++United+Kingdom"},
        {"AT&T Park", "San Francisco", "CA", "United States", "AT%26T+Park+San+Francisco+CA+United+States"},
        {"Théâtre #1", "Paris?", "", "", "Th%C3%A9%C3%A2tre+%231+Paris%3F++"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocialFeaturePopUpController::mapSearchTerms(c.name, c.city, c.region, c.country), c.terms) << c.name;
    // The terms go into the address as they are, so they must already be encoded; "a+b" keeps its
    // plus.
    EXPECT_EQ(SocialFeaturePopUpController::mapSearchUrl("a+b"),
              std::string(MusicServiceSettings::MAP_SEARCH_URL) + "?q=a+b&num=1&z=15");
}

TEST_F(ConcertScreensTest, TheDirectionsPopupCountsOnlyItsYes) {
    struct Case {
        const char* name;
        const char* button;
        Value data;
        std::vector<std::string> counted;
        std::vector<std::string> opened;
    };
    // The fake device records an action as its verb, a space and the address, and the expected
    // text is built in the same form.
    const std::string map = std::string("openURL ") + std::string(MusicServiceSettings::MAP_SEARCH_URL) +
                            "?q=Royal+Albert+Hall+London++United+Kingdom&num=1&z=15";
    // In the last case the data is a plain text instead of a concert. The yes is still counted,
    // but no map is opened because there is no venue to search for.
    const Case cases[] = {
        {"no", "noButton", Value(concert(ROYAL)), {}, {}},
        {"yes", "yesButton", Value(concert(ROYAL)), {"bandsintown_showVenueOnMap"}, {map}},
        {"yes without a concert", "yesButton", Value("not a concert"), {"bandsintown_showVenueOnMap"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one transport and one fake device, so what an earlier case sent would
        // otherwise be compared again.
        http.sent.clear();
        fakes.deviceCapabilities->actions.clear();
        screens->showSocialFeaturePopUp(SocialFeaturePopUpController::SHOW_MAP_VENUE_POPUP_TYPE, false, c.data);
        auto directions = popup<TwoButtonPopup>();
        ASSERT_TRUE(directions);
        EXPECT_EQ(directions->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "location");
        tap(directions->clip()->getChildByName(c.button));
        frames(40);
        // Frames and the flush both come before the records are read, so work put off until the
        // popup has closed is included.
        loop().flush();
        EXPECT_EQ(counters(), c.counted);
        EXPECT_EQ(opened(), c.opened);
    }
}

TEST_F(ConcertScreensTest, ClosingTheInfoPopupAnyWayOpensTheDetails) {
    for (const char* close : {"button", "overlay"}) {
        SCOPED_TRACE(close);
        bool closed = false;
        // A blank screen starts each round, so the details screen found later was opened in this
        // round and is not left from the one before.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(40);
        screens->showSocialFeaturePopUp(SocialFeaturePopUpController::ARTIST_EVENT_POPUP_TYPE, false,
                                        Value(concert(ROYAL)), [&closed] { closed = true; });
        auto info = popup<ConcertInfoPopup>();
        ASSERT_TRUE(info);
        // The popup names only the first of the two artists; the details screen lists both.
        EXPECT_EQ(info->clip()->getDescendantAs<TextField>("title")->text(), "Daft Punk");
        EXPECT_EQ(info->clip()->getDescendantAs<TextField>("location")->text(), "Royal Albert Hall");
        EXPECT_EQ(info->clip()->getDescendantAs<TextField>("date")->text(), "July 04, 8:00 PM");
        // The overlay is cast to the base type so that both branches of the conditional have the
        // same pointer type.
        tap(std::string(close) == "button" ? info->clip()->getChildByName("button")
                                           : std::static_pointer_cast<DisplayObject>(screens->getOverlay()));
        frames(60);
        auto details = std::dynamic_pointer_cast<SocialFeatureConcertDetailsScreen>(screens->getCurrentScreen());
        ASSERT_TRUE(details) << "the details screen is shown";
        details->back();
        EXPECT_TRUE(closed) << "with the kept close callback";
        // Lets the change of screen caused by back() run before the next round replaces the
        // screen.
        frames(60);
    }
}

TEST_F(ConcertScreensTest, TheDetailsShowEveryArtistAndATicketButtonOnlyWithALink) {
    struct Case {
        const char* name;
        const char* json;
        bool ticketButton;
    };
    const Case cases[] = {
        {"with a ticket link", ROYAL, true},
        {"without", R"({"datetime":"2016-07-04T24:00:60","artists":[{"name":"Solo"}],"venue":{"name":"Club"}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        fakes.deviceCapabilities->actions.clear();
        auto screen = std::make_shared<SocialFeatureConcertDetailsScreen>(concert(c.json));
        stage->addChild(screen);
        frames(5);
        const auto view = screen->view();
        ASSERT_TRUE(view);
        // The shown text is compared with the result of the same helper that the end of this test
        // checks against fixed words, so the two checks together fix what is on screen.
        EXPECT_EQ(view->getDescendantAs<TextField>("artistsText")->text(),
                  SocialFeatureConcertDetailsScreen::artistsText(*screen->concert()));
        auto tickets = view->getChildByName("actionButton");
        // Without a link the button is still in the view, only hidden. The two going buttons are
        // hidden in both cases.
        EXPECT_EQ(tickets->visible(), c.ticketButton);
        EXPECT_FALSE(view->getChildByName("playerGoingButton")->visible());
        EXPECT_FALSE(view->getChildByName("playerMaybeGoingBtn")->visible());
        if (c.ticketButton) {
            tap(tickets);
            loop().flush();
            EXPECT_EQ(counters(), std::vector<std::string>{"bandsintown_buyTicketsURLOpened"});
            EXPECT_EQ(opened(), std::vector<std::string>{"openURL https://tickets.test/1"});
        }
        stage->removeChild(screen);
    }
    // Every name is followed by a line break, the last one too.
    EXPECT_EQ(SocialFeatureConcertDetailsScreen::artistsText(*concert(ROYAL)), "Daft Punk\nChic\n");
    // The empty region keeps its comma, giving "London, , United Kingdom".
    EXPECT_EQ(SocialFeatureConcertDetailsScreen::cityLine(*concert(ROYAL)), "London, , United Kingdom");
}

TEST_F(ConcertScreensTest, ThePoweredByLinkOpensTheConcertAppByPlatform) {
    struct Case {
        const char* device;
        std::vector<std::string> opened;
    };
    // On iphone one action carries both the app's own scheme and the store address. Android gets a
    // market address, and on desktop the tap opens nothing.
    const Case cases[] = {
        {"iphone", {"external fb123966167614127bit:// " + std::string(MusicServiceSettings::CONCERT_APP_STORE_URL)}},
        {"android", {"openURL market://details?id=com.bandsintown"}},
        {"desktop", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The device is switched before the screen is made and switched back when the round ends.
        DeviceProfileScope device(c.device);
        fakes.deviceCapabilities->actions.clear();
        auto screen = std::make_shared<SocialFeatureConcertDetailsScreen>(concert(ROYAL));
        stage->addChild(screen);
        frames(5);
        tap(screen->view()->getChildByName("bandsInTownBtn"));
        EXPECT_EQ(opened(), c.opened);
        stage->removeChild(screen);
    }
}

}  // namespace
}  // namespace qx::test
