/*
 * Runs the ready-made popups through showing, closing and drawing. Most tests build a popup, show
 * it through the fixture's popup slot, advance virtual time and close it, then compare the
 * callbacks in log with the promotion records. The records pile up over a whole test and the slot
 * holds one popup, so tests that loop over several popups compare just the newest records or
 * displace each popup before showing the next. Layout tests measure the clip's named children
 * instead, partly against a fresh copy of the drawn clip.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/TextField.h"
#include "support/StagePicture.h"
#include "ui/popups/CancelPopup.h"
#include "ui/popups/MultiUrlPopup.h"
#include "ui/popups/NButtonPopup.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;

class StandardPopupsTest : public PopupFixture {
protected:
    // Logs name, marked "(gone)" when the popup was already off the display.
    std::function<void()> logs(const std::string& name) {
        // The mark is decided when the callback runs, not when it is made: an empty popup slot at
        // that moment means the removal came first.
        return [this, name] { log.push_back(name + (screens.popup ? "" : "(gone)")); };
    }
    // The ways a popup can close.
    enum class Close { Button, No, Overlay, Back, Displaced };
    // The button name matters to Close::Button alone. A name that matches no child makes click do
    // nothing, so a wrong one shows up as a missing callback and not as a crash.
    void close(Close how, const MovieClipPtr& view, const char* button = "button") {
        switch (how) {
            case Close::Button: click(view->getChildByName(button)); break;
            case Close::No: click(view->getChildByName("noButton")); break;
            case Close::Overlay: tapOverlay(); break;
            case Close::Back: backKey(); break;
            case Close::Displaced: displace(); break;
        }
    }
    Strings log;
};

TEST_F(StandardPopupsTest, OneButtonCloseMatrix) {
    struct Case {
        const char* name;
        Close how;
        Strings atOnce;
        Strings atEnd;
        Strings promos;
    };
    // A tap on the button or the overlay runs preExit at once and the callback after removal. The
    // back key removes at once, so the callback is already there in atOnce and preExit is skipped.
    // Displacement runs neither. The display record is sent in each case, being tied to
    // construction.
    const std::vector<Case> cases = {
        {"button", Close::Button, {"preExit"}, {"preExit", "callback(gone)"}, {"promoDisplay:t", "promoAction:click:"}},
        {"overlay", Close::Overlay, {"preExit"}, {"preExit", "callback(gone)"}, {"promoDisplay:t", "promoAction:close:"}},
        {"back", Close::Back, {"callback(gone)"}, {"callback(gone)"}, {"promoDisplay:t"}},
        {"displaced", Close::Displaced, {}, {}, {"promoDisplay:t"}},
    };
    // promos() returns the records since the start of the test, so this counts those of earlier
    // cases. The button case leaves two, and the overlay case is then compared from index 2 on.
    std::size_t promoCount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto popup = std::make_shared<OneButtonPopup>("Title", "Body", "OK", logs("callback"), "record", "t",
                                                      logs("preExit"));
        show(popup);
        loop().advance(600);
        close(c.how, popup->clip());
        EXPECT_EQ(log, c.atOnce);
        // 149 ms is just short of the 0.15 s delay, so nothing may have been added yet; the next
        // 500 ms take it well past.
        loop().advance(149);
        EXPECT_EQ(log, c.atOnce) << "removed 0.15 s after a tap";
        loop().advance(500);
        EXPECT_EQ(log, c.atEnd);
        Strings all = promos();
        EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(promoCount), all.end()), c.promos);
        promoCount = all.size();
    }
}

TEST_F(StandardPopupsTest, TwoButtonCloseMatrix) {
    struct Case {
        const char* name;
        Close how;
        Strings atEnd;
        Strings promos;
    };
    // Leaving without a choice counts as no: the overlay and the back key both run the no callback
    // and send its cancel record. The overlay tap sends its own close record first, which makes
    // two actions for one tap.
    const std::vector<Case> cases = {
        {"yes", Close::Button, {"yes(gone)"}, {"promoDisplay:t", "promoAction:click:"}},
        {"no", Close::No, {"no(gone)"}, {"promoDisplay:t", "promoAction:click:cancel"}},
        {"overlay", Close::Overlay, {"no(gone)"}, {"promoDisplay:t", "promoAction:close:", "promoAction:click:cancel"}},
        {"back", Close::Back, {"no(gone)"}, {"promoDisplay:t", "promoAction:click:cancel"}},
        {"displaced", Close::Displaced, {}, {"promoDisplay:t"}},
    };
    std::size_t promoCount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto popup = std::make_shared<TwoButtonPopup>("Title", "Body", "Sure", logs("yes"), std::nullopt, logs("no"),
                                                      std::nullopt, nullptr, "t");
        show(popup);
        loop().advance(600);
        // The confirming button has another name in this clip, so the default of close would find
        // nothing.
        close(c.how, popup->clip(), "yesButton");
        loop().advance(700);
        EXPECT_EQ(log, c.atEnd);
        Strings all = promos();
        EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(promoCount), all.end()), c.promos);
        promoCount = all.size();
    }
}

TEST_F(StandardPopupsTest, UntrackedPopupsSendNothing) {
    // The promotion name is left out here. That silences the records but not the callback, which
    // still runs after the overlay tap.
    auto popup = std::make_shared<TwoButtonPopup>("T", "B", std::nullopt, logs("yes"), std::nullopt, logs("no"));
    show(popup);
    loop().advance(600);
    tapOverlay();
    loop().advance(700);
    EXPECT_EQ(log, Strings{"no(gone)"});
    EXPECT_TRUE(promos().empty());
}

TEST_F(StandardPopupsTest, OneButtonShrinksByTheTextAndKeepsItsButtonAtTheBottom) {
    // A fresh clip gives the sizes as drawn; the popup's own clip has been resized by the time it
    // can be measured.
    auto drawn = ClipLibrary::instance().create("popups_PopUpNormal");
    const double drawnBackground = drawn->getChildByName("background")->height();
    const double drawnField = drawn->getChildByName("text")->height();
    auto popup = std::make_shared<OneButtonPopup>("Title", "", "OK", nullptr);
    show(popup);
    auto view = popup->clip();
    auto field = view->getDescendantAs<TextField>("text");
    // The change in height is what the text needs minus what was drawn, and field and background
    // both take it. If the text with its margin needed 40 and the field was drawn 100 high, d
    // would be -60 and both would lose 60.
    const double d = field->textHeight() + OneButtonPopup::TEXTFIELD_MARGIN - drawnField;
    EXPECT_LT(d, 0) << "an empty text shrinks the popup";
    EXPECT_DOUBLE_EQ(field->height(), drawnField + d);
    const auto background = view->getChildByName("background");
    EXPECT_DOUBLE_EQ(background->height(), drawnBackground + d);
    const auto button = view->getChildByName("button");
    // The button follows the shrunken background and ends 10 above its lower edge.
    EXPECT_DOUBLE_EQ(button->y(), background->height() - button->height() - 10);
}

// A body wrapped onto several lines takes them evenly: no short word alone on the last line.
TEST_F(StandardPopupsTest, OneButtonBodyWrapsEvenly) {
    const std::string body = "Rock Classics a été ajoutée à ta collection de chansons préférées, écoute-la vite";
    auto popup = std::make_shared<OneButtonPopup>("Title", body, "OK", nullptr);
    show(popup);
    auto field = popup->clip()->getDescendantAs<TextField>("text");
    ASSERT_TRUE(field);
    // With a single line the last line would also be the widest, and the comparison below would
    // pass without testing the wrapping.
    ASSERT_GE(field->numLines(), 2) << "the body is long enough to wrap";
    double widest = 0;
    for (int i = 0; i < field->numLines(); ++i) widest = std::max(widest, field->getLineMetrics(i)->width);
    const double last = field->getLineMetrics(field->numLines() - 1)->width;
    // With a widest line of 400, the last one must be wider than 240.
    EXPECT_GT(last, 0.6 * widest) << field->getLineText(field->numLines() - 1);
}

TEST_F(StandardPopupsTest, NonDestructiveKeyFrameGivesTheOrangeNoButtonAndTheRecord) {
    auto popup = std::make_shared<TwoButtonPopup>("T", "B", std::nullopt, nullptr, std::nullopt, nullptr,
                                                  std::string("noElementOrange"));
    show(popup);
    EXPECT_FALSE(popup->isCancelButtonDestructive());
    EXPECT_EQ(popup->clip()->currentLabel(), "noElementOrange");
    // The frame name applies to the outer clip; the graphic nested in it has frames of its own and
    // must stand on "record".
    EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "record");
}

// Both buttons stand inside the card, as far from its sides as from each other's neighbour
// (drawn 10 from its edges, they pressed against its rounded corners), their labels inside them.
TEST_F(StandardPopupsTest, TwoButtonsStandInsideTheCardWithAMarginToItsSides) {
    for (const char* frame : {"noElement", "noElementOrange"}) {
        SCOPED_TRACE(frame);
        auto popup = std::make_shared<TwoButtonPopup>("T", "B", "Beli", nullptr, "Batal", nullptr, std::string(frame));
        show(popup);
        const auto view = popup->clip();
        // Bounds are taken in the view's own coordinates, so the view's scale and place on the
        // stage do not enter the comparison with the margin constants.
        const auto card = view->getChildByName("background")->getBounds(view.get());
        const auto no = view->getChildByName("noButton")->getBounds(view.get());
        const auto yes = view->getChildByName("yesButton")->getBounds(view.get());
        EXPECT_NEAR(no.x - card.x, TwoButtonPopup::BUTTON_SIDE_MARGIN, 1.5);
        EXPECT_NEAR(card.x + card.width - (yes.x + yes.width), TwoButtonPopup::BUTTON_SIDE_MARGIN, 1.5);
        EXPECT_NEAR(yes.x - (no.x + no.width), TwoButtonPopup::BUTTON_GAP, 1.5);
        EXPECT_NEAR(no.width, yes.width, 0.5);
        for (const char* name : {"noButton", "yesButton"}) {
            const auto button = view->getChildByName(name);
            // The dotted path looks for the field inside the button, not for a direct child of the
            // view.
            const auto label = view->getDescendantAs<TextField>(std::string(name) + ".text");
            ASSERT_TRUE(label);
            const auto box = label->getBounds(view.get());
            const auto outer = button->getBounds(view.get());
            EXPECT_GE(box.x, outer.x) << name;
            EXPECT_LE(box.x + box.width, outer.x + outer.width) << name;
        }
        // Clears the stage and the slot, so that the next frame's popup is shown under the same
        // conditions.
        displace();
    }
}

TEST_F(StandardPopupsTest, NButtonColumnDropsTheTextOnlyWithAllFiveNames) {
    const Strings five = {"Facebook", "Facebook2", "Twitter", "Email", "Text"};
    const Strings four = {"Facebook", "Twitter", "Email", "Text"};
    const double drawnButtonY = ClipLibrary::instance().create("popups_PopUpNormal")->getChildByName("button")->y();
    for (const Strings& names : {five, four}) {
        SCOPED_TRACE(names.size());
        auto popup = std::make_shared<NButtonPopup>("Share", "Tell your friends", names, "share");
        show(popup);
        auto view = popup->clip();
        // The drawn button is gone from the finished popup; the buttons are found under the names
        // passed in.
        EXPECT_EQ(view->getChildByName("button"), nullptr);
        auto first = view->getChildByName(names.front());
        auto last = view->getChildByName(names.back());
        ASSERT_TRUE(first && last);
        if (names.size() == 5) {
            EXPECT_EQ(view->getChildByName("text"), nullptr);
            // With the text removed, the column starts TEXT_HEIGHT above the drawn button; with
            // four names the text stays and the column begins below its top.
            EXPECT_DOUBLE_EQ(first->y(), drawnButtonY - NButtonPopup::TEXT_HEIGHT);
        } else {
            EXPECT_NE(view->getChildByName("text"), nullptr);
            EXPECT_GT(first->y(), view->getChildByName("text")->y());
        }
        // The background is fitted to the column and ends 10 below the last button, whatever the
        // number of names.
        EXPECT_DOUBLE_EQ(view->getChildByName("background")->height(), last->y() + last->height() + 10);
        displace();
    }
    auto popup = std::make_shared<NButtonPopup>("Share", "", four, "share");
    show(popup);
    loop().advance(600);
    backKey();
    // Exactly one sound is expected, so the two popups displaced in the loop must have made none.
    EXPECT_EQ(sounds.played, Strings{"SoundButtonClick"}) << "every dismissal sounds a click";
    EXPECT_EQ(promos().back(), "promoAction:click:");
}

TEST_F(StandardPopupsTest, LinkPopupTitlesSpacingAndOnlyWebAddressesOpen) {
    auto one = std::make_shared<MultiUrlPopup>(Strings{"https://a.b"});
    show(one);
    EXPECT_EQ(one->clip()->getDescendantAs<TextField>("title")->text(), "VISIT_LINK");
    displace();

    // Two of the four are web addresses, one with its scheme in capitals, which must be accepted
    // too.
    auto many = std::make_shared<MultiUrlPopup>(Strings{"https://a.b", "file:///etc", "intent:x", "HTTP://c.d"});
    show(many);
    EXPECT_EQ(many->clip()->getDescendantAs<TextField>("title")->text(), "CHOOSE_A_LINK");
    const auto& fields = many->linkFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_DOUBLE_EQ(fields[1]->y() - fields[0]->y(), fields[0]->height() + 30);
    // Each click sends a record, even for the two addresses that are not opened, hence four
    // actions below but two openURL calls. The two display records come from the two popups built
    // here.
    for (const auto& field : fields) click(field);
    EXPECT_EQ(fakes.deviceCapabilities->actions, (Strings{"openURL https://a.b", "openURL HTTP://c.d"}));
    EXPECT_FALSE(many->isRemoved()) << "a link leaves the popup open";
    EXPECT_EQ(promos(), (Strings{"promoDisplay:chat url popup", "promoDisplay:chat url popup",
                                 "promoAction:click:clicked url", "promoAction:click:clicked url",
                                 "promoAction:click:clicked url", "promoAction:click:clicked url"}));
}

TEST_F(StandardPopupsTest, CancelPopupRemovesItselfFromItsOwnersContainerOnce) {
    auto container = std::make_shared<Sprite>();
    stage->addChild(container);
    auto popup = std::make_shared<CancelPopup>("T", "B", std::nullopt, logs("yes"), std::nullopt, logs("no"));
    // This popup brings its own overlay and is put into the container directly, without show. The
    // overlay goes in first so that it lies beneath the popup.
    container->addChild(popup->overlay());
    container->addChild(popup);
    loop().advance(600);
    backKey();
    backKey();
    // The slot was never filled in this test, so the mark is there regardless of when the callback
    // ran. The single entry shows that the second key press did nothing.
    EXPECT_EQ(log, Strings{"no(gone)"});
    // Popup and overlay must both have left the container.
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_TRUE(screens.calls.empty()) << "not the screen manager's removal";
    EXPECT_EQ(promos(), (Strings{"promoDisplay:cancel invite", "promoAction:click:cancel"}));
}

// Renders the popups in their main states; with QX_SCREENSHOT_DIR set, also as PNG files there.
TEST_F(StandardPopupsTest, RendersTheMainStates) {
    // Gives the overlay a fill over the whole stage, so that the pictures show a backdrop behind
    // each popup.
    screens.overlay->graphics().beginFill(0x20A7FC, 0.9);
    screens.overlay->graphics().drawRect(0, 0, 640, 1136);
    screens.overlay->graphics().endFill();
    // Holds functions, not popups, so that each popup is built in its own turn, just before it is
    // shown.
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<BasePopup>()>>> states = {
        {"one-button", [] { return std::make_shared<OneButtonPopup>("Title", "A short message for the player.", "OK", nullptr); }},
        {"error", [] { return std::make_shared<OneButtonPopup>("Oops", "Something went wrong.", "OK", nullptr, "brokenRecord"); }},
        {"two-button", [] {
             return std::make_shared<TwoButtonPopup>("Leave?", "Do you really want to leave?", "Leave", nullptr,
                                                     "Stay", nullptr);
         }},
        {"two-button-orange", [] {
             return std::make_shared<TwoButtonPopup>("Leave?", "Do you really want to leave?", std::nullopt, nullptr,
                                                     std::nullopt, nullptr, std::string("noElementOrange"));
         }},
        {"share", [] {
             return std::make_shared<NButtonPopup>("Share", "Tell your friends",
                                                   Strings{"Facebook", "Twitter", "Email", "Text"}, "share");
         }},
        {"links", [] { return std::make_shared<MultiUrlPopup>(Strings{"https://example.com/a", "https://example.com/b"}); }},
    };
    for (const auto& [name, make] : states) {
        SCOPED_TRACE(name);
        auto popup = make();
        show(popup);
        // Lets the slide-in finish, so that the picture shows the popup at rest.
        loop().advance(700);
        auto bitmap = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        // The test requires that a bitmap is produced; its pixels are not compared with anything.
        ASSERT_TRUE(bitmap);
        savePicture(*bitmap, name + ".png");
        displace();
    }
}

}  // namespace
}  // namespace qx::test
