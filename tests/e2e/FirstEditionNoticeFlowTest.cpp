#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/Translations.h"
#include "e2e/LocalServerFixture.h"
#include "interstitials/screens/Qx1Interstitial.h"
#include "platform/display/InteractiveObject.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

constexpr double FIRST_EDITION_HOUR_MS = 3600 * 1000.0;

// The notice that this edition is discontinued, as the player meets it in the app against the
// local server: at the first welcome screen of a run, at home on a signed-in start, and with its
// trial counted on the device from the first try.
class FirstEditionNoticeFlowTest : public LocalServerFixture {
protected:
    FirstEditionNoticeFlowTest() { passFirstEditionNotice = false; }

    // The app closed, its clock and the server's moved that many hours on.
    void laterBy(double hours) {
        stopApp();
        loop().advance(static_cast<TimeMs>(hours * FIRST_EDITION_HOUR_MS));
        serverClock.set(loop().epochMs());
    }
    static std::shared_ptr<InteractiveObject> tryButton(const Qx1Interstitial& notice) {
        return std::dynamic_pointer_cast<InteractiveObject>(notice.content()->getChildByName("tryButton"));
    }
    static std::string tryLabel(int hours) { return Translations::getText("TRY_QX2_PREVIEW", Value::object({{"h", hours}})); }
    static double storedTry() {
        return NativeServiceRegistry::instance()->storage()->loadObject(Qx1Interstitial::STORAGE_KEY).get("timestamp").toNumber();
    }
};

TEST_F(FirstEditionNoticeFlowTest, ItGreetsEachRunOnceAndItsTrialEndsADayAfterTheFirstTry) {
    createAccount();
    endTheSale();
    ASSERT_TRUE(startApp());
    auto notice = current<Qx1Interstitial>();
    ASSERT_TRUE(notice && notice->content()) << currentScreenName();
    EXPECT_EQ(firstEditionNoticeOver, std::vector<std::string>{"WelcomeScreen"});
    EXPECT_EQ(textOf(notice->content(), "text"), Translations::getText("QX1_DISCONTINUED"));
    EXPECT_EQ(textOf(notice->content(), "downloadButton.text"), Translations::getText("DOWNLOAD_QUAVIX2"));
    EXPECT_EQ(textOf(notice->content(), "tryButton.label.text"), tryLabel(24));
    auto close = notice->getChildByName("closeButton");
    EXPECT_FALSE(close && close->visible()) << "no way round it but its buttons";
    run(3000);
    EXPECT_EQ(current<Qx1Interstitial>(), notice) << "it waits for the player";

    const double triedAt = std::floor(serverClock.nowSeconds());
    click(tryButton(*notice));
    ASSERT_TRUE(until([&] { return current<WelcomeScreen>() != nullptr; })) << currentScreenName();
    EXPECT_NEAR(storedTry(), triedAt, 1) << "the first try is kept on the device";

    // Signed in within the same run, home comes without it.
    passFirstEditionNotice = true;
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    EXPECT_EQ(firstEditionNoticeOver.size(), 1u) << "once a run";
    run(2000);  // the stored player is written

    // Two hours on, the signed-in start shows it at home, counting from the first try.
    laterBy(2);
    passFirstEditionNotice = false;
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return (notice = current<Qx1Interstitial>()) != nullptr; })) << currentScreenName();
    EXPECT_EQ(firstEditionNoticeOver, std::vector<std::string>{"HomeScreen"});
    EXPECT_EQ(textOf(notice->content(), "tryButton.label.text"), tryLabel(22));
    click(tryButton(*notice));
    ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
    EXPECT_NEAR(storedTry(), triedAt, 1) << "a later try keeps the first";
    run(2000);

    // A day after the first try the trial is over: the notice cannot be left.
    laterBy(23);
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return (notice = current<Qx1Interstitial>()) != nullptr; })) << currentScreenName();
    EXPECT_EQ(textOf(notice->content(), "tryButton.label.text"), tryLabel(0));
    EXPECT_FALSE(tryButton(*notice)->mouseEnabled());
    passFirstEditionNotice = true;
    run(5000);
    EXPECT_EQ(current<Qx1Interstitial>(), notice) << "the player stays on it";
}

}  // namespace
}  // namespace qx::test
