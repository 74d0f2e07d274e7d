/*
 * Checks how one ticket balance, kept behind static methods, reaches the registered text fields.
 * The balance comes in through setTicketAmount or from a User whose tickets change, and goes out
 * as grouped digits. Fields join and leave by shared pointer, while a TextFieldProperties snapshot
 * is written once without joining. The tests tell who was written from the fields' own texts and
 * from getCount.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log/ErrorType.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "ui/FontManager.h"
#include "ui/TextFieldProperties.h"
#include "ui/TicketsUIManager.h"

namespace qx {
namespace {

class TicketsUIManagerTest : public test::CoreFixture {
protected:
    static std::shared_ptr<TextField> field(const std::string& text = "0") {
        auto f = std::make_shared<TextField>();
        TextFormat format;
        format.font = FontManager::MUSEO_500_FONT;
        format.size = 30;
        f->setDefaultTextFormat(format);
        f->setWordWrap(false);
        f->setWidth(60);
        f->setHeight(40);
        f->setText(text);
        return f;
    }
};

TEST_F(TicketsUIManagerTest, TheBalanceReachesEveryFieldAndAnEqualValueRewritesNone) {
    auto a = field("a");
    auto b = field("b");
    TicketsUIManager::addTextfieldInstance(a);
    TicketsUIManager::addTextfieldInstance(b);
    TicketsUIManager::setTicketAmount(1200);
    EXPECT_EQ(a->text(), "1,200");
    EXPECT_EQ(b->text(), "1,200");
    // Marks the field by hand, so that a rewrite by the second, equal amount would show: the mark
    // has to survive it.
    a->setText("touched");
    TicketsUIManager::setTicketAmount(1200);
    EXPECT_EQ(a->text(), "touched");
    // A negative amount is shown as a placeholder in place of a number.
    TicketsUIManager::setTicketAmount(-1);
    EXPECT_EQ(a->text(), "--");
    EXPECT_EQ(b->text(), "--");
}

TEST_F(TicketsUIManagerTest, AFieldRegisteredTwiceIsHeldOnceAndUnknownFieldsAreLeftAlone) {
    auto f = field("start");
    TicketsUIManager::addTextfieldInstance(f);
    TicketsUIManager::addTextfieldInstance(f);
    EXPECT_EQ(TicketsUIManager::getCount(), 1);
    auto stranger = field("mine");
    TicketsUIManager::removeTextfieldInstance(stranger);
    EXPECT_EQ(stranger->text(), "mine");
    EXPECT_EQ(TicketsUIManager::getCount(), 1);
    // No balance has been set in this test, so the field comes out with the text it went in with.
    TicketsUIManager::removeTextfieldInstance(f);
    EXPECT_EQ(f->text(), "start");
    EXPECT_EQ(TicketsUIManager::getCount(), 0);
}

TEST_F(TicketsUIManagerTest, AMissingFieldIsLoggedAndTheOthersStay) {
    auto f = field();
    TicketsUIManager::addTextfieldInstance(f);
    TicketsUIManager::addTextfieldInstance(nullptr);
    EXPECT_EQ(TicketsUIManager::getCount(), 1);
    // Has to be an ASSERT: calling back() on an empty list is undefined, so the test must stop
    // here.
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().errorId, ErrorType::ERROR_VIEW_STATE_GENERAL.id());
    EXPECT_EQ(clientLogs.entries.back().message, "CounterManager.addInstance: textfield is null");
}

TEST_F(TicketsUIManagerTest, ThePlayersTicketsAreFollowedAndASnapshotIsWrittenWithoutRegistering) {
    auto shown = field();
    TicketsUIManager::addTextfieldInstance(shown);
    // This user is not handed to SessionProxy, and its change still reaches the field.
    User user;
    user.setTickets(7);
    EXPECT_EQ(shown->text(), "7");
    EXPECT_EQ(TicketsUIManager::ticketAmount(), 7);

    auto once = field("once");
    TextFieldProperties snapshot(once, true);
    TicketsUIManager::updateTextField(snapshot);
    EXPECT_EQ(once->text(), "7");
    EXPECT_EQ(TicketsUIManager::getCount(), 1);
}

TEST_F(TicketsUIManagerTest, ABalanceAppliedBeforeTheFirstUseIsShownAtOnce) {
    auto player = std::make_shared<User>();
    // The balance is in place before the field exists, so no later change will write it;
    // registering has to replace the field's "0" by itself.
    player->setTickets(9);
    SessionProxy::instance().setUser(player);
    auto f = field();
    TicketsUIManager::addTextfieldInstance(f);
    EXPECT_EQ(f->text(), "9");
}

}  // namespace
}  // namespace qx
