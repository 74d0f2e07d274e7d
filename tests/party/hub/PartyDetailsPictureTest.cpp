/*
 * Draws screens and popups into bitmaps on a stage sized for the chosen device. Party data is
 * built from defaults plus the entries of each case and put in the store; then the screen is added
 * and the loop advanced before the picture is taken. Each picture must exist, and the tests also
 * read the header band's pixels and the footer's frame label. The stage lives through a whole
 * test, so each show step first takes away what it replaces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "party/badges/PartyPackInterstitialScreen.h"
#include "party/badges/TicketsHeader.h"
#include "party/hub/GrandWinnerPartyPopUp.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyEnterRoundsPopup.h"
#include "party/hub/PartyRedoRoundsPopUp.h"
#include "party/hub/PartyRoundsNotEnoughPopup.h"
#include "party/logic/PartyManagerFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "support/DeviceStage.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// Shared by the details case and the popup test, so both show the same grand prize texts.
const Value GRAND_PRIZE = Value::object({{"externalTermsUrl", "https://example.com/terms"},
                                         {"detailsButtonLabel", "Prize terms"},
                                         {"popupTitleText", "Win a trip to the festival"},
                                         {"popupBodyText", "The best player of the party wins two tickets to the summer festival."},
                                         {"popupLinkText", "Read the terms"},
                                         {"popupYesText", "Let's go"},
                                         {"popupNoText", "Later"}});

// Ranks 1 and 2 have a band each and ranks 3 to 10 share one. Only the first band carries xp, so
// the pictures show bands with and without it.
Value bands() {
    return Value::list({Value::object({{"fromRank", 1}, {"toRank", 1}, {"coins", 500}, {"xp", 100}}),
                        Value::object({{"fromRank", 2}, {"toRank", 2}, {"coins", 250}}),
                        Value::object({{"fromRank", 3}, {"toRank", 10}, {"coins", 100}})});
}

// The party details, their footers, the four popups and two pack layouts, headless on a phone
// and a tablet. With QX_SCREENSHOT_DIR set the pictures are also written there.
class PartyDetailsPictureTest : public test::PartyManagerFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The profile is set in the initializer list, so the device is already chosen when the body
    // builds a stage for it and reads the screen size for the white shape.
    PartyDetailsPictureTest() : profile(GetParam()) {
        picStage = test::deviceSizedStage();
        // The language is fixed and the settings are handed over before the translations are
        // initialised, so the pictures come out in English.
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        TicketsHeader::installPopupHeaderFactories();
        // This shape is added first and lies behind everything else, so a pixel that no screen
        // covers reads as white.
        auto white = std::make_shared<Shape>();
        white->graphics().beginFill(0xFFFFFF);
        white->graphics().drawRect(0, 0, DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        white->graphics().endFill();
        picStage->addChild(white);
    }
    // The screens are destroyed while the settings object still exists. UIUtils was given a plain
    // pointer to that member, so the pointer is cleared before the member goes away with the
    // fixture.
    ~PartyDetailsPictureTest() override {
        if (details) details->destroy();
        if (pack) pack->destroy();
        UIUtils::setSettingsController(nullptr);
    }
    // The device is part of the file name, as in "party-popup-redo-iphone.png", so the runs for
    // the two devices do not overwrite each other's pictures.
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*picStage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // Entries in extra are set over the defaults from party(), so a case lists only what sets it
    // apart. The party goes into the store before a screen is built for it.
    PartyPtr storeParty(const std::string& id, const std::vector<ValueObject::Entry>& extra) {
        Value data = party(id);
        for (const auto& [key, value] : extra) data.set(key, value);
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(data);
        Vono::store().updateModel(p, true);
        return p;
    }
    // The earlier screen is destroyed and removed first, since a test shows several parties on one
    // stage and a leftover would end up in the next picture.
    void showDetails(const PartyPtr& p) {
        if (details) {
            details->destroy();
            UIUtils::removeFromParent(details);
        }
        details = std::make_shared<PartyDetailsScreen>(p);
        picStage->addChild(details);
        loop().flush();
        loop().advance(600);
    }
    // The popup alone on the picture's stage (over a dimmed screen).
    template <class T>
    std::shared_ptr<T> showPopup(std::shared_ptr<T> popup) {
        // The last popup comes off the stage first, so each picture holds just one.
        if (shownPopup) UIUtils::removeFromParent(shownPopup);
        // The half-transparent layer is made for the first popup and then stays. Every popup is
        // added after it and therefore lies above it.
        if (!dim) {
            dim = std::make_shared<Shape>();
            dim->graphics().beginFill(0x000000, 0.5);
            dim->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
            dim->graphics().endFill();
            picStage->addChild(dim);
        }
        shownPopup = popup;
        picStage->addChild(popup);
        loop().advance(1000);
        return popup;
    }
    // The popup now on the stage, null until the first showPopup().
    DisplayObjectPtr shownPopup;
    std::shared_ptr<Shape> dim;
    // The colour of the pixel at (x, y) as 0xRRGGBB.
    static std::uint32_t pixel(const BitmapDataPtr& picture, int x, int y) { return picture->getPixel(x, y) & 0xFFFFFF; }

    // Declared ahead of the stage, the settings and the screens, so it is destroyed after them and
    // the device stays chosen while they are torn down.
    DeviceProfileScope profile;
    std::shared_ptr<Stage> picStage;
    test::FakeSettingsController settings;
    std::shared_ptr<PartyDetailsScreen> details;
    std::shared_ptr<PartyPackInterstitialScreen> pack;
};

TEST_P(PartyDetailsPictureTest, TheFourKindsOfParty) {
    struct Case {
        const char* name;
        std::vector<ValueObject::Entry> data;
    };
    // Only the regular party names its colour. The others leave it to the model, which is why the
    // pixel below is compared with p->color() and not with a constant.
    const std::vector<Case> cases = {
        {"regular", {{"name", "Rock Night"}, {"description", "Guess the rock anthems of five decades."}, {"ticketCost", 1},
                     {"rewards", bands()}, {"color", 0xED1C4A}}},
        {"limited", {{"name", "Pop Marathon"}, {"badgeId", "pop"}, {"maxRounds", 3}, {"ticketsToEnter", 3},
                     {"powerUpsToEnter", 5}, {"description", "Three rounds, one entry."}, {"rewards", bands()}}},
        {"vip", {{"name", "VIP Lounge"}, {"requirements", Value::object({{"vipStatus", true}})},
                 {"description", "For VIP players only."}, {"rewards", bands()}}},
        {"grand-prize", {{"name", "Festival Cup"}, {"myRank", 21}, {"myScore", 23450}, {"grandWinnerData", GRAND_PRIZE},
                         {"description", "Play to win the grand prize."}, {"rewards", bands()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value data = party(c.name);
        for (const auto& [key, value] : c.data) data.set(key, value);
        auto p = std::make_shared<Party>(c.name);
        p->updateWithObject(data);
        Vono::store().updateModel(p, true);
        showDetails(p);
        const BitmapDataPtr picture = render(std::string("party-details-") + c.name);
        ASSERT_TRUE(picture);
        // The band in the party colour under the header; white below the band.
        const double ratio = UIUtils::widthScaleRatio;
        // Layout units become pixels through the width ratio: at a ratio of 2, a y of 300 is read
        // from row 600. The pixel lies close to the left edge.
        EXPECT_EQ(pixel(picture, 4, static_cast<int>(300 * ratio)), p->color());
        // The header height depends on the party, so the end of the band is worked out for each
        // one. The 8 extra units step clear of its lower edge and are scaled together with the
        // height before the cut to a whole pixel.
        const int belowBand = static_cast<int>((PartyDetailsScreen::getHeaderHeight(*p) + 8) * ratio);
        EXPECT_EQ(pixel(picture, 2, belowBand), 0xFFFFFFu);
    }
}

TEST_P(PartyDetailsPictureTest, EachFooterFrame) {
    struct Case {
        const char* name;
        std::vector<ValueObject::Entry> data;
    };
    // A row's name is both the expected frame label and part of the picture's name. Adding
    // maxRounds to a VIP, badge or scheduled party selects the rounds version of its frame. A
    // rounds party with no such condition shows entryFee until it is paid and playingRounds
    // afterwards. The scheduled rows start 2 hours after NOW and end 25 hours after it.
    const std::vector<Case> cases = {
        {"normal", {{"ticketCost", 1}}},
        {"entryFee", {{"maxRounds", 3}, {"ticketsToEnter", 3}, {"powerUpsToEnter", 5}}},
        {"playingRounds", {{"maxRounds", 3}, {"paid", true}, {"roundsPlayed", 1}, {"myRank", 4}}},
        {"noVIP", {{"requirements", Value::object({{"vipStatus", true}})}}},
        {"noVIProunds", {{"maxRounds", 3}, {"requirements", Value::object({{"vipStatus", true}})}}},
        {"noBadge", {{"requirements", Value::object({{"badges", Value::object({{"rock", 3}})}})}}},
        {"noBadgeRounds", {{"maxRounds", 3}, {"requirements", Value::object({{"badges", Value::object({{"rock", 3}})}})}}},
        {"scheduled", {{"startTime", NOW + 7200}, {"endTime", NOW + 90000}}},
        {"scheduledRounds", {{"startTime", NOW + 7200}, {"endTime", NOW + 90000}, {"maxRounds", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showDetails(storeParty(std::string("footer-") + c.name, c.data));
        EXPECT_EQ(details->footer()->currentFrameLabel(), c.name);
        ASSERT_TRUE(render(std::string("party-details-footer-") + c.name));
    }
}

TEST_P(PartyDetailsPictureTest, ThePopups) {
    // One party serves all the popups, so it carries the entry price, a different redo price and
    // the grand prize data together. Entry costs 3 tickets and 5 power-ups, a redo 2 and 4, which
    // tells the two apart in the pictures.
    PartyPtr p = storeParty("popups", {{"name", "Pop Marathon"}, {"maxRounds", 3}, {"ticketsToEnter", 3},
                                       {"powerUpsToEnter", 5}, {"ticketsToRedo", 2}, {"powerUpsToRedo", 4},
                                       {"grandWinnerData", GRAND_PRIZE}});
    auto entry = showPopup(std::make_shared<PartyEnterRoundsPopup>(p));
    ASSERT_TRUE(render("party-popup-enter"));
    // The event is dispatched on the button itself, without a tap on the stage. The same popup
    // then moves on to its next view, so clip() is asked again for the following click.
    entry->clip()->getChildByName("yesButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().advance(1000);
    ASSERT_TRUE(render("party-popup-boosts"));
    entry->clip()->getChildByName("seePreviousOpponentsMC")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().advance(1000);
    ASSERT_TRUE(render("party-popup-boost-info"));
    // From here on each showPopup() replaces the popup before it, while the dim layer stays in
    // place.
    showPopup(std::make_shared<PartyRedoRoundsPopUp>(p));
    ASSERT_TRUE(render("party-popup-redo"));
    showPopup(std::make_shared<PartyRoundsNotEnoughPopup>(p));
    ASSERT_TRUE(render("party-popup-not-enough"));
    showPopup(std::make_shared<GrandWinnerPartyPopUp>(p));
    ASSERT_TRUE(render("party-popup-grand-winner"));
}

TEST_P(PartyDetailsPictureTest, TwoPackLayouts) {
    for (const char* id : {"party.pack.starter", "party.pack.pro"}) {
        auto offer = std::make_shared<PartyPackOffer>();
        offer->productId = "pp";
        offer->globalId = id;
        offer->title = "Party pack";
        offer->price = 4.99;
        offer->equivalentLocalPrice = 9.99;
        // The starter pack has 100 tickets and no unlimited time; the pro pack has no tickets but
        // 86400 seconds, one day, of unlimited time. The two pictures thus show both kinds of
        // ticket reward.
        offer->tickets = std::string(id) == "party.pack.pro" ? 0 : 100;
        offer->powerUps = 10;
        offer->unlimitedTicketsDuration = std::string(id) == "party.pack.pro" ? 86400 : 0;
        offer->offerExpiration = NOW + 5 * 3600;
        // On the second pass the first layout is still on the stage and would show up in the new
        // picture. The last one is left for the fixture's destructor.
        if (pack) {
            pack->destroy();
            UIUtils::removeFromParent(pack);
        }
        pack = std::make_shared<PartyPackInterstitialScreen>(offer, "party details");
        picStage->addChild(pack);
        loop().advance(600);
        ASSERT_TRUE(render(std::string("party-pack-") + id));
    }
}

// Each test runs once per name. The name picks the device profile and also ends up in the picture
// file names.
INSTANTIATE_TEST_SUITE_P(Devices, PartyDetailsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
