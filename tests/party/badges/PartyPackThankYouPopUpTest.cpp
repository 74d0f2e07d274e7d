/*
 * Shows the thank-you popup for a bought pack on a stage, checks its label and texts, then tries
 * to close it in two ways and expects finished to succeed once.
 */
#include "party/badges/PartyPackThankYouPopUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "party/hub/PartyHubFixture.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

class PartyPackThankYouPopUpTest : public test::PartyHubFixture {};

TEST_F(PartyPackThankYouPopUpTest, ItShowsTheBoughtPackLookAndFinishesOnceWhenClosed) {
    auto offer = std::make_shared<PartyPackOffer>();
    offer->tickets = 20;
    offer->powerUps = 5;
    auto popup = std::make_shared<PartyPackThankYouPopUp>(offer);
    screens.popup = popup;
    stage->addChild(screens.overlay);
    stage->addChild(popup);
    // The clip is looked up only after the popup has had time to open.
    loop().advance(600);
    ASSERT_TRUE(popup->clip());
    EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "partyPackBought");
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("title")->text(), "VIP_EXTENDED_HEADER");
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("text")->text(), "ENJOY_TICKETS_POWERUPS");
    int finished = 0;
    popup->finished()->onSuccess([&] { ++finished; });
    tap(popup->clip()->getChildByName("button"));
    loop().advance(1000);
    // The button has already closed the popup, so this tap tries a second way of closing that must
    // not count again.
    tap(screens.overlay);
    loop().advance(1000);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace qx
