/*
 * Exercises the counters that write one number into several text fields: the plain manager, which
 * keeps a snapshot of a field to fit and restore it, and the coin and power-up displays, which are
 * reached through static calls. A test registers small fields, sets a value and reads back text,
 * font size and position. Values are grouped by thousands, and -1 shows as dashes. The balance
 * tests set the numbers on a User and expect them to reach the displays from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "ui/CashAmountUIManager.h"
#include "ui/CounterUIManager.h"
#include "ui/FontManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TextFieldProperties.h"

namespace qx {
namespace {

class CounterUIManagerTest : public test::CoreFixture {
protected:
    // A narrow one-line field: long numbers need a smaller font.
    static std::shared_ptr<TextField> field(const std::string& text = "0", double width = 60) {
        // Size 30, width 60 and y 5 are the baseline that later tests compare with after a value
        // was shrunk to fit or the field was restored.
        auto f = std::make_shared<TextField>();
        TextFormat format;
        format.font = FontManager::MUSEO_500_FONT;
        format.size = 30;
        f->setDefaultTextFormat(format);
        f->setWordWrap(false);
        f->setEmbedFonts(true);
        f->setWidth(width);
        f->setHeight(40);
        f->setY(5);
        f->setText(text);
        return f;
    }
    // A format without a size reads as -1, which can't equal the 30 expected of a restored field.
    static int sizeOf(const TextField& f) { return f.getTextFormat().size.value_or(-1); }
};

TEST_F(CounterUIManagerTest, ValuesAreWrittenIntoEveryFieldAndMinusOneShowsDashes) {
    CounterUIManager counter;
    auto a = field("a");
    auto b = field("b");
    counter.addInstance(a);
    // Registering writes the counter's current value at once, here the initial 0 over the field's
    // own "a".
    EXPECT_EQ(a->text(), "0");
    // With false the field is not fitted, but it receives values like the others.
    counter.addInstance(b, false);
    counter.setCounterValue(-1);
    EXPECT_EQ(a->text(), "--");
    EXPECT_EQ(b->text(), "--");
    counter.setCounterValue(1234);
    EXPECT_EQ(a->text(), "1,234");
    EXPECT_EQ(counter.getCount(), 2);
}

TEST_F(CounterUIManagerTest, EveryWriteStartsFromTheSnapshotSoAShortValueGetsTheFullSize) {
    CounterUIManager counter;
    auto f = field("x");
    counter.addInstance(f);
    // "123,456,789" is too wide for 60 at size 30, so the font has to shrink.
    counter.setCounterValue(123456789);
    EXPECT_LT(sizeOf(*f), 30);
    // The fit starts again from the snapshot's 30 and not from the shrunken size; otherwise the
    // font could only get smaller with time. The y is checked too, so it must not drift either.
    counter.setCounterValue(5);
    EXPECT_EQ(f->text(), "5");
    EXPECT_EQ(sizeOf(*f), 30);
    EXPECT_EQ(f->y(), 5);
}

TEST_F(CounterUIManagerTest, RegisteringTwiceKeepsOneEntryWithTheFirstSnapshotAndRemovingRestoresIt) {
    CounterUIManager counter;
    auto f = field("start");
    counter.addInstance(f);
    counter.setCounterValue(987654321);
    // The field now shows a shrunken "987,654,321". A second snapshot taken here would replace
    // "start" and size 30, and removal would then restore the wrong state.
    counter.addInstance(f);
    EXPECT_EQ(counter.getCount(), 1);
    counter.removeInstance(f);
    EXPECT_EQ(f->text(), "start");
    EXPECT_EQ(sizeOf(*f), 30);
    EXPECT_EQ(counter.getCount(), 0);

    // A field registered without fitting keeps the last value it showed.
    auto plain = field("plain");
    // The counter keeps its value while no field is registered, so this one is given 987,654,321
    // on being added.
    counter.addInstance(plain, false);
    counter.removeInstance(plain);
    EXPECT_EQ(plain->text(), "987,654,321");
    counter.removeInstance(plain);  // not registered: nothing
}

TEST_F(CounterUIManagerTest, AMissingFieldIsAClientErrorAndIgnored) {
    CounterUIManager counter;
    counter.addInstance(nullptr);
    EXPECT_EQ(counter.getCount(), 0);
    // ASSERT stops the test here, as front() on an empty list is undefined.
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.front().errorId, ErrorType::ERROR_VIEW_STATE_GENERAL.id());
    EXPECT_EQ(clientLogs.entries.front().message, "CounterManager.addInstance: textfield is null");
}

TEST_F(CounterUIManagerTest, UpdateTextFieldWritesAHeldSnapshotWithoutRegisteringIt) {
    CounterUIManager counter;
    counter.setCounterValue(42);
    auto f = field("held");
    TextFieldProperties held(f, true);
    // The write goes through the caller's own snapshot, and the count stays 0.
    counter.updateTextField(held);
    EXPECT_EQ(f->text(), "42");
    EXPECT_EQ(counter.getCount(), 0);
}

TEST_F(CounterUIManagerTest, BalancesSetBeforeTheDisplaysWereFirstUsedAreShown) {
    auto user = std::make_shared<User>();
    SessionProxy::instance().setUser(user);
    user->setCash(250);
    user->setPowerups(4);
    // The resets come after the balances are set, so the displays start anew and must pick up 250
    // and 4 when first used.
    CashAmountUIManager::resetInstance();
    PowerUpUIManager::resetInstance();
    auto coins = field();
    auto powerups = field();
    CashAmountUIManager::addInstance(coins);
    PowerUpUIManager::addTextfieldInstance(powerups);
    EXPECT_EQ(coins->text(), "250");
    EXPECT_EQ(powerups->text(), "4");
    EXPECT_EQ(CashAmountUIManager::cashAmount(), 250);
}

TEST_F(CounterUIManagerTest, AnEqualCoinValueRewritesNothing) {
    auto f = field();
    CashAmountUIManager::addInstance(f);
    CashAmountUIManager::setCashAmount(7);
    EXPECT_EQ(f->text(), "7");
    // A marker that any write would replace: it survives the equal value 7, while -1 differs and
    // is written.
    f->setText("touched");
    CashAmountUIManager::setCashAmount(7);
    EXPECT_EQ(f->text(), "touched");
    CashAmountUIManager::setCashAmount(-1);
    EXPECT_EQ(f->text(), "--");
}

TEST_F(CounterUIManagerTest, AnEqualPowerUpValueStillCallsEveryDisplayAndRewritesOnce) {
    std::vector<std::string> calls;
    // Two std::function objects can't be compared, so the shared pointer is what identifies a
    // callback on removal.
    auto first = std::make_shared<std::function<void(std::int32_t)>>(
        [&](std::int32_t v) { calls.push_back("first:" + std::to_string(v)); });
    auto second = std::make_shared<std::function<void(std::int32_t)>>(
        [&](std::int32_t v) { calls.push_back("second:" + std::to_string(v)); });
    auto f = field();
    PowerUpUIManager::addTextfieldInstance(f);
    PowerUpUIManager::setPowerupAmount(3);
    PowerUpUIManager::addSetCountInstance(first);
    PowerUpUIManager::addSetCountInstance(second);
    PowerUpUIManager::addSetCountInstance(first);  // twice: a warning, still called
    // One text field and two callbacks make 3; the repeated registration adds nothing.
    EXPECT_EQ(PowerUpUIManager::getCount(), 3);
    // Drops the calls recorded so far, so that only those of the next set are compared.
    calls.clear();

    f->setText("touched");
    // Unlike the coin display, an equal value is passed on again: both callbacks run once, in
    // order of registration, and the marker is overwritten.
    PowerUpUIManager::setPowerupAmount(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:3", "second:3"}));
    EXPECT_EQ(f->text(), "3");

    // One removal is enough, although this callback was added twice.
    PowerUpUIManager::removeSetCountInstance(first);
    calls.clear();
    PowerUpUIManager::setPowerupAmount(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:4"}));
}

TEST_F(CounterUIManagerTest, ThePlayersBalanceChangesReachTheDisplays) {
    auto coins = field();
    auto powerups = field();
    CashAmountUIManager::addInstance(coins);
    PowerUpUIManager::addTextfieldInstance(powerups);
    // The test never gives this User to the session, so the numbers have to arrive through its
    // setters.
    User user;
    user.setCash(1500);
    user.setPowerups(12);
    EXPECT_EQ(coins->text(), "1,500");
    EXPECT_EQ(powerups->text(), "12");
    EXPECT_EQ(CashAmountUIManager::cashAmount(), 1500);
    EXPECT_EQ(PowerUpUIManager::powerupAmount(), 12);
}

}  // namespace
}  // namespace qx
