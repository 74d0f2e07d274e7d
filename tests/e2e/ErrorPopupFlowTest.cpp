#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/util/Translations.h"
#include "e2e/LocalServerFixture.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/logic/PartyManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

// What a failed request tells the player, with the shipped texts: the failure in words, never
// the name the transport gives it.
class ErrorPopupFlowTest : public LocalServerFixture {
protected:
    // Every text of the popup on screen, one after another.
    std::string popupText() const {
        auto popup = std::dynamic_pointer_cast<DisplayObjectContainer>(currentScreenManager()->getCurrentPopUp());
        std::string all;
        std::function<void(const DisplayObjectContainer&)> walk = [&](const DisplayObjectContainer& node) {
            for (int i = 0; i < node.numChildren(); ++i) {
                const DisplayObjectPtr child = node.getChildAt(i);
                if (auto field = std::dynamic_pointer_cast<TextField>(child)) all += field->text() + "\n";
                if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) walk(*container);
            }
        };
        if (popup) walk(*popup);
        return all;
    }
};

TEST_F(ErrorPopupFlowTest, ARoundThatCannotBeFetchedIsToldInWords) {
    createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"})
        SessionProxy::instance().currentUser()->setFlag(flag, true);
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    PartyManager::showPartyDetails(dailyParty());
    std::shared_ptr<PartyDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<PartyDetailsScreen>()) && details->footer(); })) << currentScreenName();
    run(1500);
    // The server goes away while the device stays online: the round's fetch meets an I/O error.
    stopServer();
    ASSERT_TRUE(press(details->footer()->getChildByName("playButton")));
    ASSERT_TRUE(until([&] { return popupShows("PARTY_ERROR_GETTING_QUIZ_TITLE"); }, 120000)) << currentScreenName();
    const std::string shown = popupText();
    EXPECT_NE(shown.find(Translations::getText("PARTY_ERROR_GETTING_QUIZ_DESC")), std::string::npos) << shown;
    for (const char* name : {"ioError", "NOT_CONNECTED_ERROR", "REQUEST_TIMEOUT", "errorStatus", "{"})
        EXPECT_EQ(shown.find(name), std::string::npos) << name << " in: " << shown;
}

}  // namespace
}  // namespace qx::test
