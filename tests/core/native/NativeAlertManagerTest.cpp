#include "core/native/NativeAlertManager.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/FakeAlertBridge.h"

namespace qx {
namespace {

class NativeAlertManagerTest : public test::CoreFixture {
protected:
    std::shared_ptr<test::FakeAlertBridge> bridge = std::make_shared<test::FakeAlertBridge>();
    NativeAlertManager alerts{bridge};
    std::vector<std::string> calls;
};

TEST_F(NativeAlertManagerTest, APressedButtonClosesTheAlertAndRunsItsCallbackOnce) {
    const struct {
        const char* name;
        bool second;
        bool withCallbacks;
        std::size_t press;
        std::vector<std::string> labels;
        std::vector<std::string> calls;
    } cases[] = {
        {"one button", false, true, 0, {"OK"}, {"first"}},
        {"no button first, yes second", true, true, 1, {"No", "Yes"}, {"second"}},
        {"the first of two", true, true, 0, {"No", "Yes"}, {"first"}},
        {"buttons without callbacks", true, false, 1, {"No", "Yes"}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        std::function<void()> first = c.withCallbacks ? std::function<void()>([&] { calls.push_back("first"); }) : nullptr;
        std::function<void()> second = c.withCallbacks ? std::function<void()>([&] { calls.push_back("second"); }) : nullptr;
        if (c.second)
            alerts.showAlert("Title", "Text", "No", first, std::string("Yes"), second);
        else
            alerts.showAlert("Title", "Text", "OK", first);
        EXPECT_EQ(bridge->alerts.back().labels, c.labels) << c.name;
        bridge->press(c.press);
        bridge->press(c.press);  // closed: nothing more
        EXPECT_EQ(calls, c.calls) << c.name;
    }
    alerts.showAlert("T", "M");
    EXPECT_EQ(bridge->alerts.back().labels, std::vector<std::string>{"OK"});
    bridge->press(0);
}

TEST_F(NativeAlertManagerTest, APickerOffersTheItemsAndReportsTheChoiceOrTheCancel) {
    auto picker = alerts.getPicker({0, 700, 750, 520}, {"1", "2", "3"}, "Done", "Cancel",
                                   [&](const std::string& v) { calls.push_back("selected " + v); },
                                   [&] { calls.push_back("cancelled"); });
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->frame(), (ScreenRect{0, 700, 750, 520}));
    auto& made = *bridge->pickers.back();
    EXPECT_EQ(made.items, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(made.doneLabel + "/" + made.cancelLabel, "Done/Cancel");
    made.selected("2");
    made.cancelled();
    EXPECT_EQ(calls, (std::vector<std::string>{"selected 2", "cancelled"}));

    auto silent = alerts.getPicker({}, {"1"}, "Done", "Cancel", nullptr, nullptr);
    bridge->pickers.back()->selected("1");
    bridge->pickers.back()->cancelled();

    NativeAlertManager none(nullptr);
    EXPECT_FALSE(none.getPicker({}, {"1"}, "Done", "Cancel", nullptr, nullptr));
}

TEST_F(NativeAlertManagerTest, APickerForgetsTheNativeOneOnceDisposed) {
    auto picker = alerts.getPicker({0, 10, 20, 30}, {"1"}, "Done", "Cancel", nullptr, nullptr);
    ASSERT_TRUE(picker);
    auto& made = *bridge->pickers.back();
    picker->show();
    EXPECT_TRUE(made.shown);
    picker->hide();
    EXPECT_FALSE(made.shown);
    picker->dispose();
    EXPECT_TRUE(made.disposed);
    made.disposed = false;
    picker->show();
    picker->dispose();
    EXPECT_FALSE(made.shown);
    EXPECT_FALSE(made.disposed);
    EXPECT_FALSE(picker->frame());
}

}  // namespace
}  // namespace qx
