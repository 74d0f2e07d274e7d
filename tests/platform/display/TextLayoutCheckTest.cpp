/*
 * Builds small display trees on the fixture's stage and compares the fault strings that the layout
 * checks return with expected ones. Most tests pass a table of named builders to checkLayoutCases,
 * which empties the stage, adds a sprite named "screen", runs the builder and hands the screen to
 * expectLayoutFaults. Expected strings are prefixes, matched by count and order, and an empty list
 * asserts silence. Names matter, because faults spell paths such as screen.list.heading from them.
 * The last tests call the checks for the safe area, cut buttons, cut texts and shown texts
 * directly.
 */
#include "support/TextLayoutCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextEngine.h"

namespace qx {
namespace {

using test::DisplayFixture;

// A one-line field of 24-pixel blue text at (x, y), w x 34, named name.
TextFieldPtr label(const std::string& name, const std::string& text, double x, double y, double w = 300) {
    // The default format goes in before the text, so the text starts out in it. The checks treat
    // that default as the text's style, which is why builders further down that want a 30- or
    // 40-pixel style change the default format and then set the text once more.
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.font = "Museo Sans Rounded 500";
    f.size = 24;
    f.color = 0x20A7FC;
    field->setDefaultTextFormat(f);
    field->setEmbedFonts(true);
    // Wrapping starts off, so a text that is too long runs past its box on one line. Builders that
    // need several lines turn it on themselves and raise the height as well.
    field->setWordWrap(false);
    field->setWidth(w);
    // A line of this size is 28 high and the gutter takes 2 above and 2 below, 32 in all, so 34
    // holds one line with 2 to spare. A field at y = 20 therefore has its line from 22 to 50; the
    // coordinates in the cases below are worked out that way.
    field->setHeight(34);
    field->setText(text);
    field->setName(name);
    field->setX(x);
    field->setY(y);
    return field;
}

// A badge turned 14 degrees holding "40%" and, offY below the badge's middle, "off".
void tiltedBadge(Sprite& screen, double offY) {
    // The badge turns about its own origin at (300, 300), and the fields placed in it turn along.
    // A box 200 wide turned by 14 degrees rises or falls by about 200 x sin 14 = 48 pixels from
    // end to end, so upright bounds on the stage say little about whether the lines touch.
    auto badge = screen.addChild(std::make_shared<Sprite>());
    badge->setName("badge");
    badge->setX(300);
    badge->setY(300);
    badge->setRotation(14);
    // In the badge's own coordinates this line runs from -34 to -6. With offY = 0 the other line
    // runs from 2 to 30, 8 apart; with offY = -30 it runs from -28 to 0 and shares 22 pixels with
    // this one.
    badge->addChild(label("percentage", "40%", -100, -36, 200));
    badge->addChild(label("off", "off", -100, offY, 200));
}

// Adds a helper to the shared display fixture for the two tests that look for a named button or
// text inside a scrolling list. The stage itself comes from the base class.
class TextLayoutCheckTest : public DisplayFixture {
protected:
    // A screen alone on the stage, holding a list whose window is 600 high from y = 100.
    std::pair<SpritePtr, SpritePtr> screenWithList() {
        // The helper is called once per case in a loop. Without this the screens of earlier cases
        // would stay on the stage under the new one.
        stage->removeChildren();
        auto screen = stage->addChild(std::make_shared<Sprite>());
        screen->setName("screen");
        auto list = screen->addChild(std::make_shared<Sprite>());
        list->setName("list");
        // The window is given in the list's own coordinates. With the list moved down by 100 it
        // shows stage y 100 to 700, so a child at y = 540 that is 100 high reaches 740 on the
        // stage and loses its last 40 pixels.
        list->setScrollRect(Rectangle{0, 0, 640, 600});
        list->setY(100);
        return {screen, list};
    }
};

// Covers the basic kinds of fault (overlaps, covered, cut, spills, no glyph) beside one long case
// that must stay silent. That case matters as much as the others: it piles up things that share a
// place with a text but do not show there, each by a different mechanism.
TEST_F(TextLayoutCheckTest, FindsTextsOverTextsDrawingsOverTextsAndTextsPastTheirBoxOrCutOnlyWhereTheyShow) {
    struct Case {
        const char* name;
        std::function<void(Sprite& screen)> build;
        std::vector<std::string> faults;  // how each fault begins
    };
    const Case cases[] = {
        {"clean: apart, and what covers them does not show",
         [](Sprite& screen) {
             // These two are the texts that the rest of the case tries to disturb: the title's
             // line lies at y 22 to 50, the count's at 122 to 150.
             screen.addChild(label("title", "Daily bonus", 20, 20));
             screen.addChild(label("count", "Games: 2", 20, 120));
             // Over the title, but hidden, transparent, or blank.
             screen.addChild(label("hidden", "NEW!", 40, 22))->setVisible(false);
             screen.addChild(label("faded", "PLAY", 40, 22))->setAlpha(0);
             screen.addChild(label("blank", "   ", 20, 20));
             // Over the count, but outside its scroll window, outside its mask, off the stage.
             auto scrolled = screen.addChild(std::make_shared<Sprite>());
             scrolled->setName("scrolled");
             scrolled->setX(20);
             // The window shows y 0 to 60 of the sprite's content and the sprite stands at y = 0.
             // The text at y = 120 in it falls exactly on the count at (20, 120), yet all of it
             // lies outside the window, so a comparison of positions alone would report a false
             // overlap.
             scrolled->setScrollRect(Rectangle{0, 0, 300, 60});
             scrolled->addChild(label("below", "Connect with Facebook", 0, 120));
             // Cut by the window's bottom edge: the rest scrolls into view.
             scrolled->addChild(label("more", "and get coins", 300, 40));
             auto masked = screen.addChild(std::make_shared<Sprite>());
             masked->setName("masked");
             masked->addChild(label("under", "Beginner bundle", 30, 122));
             // The mask lets through y 0 to 100, and the text it applies to starts at 122. The
             // mask's own box lies across the title at y = 20, and the case expects no fault for
             // that either: a mask cuts, it is not a drawing over the text.
             auto mask = screen.addChild(box("mask", 0, 0, 640, 100));
             masked->setMask(mask);
             // Both stand right of x = 640, the stage's width, and over each other. Neither shows,
             // so their overlap must not count.
             screen.addChild(label("offStage", "Coins", 700, 20));
             screen.addChild(label("offStageToo", "Coins", 705, 22));
             // A fill of alpha 0 over the title draws nothing.
             screen.addChild(box("touchArea", 20, 20, 300, 34, 0xFF0000, 0));
             // A list scrolled under an opaque bar across the stage: the bar's label is over a
             // text that does not show.
             screen.addChild(label("renew", "Free for one month", 20, 1040));
             // The bar runs from y = 1000 to 1136 and hides the whole line at 1042 to 1070. A text
             // hidden whole counts as not showing rather than as covered, which is what keeps both
             // this bar and the label on it free of faults.
             screen.addChild(box("tabBar", 0, 1000, 640, 136, 0x20A7FC));
             screen.addChild(label("tab", "COINS", 30, 1042));
         },
         {}},
        {"a text over another",
         [](Sprite& screen) {
             screen.addChild(label("title", "Daily bonus", 20, 20));
             // The mark starts 40 pixels right of the title's left edge, well inside its first
             // word, and its line at 26 to 54 shares most of the height of the title's line at 22
             // to 50.
             screen.addChild(label("help", "?", 60, 24, 40));
         },
         {"overlaps: \"Daily bonus\" (screen.title) and \"?\" (screen.help)"}},
        {"two lines of a tilted badge apart, though their turned bounds meet on the stage",
         [](Sprite& screen) { tiltedBadge(screen, 0); },
         {}},
        {"two lines of a tilted badge over each other",
         [](Sprite& screen) { tiltedBadge(screen, -30); },
         {"overlaps: \"40%\" (screen.badge.percentage) and \"off\" (screen.badge.off)"}},
        {"a drawing over a text",
         [](Sprite& screen) {
             screen.addChild(label("title", "Daily bonus", 20, 20));
             // Added after the title, so it is drawn over it. Drawings added before a text lie
             // below it and come under other rules, tested further down.
             screen.addChild(box("help", 60, 22, 40, 30, 0xFFFFFF));
         },
         {"covered: \"Daily bonus\" (screen.title) under screen.help"}},
        {"a text cut by the top of its window",
         [](Sprite& screen) {
             auto list = screen.addChild(std::make_shared<Sprite>());
             list->setName("list");
             list->setY(100);
             // The window starts at y = 20 of the list's content, while the heading's line runs
             // from 12 to 40, so its top 8 pixels are cut off.
             list->setScrollRect(Rectangle{0, 20, 640, 300});
             list->addChild(label("heading", "REWARDS", 20, 10));
         },
         {"cut: \"REWARDS\" (screen.list.heading)"}},
        {"a text past its box, even in a scaled holder",
         [](Sprite& screen) {
             auto holder = screen.addChild(std::make_shared<Sprite>());
             holder->setName("panel");
             // Scaling the holder doubles the field's box and its letters alike. The text is wider
             // than the 80 of its box before the scaling, so it must be reported at any scale.
             holder->setScaleX(2);
             holder->setScaleY(2);
             holder->addChild(label("title", "Beginner bundle", 10, 10, 80));
         },
         {"spills: \"Beginner bundle\" (screen.panel.title)"}},
        {"a character that no font draws, beside one that only a fallback draws",
         [](Sprite& screen) {
             // "3天": a device font draws the day, on the line of the field's own font.
             screen.addChild(label("count", "3\xE5\xA4\xA9", 20, 20));
             screen.addChild(label("mark", "A\xEE\x80\x81", 20, 120));  // a private-use character
         },
         {"no glyph: \"A\xEE\x80\x81\" (screen.mark) shows an empty box for \"\xEE\x80\x81\""}},
    };
    for (const Case& c : cases) {
        // The name is added to each failure message raised in this pass, which is what tells the
        // cases of one table apart.
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto screen = stage->addChild(std::make_shared<Sprite>());
        // The faults' paths begin with this name. Another name here would break each expected
        // string that spells a path.
        screen->setName("screen");
        c.build(*screen);
        const std::vector<std::string> found = test::textLayoutFaults(*screen);
        std::string all;
        for (const std::string& f : found) all += f + "\n";
        // A wrong count ends the whole test here, since this loop stands in the test's own body;
        // the remaining cases are then not run. It also keeps the loop below from reading past the
        // end of either list.
        ASSERT_EQ(found.size(), c.faults.size()) << all;
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rfind(c.faults[i], 0), 0u) << all;
    }
}

// The faults of a screen that the check finds, each compared with how it should begin.
void expectLayoutFaults(Sprite& screen, const std::vector<std::string>& faults,
                        const test::TextLayoutTolerance& tolerance = {}) {
    // The joined list serves the failure messages alone. It shows all faults found, which helps
    // when a case reports one too many or reports them in another order.
    const std::vector<std::string> found = test::textLayoutFaults(screen, tolerance);
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    // On a wrong count this returns from the helper and not from the test, so checkLayoutCases
    // goes on with its next case. The return also guards the indexing of both lists below.
    ASSERT_EQ(found.size(), faults.size()) << all;
    // With a start position of 0, rfind can match only at the front of the string, so a result of
    // 0 means "begins with". For "covered: button (screen.share) under screen.ribbon, ..." and an
    // expected "covered: button (screen.share)" it gives 0; a match further in gives npos and
    // fails.
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rfind(faults[i], 0), 0u) << all;
}

// One row of a table: a name for the failure message, a builder that fills an empty screen, and
// the faults in the order in which the check reports them. An empty list means that the check must
// find nothing at all, not merely nothing of the kind under test.
struct LayoutCase {
    const char* name;
    std::function<void(Sprite& screen)> build;
    std::vector<std::string> faults;  // how each fault begins
};

// The whole table is checked with one tolerance. Left out, the check works with its default
// limits, and the tables below do so. A builder may therefore have to block other rules, for
// example with a pill that takes up the free room beside a shrunk text.
void checkLayoutCases(Stage& stage, const std::vector<LayoutCase>& cases, const test::TextLayoutTolerance& tolerance = {}) {
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty stage. The device profile is not touched here; it is set
        // once by the test and holds for all rows of its table.
        stage.removeChildren();
        auto screen = stage.addChild(std::make_shared<Sprite>());
        screen->setName("screen");
        c.build(*screen);
        expectLayoutFaults(*screen, c.faults, tolerance);
    }
}

// An overlap needs no minimum share of a line's height: lines that only just meet are reported
// too.
TEST_F(TextLayoutCheckTest, LinesThatTouchAnotherTextCountWithoutAShare) {
    checkLayoutCases(*stage, {
        {"apart by a pixel",
         [](Sprite& screen) {
             screen.addChild(label("name", "bob", 20, 20));
             screen.addChild(label("nextUp", "Next up", 20, 52));
         },
         {}},
        // The lines share a pixel of their height, far less than a quarter of it.
        {"touching",
         [](Sprite& screen) {
             // At y = 20 the line runs from 22 to 50, and at y = 47 the next one runs from 49 to
             // 77: one shared pixel out of 28. The letters carry marks above and below, so ink
             // really comes close there.
             screen.addChild(label("name", "Ägypten", 20, 20));
             screen.addChild(label("nextUp", "Ąyg Następny", 20, 47));
         },
         {"overlaps: \"\u00C4gypten\" (screen.name) and \"\u0104yg Nast\u0119pny\" (screen.nextUp)"}},
    });
}

// A text under a title of several lines must stand clearly further off than the title's own lines
// do from each other. A title of a single line is exempt, and so is a pair whose boxes were fitted
// to stand directly on one another.
TEST_F(TextLayoutCheckTest, ATitleOfTwoLinesKeepsMoreThanItsOwnLinesApartFromTheTextUnderIt) {
    // A title 200 wide that takes two lines of 28 pixels, and a subtitle at y under it.
    const auto titled = [](double y, const std::string& title = "Six free playlists for you") {
        // The builder runs after titled has returned, so y and title have to be copied into it. A
        // capture by reference would be left pointing at parameters that are gone.
        return [=](Sprite& screen) {
            auto field = label("title", title, 20, 20, 200);
            field->setWordWrap(true);
            // The box reaches from 20 to 140, far past the two lines that end at 20 + 2 + 56 = 78.
            // That loose box separates the crowded case from the one stacked on purpose, where the
            // box is cut down to 60.
            field->setHeight(120);
            screen.addChild(field);
            screen.addChild(label("subtitle", "Pick one", 20, y));
        };
    };
    // Subtitles are placed by arithmetic on the title's lines. At 20 + 56 + 14 = 90 the subtitle's
    // line starts at 92, half a line below 78, and passes. At 20 + 56 + 4 = 80 it starts at 82, 4
    // pixels below, and crowds the title.
    checkLayoutCases(*stage, {
        {"half a line's gap under its two lines", titled(20 + 2 * 28 + 14), {}},
        {"one line, just under it", titled(50, "Six free"), {}},
        {"near, but beside it",
         [&](Sprite& screen) {
             titled(400)(screen);
             // The title's box ends at x = 220, so a text from 240 is beside it. Its y of 78 is as
             // near as in the crowded case, which shows that nearness in height alone is no fault.
             screen.addChild(label("count", "Games: 1", 240, 20 + 2 * 28 + 2, 140));
         },
         {}},
        {"stacked on purpose: the title's box fitted to its lines, the subtitle's right under it",
         [&](Sprite& screen) {
             // The subtitle goes to y = 78 and its line starts at 80, even closer than in the
             // faulty case. It passes because the title's box, reduced to 60, ends at 80: the
             // boxes follow one another on purpose.
             titled(20 + 2 * 28 + 4 - 2)(screen);
             screen.getChildByName("title")->setHeight(2 * 28 + 4);
         },
         {}},
        {"two lines on their subtitle", titled(20 + 2 * 28 + 4),
         {"crowds: \"Six free playlists for you\" (screen.title) ends its last line"}},
    });
}

TEST_F(TextLayoutCheckTest, InkAtTheStagesEdgeIsAFaultWhereTheTextsLinesStayOnTheStage) {
    // The object lives until the test ends, so the builders below run under this profile too. The
    // room of 1 pixel tried below lies inside the margin, the room of 20 well outside it.
    DeviceProfileScope phone("iphone");  // a margin of 4 pixels
    // "Sale ends in" with its ink ending room pixels before the stage's right edge.
    const auto endingBefore = [this](double room) {
        // The stage is read when the builder runs, so this is captured along with a copy of room.
        return [this, room](Sprite& screen) {
            auto field = label("saleText", "Sale ends in", 0, 600);
            field->setWidth(field->textWidth() + 4);
            const Rectangle ink = field->getBounds(stage.get());
            // The box is the line plus 2 of gutter on each side, so the line ends at the field's x
            // plus the box's width less 2. Setting x this way puts that end at the stage's width
            // less room: at 620 of 640 for a room of 20, at 639 for a room of 1.
            field->setX(stage->stageWidth() - room - (ink.width - 2));
            screen.addChild(field);
        };
    };
    checkLayoutCases(*stage, {
        {"a margin from the edge", endingBefore(20), {}},
        {"its lines past the edge, still to scroll in",
         [this](Sprite& screen) { screen.addChild(label("more", "and get coins", stage->stageWidth() - 60, 600)); },
         {}},
        {"its ink at the edge", endingBefore(1), {"ink at the stage's edge: \"Sale ends in\" (screen.saleText)"}},
    });
}

// Tells apart what a drawing below a text may do. Holding the whole line, striking it out or
// standing beside it is allowed; an edge that runs through the line is reported, under the name of
// the drawing or as a seam.
TEST_F(TextLayoutCheckTest, DrawingsBelowATextCountWhereTheyCrossItsLinesButTheBackgroundThatHoldsThemDoesNot) {
    checkLayoutCases(*stage, {
        {"on its pill, on a panel, beside an icon",
         [](Sprite& screen) {
             screen.addChild(box("panel", 0, 0, 640, 400, 0x203040));
             // The pill spans y 14 to 58 and x 10 to 330 and so holds the timer's line at 22 to 50
             // whole. The panel under it holds both.
             screen.addChild(box("pill", 10, 14, 320, 44, 0xFFCC00));
             screen.addChild(label("timer", "Ends in 2h", 20, 20));
             screen.addChild(box("check", 20, 100, 30, 30, 0x00FF00));
             screen.addChild(label("benefit", "Double coins", 60, 98));
             // An old price struck out.
             screen.addChild(label("oldPrice", "$1.99", 20, 200, 100));
             // The price's line runs from 202 to 230 with its middle at 216, and the stroke covers
             // 216 to 219. A thin drawing across the middle reads as a line struck through the
             // price, not as a cover.
             screen.addChild(box("stroke", 18, 216, 70, 3, 0xFF0000));
             // One struck out by a slanted stroke.
             screen.addChild(label("bundlePrice", "$7.98", 200, 200, 100));
             // Turned by -8 degrees about its left end, the stroke climbs about 70 x sin 8 = 10
             // pixels, from y = 220 to 210, and still passes through the middle of the line. Its
             // bounds are much higher than the stroke is thick, so they cannot serve to recognise
             // it.
             screen.addChild(box("slant", 198, 220, 70, 4, 0xFF0000))->setRotation(-8);
         },
         {}},
        // Its lower half under all the width of its label: no crossing, its seam the ink's.
        {"on a button of two colours",
         [](Sprite& screen) {
             screen.addChild(box("answerTop", 10, 300, 400, 60, 0xFFFFFF));
             // The lower half starts at y = 318, inside the label's line at 302 to 330, and runs
             // past the label on both sides. No side edge of it crosses the letters, so the fault
             // is the change of colour behind them and not a crossing.
             screen.addChild(box("answerBottom", 10, 318, 400, 42, 0xDDEEFF));
             screen.addChild(label("answer", "Gravel and Gold", 40, 300));
         },
         {"ink across a seam: \"Gravel and Gold\" (screen.answer)"}},
        {"a check mark under its first letters",
         [](Sprite& screen) {
             // The icon's right edge lies at x = 40 and the text starts at 20, so the edge passes
             // through the first letters. It was added first and lies below the text: the result
             // is a crossing, not a cover.
             screen.addChild(box("check", 10, 100, 30, 30, 0x00FF00));
             screen.addChild(label("benefit", "Double coins", 20, 98));
         },
         {"crosses: \"Double coins\" (screen.benefit) over the edge of screen.check"}},
        {"out of its pill",
         [](Sprite& screen) {
             // The pill starts at x = 40 while the line starts at 22: the first letters stand
             // outside, the rest inside.
             screen.addChild(box("pill", 40, 16, 320, 40, 0xFFCC00));
             screen.addChild(label("timer", "Ends in 2h", 20, 20));
         },
         {"crosses: \"Ends in 2h\" (screen.timer) over the edge of screen.pill"}},
        {"an icon above that touches its line",
         [](Sprite& screen) {
             screen.addChild(label("free", "Free ticket", 20, 20, 200));
             // Added after the text and therefore above it. An icon above needs only to touch the
             // end of the line to count as covering it.
             screen.addChild(box("video", 150, 20, 60, 30, 0xFFCC00));
         },
         {"covered: \"Free ticket\" (screen.free) under screen.video"}},
    });
}

// A picture of a sale's slide, w x h at (x, y): purple, with a white ring 6 pixels thick of radius
// 60 about (150, 100) drawn in it.
BitmapPtr slidePicture(const std::string& name, double x, double y, int w = 300, int h = 200) {
    // The ring is drawn into the bitmap's pixels, so no display object stands for it and its edge
    // can be found only in what the picture shows. Its 6-pixel stroke covers 57 to 63 from the
    // centre, which leaves x 93 to 207 free at the height of the middle.
    Shape ring;
    ring.graphics().lineStyle(6, 0xFFFFFF);
    ring.graphics().drawCircle(150, 100, 60);
    auto data = std::make_shared<BitmapData>(w, h, false, 0xFF6030A0);
    data->draw(ring);
    auto picture = std::make_shared<Bitmap>(data);
    picture->setName(name);
    picture->setX(x);
    picture->setY(y);
    return picture;
}

// A coin of radius 12 whose left edge is gap pixels right of the field's line.
SpritePtr coinBeside(const TextField& field, double gap) {
    // A field without a first line yields no metrics, and the coin then stands gap pixels from the
    // field's left edge. The position is built from the field's own x and y, so the coin has to be
    // added to the same parent as the field.
    const auto line = field.getLineMetrics(0);
    auto coin = std::make_shared<Sprite>();
    coin->setName("coin");
    coin->graphics().beginFill(0xFFCC00);
    // The centre at (12, 12) puts the circle's left edge at the sprite's x, so gap is the true
    // distance from the end of the line to the coin.
    coin->graphics().drawCircle(12, 12, 12);
    coin->graphics().endFill();
    coin->setX(field.x() + (line ? line->x + line->width : 0) + gap);
    coin->setY(field.y() + 4);
    return coin;
}

// Ink needs a margin from edges in its background as well as from drawings beside it. The clean
// case collects backgrounds that look busy but leave that room; the others break the margin at a
// ring, at a pill's end and at a coin.
TEST_F(TextLayoutCheckTest, InkWithinTheMarginOfAnEdgeBelowItOrOfADrawingBesideItIsAFault) {
    DeviceProfileScope phone("iphone");  // a margin of 4 pixels
    // A field of three lines 130 wide.
    const auto wrapped = [](const std::string& name, const std::string& text, double x, double y) {
        auto field = label(name, text, x, y, 130);
        field->setWordWrap(true);
        field->setHeight(100);
        return field;
    };
    checkLayoutCases(*stage, {
        {"inside the ring, inside its pill, on a gradient, beside an icon with room",
         [&](Sprite& screen) {
             screen.addChild(slidePicture("slide", 0, 0));
             // The line starts at x = 127 and lies at y 85 to 113, close to the ring's centre
             // (150, 100), so the text stays inside the inner edge at 93 to 207. In the faulty
             // case it starts at 72 and runs over the ring's left stroke at 87 to 93.
             screen.addChild(label("percent", "40 %", 125, 83, 120));
             // A dark panel and a white pill that holds the three lines with room.
             screen.addChild(box("panel", 0, 220, 640, 400, 0x203040));
             auto pill = screen.addChild(std::make_shared<Sprite>());
             pill->setName("pill");
             pill->graphics().beginFill(0xFFFFFF);
             // The pill spans y 222 to 348 and the three lines run from 238 to 322, so 16 pixels
             // stay free above them and 26 below.
             pill->graphics().drawRoundRect(10, 222, 200, 126, 30);
             pill->graphics().endFill();
             screen.addChild(wrapped("endsIn", "SE TERMINE DANS", 30, 236));
             // A button shaded from top to bottom.
             auto button = screen.addChild(std::make_shared<Sprite>());
             button->setName("button");
             // An angle of 1.5708 is a quarter turn, which makes the colours run from top to
             // bottom over exactly the button's rectangle. The shade changes a little from row to
             // row and offers no step that could pass for an edge.
             button->graphics().beginGradientFill(GradientType::Linear, {0x60D0FF, 0x1060D0}, {1, 1}, {0, 255},
                                                  Matrix::gradientBox(300, 60, 1.5708, 250, 240));
             button->graphics().drawRoundRect(250, 240, 300, 60, 20);
             button->graphics().endFill();
             auto play = screen.addChild(label("play", "PLAY NOW", 290, 252, 220));
             play->setTextColor(0xFFFFFF);
             auto price = screen.addChild(label("price", "1 200", 250, 400, 120));
             // A gap of 10 is more than the margin of 4; the faulty case below uses 1.5.
             screen.addChild(coinBeside(*price, 10));
             // A level's figure in its ringed disc, the badge drawn at half its size.
             auto badge = screen.addChild(std::make_shared<Sprite>());
             badge->setName("badge");
             badge->setX(100);
             badge->setY(500);
             // At half size the disc is only 10 pixels across on the stage. Four pixels on each
             // side of the digit would leave 2 for the digit itself, yet the case expects no
             // fault, so the full margin must not be asked of a figure that is drawn this small.
             badge->setScaleX(0.5);
             badge->setScaleY(0.5);
             auto disc = badge->addChild(std::make_shared<Sprite>());
             disc->setName("disc");
             disc->graphics().lineStyle(2, 0x5C0B87);
             disc->graphics().beginFill(0xFFFFFF);
             disc->graphics().drawCircle(0, 24, 10);
             disc->graphics().endFill();
             auto level = badge->addChild(label("level", "1", -10, 15, 20));
             // The format is copied from the field, changed and put back as the default, so this
             // text has 13 as its own style. Set as a plain text format it would read as a
             // 24-pixel style that had been shrunk.
             TextFormat small = level->defaultTextFormat();
             small.size = 13;
             small.align = TextAlign::Center;
             level->setDefaultTextFormat(small);
             level->setHeight(18);
             level->setText("1");
         },
         {}},
        {"across the ring drawn in its picture",
         [&](Sprite& screen) {
             screen.addChild(slidePicture("slide", 0, 0));
             screen.addChild(label("percent", "40 %", 70, 83, 120));
         },
         {"ink on an edge: \"40 %\" (screen.percent) within 4 px of the edge of screen.slide"}},
        {"three lines out of a pill as wide as the panel's row",
         [&](Sprite& screen) {
             screen.addChild(box("panel", 0, 0, 640, 400, 0x203040));
             screen.addChild(box("pill", 10, 100, 400, 40, 0xFFFFFF));
             // The lines run from 100 to 184, while the pill ends at 140, so the pill's bottom
             // edge passes through the text. The expected string stops after "screen." and thereby
             // leaves open which of the two drawings is named.
             screen.addChild(wrapped("endsIn", "SE TERMINE DANS", 20, 98));
         },
         {"ink on an edge: \"SE TERMINE DANS\" (screen.endsIn) within 4 px of the edge of screen."}},
        {"a coin just beside its last figure",
         [&](Sprite& screen) {
             auto price = screen.addChild(label("price", "1 200", 20, 20, 120));
             screen.addChild(coinBeside(*price, 1.5));
         },
         {"ink touches a neighbour: \"1 200\" (screen.price) within 4 px of screen.coin"}},
    });
}

// Two tones that differ only slightly still make a visible seam. Where the tones are further apart
// the same place is reported as an edge instead, and a shade that fades in has no seam at all.
TEST_F(TextLayoutCheckTest, InkAcrossASoftSeamOfItsBackgroundIsAFault) {
    DeviceProfileScope phone("iphone");
    // A white answer button 118 high with a lighter blue lower half, its label at textY.
    const auto twoTone = [](double textY, bool shaded, std::uint32_t lowerColour = 0xDDF0FD) {
        // All arguments are copied, because the builder outlives the call that made it.
        return [=](Sprite& screen) {
            screen.addChild(box("button", 10, 100, 620, 118, 0xFFFFFF));
            auto lower = screen.addChild(std::make_shared<Sprite>());
            lower->setName("lower");
            // The shaded variant uses one colour twice, from alpha 0 to 1. It starts invisible at
            // the seam and is full at ratio 110 of 255, about 25 of its 59 pixels further down, so
            // nothing changes abruptly at y = 159.
            if (shaded)
                lower->graphics().beginGradientFill(GradientType::Linear, {lowerColour, lowerColour}, {0, 1}, {0, 110},
                                                    Matrix::gradientBox(59, 59, 1.5708, 10, 159));
            else
                lower->graphics().beginFill(lowerColour);
            lower->graphics().drawRect(10, 159, 620, 59);
            lower->graphics().endFill();
            auto answer = screen.addChild(label("answer", "The Burning Anchors", 30, textY, 580));
            answer->setTextColor(0x1672BA);
        };
    };
    // The seam lies at y = 159. A label at 112 has its line at 114 to 142, one at 170 has it at
    // 172 to 200, both clear of it. At 142 the seam cuts the middle of the line. At 136 it lies 21
    // pixels below the line's top, still in the letters' feet, and at 132 it lies 25 below, under
    // them.
    checkLayoutCases(*stage, {
        {"inside the upper tone", twoTone(112, false), {}},
        {"inside the lower tone", twoTone(170, false), {}},
        {"its lower half shaded in, no seam", twoTone(142, true), {}},
        {"centred on the seam", twoTone(142, false),
         {"ink across a seam: \"The Burning Anchors\" (screen.answer) across the seam"}},
        {"the seam along its letters' feet", twoTone(136, false),
         {"ink across a seam: \"The Burning Anchors\" (screen.answer) across the seam"}},
        {"the seam under its letters' feet", twoTone(132, false), {}},
        {"centred on an edge: the ink rule's", twoTone(142, false, 0x7FC0F0),
         {"ink on an edge: \"The Burning Anchors\" (screen.answer)"}},
    });
}

// A coin's plate laid over the token "{xx}" of the field, as wide as the token and as high as
// its line (it hides the token whole), moved by shift.
SpritePtr coinOverToken(const TextField& field, double shift = 0) {
    // The search counts bytes; the text before the token is plain ASCII, so that count is also the
    // character's index.
    const int at = static_cast<int>(field.text().find("{xx}"));
    const auto first = field.getCharBoundaries(at);
    // The token has four characters, so its last one stands 3 after the first. The width below is
    // taken from the left of the first to the right of the last, which needs both to be on the
    // same line.
    const auto last = field.getCharBoundaries(at + 3);
    auto coin = std::make_shared<Sprite>();
    coin->setName("coin");
    // Without boundaries for both ends the coin is returned with nothing drawn in it, so a case
    // that relies on it would fail by finding no fault and not by a crash.
    if (!first || !last) return coin;
    const double width = last->x + last->width - first->x;
    coin->graphics().beginFill(0xFFCC00);
    coin->graphics().drawRect(0, 0, width, first->height);
    coin->graphics().endFill();
    // Boundaries are relative to the field, hence the field's own position is added; the coin
    // belongs in the field's parent. A shift of -4 pushes the plate over the space before the
    // token and up to the preceding word.
    coin->setX(field.x() + first->x + shift);
    coin->setY(field.y() + first->y);
    return coin;
}

// An icon over a word of its text in its place (a coin over its price's token) is part of the
// line, not over it: the words beside it keep their margin from it, and the figure after it
// stays on its line.
TEST_F(TextLayoutCheckTest, AnIconInPlaceOfAWordKeepsTheMarginFromTheWordsBesideItAndItsFigureOnItsLine) {
    DeviceProfileScope phone("iphone");  // a margin of 4 pixels
    // Returns the field so that a case can measure its characters and lay the coin on them.
    const auto practice = [](Sprite& screen, double width) {
        auto field = screen.addChild(label("practice", "Play for {xx} 1", 20, 20, width));
        field->setWordWrap(true);
        field->setHeight(80);
        // The text is put in again once wrapping and height are settled, so the character
        // positions that coinOverToken reads come after the last change to the field.
        field->setText(field->text());
        return field;
    };
    checkLayoutCases(*stage, {
        {"in place of its token, apart from the words beside it",
         [&](Sprite& screen) { screen.addChild(coinOverToken(*practice(screen, 300))); },
         {}},
        {"wider than its token on the left, against the word before it",
         [&](Sprite& screen) { screen.addChild(coinOverToken(*practice(screen, 300), -4)); },
         {"ink touches a neighbour: \"Play for {xx} 1\" (screen.practice) within 4 px of screen.coin"}},
        {"its figure wrapped alone onto the next line",
         [&](Sprite& screen) {
             auto field = practice(screen, 300);
             const auto one = field->getCharBoundaries(static_cast<int>(field->text().size()) - 1);
             // The new width ends 2 pixels before the left edge of the figure, which then no
             // longer fits and moves to the next line by itself. If the boundary cannot be had,
             // the width stays at 300 and the case fails for want of a fault.
             field->setWidth(one ? one->x - 2 : 300);
             field->setText(field->text());
             // The coin comes last, because it is placed from boundaries that the new width may
             // have moved.
             screen.addChild(coinOverToken(*field));
         },
         {"parted from its icon: \"Play for {xx} 1\" (screen.practice) at \"{xx}|1\""}},
    });
}

// A stroke is told from a cover by where it crosses the price, and that must be measured on the
// whole line even if a window hides part of it.
TEST_F(TextLayoutCheckTest, AStrokeThroughAnOldPriceIsJudgedOnThePriceAsLaidOutWhereAWindowCutsBoth) {
    // A list row cut by its window's bottom edge, the old price and its stroke in it; the line
    // at y is 3 high, the window ends at bottom.
    const auto row = [](double strokeY, double bottom) {
        // The price's line runs from 202 to 230 with its middle at 216. With the window ending at
        // 219.5, the shown part alone would have its middle near 211, and the stroke at 216 to 219
        // would seem to lie at the price's foot instead of through it.
        return [=](Sprite& screen) {
            auto list = screen.addChild(std::make_shared<Sprite>());
            list->setName("list");
            list->setScrollRect(Rectangle{0, 0, 640, bottom});
            list->addChild(label("oldPrice", "$1.99", 20, 200, 100));
            list->addChild(box("stroke", 18, strokeY, 70, 3, 0xFF0000));
        };
    };
    // The first two rows differ only in whether the window's end at 219.5 or 218 spares the
    // 3-pixel stroke or cuts it. In the third the stroke lies at 223 to 226, below the middle of
    // the full line, so it counts as a drawing over the text.
    checkLayoutCases(*stage, {
        {"struck through, the window just below the stroke", row(216, 219.5), {}},
        {"struck through, the window through the stroke", row(216, 218), {}},
        {"a line under the price's middle, the window just below it",
         row(223, 226),
         {"covered: \"$1.99\" (screen.list.oldPrice) under screen.list.stroke"}},
    });
}

// A button may be overlapped by its own children, by a bar or a dimming across the stage, and by
// what belongs to a tip over such a dimming. Another view's drawing on it is a fault.
TEST_F(TextLayoutCheckTest, AButtonThatADrawingFromOutsideItCoversIsAFault) {
    const auto button = [](const std::string& name, double x, double y, double w, double h) {
        SpritePtr b = box(name, x, y, w, h, 0x20A0FF);
        b->setButtonMode(true);
        return b;
    };
    checkLayoutCases(*stage, {
        {"clean: its own badge, a bar, a dimming, beside it, under it",
         [&](Sprite& screen) {
             SpritePtr share = button("share", 500, 100, 60, 60);
             // The badge is a child and reaches out of the button to the right and the top, at x
             // 540 to 570 and y 90 to 120. Being part of the button, it does not cover it.
             share->addChild(box("badge", 40, -10, 30, 30, 0xFF0000));
             screen.addChild(share);
             // A background that takes taps, under all the rest.
             screen.addChildAt(button("background", 0, 0, 640, 1136), 0);
             // The bar overlaps the button's last 20 pixels, y 140 to 160, but runs over the full
             // width of the stage, which marks it as a bar over scrolling content. The ribbon
             // after it does not reach the button at all.
             screen.addChild(box("bar", 0, 140, 640, 40, 0x2040FF));
             screen.addChild(box("ribbon", 380, 200, 110, 30, 0xFF8000));
             // Index 1 slips the panel in above the background and below the button, although it
             // is added later. Order of drawing, not order of adding, decides what covers what.
             screen.addChildAt(box("panel", 480, 80, 100, 100, 0x203040), 1);
             screen.addChild(box("dimming", 0, 0, 640, 1136, 0x000000))->setAlpha(0.5);
         },
         {}},
        {"clean: a tip's narrower dimming and its arrow, over a dimming across the window",
         [&](Sprite& screen) {
             screen.addChild(button("share", 500, 100, 60, 60));
             screen.addChild(box("dimming", 0, 0, 640, 1136, 0x000000))->setAlpha(0.5);
             screen.addChild(box("tipDimming", 200, 0, 400, 1136, 0x000000))->setAlpha(0.5);
             // The arrow overlaps the button's corner at x 500 to 520 and y 100 to 120. It lies
             // over the dimming across the window, so the button under it is already set back and
             // the arrow is no fault.
             screen.addChild(box("arrow", 480, 60, 40, 60, 0xFEE93B));
         },
         {}},
        {"a ribbon of another view over its corner",
         [&](Sprite& screen) {
             screen.addChild(button("share", 500, 100, 60, 60));
             // The ribbon ends at x = 530 and covers y 140 to 170, so it hides a corner of 30 x 20
             // pixels. Unlike the bar it does not span the stage.
             screen.addChild(box("ribbon", 420, 140, 110, 30, 0xFF8000));
         },
         {"covered: button (screen.share) under screen.ribbon"}},
        {"a fill that draws nothing over it",
         [&](Sprite& screen) {
             screen.addChild(button("share", 500, 100, 60, 60));
             screen.addChild(box("clear", 420, 140, 110, 30, 0xFF8000, 0));
         },
         {}},
    });
}

// For wide buttons a drawing that hangs over the top or bottom edge is a fault away from the
// corners; on a corner it reads as a bubble that is meant to sit there.
TEST_F(TextLayoutCheckTest, ADrawingFromOutsideAButtonLaidAcrossItsTopOrBottomEdgeIsAFault) {
    // A wide answer button under a strip of records; the current record's ring hangs lower.
    // The answer takes taps by its own listener, or in button mode.
    const auto answerUnder = [](double ringY, bool ownBadge = false, double ringX = 200, bool buttonMode = false) {
        return [=](Sprite& screen) {
            SpritePtr answer = box("answer", 20, 300, 600, 100, 0xDDEEFF);
            // The check has to recognise a button by either sign, the button mode or a listener
            // for presses. The listener does nothing; its presence is the point.
            if (buttonMode)
                answer->setButtonMode(true);
            else
                answer->addEventListener(MouseEvent::MOUSE_DOWN, [] {});
            // As a child of the answer the badge stands at y 285 to 315 on the stage, across the
            // top edge at 300, and must be ignored for that reason alone.
            if (ownBadge) answer->addChild(box("badge", 20, -15, 30, 30, 0xFF0000));
            screen.addChild(answer);
            screen.addChild(box("ring", ringX, ringY, 60, 60, 0x202020));
        };
    };
    // The answer covers y 300 to 400 and x 20 to 620, the ring is 60 x 60. At 240 the ring ends
    // exactly on 300, which is no overlap; at 260 it hangs 20 over the top, at 370 it hangs 30
    // over the bottom. At x = 580 it passes the right corner and is let off, at x = 500 it is not.
    checkLayoutCases(*stage, {
        {"clean: the ring above the answer", answerUnder(230), {}},
        {"clean: the ring touching its top from above", answerUnder(240), {}},
        {"clean: its own badge over its top", answerUnder(200, true), {}},
        {"clean: a bubble of another view on its corner", answerUnder(270, false, 580), {}},
        {"the ring over its top edge, in from the corner",
         answerUnder(270, false, 500),
         {"over the edge: button (screen.answer) under screen.ring"}},
        {"the ring over its top edge", answerUnder(260), {"over the edge: button (screen.answer) under screen.ring"}},
        {"the ring over its bottom edge", answerUnder(370), {"over the edge: button (screen.answer) under screen.ring"}},
        {"the ring over the top edge of a button in button mode",
         answerUnder(260, false, 200, true),
         {"over the edge: button (screen.answer) under screen.ring"}},
    });
    // A button under the answer, with a count set on its top edge that reaches over the
    // answer's bottom edge: the count is that button's look.
    checkLayoutCases(*stage, {
        {"clean: a count on the top edge of the button below",
         [](Sprite& screen) {
             SpritePtr answer = box("answer", 20, 300, 600, 100, 0xDDEEFF);
             answer->setButtonMode(true);
             screen.addChild(answer);
             SpritePtr next = box("next", 20, 414, 500, 100, 0xFFEE44);
             next->setButtonMode(true);
             // The count reaches from y = 394 to 434 on the stage, so it covers the last 6 pixels
             // of the answer above. It belongs to a button itself, which is what excuses it.
             next->addChild(box("count", 200, -20, 40, 40, 0xEE2244));
             screen.addChild(next);
         },
         {}},
    });
}

// The distance is measured to the pill's real outline. For round ends that is less than the
// distance to its bounds, above all at the corners of a square icon.
TEST_F(TextLayoutCheckTest, AnIconOnThePillItLiesInMustKeepClearOfThePillsEdge) {
    DeviceProfileScope phone("iphone");  // a margin of 4 pixels
    // A counter's pill 185 x 60 with round ends and, over it, a ticket (a rectangle 50 x 32) or a
    // coin (a circle of radius 17) at x, y in the pill.
    const auto counter = [](double x, double y, bool coin = false, bool rounded = true, double alpha = 0.18) {
        // Position, shape and alpha are copied into the builder, since it runs only after counter
        // has returned.
        return [=](Sprite& screen) {
            auto pill = screen.addChild(std::make_shared<Shape>());
            pill->setName("pill");
            pill->graphics().beginFill(0x000000, alpha);
            if (rounded)
                pill->graphics().drawRoundRect(0, 0, 185, 60, 60);
            else
                pill->graphics().drawRect(0, 0, 185, 60);
            pill->graphics().endFill();
            pill->setX(100);
            pill->setY(100);
            auto icon = screen.addChild(std::make_shared<Shape>());
            icon->setName("icon");
            icon->graphics().beginFill(0xFD9039);
            if (coin)
                icon->graphics().drawCircle(17, 17, 17);
            else
                icon->graphics().drawRect(0, 0, 50, 32);
            icon->graphics().endFill();
            // The icon is placed beside the pill under the same parent, so the pill's own offset
            // of 100 is added to keep x and y relative to the pill.
            icon->setX(100 + x);
            icon->setY(100 + y);
        };
    };
    // The round end has its centre at (30, 30) and radius 30. A ticket's corner at (14, 14) is
    // 22.6 from that centre and so 7.4 inside the outline. At (6, 22) the lower corner is (6, 54),
    // 33.9 from the centre and outside it. The coin at (10, 13) has its centre 3 from the end's
    // and keeps 10 pixels free.
    checkLayoutCases(*stage, {
        {"clean: the ticket as far in from the round end as from the top", counter(14, 14), {}},
        {"clean: a coin in the round end", counter(10, 13, true), {}},
        {"clean: the ticket at the end of a pill with square ends", counter(8, 14, false, false), {}},
        {"clean: a tag laid across the pill's corner", counter(-20, -10), {}},
        {"clean: the ticket's corners on a touch area's round end", counter(6, 22, false, true, 0), {}},
        {"the ticket's corners on the round end", counter(6, 22), {"icon on the edge of its pill: screen.icon"}},
        {"the ticket against the pill's top", counter(60, 2), {"icon on the edge of its pill: screen.icon"}},
    });
}

// How much room a text needs depends on its background. A pill made for one line may fit closely,
// while two lines, or a title on a tall box, need more.
TEST_F(TextLayoutCheckTest, ATextOnItsOwnPillOrBoxKeepsRoomFromItsTopAndBottomEdges) {
    // A white label of one line (or two, 150 wide) at y = 100 on a blue pill 300 wide, grown by
    // above and below past its lines, or on a box 200 high whose top stands above over its lines.
    const auto onPill = [](bool twoLines, double above, double below) {
        return [=](Sprite& screen) {
            auto text = label("text", "PLAY NOW", 170, 100, twoLines ? 150 : 280);
            text->setWordWrap(twoLines);
            text->setHeight(twoLines ? 70 : 34);
            // Width, wrapping and height are all set before the text goes in again, because the
            // pill is sized from the height measured next.
            text->setText(twoLines ? "PLAY NOW TODAY" : "PLAY NOW");
            text->setTextColor(0xFFFFFF);
            // The first line starts one gutter below the field's top, at 102. The pill is built
            // around the lines and not around the field's box: for two lines with 14 above and
            // below it runs from 88 to 102 + 56 + 14 = 172.
            const double top = 100 + TextEngine::GUTTER, height = text->textHeight();
            // The text is measured first but added second; added before the pill it would end up
            // under it.
            screen.addChild(box("pill", 160, top - above, 300, height + above + below, 0x20A7FC));
            screen.addChild(text);
        };
    };
    const auto onBox = [](double above) {
        return [=](Sprite& screen) {
            auto title = label("title", "Streak boost", 170, 100, 280);
            title->setTextColor(0xFFFFFF);
            // With above = 14 the box starts at y = 88, with above = 2 at y = 100. Two pixels are
            // enough in a pill made for one line, but not under the top edge of a box 200 high.
            screen.addChild(box("box", 160, 100 + TextEngine::GUTTER - above, 300, 200, 0x20A7FC));
            screen.addChild(title);
        };
    };
    checkLayoutCases(*stage, {
        {"clean: a line in a pill made for it", onPill(false, 2, 2), {}},
        {"clean: two lines with a line's room", onPill(true, 14, 14), {}},
        {"clean: a title a line's room under its box's top", onBox(14), {}},
        {"two lines in a pill made for one", onPill(true, 0, 0),
         {"no room on its background: \"PLAY NOW TODAY\" (screen.text) ink "}},
        {"two lines on the pill's bottom", onPill(true, 14, 0),
         {"no room on its background: \"PLAY NOW TODAY\" (screen.text) ink "}},
        {"a title on its box's top edge", onBox(2), {"no room on its background: \"Streak boost\" (screen.title) ink "}},
    });
}

// A dimming separates two layers. What lies under it is set back and must not be held against what
// is drawn over it, as long as the upper text has a ground of its own.
TEST_F(TextLayoutCheckTest, WhatADimmingSetsBackMeetsNothingDrawnOverTheDimming) {
    // A list row under a dimming across the stage, or none, and over it a tip's text across the
    // row, on a ground of its own or not, and its arrow over the row's badge or over the tip's
    // text.
    const auto dimmedRowUnderATip = [](Sprite& screen, bool dimmed, bool arrowOnTheTip = false, bool grounded = true) {
        // The order of adding is the order of the layers: the row, then the dimming, the tip's
        // ground, its text and its arrow. The case depends on the dimming standing between the row
        // and the tip.
        screen.addChild(box("picture", 20, 680, 60, 60, 0x808080));
        screen.addChild(label("name", "bob", 100, 700, 100));
        screen.addChild(label("badge", "NEW!", 500, 560, 100));
        if (dimmed) screen.addChild(box("dimming", 0, 0, 640, 1136, 0x000000))->setAlpha(0.6);
        // The ground belongs to the dimmed variants only. In the undimmed one the tip's text lies
        // straight on the row and meets the name, while the picture's right edge at x = 80 runs
        // through its first letters.
        if (dimmed && grounded) screen.addChild(box("ground", 30, 686, 580, 54, 0xFFFFFF));
        screen.addChild(label("tip", "Join your first party", 40, 696, 560));
        // In its usual place the arrow covers x 520 to 540 and y 550 to 600, over the row's badge.
        // With arrowOnTheTip it stands at x = 150 and y 690 to 740 instead, over the tip's own
        // line.
        screen.addChild(box("arrow", arrowOnTheTip ? 150 : 520, arrowOnTheTip ? 690 : 550, 20, 50, 0xFEE93B));
    };
    checkLayoutCases(*stage, {
        {"clean: the tip over the dimmed row", [&](Sprite& screen) { dimmedRowUnderATip(screen, true); }, {}},
        {"the row undimmed",
         [&](Sprite& screen) { dimmedRowUnderATip(screen, false); },
         {"overlaps: \"bob\" (screen.name) and \"Join your first party\" (screen.tip)",
          "covered: \"NEW!\" (screen.badge) under screen.arrow",
          "crosses: \"Join your first party\" (screen.tip) over the edge of screen.picture"}},
        {"the arrow over the tip, both over the dimming",
         [&](Sprite& screen) { dimmedRowUnderATip(screen, true, true); },
         {"covered: \"Join your first party\" (screen.tip) under screen.arrow"}},
        // The row's name reads through the dimming between the tip's letters.
        // A tablet's: the middle of the stage dimmed by the tip's art, its sides by strips.
        {"clean: the tip over the row dimmed in three pieces",
         [&](Sprite& screen) {
             dimmedRowUnderATip(screen, false);
             // The helper has already added the tip and the arrow. They are taken out so that the
             // strips come to lie over the row, and a new tip is then added over the strips.
             screen.removeChild(screen.getChildByName("tip").get());
             screen.removeChild(screen.getChildByName("arrow").get());
             // The strips join without a gap at x = 100 and 540 and together span all 640 pixels.
             // No single one covers the stage, so the check has to judge them as one dimming.
             for (const auto& [x, w] : {std::pair{0.0, 100.0}, std::pair{100.0, 440.0}, std::pair{540.0, 100.0}})
                 screen.addChild(box("dimming", x, 0, w, 1136, 0x000000))->setAlpha(0.6);
             screen.addChild(box("ground", 30, 686, 580, 54, 0xFFFFFF));
             screen.addChild(label("tip", "Join your first party", 40, 696, 560));
         },
         {}},
        {"the tip's text on no ground of its own",
         [&](Sprite& screen) { dimmedRowUnderATip(screen, true, false, false); },
         {"over a dimmed text: \"Join your first party\" (screen.tip) has \"bob\" (screen.name)"}},
    });
}

// A text may be wholly dimmed or wholly clear. An edge of the dimming that runs through its line
// is a fault, whether the dimming is strong, faint or a lighter disc.
TEST_F(TextLayoutCheckTest, ADimmingsEdgeThroughATextIsAFault) {
    // A screen dimmed but for a band from y = 600 to 700 (one drawing, as a tip's cut-out), over
    // a row's name at y and a list's title beside it in the band.
    const auto cutOutRow = [](Sprite& screen, double y) {
        screen.addChild(label("title", "YOUR TURN", 20, 620, 200));
        screen.addChild(label("connect", "Connect with Facebook", 240, y, 380));
        auto dimming = screen.addChild(std::make_shared<Shape>());
        dimming->setName("dimming");
        // Both rectangles belong to one shape, whose bounds are the full 640 x 1136. Bounds alone
        // would call each text on the screen dimmed; the clear band shows only in the shape's real
        // fill.
        dimming->graphics().beginFill(0x20A7FC, 0.9);
        dimming->graphics().drawRect(0, 0, 640, 600);
        dimming->graphics().drawRect(0, 700, 640, 436);
        dimming->graphics().endFill();
    };
    // The clear band spans y 600 to 700. A name at 650 has its line at 652 to 680, inside it; at
    // 720 the line is 722 to 750, wholly dimmed. At 685 it runs from 687 to 715 over the lower
    // edge, at 585 from 587 to 615 over the upper one.
    checkLayoutCases(*stage, {
        {"clean: the name inside the band", [&](Sprite& screen) { cutOutRow(screen, 650); }, {}},
        {"clean: the name dimmed whole under it", [&](Sprite& screen) { cutOutRow(screen, 720); }, {}},
        {"the band's bottom edge through the name",
         [&](Sprite& screen) { cutOutRow(screen, 685); },
         {"dimmed in part: \"Connect with Facebook\" (screen.connect)"}},
        {"the band's top edge through the name",
         [&](Sprite& screen) { cutOutRow(screen, 585); },
         {"dimmed in part: \"Connect with Facebook\" (screen.connect)"}},
    });
    // A faint black shade from y = 600 to 700 over a banner's text at y (a band between a
    // header and the rows under it): its lower edge shows across the letters.
    const auto shadedBanner = [](Sprite& screen, double y) {
        screen.addChild(box("ground", 0, 0, 640, 1136, 0x447EFC));
        screen.addChild(label("banner", "You won!", 220, y, 200))->setTextColor(0xFEE93B);
        // Even an alpha of 0.055 counts. The shade ends at y = 700: a banner at 630 has its line
        // at 632 to 660 within it, one at 682 has it at 684 to 712, and the edge cuts through.
        screen.addChild(box("shade", 0, 600, 640, 100, 0x000000, 0.055));
    };
    checkLayoutCases(*stage, {
        {"clean: the banner inside the shade", [&](Sprite& screen) { shadedBanner(screen, 630); }, {}},
        {"the shade's edge through the banner",
         [&](Sprite& screen) { shadedBanner(screen, 682); },
         {"dimmed in part: \"You won!\" (screen.banner)"}},
    });
    // A screen dimmed whole, a button's label under it, and over the dimming a light disc round
    // the button (a tip's spotlight) whose lower edge ends at y.
    const auto spotlight = [](Sprite& screen, double bottom) {
        screen.addChild(label("shop", "Shop sale", 60, 300, 200));
        screen.addChild(box("dimming", 0, 0, 640, 1136, 0x20A7FC))->setAlpha(0.9);
        auto light = screen.addChild(std::make_shared<Shape>());
        light->setName("spotlight");
        light->graphics().beginFill(0xFFFFFF, 0.25);
        // The circle's centre is 150 above bottom and its radius is 150, so its lowest point is at
        // bottom. The label's line runs from 302 to 330: a disc ending at 290 misses it, one
        // ending at 420 holds it, one ending at 318 cuts it.
        light->graphics().drawCircle(160, bottom - 150, 150);
        light->graphics().endFill();
    };
    checkLayoutCases(*stage, {
        {"clean: the disc ends above the label", [&](Sprite& screen) { spotlight(screen, 290); }, {}},
        {"clean: the disc holds the label", [&](Sprite& screen) { spotlight(screen, 420); }, {}},
        {"the disc's edge through the label",
         [&](Sprite& screen) { spotlight(screen, 318); },
         {"dimmed in part: \"Shop sale\" (screen.shop)"}},
    });
}

TEST_F(TextLayoutCheckTest, ATextShrunkBelowTheReadableFloorIsAFault) {
    DeviceProfileScope desktop("desktop");  // 11 points are 11 pixels
    // The format given here carries a size and nothing else and is applied to the text alone. The
    // field's default format stays as it was, and the check reports the gap between the two, as in
    // "drawn at 12 px of its style's 24".
    const auto shrunk = [](TextFieldPtr field, int size) {
        TextFormat f;
        f.size = size;
        field->setTextFormat(f);
        return field;
    };
    checkLayoutCases(*stage, {
        {"a little, or in a scaled holder, or as its style asks",
         [&](Sprite& screen) {
             // 20 of 24 is 83 %, above the limit of 60 %. The label in the faulty case is drawn at
             // 12 of 24, which is 50 %.
             screen.addChild(shrunk(label("title", "Trening", 20, 20), 20));
             // Right after it: no room to grow into.
             screen.addChild(box("pill", 100, 20, 100, 34, 0xFFCC00));
             auto holder = screen.addChild(std::make_shared<Sprite>());
             // The holder halves everything in it. The field itself still has its full 24 pixels,
             // so nothing was shrunk relative to its style.
             holder->setScaleX(0.5);
             holder->setScaleY(0.5);
             holder->addChild(label("small", "Lata 70.", 20, 300));
         },
         {}},
        {"under 60 % of its style",
         [&](Sprite& screen) { screen.addChild(shrunk(label("tab", "ANTRENMAN", 20, 20), 12)); },
         {"shrunk: \"ANTRENMAN\" (screen.tab) drawn at 12 px of its style's 24"}},
        {"under 11 points, from a style that is only a little larger",
         [&](Sprite& screen) {
             auto caption = label("caption", "Lata 70.", 20, 20);
             TextFormat f;
             f.size = 12;
             // The style itself becomes 12 here, and the text is set again to take it. Drawn at 9
             // it still has 75 % of its style, so the share is fine and only the floor of 11 makes
             // it a fault.
             caption->setDefaultTextFormat(f);
             caption->setText("Lata 70.");
             screen.addChild(shrunk(caption, 9));
         },
         {"shrunk: \"Lata 70.\" (screen.caption) drawn at 9 px of its style's 12"}},
    });
}

// A title drawn smaller than the lesser label close to it turns their ranks round. Nearness and a
// common holder both matter, and each of the silent rows removes one of the conditions.
TEST_F(TextLayoutCheckTest, ATextShrunkUnderTheSizeOfALesserTextBesideItIsAFault) {
    DeviceProfileScope desktop("desktop");
    // A slide holding a title of a 40-pixel style drawn at size, a ring right of it, and a
    // button whose label is of a 30-pixel style gap under the title; the button sits in the
    // slide or in a holder beside it.
    const auto slide = [](Sprite& screen, int size, double gap, bool buttonApart = false) {
        auto art = screen.addChild(std::make_shared<Sprite>());
        art->setName("slide");
        auto title = art->addChild(label("title", "Promo sur les bonus du jour", 20, 20, 420));
        TextFormat style = title->defaultTextFormat();
        style.size = 40;
        title->setDefaultTextFormat(style);
        title->setHeight(56);
        title->setText("Promo sur les bonus du jour");
        TextFormat drawn;
        drawn.size = size;
        title->setTextFormat(drawn);
        // The ring starts at x = 460, right after the title's box that ends at 440, and so
        // occupies the space next to it.
        art->addChild(box("ring", 460, 10, 150, 150, 0xFFFFFF));
        // With buttonApart the button hangs in a sprite of its own at the same place on the stage.
        // Only its place in the tree changes, not its distance from the title.
        auto holder = buttonApart ? screen.addChild(std::make_shared<Sprite>()) : art;
        auto button = holder->addChild(std::make_shared<Sprite>());
        button->setName("button");
        // The title's box ends at 20 + 56 = 76, so gap is the distance from there to the button.
        button->setY(20 + 56 + gap);
        auto text = button->addChild(label("textfield", "Voir la boutique", 20, 0, 300));
        TextFormat labelStyle = text->defaultTextFormat();
        labelStyle.size = 30;
        text->setDefaultTextFormat(labelStyle);
        text->setHeight(42);
        text->setText("Voir la boutique");
    };
    // The title's style is 40 and the label's 30. At 28 the title is barely smaller than the label
    // and passes, at 25 it is reported. Both sizes keep more than 60 % of 40 (70 % and 62.5 %), so
    // the floor for single texts stays out of these cases.
    checkLayoutCases(*stage, {
        {"shrunk, still about as large as the label under it", [&](Sprite& screen) { slide(screen, 28, 10); }, {}},
        {"shrunk under the label, but far above it", [&](Sprite& screen) { slide(screen, 25, 200); }, {}},
        {"shrunk under the label of a button of another holder", [&](Sprite& screen) { slide(screen, 25, 10, true); }, {}},
        {"shrunk under the label of the button under it",
         [&](Sprite& screen) { slide(screen, 25, 10); },
         {"shrunk below a lesser neighbour: \"Promo sur les bonus du jour\" (screen.slide.title) drawn at 25 px of its style's 40 "
          "beside \"Voir la boutique\" (screen.slide.button.textfield) at 30 px of its style's 30"}},
    });
}

// Two labels with the same name and style in neighbouring buttons should look alike. The rule
// compares the sizes drawn, and only within one row.
TEST_F(TextLayoutCheckTest, ATextShrunkFarBelowItsTwinBesideItIsAFault) {
    DeviceProfileScope desktop("desktop");
    // Two buttons side by side, each with its label of the same style (24 pixels), the second
    // label drawn at size.
    const auto buttons = [](Sprite& screen, int size, double secondY = 20) {
        for (int i = 0; i < 2; ++i) {
            auto button = screen.addChild(std::make_shared<Sprite>());
            button->setName(i == 0 ? "no" : "yes");
            button->setX(20 + 310 * i);
            auto text = button->addChild(label("text1", i == 0 ? "No thanks" : "Try it for a month", 0, i == 0 ? 20 : secondY, 290));
            TextFormat f;
            f.align = TextAlign::Center;
            // The first label gets the alignment without a size and so stays at 24; the expected
            // string quotes it at that size.
            if (i == 1) f.size = size;
            text->setTextFormat(f);
        }
    };
    checkLayoutCases(*stage, {
        {"shrunk a little beside its twin, or far in another row",
         [&](Sprite& screen) {
             // 19 against 24 is 79 % and passes; 16 against 24 is 67 % and is reported when the
             // twin is in the same row. In the second pair the labels stand at y 220 and 320 on
             // the stage, so the same 16 has no twin beside it.
             buttons(screen, 19);
             auto other = screen.addChild(std::make_shared<Sprite>());
             other->setY(200);
             buttons(*other, 16, 120);
         },
         {}},
        {"shrunk far beside its twin",
         [&](Sprite& screen) { buttons(screen, 16); },
         {"shrunk beside its twin: \"Try it for a month\" (screen.yes.text1) drawn at 16 px beside \"No thanks\" (screen.no.text1) at 24 px"}},
    });
}

// The same comparison as for buttons side by side, here for one button over another. A large gap
// between them ends the relation.
TEST_F(TextLayoutCheckTest, AButtonsLabelShrunkFarBelowTheLabelOfTheButtonStackedOverItIsAFault) {
    DeviceProfileScope desktop("desktop");
    // Two buttons 270 wide and 60 high, the second one gap under the first, each with its label
    // of the same style (24 pixels) in the middle, the second label drawn at size (at 24 it
    // would not fit).
    const auto stacked = [](Sprite& screen, int size, double gap) {
        for (int i = 0; i < 2; ++i) {
            // The second button starts at 40 + 60 + gap: at y = 120 for a gap of 20, at 300 for a
            // gap of 200. Both are real buttons with a shape of their own, and each holds its
            // label as a child.
            SpritePtr button = box(i == 0 ? "download" : "try", 40, 40 + i * (60 + gap), 270, 60, i == 0 ? 0xFFFFFF : 0xF0F0F0);
            button->setButtonMode(true);
            auto text = button->addChild(label("text", i == 0 ? "Download" : "Keep playing (24 h left)", 10, 13, 250));
            TextFormat f;
            f.align = TextAlign::Center;
            if (i == 1) f.size = size;
            text->setTextFormat(f);
            screen.addChild(button);
        }
    };
    checkLayoutCases(*stage, {
        {"shrunk a little under the button over it", [&](Sprite& screen) { stacked(screen, 19, 20); }, {}},
        {"shrunk far, but far under the other button", [&](Sprite& screen) { stacked(screen, 16, 200); }, {}},
        {"shrunk far under the button over it",
         [&](Sprite& screen) { stacked(screen, 16, 20); },
         {"shrunk beside its twin: \"Keep playing (24 h left)\" (screen.try.text) drawn at 16 px beside \"Download\" (screen.download.text) at 24 px"}},
    });
}

// Shrinking to fit one line is a fault if the pill could take the text on two lines at its full
// size. The rule needs a round pill, enough height, nothing else in the way and a text that breaks
// sensibly.
TEST_F(TextLayoutCheckTest, ALabelShrunkFarOnOneLineInAPillThatHoldsTwoLinesOfItAtItsSizeIsAFault) {
    DeviceProfileScope desktop("desktop");
    // A pill 300 wide and high at (20, 20) and in it, 10 in from its left, a right-aligned label
    // of a 24-pixel style drawn at size on one line, its box as wide as its line.
    const auto pill = [](Sprite& screen, const std::string& text, int size, double high) {
        auto round = screen.addChild(std::make_shared<Sprite>());
        round->setName("pill");
        round->graphics().beginFill(0xFFFFFF);
        round->graphics().drawRoundRect(20, 20, 300, high, high);
        round->graphics().endFill();
        auto field = screen.addChild(label("label", text, 30, 20, 300));
        TextFormat f;
        f.size = size;
        f.align = TextAlign::Right;
        field->setTextFormat(f);
        // The width follows the text as drawn, so it has to be set after the smaller format.
        // Rounding up and the extra pixel keep the line from being wider than its box.
        field->setWidth(std::ceil(field->textWidth()) + 2 * TextEngine::GUTTER + 1);
        // Centres the field in the pill, which starts at y = 20: with a height of 84 and a field
        // of 34 it goes to 20 + 25 = 45.
        field->setY(20 + (high - field->height()) / 2);
        return field;
    };
    checkLayoutCases(*stage, {
        {"a pill too low for two lines, a label shrunk a little, a number that would stand alone, a square band",
         [&](Sprite& screen) {
             // Two lines of 24-pixel text take 56, more than the 44 of this pill. The other parts
             // of the case each sit in a holder of their own, 200 pixels apart, so that they do
             // not affect one another.
             pill(screen, "PURCHASES REMAINING", 16, 44);
             auto band = screen.addChild(std::make_shared<Sprite>());
             band->setY(600);
             // As high as the round pills of 70 beside it and with the same label, but with square
             // corners. The shape is all that keeps it from being judged as a pill.
             band->addChild(box("band", 20, 20, 300, 70, 0xFFFFFF));
             auto inBand = band->addChild(label("label", "PURCHASES REMAINING", 30, 20, 300));
             TextFormat shrunk;
             shrunk.size = 16;
             shrunk.align = TextAlign::Right;
             inBand->setTextFormat(shrunk);
             inBand->setWidth(std::ceil(inBand->textWidth()) + 2 * TextEngine::GUTTER + 1);
             inBand->setY(20 + (70 - inBand->height()) / 2);
             auto other = screen.addChild(std::make_shared<Sprite>());
             other->setY(200);
             pill(*other, "PURCHASES REMAINING", 22, 70);
             auto third = screen.addChild(std::make_shared<Sprite>());
             third->setY(400);
             // Broken into two lines this text would leave the "3" alone on the first.
             pill(*third, "3 POWERUPS", 16, 70);
         },
         {}},
        {"another text over it in the pill",
         [&](Sprite& screen) {
             pill(screen, "PURCHASES REMAINING", 16, 84);
             // The field starts empty and receives its text after the style has gone down to 14.
             // The figure thus counts as a 14-pixel text at its own size and raises no fault about
             // shrinking.
             auto over = screen.addChild(label("over", "", 30, 21, 30));
             TextFormat small = over->defaultTextFormat();
             small.size = 14;
             over->setDefaultTextFormat(small);
             over->setText("3");
         },
         {}},
        {"shrunk far in a pill that holds two lines of it",
         [&](Sprite& screen) { pill(screen, "PURCHASES REMAINING", 16, 84); },
         {"shrunk where two lines fit: \"PURCHASES REMAINING\" (screen.label) drawn at 16 px of its style's 24"}},
        // A button's face grows for a second line.
        {"shrunk far in a pill that grown by one of its lines holds two",
         [&](Sprite& screen) { pill(screen, "PURCHASES REMAINING", 16, 60); },
         {"shrunk where two lines fit: \"PURCHASES REMAINING\" (screen.label) drawn at 16 px of its style's 24"}},
    });
}

// A text that is clearly smaller than its style needs a reason beside it. The silent case gives
// one each time: a neighbour, the end of the row, a centred setting, or a size close to the
// style's.
TEST_F(TextLayoutCheckTest, ATextShrunkThoughTheRoomBesideItHoldsItAtItsStylesSizeIsAFault) {
    // A 40-pixel style drawn at 32 (under nine tenths of it, above the readable), its box as wide
    // as its line.
    const auto shrunk = [](const std::string& name, const std::string& text, double x, double y, double size = 32) {
        auto field = label(name, text, x, y, 600);
        TextFormat style = field->defaultTextFormat();
        style.size = 40;
        field->setDefaultTextFormat(style);
        field->setText(text);
        TextFormat f;
        f.size = size;
        field->setTextFormat(f);
        // Fitted last, when the smaller size is in force, so the box ends where the shrunk line
        // ends. The callers place the next drawing from this width.
        field->setAutoSize(TextAutoSize::Left);
        return field;
    };
    checkLayoutCases(*stage, {
        {"the next thing in its line leaves no room, or it is set from the centre, or shrunk a little",
         [&](Sprite& screen) {
             // On its row, a time pill right after it.
             screen.addChild(box("row", 0, 0, 640, 120, 0xFFFFFF));
             auto title = screen.addChild(shrunk("title", "Last Train", 20, 20));
             // The pill's place is taken from the title's measured width and stays 4 pixels behind
             // it whatever the font's letters measure. A fixed x could open a gap and turn this
             // case into the faulty one.
             screen.addChild(box("pill", title->x() + title->width() + 4, 20, 100, 34, 0x20C080));
             // Its row ends right after it.
             auto artist = shrunk("artist", "Maple Riot", 20, 210);
             // The artist's field is made first, since the row's width comes from it, but the row
             // is added first and so lies below the text.
             screen.addChild(box("otherRow", 0, 200, artist->x() + artist->width() + 4, 60, 0xFFFFFF));
             screen.addChild(artist);
             auto centred = shrunk("button", "Pick", 20, 400);
             TextFormat middle;
             middle.align = TextAlign::Center;
             centred->setTextFormat(middle);
             screen.addChild(centred);
             // 38 of 40 is 95 % and passes; the 32 used elsewhere is 80 %.
             screen.addChild(shrunk("little", "18,192", 20, 600, 38));
         },
         {}},
        {"on a wide row, the next thing far beside it",
         [&](Sprite& screen) {
             screen.addChild(box("row", 0, 0, 640, 120, 0xFFFFFF));
             screen.addChild(shrunk("title", "Last Train", 20, 20));
             // The room now runs on to x = 560, where the title at 40 pixels would fit easily.
             screen.addChild(box("pill", 560, 20, 60, 34, 0x20C080));
         },
         {"shrunk beside room: \"Last Train\" (screen.title) drawn at 32 px of its style's 40"}},
    });
}

TEST_F(TextLayoutCheckTest, ATextCutWithDotsWhereTheRoomBesideItWouldShowMoreOfItIsAFault) {
    DeviceProfileScope desktop("desktop");  // a margin of 2 pixels
    // A bar 640 wide with a back chevron from x 20 to 50.
    const auto bar = [](Sprite& screen) {
        screen.addChild(box("bar", 0, 0, 640, 100, 0x0060D1));
        screen.addChild(box("chevron", 20, 30, 30, 40, 0xFFFFFF));
    };
    // A field w wide at (x, y) whose text is cut with "..." until it fits, as a layout cuts it.
    const auto cut = [](const std::string& name, std::string text, double x, double y, double w, TextAlign align) {
        auto field = label(name, text, x, y, w);
        TextFormat f = field->defaultTextFormat();
        f.align = align;
        field->setDefaultTextFormat(f);
        field->setText(text);
        // The full name is tried first. Then one character at a time goes and the dots are added
        // anew: "PARTY" becomes "PART...", then "PAR...". It stops when the line fits or nothing
        // is left but the dots. Characters are removed as bytes, so the text has to be ASCII.
        while (field->textWidth() > field->width() && !text.empty()) {
            text.pop_back();
            field->setText(text + "...");
        }
        return field;
    };
    const std::string name = "COUNTRY DAILY PARTY OF THE WHOLE LONG SUMMER NIGHT";
    checkLayoutCases(*stage, {
        {"its box from the chevron, or a pill right after it, or dots with room in its box",
         [&](Sprite& screen) {
             bar(screen);
             // Centred from a margin after the chevron, as far from the bar's right edge.
             screen.addChild(cut("title", name, 54, 30, 640 - 2 * 54, TextAlign::Center));
             screen.addChild(box("row", 0, 200, 640, 60, 0xFFFFFF));
             auto row = screen.addChild(cut("name", name, 20, 210, 400, TextAlign::Left));
             screen.addChild(box("pill", row->x() + row->width() + 2, 210, 80, 34, 0x20C080));
             // Dots at the end are not proof of a cut: this text is short and its box of 600 has
             // plenty of room.
             screen.addChild(label("loading", "Loading...", 20, 400, 600));
         },
         {}},
        {"centred in a bar with room on both sides",
         [&](Sprite& screen) {
             bar(screen);
             // The box runs from 100 to 540, while the chevron ends at 50 and the bar at 640, so
             // it could grow on both sides. The expected string ends inside the name without a
             // closing quote, because the exact place of the cut depends on the letters' widths.
             screen.addChild(cut("title", name, 100, 30, 440, TextAlign::Center));
         },
         {"cut beside room: \"COUNTRY DAILY PARTY OF THE"}},
        {"set from the left in a row that runs on past it",
         [&](Sprite& screen) {
             screen.addChild(box("row", 0, 200, 640, 60, 0xFFFFFF));
             screen.addChild(cut("name", name, 20, 210, 400, TextAlign::Left));
         },
         {"cut beside room: \"COUNTRY DAILY PARTY OF THE"}},
    });
}

// Applies to a title on a strip that spans the stage at its very top. Other strips are left alone,
// and so is a title that already fills the room it has.
TEST_F(TextLayoutCheckTest, ATitleShrunkInAHeaderStripWhoseRoomBesideItHoldsItLargerIsAFault) {
    DeviceProfileScope desktop("desktop");
    // A header's strip across the stage at y with a back arrow at its left, and a centred title
    // of a 40-pixel style drawn at size, its box as wide as its line from x.
    const auto header = [](Sprite& screen, double x, double y, int size, double stripWidth = 640) {
        screen.addChild(box("strip", 0, y, stripWidth, 110, 0x20A7FC));
        screen.addChild(box("arrow", 20, y + 30, 36, 50, 0xFFFFFF));
        auto title = label("headerText", "CONFIDENTIALITE", x, y + 27, 600);
        TextFormat style = title->defaultTextFormat();
        style.size = 40;
        style.align = TextAlign::Center;
        title->setDefaultTextFormat(style);
        title->setText("CONFIDENTIALITE");
        TextFormat f;
        f.size = size;
        title->setTextFormat(f);
        // The box is fitted to the line at its reduced size, with the two gutters and 2 pixels to
        // spare. It therefore says nothing about the room; the rule has to look at the strip and
        // what stands on it.
        title->setWidth(title->textWidth() + 2 * TextEngine::GUTTER + 2);
        title->setHeight(56);
        screen.addChild(title);
        return title;
    };
    checkLayoutCases(*stage, {
        {"shrunk into the room beside the arrow",
         [&](Sprite& screen) {
             // The title starts 16 after the arrow's right edge at 56, and the button stands 16
             // after the title, so neither side has room for larger letters.
             auto title = header(screen, 72, 0, 30);
             // A button after it, half a letter's size away, takes the rest of the strip.
             screen.addChild(box("button", title->x() + title->width() + 16, 30, 40, 50, 0xFFFFFF));
         },
         {}},
        {"shrunk a little", [&](Sprite& screen) { header(screen, 200, 0, 38); }, {}},
        {"on a strip narrower than the stage", [&](Sprite& screen) { header(screen, 200, 0, 30, 500); }, {}},
        {"on a row under the top", [&](Sprite& screen) { header(screen, 200, 400, 30); }, {}},
        {"shrunk in a box narrower than the strip's room",
         [&](Sprite& screen) { header(screen, 200, 0, 30); },
         {"shrunk in its header: \"CONFIDENTIALITE\" (screen.headerText) drawn at 30 px of its style's 40"}},
    });
}

// In a header the title needs far more room than the margin in general: about half the size of its
// letters, 20 pixels for a 40-pixel title. Elsewhere on the screen the small margin applies.
TEST_F(TextLayoutCheckTest, AHeaderTitleWhoseInkComesNearTheBackArrowIsAFault) {
    DeviceProfileScope desktop("desktop");
    // A header's strip across the top with a back arrow from 20 to 56 and a centred title of 40
    // pixels from x, its box as wide as its line; on a row under the top in place of the strip.
    const auto header = [](Sprite& screen, double x, double y = 0) {
        screen.addChild(box("strip", 0, y, 640, 110, 0x20A7FC));
        screen.addChild(box("arrow", 20, y + 30, 36, 50, 0xFFFFFF));
        auto title = label("headerText", "CONFIDENTIALITE", x, y + 27, 600);
        TextFormat style = title->defaultTextFormat();
        style.size = 40;
        style.color = 0xFFFFFF;
        style.align = TextAlign::Center;
        title->setDefaultTextFormat(style);
        title->setText("CONFIDENTIALITE");
        title->setWidth(title->textWidth() + 2 * TextEngine::GUTTER + 2);
        title->setHeight(56);
        screen.addChild(title);
        return title;
    };
    // The arrow ends at x = 56. From 78 the box is 22 away and its ink a little more, which is
    // enough; from 62 it is only 6 away. The same 62 passes on a row at y = 400, because that is
    // no header.
    checkLayoutCases(*stage, {
        {"half its letters' size from the arrow", [&](Sprite& screen) { header(screen, 78); }, {}},
        {"on a row under the top", [&](Sprite& screen) { header(screen, 62, 400); }, {}},
        {"a word's space from the arrow",
         [&](Sprite& screen) { header(screen, 62); },
         {"ink touches a neighbour: \"CONFIDENTIALITE\" (screen.headerText) within 20 px of screen.arrow in its header"}},
        {"a counter's pill close after it",
         [&](Sprite& screen) {
             // At 90 the title keeps clear of the arrow, so the counter 4 pixels behind it is the
             // one fault left.
             auto title = header(screen, 90);
             screen.addChild(box("coins", title->x() + title->width() + 4, 30, 60, 50, 0x1A8AD4));
         },
         {"ink touches a neighbour: \"CONFIDENTIALITE\" (screen.headerText) within 20 px of screen.coins in its header"}},
    });
}

// A value set from the right grows to the left, so the room that counts lies between it and its
// label, not between it and the chevron.
TEST_F(TextLayoutCheckTest, AValueSetFromTheRightShrunkThoughTheRoomLeftOfItHoldsItIsAFault) {
    DeviceProfileScope desktop("desktop");
    // A settings row: its label from labelX, its value of a 30-pixel style drawn at size, set
    // from the right in a box from x to 570, and a chevron after it.
    const auto row = [](Sprite& screen, const std::string& name, double labelX, double x, int size) {
        screen.addChild(box("row", 0, 200, 640, 96, 0xFFFFFF));
        screen.addChild(label("textfield", name, labelX, 226, 300));
        // The box ends at x = 570 wherever it starts, so moving x changes only how far it reaches
        // towards the label.
        auto value = label("language", "Bahasa Indonesia", x, 230, 570 - x);
        TextFormat style = value->defaultTextFormat();
        style.size = 30;
        style.align = TextAlign::Right;
        value->setDefaultTextFormat(style);
        value->setText("Bahasa Indonesia");
        TextFormat f;
        f.size = size;
        value->setTextFormat(f);
        value->setHeight(40);
        screen.addChild(value);
        screen.addChild(box("chevron", 586, 234, 16, 28, 0xB9B3BA));
    };
    // 20 of 30 is 67 % and needs a reason; 28 of 30 is 93 % and needs none. The long label from x
    // = 100 reaches close to the value's box at 380, while the short one from x = 40 leaves the
    // space between them empty.
    checkLayoutCases(*stage, {
        {"its label right before it, or shrunk a little",
         [&](Sprite& screen) {
             row(screen, "Bahasa yang dipakai", 100, 380, 20);
             auto other = screen.addChild(std::make_shared<Sprite>());
             other->setY(300);
             row(*other, "Bahasa", 40, 300, 28);
         },
         {}},
        {"far from its label",
         [&](Sprite& screen) { row(screen, "Bahasa", 40, 380, 20); },
         {"shrunk beside room: \"Bahasa Indonesia\" (screen.language) drawn at 20 px of its style's 30"}},
    });
}

// An amount may be small if it starts right after its picture. If it starts far to the right of
// it, it could have used that space, unless it keeps a column with something under it.
TEST_F(TextLayoutCheckTest, AnAmountShrunkFarFromThePictureBeforeItIsAFault) {
    DeviceProfileScope desktop("desktop");
    // A pack's row: its picture to 88, its amount of a 30-pixel style drawn at size from x, ending
    // 10 before a badge from 360.
    const auto row = [](Sprite& screen, double x, int size, double y = 200) {
        screen.addChild(box("row", 0, y, 640, 140, 0xFFFFFF));
        screen.addChild(box("picture", 20, y + 40, 68, 60, 0xFF8800));
        auto amount = label("amount", "3 potenciadores", x, y + 50);
        TextFormat style = amount->defaultTextFormat();
        style.size = 30;
        amount->setDefaultTextFormat(style);
        amount->setText("3 potenciadores");
        TextFormat f;
        f.size = size;
        amount->setTextFormat(f);
        amount->setHeight(40);
        // Measured after the smaller format is set, so that the badge, placed 10 behind the box,
        // closes off the right side. Only the left side is then open to question.
        amount->setWidth(std::ceil(amount->textWidth()) + 2 * TextEngine::GUTTER + 1);
        screen.addChild(amount);
        screen.addChild(box("badge", amount->x() + amount->width() + 10, y + 30, 80, 80, 0xFF8800));
    };
    checkLayoutCases(*stage, {
        {"its column right after the picture, or shrunk a little, or at its size",
         [&](Sprite& screen) {
             // The picture ends at x = 88, so this amount starts 12 after it. The next two start
             // further off but are drawn at 28 and 30 of 30. The faulty case starts at 160, 72
             // after the picture, at 22 of 30.
             row(screen, 100, 22);
             row(screen, 130, 28, 400);
             row(screen, 200, 30, 600);
             // Far past the picture at the start of the column of a line under it.
             row(screen, 160, 22, 800);
             // The button starts at the same x = 160 as the amount above it. That shared left edge
             // explains the distance from the picture.
             screen.addChild(box("button", 160, 900, 200, 30, 0xFF8800));
         },
         {}},
        {"far past the picture",
         [&](Sprite& screen) { row(screen, 160, 22); },
         {"shrunk far from its left neighbour: \"3 potenciadores\" (screen.amount) drawn at 22 px of its style's 30"}},
    });
}

// A text set from the left and broken by its narrow box is a fault if one line would fit before
// the next thing or the end of its row.
TEST_F(TextLayoutCheckTest, ATextWrappedThoughTheRoomBesideItHoldsItOnOneLineIsAFault) {
    // A pack's bonus line of 24 pixels wrapped in a column of 130, on a row of 640.
    const auto wrapped = [](const std::string& name, const std::string& text, double x, double y, double width = 130) {
        auto field = label(name, text, x, y, width);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setHeight(80);
        // The text is set again once wrapping and several lines are allowed, so its own line
        // breaks and its wrapping both apply.
        field->setText(text);
        return field;
    };
    checkLayoutCases(*stage, {
        {"the button beside it leaves no room, or it is centred, or one line, or broken on purpose",
         [&](Sprite& screen) {
             screen.addChild(box("row", 0, 0, 640, 100, 0xFFFFFF));
             screen.addChild(wrapped("bonus", "+1 free power-up", 20, 10));
             // The button starts at x = 170 and the text at 20: 150 pixels, not enough for the
             // text on one line. In the faulty case the button stands at 500 and the same text has
             // room.
             screen.addChild(box("button", 170, 10, 120, 60, 0xFF8800));
             auto centred = screen.addChild(wrapped("centred", "+1 free power-up", 20, 200));
             TextFormat middle;
             middle.align = TextAlign::Center;
             centred->setTextFormat(middle);
             screen.addChild(wrapped("short", "+7", 20, 300));
             // The break is part of the text, so it stays however wide the field is.
             screen.addChild(wrapped("lines", "+1\nfree power-up", 20, 400, 300));
             screen.addChild(box("button2", 500, 400, 120, 60, 0xFF8800));
         },
         {}},
        {"on a wide row, the button far beside it",
         [&](Sprite& screen) {
             screen.addChild(box("row", 0, 0, 640, 100, 0xFFFFFF));
             screen.addChild(wrapped("bonus", "+1 free power-up", 20, 10));
             screen.addChild(box("button", 500, 10, 120, 60, 0xFF8800));
         },
         {"wrapped beside room: \"+1 free power-up\" (screen.bonus) in 2 lines"}},
        {"on a tablet's row, the button moved out past the end of the row's background",
         [&](Sprite& screen) {
             // The background ends at 400, before the button, but 380 pixels from the text's start
             // are enough for one line. In the case after this one the background ends at 180, and
             // the button's place far to the right no longer helps.
             screen.addChild(box("row", 0, 0, 400, 100, 0xFFFFFF));
             screen.addChild(wrapped("bonus", "+1 free power-up", 20, 10));
             screen.addChild(box("button", 520, 10, 110, 60, 0xFF8800));
         },
         {"wrapped beside room: \"+1 free power-up\" (screen.bonus) in 2 lines"}},
        {"clean: the row's background ends right after the column",
         [&](Sprite& screen) {
             screen.addChild(box("row", 0, 0, 180, 100, 0xFFFFFF));
             screen.addChild(wrapped("bonus", "+1 free power-up", 20, 10));
             screen.addChild(box("button", 520, 10, 110, 60, 0xFF8800));
         },
         {}},
    });
}

// A centred label grows to both sides at once, so its room is twice the smaller distance from its
// middle to an obstacle. It has to stand on a button for the rule to apply.
TEST_F(TextLayoutCheckTest, ACentredLabelShrunkOnAButtonWhoseRoomHoldsItAtItsStylesSizeIsAFault) {
    // A centred 40-pixel style drawn at 32 in a box 260 wide from x.
    const auto shrunk = [](const std::string& name, const std::string& text, double x, double y, double size = 32) {
        auto field = label(name, text, x, y, 260);
        field->setHeight(48);
        TextFormat style = field->defaultTextFormat();
        style.size = 40;
        style.align = TextAlign::Center;
        field->setDefaultTextFormat(style);
        field->setText(text);
        TextFormat f;
        f.size = size;
        field->setTextFormat(f);
        return field;
    };
    checkLayoutCases(*stage, {
        {"its button's room is the box's, or an icon beside it takes the rest, or it stands on no button",
         [&](Sprite& screen) {
             // The button is 280 wide and the label's box 260, so it gives only 10 more on each
             // side. On the wide button the icon ends at 190 and the count starts at 470, again 10
             // from the box at 200 to 460.
             screen.addChild(box("button", 100, 0, 280, 60, 0xFEE93B));
             screen.addChild(shrunk("label", "Remove artists", 110, 6));
             screen.addChild(box("wide", 20, 200, 600, 60, 0xFEE93B));
             screen.addChild(box("icon", 30, 205, 160, 50, 0xFD9039));
             screen.addChild(box("count", 470, 205, 140, 50, 0xED1C4A));
             screen.addChild(shrunk("iconed", "Remove artists", 200, 206));
             screen.addChild(shrunk("alone", "Remove artists", 200, 406));
         },
         {}},
        {"a widened button, its label's box kept narrow",
         [&](Sprite& screen) {
             screen.addChild(box("wide", 20, 200, 600, 60, 0xFEE93B));
             // The icon ends at x = 80 here. The label's middle is at 330, so it has 250 on the
             // left and 290 on the right up to the button's end, about 500 in all against a box of
             // 260.
             screen.addChild(box("icon", 30, 205, 50, 50, 0xFD9039));
             screen.addChild(shrunk("label", "Remove artists", 200, 206));
         },
         {"shrunk beside room: \"Remove artists\" (screen.label) drawn at 32 px of its style's 40, centred"}},
    });
}

// Compares texts of the same name in sibling parts that are built from the same clip. A difference
// in the clip, in the list or a place within the same part takes a text out of the comparison.
TEST_F(TextLayoutCheckTest, ATextShrunkFarBelowItsPeersInTheSiblingPartsOfAListIsAFault) {
    DeviceProfileScope desktop("desktop");
    // Rows of a list, each a clip of linkage with a centred title of the 24-pixel style, drawn at size.
    const auto row = [](Sprite& list, const std::string& name, double y, const std::string& text, int size,
                        const std::string& linkage = "SettingsRow") {
        // The linkage name is what makes two rows the same kind of part; the instance name only
        // serves the path.
        auto part = list.addChild(std::make_shared<MovieClip>());
        part->setLinkageName(linkage);
        part->setName(name);
        part->setY(y);
        auto title = label("title", text, 20, 0, 500);
        TextFormat f;
        f.size = size;
        f.align = TextAlign::Center;
        title->setTextFormat(f);
        part->addChild(title);
        return part;
    };
    checkLayoutCases(*stage, {
        {"a little smaller than its peers, or alone of its name, or beside its name in its own part or in a part "
         "of another clip",
         [&](Sprite& screen) {
             auto list = screen.addChild(std::make_shared<Sprite>());
             list->setName("list");
             row(*list, "chat", 0, "Chat", 24);
             row(*list, "location", 50, "Show my location", 22);
             // 16 against 24 would be reported, but this row is of another clip and so has no
             // peers in the list.
             row(*list, "facebook", 100, "Aanmelden met Facebook", 16, "FacebookButton");
             auto other = screen.addChild(std::make_shared<Sprite>());
             other->setName("other");
             // The row hangs under another holder, away from the list's rows. The second text
             // named "title" is added to the very same part, and a part's own texts are not each
             // other's peers.
             row(*other, "online", 200, "Zeigen, wenn ich online bin", 16)->addChild(label("title", "Online", 20, 40, 100));
         },
         {}},
        {"far smaller than a peer at its style's size",
         [&](Sprite& screen) {
             auto list = screen.addChild(std::make_shared<Sprite>());
             list->setName("list");
             row(*list, "chat", 0, "Chat", 24);
             // 18 against 24 is 75 % and is reported, while the 22 in the clean case, 92 %, is
             // not.
             row(*list, "online", 50, "Zeigen, wenn ich online bin", 18);
         },
         {"shrunk below its peers: \"Zeigen, wenn ich online bin\" (screen.list.online.title) drawn at 18 px beside"}},
        {"far smaller than a peer, each row's clip in an item of its own",
         [&](Sprite& screen) {
             auto list = screen.addChild(std::make_shared<Sprite>());
             list->setName("list");
             // The rows are no direct siblings here: each is called "row" and sits in an item with
             // a name of its own. The check must look through the items, and the path in the fault
             // keeps the item's name.
             for (const auto& [name, y, text, size] :
                  {std::tuple{"rock", 0.0, "Rock Classics", 24}, std::tuple{"seventies", 50.0, "Seventies Rock Radio", 18}}) {
                 auto item = list->addChild(std::make_shared<Sprite>());
                 item->setName(name);
                 row(*item, "row", y, text, size);
             }
         },
         {"shrunk below its peers: \"Seventies Rock Radio\" (screen.list.seventies.row.title) drawn at 18 px beside"}},
    });
}

TEST_F(TextLayoutCheckTest, ALabelDrawnInAnotherWeightThanItsStylesWhereTheMachineHasItIsAFault) {
    // A table that draws the black face in the regular weight of its family, which has a bold one.
    FontRegistry regular;
    // Loading must succeed, or the case below would draw with an empty table and say nothing about
    // weights; a failure ends the test at once.
    ASSERT_TRUE(regular.loadJson(R"({"embedded": [{"name": "Museo Sans Rounded 900", "family": "DejaVu Sans",
                                     "weight": 400}], "device": ["DejaVu Sans", "Noto Sans CJK SC"]})"));
    const auto styled = [](TextFieldPtr field, const char* font, bool embedded) {
        TextFormat f;
        f.font = font;
        // The font goes into both formats, so that the text already in the field and a text set
        // later ask for the same face. The field with its own table gets its text only after this
        // call.
        field->setDefaultTextFormat(f);
        field->setTextFormat(f);
        field->setEmbedFonts(embedded);
        return field;
    };
    checkLayoutCases(*stage, {
        {"bold where bold is asked, in every script, from the face or from the fallback",
         [&](Sprite& screen) {
             screen.addChild(styled(label("title", "Daily bonus", 20, 20), "Museo Sans Rounded 900", true));
             // As a field whose face lacks the letters shows them: in the device fonts.
             screen.addChild(styled(label("korean", "\uC77C\uC77C \uBCF4\uB108\uC2A4", 20, 100), "Booster Next FY Black", false));
             screen.addChild(styled(label("chinese", "Daily \u6BCF\u65E5\u5956\u52B1", 20, 180), "Museo Sans Rounded 900", true));
             // This face does not ask for bold, so drawing it in a regular weight is right.
             screen.addChild(styled(label("light", "Coins", 20, 260), "Museo Sans Rounded 500", true));
         },
         {}},
    });
    // Its layout as drawn counts, not the app's table: the field draws with its own.
    checkLayoutCases(*stage, {
        {"regular where black is asked",
         [&](Sprite& screen) {
             // The field is given the table made above, so the weight it draws in differs from
             // that of the other fields. The fault shows both sides: 400 drawn, and 700 asked for
             // by the black face.
             auto field = std::make_shared<TextField>(regular);
             field->setWidth(300);
             field->setHeight(34);
             screen.addChild(styled(field, "Museo Sans Rounded 900", true))->setName("title");
             field->setText("SHOP");
         },
         {"weight: \"SHOP\" (screen.title) drawn in DejaVu Sans Book 400 where 700 is asked"}},
    });
}

// A last line of one word is a fault if moving a word down would even the lines. Breaks written
// into the text and last lines of two words are left alone.
TEST_F(TextLayoutCheckTest, ACentredTextsLastWordAloneWhereItsLinesCouldBeEvenIsAFault) {
    const std::string description = "Disco all night, and on Sundays the old songs.";
    // As wide as the description up to its last word: that word alone on a second line.
    const double tight =
        label("measure", "Disco all night, and on Sundays the old", 0, 0, 1000)->textWidth() + 2 * TextEngine::GUTTER + 2;
    const auto wrapped = [](const std::string& name, const std::string& text, double y, double w, bool centred = true) {
        auto field = label(name, text, 20, y, w);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setHeight(110);
        if (centred) {
            TextFormat middle;
            middle.align = TextAlign::Center;
            field->setTextFormat(middle);
        }
        return field;
    };
    checkLayoutCases(*stage, {
        {"even lines, centred or left-aligned, a break of its own, a last line of two words, Chinese",
         [&](Sprite& screen) {
             // At 70 % of the tight width more than one word moves to the second line, so the
             // lines come out about even.
             screen.addChild(wrapped("even", description, 0, tight * 0.7));
             screen.addChild(wrapped("left", description, 120, tight * 0.7, false));
             screen.addChild(wrapped("broken", "Disco all night, and on Sundays the old\nsongs.", 240, tight));
             screen.addChild(wrapped("two", "Disco all night, and on Sundays the old songs again.", 360, tight));
             screen.addChild(wrapped("chinese", "\u6BCF\u65E5\u5956\u52B1\u6BCF\u65E5\u5956\u52B1\u6BCF", 480, 130));
             // Lent "monedas", the line above would hold only "+15", alone in its turn.
             const double bonus = label("measure", "+15 monedas", 0, 0, 1000)->textWidth() + 2 * TextEngine::GUTTER + 2;
             // The box holds "+15 monedas" exactly, so "ya" falls to the second line alone. This
             // is the one case where a lone word is accepted without a written break.
             screen.addChild(wrapped("bonus", "+15 monedas ya", 600, bonus, false));
         },
         {}},
        {"the last word alone under a long line",
         [&](Sprite& screen) { screen.addChild(wrapped("description", description, 0, tight)); },
         {"lone last word: \"Disco all night, and on Sundays the o...\" (screen.description) ends on \"songs.\" alone in 2 lines"}},
        {"the last word alone under a long line of a left-aligned text",
         [&](Sprite& screen) { screen.addChild(wrapped("description", description, 0, tight, false)); },
         {"lone last word: \"Disco all night, and on Sundays the o...\" (screen.description) ends on \"songs.\" alone in 2 lines"}},
    });
}

// A centred text grows evenly to both sides, so one line fits only if the smaller side has room.
// There must also be something beside the text that shows where its room ends.
TEST_F(TextLayoutCheckTest, ACentredTextWrappedThoughTheRoomBesideItHoldsItOnOneLineIsAFault) {
    // A centred label of 24 pixels wrapped in a box of w.
    const auto wrapped = [](const std::string& name, const std::string& text, double x, double y, double w) {
        auto field = label(name, text, x, y, w);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setHeight(80);
        TextFormat middle;
        middle.align = TextAlign::Center;
        field->setTextFormat(middle);
        return field;
    };
    // The width of the text on one line, taken from a field too wide to wrap it.
    const double oneLine = label("measure", "Play again", 0, 0, 1000)->textWidth();
    checkLayoutCases(*stage, {
        {"the coin beside it leaves no room, nothing beside it, one line, a break of its own, its middle near a "
         "neighbour on a screen",
         [&](Sprite& screen) {
             screen.addChild(box("button", 20, 0, 600, 100, 0x22DD88));
             screen.addChild(wrapped("label", "Play again", 20, 10, 100));
             // Placed from the measured line, so the coin stays close to the label whatever the
             // letters' widths are.
             screen.addChild(box("coin", oneLine + 40, 20, 40, 40, 0xFFCC00));
             screen.addChild(box("button2", 20, 120, 600, 100, 0x22DD88));
             screen.addChild(wrapped("alone", "Play again", 100, 130, 100));
             screen.addChild(box("button3", 20, 240, 600, 100, 0x22DD88));
             // 400 is wide enough for one line, so nothing wraps. The field after it wraps only
             // where its text says so.
             screen.addChild(wrapped("one", "Play again", 100, 250, 400));
             screen.addChild(box("coin3", 520, 260, 40, 40, 0xFFCC00));
             screen.addChild(wrapped("lines", "Play\nagain", 100, 370, 300));
             screen.addChild(box("coin4", 520, 380, 40, 40, 0xFFCC00));
             screen.addChild(wrapped("context", "Play again", 380, 490, 100));
             screen.addChild(box("icon", 500, 500, 40, 40, 0x2299FF));
             // A tile that the stage's bottom cuts, beside another: its background holds its lines.
             screen.addChild(box("tile", 20, 1100, 120, 100, 0xEEEEEE));
             screen.addChild(wrapped("tile title", "Play again", 30, 1106, 100));
             screen.addChild(box("next tile", 300, 1100, 120, 100, 0xEEEEEE));
             // Names in a row of slots: the room ends at the next slot, not at its name's lines.
             screen.addChild(wrapped("slot", "Play", 160, 600, 180));
             screen.addChild(wrapped("name", "Play again", 380, 600, 100));
         },
         {}},
        {"on a wide button, the coin far beside it",
         [&](Sprite& screen) {
             screen.addChild(box("button", 20, 0, 600, 100, 0x22DD88));
             // The label's middle is at x = 90, 70 from the button's left edge at 20. That gives
             // it up to 140, against the 100 of its box; the coin at 520 is no obstacle.
             screen.addChild(wrapped("label", "Play again", 40, 10, 100));
             screen.addChild(box("coin", 520, 20, 40, 40, 0xFFCC00));
         },
         {"centred wrapped beside room: \"Play again\" (screen.label) in 2 lines"}},
        {"between two rings that leave it the room",
         [&](Sprite& screen) {
             screen.addChild(box("left ring", 0, 0, 100, 80, 0xFFFFFF));
             // No button lies under this one. The rings end at 100 and start at 540, which leaves
             // 200 on the left and 240 on the right of the title's middle at 300.
             screen.addChild(wrapped("title", "Play again", 250, 0, 100));
             screen.addChild(box("right ring", 540, 0, 100, 80, 0xFFFFFF));
         },
         {"centred wrapped beside room: \"Play again\" (screen.title) in 2 lines"}},
    });
}

// On an open screen a title has no neighbour or background to show its room; the screen itself
// does. The rule is for large titles near the middle, not for paragraphs, cards or text of the
// body's size.
TEST_F(TextLayoutCheckTest, ACentredTitleWrappedInANarrowColumnOfAnOpenScreenIsAFault) {
    // A centred field of size-pixel text wrapped in a column w wide about x middle.
    const auto column = [](const std::string& name, const std::string& text, double y, double w, double size = 36,
                           double middle = 320) {
        // The column is placed by its middle, so changing the width keeps it centred; 320 is the
        // middle of the stage.
        auto field = label(name, text, middle - w / 2, y, w);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setHeight(120);
        TextFormat format;
        format.align = TextAlign::Center;
        format.size = size;
        field->setTextFormat(format);
        return field;
    };
    // The screen's body: three lines of 24 pixels at its bottom.
    const auto body = [](Sprite& screen) {
        // Gives the screen ordinary text to compare with: the title's 36 pixels count as large
        // only against these 24.
        for (int i = 0; i < 3; ++i) screen.addChild(label("body" + std::to_string(i), "Rock", 20, 900 + 50.0 * i, 200));
    };
    const std::string title = "Get your free playlists";
    // Just wide enough for the first three words at the title's size, so the last word drops to a
    // second line in the cases that use it. Two gutters and 6 spare pixels turn the measured line
    // into a box.
    const double half = column("measure", "Get your free", 0, 1000)->textWidth() + 2 * TextEngine::GUTTER + 6;
    const std::string fault = "centred wrapped in open screen: \"Get your free playlists\" (screen.title) in 2 lines";
    checkLayoutCases(*stage, {
        {"a paragraph in a column",
         [&](Sprite& screen) {
             screen.addChild(column("paragraph", "Pick the genres you love and we find the playlists", 0, 560));
             body(screen);
         },
         {}},
        {"a title on a card",
         [&](Sprite& screen) {
             screen.addChild(box("card", 100, 0, 440, 130, 0xEEEEEE));
             screen.addChild(column("title", title, 0, half));
             body(screen);
         },
         {}},
        {"a title near the screen's edge",
         [&](Sprite& screen) {
             // With its middle at half / 2 + 20 the column starts at x = 20, near the screen's
             // edge and far from the centre.
             screen.addChild(column("title", title, 0, half, 36, half / 2 + 20));
             body(screen);
         },
         {}},
        {"a title with a text right beside its lines",
         [&](Sprite& screen) {
             screen.addChild(column("title", title, 0, half));
             // Starts 6 pixels after the column's right edge at the height of the title's first
             // line, and so blocks the title from growing.
             screen.addChild(label("skip", "Skip", 320 + half / 2 + 6, 10, 80));
             body(screen);
         },
         {}},
        {"a line at the body's size",
         [&](Sprite& screen) {
             // Measured with a plain label, because the line is 24 pixels here and not 36; the 10
             // added equals the two gutters and 6 that half allows.
             screen.addChild(column("title", title, 0, label("measure", "Get your free", 0, 0, 1000)->textWidth() + 10, 24));
             body(screen);
         },
         {}},
        {"a title kept in a column far narrower than the screen",
         [&](Sprite& screen) {
             screen.addChild(column("title", title, 0, half));
             body(screen);
         },
         {fault}},
        {"the same on the screen's background",
         [&](Sprite& screen) {
             // The box covers the whole stage and so is the screen's ground, not a card that would
             // explain the narrow column. The fault has to be the same as without it.
             screen.addChild(box("background", 0, 0, 640, 1136, 0x20A7FC));
             screen.addChild(column("title", title, 0, half));
             body(screen);
         },
         {fault}},
    });
}

// A line may break between most ideographs, but a break that leaves one character alone next to a
// punctuation mark tears a word. Ordinals are kept whole up to their measure word.
TEST_F(TextLayoutCheckTest, AChineseWordPartedByABreakThatLeavesOneOfItsCharactersAloneBesideAMarkIsAFault) {
    // A wrapping field w wide and up to three lines high.
    const auto wrapped = [](const std::string& name, const std::string& text, double y, double w) {
        auto field = label(name, text, 20, y, w);
        field->setWordWrap(true);
        field->setHeight(100);
        return field;
    };
    // A break after each ideograph but the mark's neighbours: as wide as the text up to the
    // character before or after the mark.
    const auto upTo = [](const std::string& text) {
        // The 2 spare pixels are far less than one 24-pixel ideograph, so the line ends exactly
        // after the given text and the break falls where the case wants it.
        return label("measure", text, 0, 0, 1000)->textWidth() + 2 * TextEngine::GUTTER + 2;
    };
    // "Go see the new playlists, coins" and "stopped. Download": a mark inside each.
    const std::string tip = "\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001\u91D1\u5E63";
    const std::string notice = "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09 Quavix 2";
    // "Join your first party": an ordinal, its numeral and its measure word inside a run.
    const std::string party = "\u52A0\u5165\u4F60\u7684\u7B2C\u4E00\u5834\u6D3E\u5C0D";
    checkLayoutCases(*stage, {
        {"between the runs at the mark, inside a long run, or in a field that does not wrap",
         [&](Sprite& screen) {
             // The first width ends at the mark, the natural place to break. The second ends after
             // the fifth character, inside a run, and leaves four characters before the mark on
             // the next line, so none stands alone.
             screen.addChild(wrapped("mark", tip, 20, upTo("\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001")));
             screen.addChild(wrapped("long", tip, 130, upTo("\u53BB\u5546\u5E97\u770B\u770B")));
             screen.addChild(label("line", tip, 20, 240, 400));
             // An ordinal kept whole, parted after its measure word.
             screen.addChild(wrapped("party", party, 350, upTo("\u52A0\u5165\u4F60\u7684\u7B2C\u4E00\u5834")));
         },
         {}},
        {"the break parts the last character of a run from the one before it, or the first from the one after",
         [&](Sprite& screen) {
             // The line ends after the eighth character, and the ninth, the last before the mark,
             // starts the next line alone. In the second text the line ends after the seventh, the
             // first after its mark, parted from the eighth. The bar in the expected strings shows
             // the place of the break.
             screen.addChild(wrapped("tip", tip, 20, upTo("\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C")));
             screen.addChild(wrapped("notice", notice, 130, upTo("\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B")));
         },
         {"broken in a word: \"\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001\u91D1\u5E63\" (screen.tip) at "
          "\"\u6B4C|\u55AE\u3001\", one character alone",
          "broken in a word: \"\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09 Quavix 2\" (screen.notice) at "
          "\"\u3002\u4E0B|\u8F09\", one character alone"}},
        {"the next line full: the break keeps the word whole only on a line more",
         [&](Sprite& screen) {
             // Fourteen characters at seven to a line fill two lines exactly. Moving the parted
             // character down would push the text onto a third line; the break is reported all the
             // same.
             screen.addChild(wrapped("full", "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09\u505C\u6B62\u652F\u63F4\u505C\u6B62", 350,
                                     upTo("\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B")));
         },
         {"broken in a word: \"\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09\u505C\u6B62\u652F\u63F4"}},
        {"an ordinal parted from its measure word or its numeral",
         [&](Sprite& screen) {
             // The ordinal takes the fifth and sixth characters and its measure word the seventh.
             // This width breaks after the sixth, the next one after the fifth; the clean case
             // above breaks after the seventh.
             screen.addChild(wrapped("word", party, 20, upTo("\u52A0\u5165\u4F60\u7684\u7B2C\u4E00")));
             screen.addChild(wrapped("numeral", party, 130, upTo("\u52A0\u5165\u4F60\u7684\u7B2C")));
         },
         {"broken in a word: \"" + party + "\" (screen.word) at \"\u7B2C\u4E00|\u5834\"",
          "broken in a word: \"" + party + "\" (screen.numeral) at \"\u7B2C|\u4E00\""}},
    });
}

// Whether a break inside a run of characters is allowed depends on the script. Alphabetic words
// and figures must stay whole, while Chinese and Korean may break between characters.
TEST_F(TextLayoutCheckTest, ALineBrokenInsideAWordIsAFaultWhereTheLanguageBreaksBetweenWords) {
    // A wrapping field w wide and up to three lines high.
    const auto wrapped = [](const std::string& name, const std::string& text, double y, double w) {
        auto field = label(name, text, 20, y, w);
        field->setWordWrap(true);
        field->setHeight(100);
        return field;
    };
    checkLayoutCases(*stage, {
        {"between words, at a hyphen or a line break, and between Chinese or Korean characters",
         [&](Sprite& screen) {
             screen.addChild(wrapped("ends", "\u0417\u0410\u041A\u041E\u041D\u0427\u0418\u0422\u0421\u042F \u0427\u0415\u0420\u0415\u0417", 20, 320));
             // The word is too long for 100 pixels but has hyphens, and a break after one of them
             // counts as a break between words.
             screen.addChild(wrapped("hyphen", "Rock-and-roll", 130, 100));
             screen.addChild(wrapped("chinese", "\u6BCF\u65E5\u5956\u52B1\u6BCF\u65E5\u5956\u52B1\u6BCF\u65E5", 240, 150));
             screen.addChild(wrapped("korean", "\uC77C\uC77C\uBCF4\uB108\uC2A4\uC77C\uC77C\uBCF4\uB108", 350, 150));
         },
         {}},
        {"a hyphenated word that a line holds whole, in a box too narrow for the line it ends",
         [&](Sprite& screen) {
             // As wide as the first line up to the word's last hyphen: a line holds the word.
             const double width = label("measure", "+7 Gratis-Power-", 0, 0, 1000)->textWidth() + 2 * TextEngine::GUTTER + 2;
             screen.addChild(wrapped("bonus", "+7 Gratis-Power-ups", 20, width));
         },
         {}},
        {"a Cyrillic word and a figure too long for their boxes",
         [&](Sprite& screen) {
             // At 130 the first word no longer fits on a line by itself and is broken; at 320 the
             // same text broke at its space. The figure has no place to break at all and is cut
             // inside by a width of 80.
             screen.addChild(wrapped("ends", "\u0417\u0410\u041A\u041E\u041D\u0427\u0418\u0422\u0421\u042F \u0427\u0415\u0420\u0415\u0417", 20, 130));
             screen.addChild(wrapped("score", "1234567890", 130, 80));
         },
         {"broken in a word: \"\u0417\u0410\u041A\u041E\u041D\u0427\u0418\u0422\u0421\u042F \u0427\u0415\u0420\u0415\u0417\" (screen.ends)",
          "broken in a word: \"1234567890\" (screen.score)"}},
    });
}

// A number and the short unit after it belong on one line. A long word or another number after the
// break is not taken for a unit.
TEST_F(TextLayoutCheckTest, AFigurePartedFromItsUnitByALineBreakIsAFault) {
    // A wrapping field w wide and up to three lines high.
    const auto wrapped = [](const std::string& name, const std::string& text, double y, double w) {
        auto field = label(name, text, 20, y, w);
        field->setWordWrap(true);
        field->setHeight(100);
        return field;
    };
    // As wide as the text up to the figure: the line would end in it.
    const auto upTo = [](const std::string& text) {
        return label("measure", text, 0, 0, 1000)->textWidth() + 2 * TextEngine::GUTTER + 2;
    };
    checkLayoutCases(*stage, {
        {"a figure wrapped with its unit, before a long word, or before another figure",
         [&](Sprite& screen) {
             // The width is that of the text up to "23", so a break between the figure and its
             // unit would be possible here. The case expects the two to stay together on the next
             // line.
             screen.addChild(wrapped("bonus", "Sonraki bonus 23 sa", 20, upTo("Sonraki bonus 23")));
             // The break is written in the text, but the word after it is no abbreviation or unit.
             screen.addChild(wrapped("round", "Round 3\nplayers", 130, 400));
             screen.addChild(wrapped("score", "Level 12\n34 points", 240, 400));
         },
         {}},
        {"a unit, an abbreviation or a Cyrillic unit starting the line after its figure",
         [&](Sprite& screen) {
             // The break is forced by the text and the field is 400 wide, so the case does not
             // depend on how wide the letters are. In the fault the quoted text has a space where
             // the break was, and the bar marks the place.
             screen.addChild(wrapped("bonus", "Sonraki bonus 23\nsa 59 dk sonra", 20, 400));
             screen.addChild(wrapped("hours", "bonus za 5\ngodz. 9 min", 130, 400));
             screen.addChild(wrapped("minutes", "\u0447\u0435\u0440\u0435\u0437 12 \u0447 5\n\u043C\u0438\u043D", 240, 400));
         },
         {"figure parted from its unit: \"Sonraki bonus 23 sa 59 dk sonra\" (screen.bonus) at \"Sonraki bonus 23|sa\"",
          "figure parted from its unit: \"bonus za 5 godz. 9 min\" (screen.hours) at \"bonus za 5|godz\"",
          "figure parted from its unit: \"\u0447\u0435\u0440\u0435\u0437 12 \u0447 5 \u043C\u0438\u043D\" (screen.minutes) at "
          "\"\u0447\u0435\u0440\u0435\u0437 12 \u0447 5|\u043C\u0438\u043D\""}},
    });
}

// Tests safeAreaFaults, which takes the allowed rectangle as an argument. It reports texts and
// buttons outside it, thin rules that end off their window and drawings cut by an edge, and it too
// must ignore what does not show.
TEST_F(TextLayoutCheckTest, FindsTextsAndButtonsOutsideTheSafeAreaOrPastTheScreensEdges) {
    // A notched phone's stage: a status strip of 88 pixels on top, a home strip of 68 below.
    const Rectangle safe{0, 88, 640, 980};
    const auto button = [](const std::string& name, double x, double y, double w, double h) {
        SpritePtr b = box(name, x, y, w, h);
        b->setButtonMode(true);
        return b;
    };
    struct Case {
        const char* name;
        std::function<void(Sprite& screen)> build;
        std::vector<std::string> faults;  // how each fault begins
    };
    const Case cases[] = {
        {"clean: inside, or not shown",
         [&](Sprite& screen) {
             screen.addChild(label("title", "Daily bonus", 20, 100));
             screen.addChild(button("play", 20, 900, 200, 100));
             // A background that takes taps, the status strip's colour, a list scrolled under it.
             screen.addChild(button("overlay", 0, 0, 640, 1136));
             screen.addChild(box("strip", 0, 0, 640, 88));
             auto list = screen.addChild(std::make_shared<Sprite>());
             list->setName("list");
             // The window starts at y = 120 on the stage and the row stands 60 above it, at stage
             // y 60. That is inside the status strip, but the window hides it.
             list->setScrollRect(Rectangle{0, 0, 640, 800});
             list->setY(120);
             list->addChild(label("row", "Coins", 20, -60));
             list->addChild(button("rowButton", 20, -60, 100, 40));
             // Under the home strip in a list that scrolls it up into view.
             auto menu = screen.addChild(std::make_shared<Sprite>());
             menu->setName("menu");
             menu->setScrollRect(Rectangle{0, 0, 640, 300});
             menu->setY(836);
             // On the stage this row lies at y 1086 to 1120, in the home strip. It passes because
             // the list goes on below it, with a text at 400 in a window of 300, so it can be
             // scrolled up.
             menu->addChild(label("follow", "Follow", 20, 250));
             menu->addChild(label("logout", "Log out", 20, 400));
             // Wholly off the screen: a carousel's next slide.
             screen.addChild(label("nextSlide", "Coin sale!", 700, 300));
             // Starts at x = 700, past the stage's 640. Something wholly outside is waiting to
             // come in; something half outside is a fault.
             screen.addChild(button("nextSlideButton", 700, 300, 100, 60));
             screen.addChild(label("hidden", "Skip", 500, 20))->setVisible(false);
             // Dividers: inside, across the screen and past both edges, in a strip that scrolls
             // sideways to its end, and a tall box cut by the edge.
             screen.addChild(box("divider", 24, 500, 592, 2));
             screen.addChild(box("fullDivider", 0, 520, 640, 2));
             // Passes both edges by the same 40 pixels, so it reads as running across the screen.
             // A rule that leaves on one side only is reported in a later case.
             screen.addChild(box("wideDivider", -40, 540, 720, 2));
             auto strip = screen.addChild(std::make_shared<Sprite>());
             strip->setName("strip");
             strip->setScrollRect(Rectangle{0, 0, 640, 100});
             strip->setY(560);
             strip->addChild(box("cards", 20, 10, 1100, 80));
             // The rule is as long as the cards above it, from 20 to 1120, so it ends where the
             // strip's content ends once it is scrolled.
             strip->addChild(box("stripDivider", 20, 95, 1100, 2));
             // It runs from 400 to 800 and is cut by the right edge, but it is 100 high and
             // therefore no rule.
             screen.addChild(box("panel", 400, 700, 400, 100));
         },
         {}},
        {"in the status strip",
         [&](Sprite& screen) {
             screen.addChild(label("skip", "Skip", 500, 40, 100));
             // The button spans y 30 to 90 and has only its last 2 pixels inside the area.
             screen.addChild(button("back", 10, 30, 60, 60));
         },
         {"outside the safe area: \"Skip\" (screen.skip)", "button outside the safe area: screen.back"}},
        {"mostly off the left edge, past the right edge, over the home strip",
         [&](Sprite& screen) {
             // Lies at x -80 to 20, so four fifths of it are off the stage. It is added first but
             // expected last, since texts are reported before buttons.
             screen.addChild(button("arrow", -80, 120, 100, 100));
             screen.addChild(label("price", "$0.99 per week", 560, 400, 200));
             screen.addChild(label("footer", "Terms", 20, 1090));
             // The last row of a list at its end rests under the home strip.
             auto menu = screen.addChild(std::make_shared<Sprite>());
             menu->setName("menu");
             menu->setScrollRect(Rectangle{0, 0, 640, 300});
             menu->setY(836);
             // The same window as in the clean case, but nothing follows this row. At stage y 1096
             // to 1130 it stays under the home strip even when the list is at its end.
             menu->addChild(label("logout", "Log out", 20, 260));
         },
         {"outside the safe area: \"$0.99 per week\" (screen.price)", "outside the safe area: \"Terms\" (screen.footer)",
          "outside the safe area: \"Log out\" (screen.menu.logout)", "button outside the safe area: screen.arrow"}},
        {"dividers run off the screen's edges and out of the list they are in",
         [&](Sprite& screen) {
             // Ends at 792, past the right edge, and starts at 200, inside; the next one starts at
             // -300 and ends at 292. One end on the screen and one off it is what makes them
             // faults.
             screen.addChild(box("offRight", 200, 500, 592, 2));
             screen.addChild(box("offLeft", -300, 520, 592, 2));
             // The list's rows end inside its window; only the divider reaches past it.
             auto list = screen.addChild(std::make_shared<Sprite>());
             list->setName("list");
             list->setScrollRect(Rectangle{0, 0, 640, 300});
             list->setY(560);
             list->addChild(box("row", 24, 0, 592, 100));
             auto area = list->addChild(std::make_shared<Sprite>());
             area->setName("area");
             // The rule runs from 174 to 766 in a window 640 wide, while the list's row ends at
             // 616. No other content reaches that far, so scrolling does not explain it. It sits
             // one holder deeper to show that the window is found through the parents.
             area->addChild(box("bottomDivider", 174, 120, 592, 2));
         },
         {"rule off its window: screen.offRight", "rule off its window: screen.offLeft",
          "rule off its window: screen.list.area.bottomDivider"}},
        {"a bar's round icons cut by the stage's right and top edges, the bar taking their taps",
         [&](Sprite& screen) {
             auto bar = screen.addChild(std::make_shared<Sprite>());
             bar->setName("topBar");
             // Each icon is a circle of radius 27 about its position. The first ends at 596 + 27 =
             // 623, the second at 657 and so past 640, and the third starts at 10 - 27 = -17. None
             // of them takes taps itself, so they are judged as drawings.
             for (const auto& [name, x, y] : {std::tuple{"inside", 596.0, 140.0}, {"profileIcon", 630.0, 140.0},
                                             {"helpIcon", 300.0, 10.0}}) {
                 auto icon = bar->addChild(std::make_shared<Sprite>());
                 icon->setName(name);
                 icon->graphics().beginFill(0xFFFFFF);
                 icon->graphics().drawCircle(0, 0, 27);
                 icon->graphics().endFill();
                 icon->setX(x);
                 icon->setY(y);
             }
         },
         {"drawing cut by the stage: screen.topBar.profileIcon", "drawing cut by the stage: screen.topBar.helpIcon"}},
        {"a row's round icon cut by the right of a list's window that ends short of the stage's edge, or whole",
         [&](Sprite& screen) {
             // Rows 640 wide that run down under a window 620 wide, or across a strip of cards.
             const auto listOf = [&](const char* name, double y, double iconX, bool runsDown = true) {
                 auto list = screen.addChild(std::make_shared<Sprite>());
                 list->setName(name);
                 list->setScrollRect(Rectangle{0, 0, 620, 300});
                 list->setY(y);
                 // Eight rows of 100 overfill the window's 300 downwards; eight cards at steps of
                 // 200 overfill it sideways. The direction in which the list runs decides whether
                 // a cut at its right side can be scrolled away.
                 for (int i = 0; i < 8; ++i) list->addChild(runsDown ? box("row", 0, i * 100, 640, 100) : box("card", i * 200, 0, 180, 100));
                 auto icon = list->addChild(std::make_shared<Sprite>());
                 icon->setName("playIcon");
                 icon->graphics().beginFill(0x20A7FC);
                 icon->graphics().drawCircle(0, 0, 27);
                 icon->graphics().endFill();
                 icon->setX(iconX);
                 icon->setY(50);
             };
             // At 600 the icon reaches 627 in a window 620 wide and loses 7 pixels; at 560 it ends
             // at 587 and is whole. The third list has the icon at 600 again, but runs sideways
             // and can bring it into view.
             listOf("cut", 120, 600);
             listOf("whole", 440, 560);
             listOf("strip", 760, 600, false);
             // A picture in a frame of its own size, against the frame's right side.
             auto frame = screen.addChild(std::make_shared<Sprite>());
             frame->setName("frame");
             frame->setScrollRect(Rectangle{0, 0, 54, 54});
             frame->setX(300);
             frame->setY(1070);
             auto picture = frame->addChild(std::make_shared<Sprite>());
             picture->setName("picture");
             picture->graphics().beginFill(0x20A7FC);
             // The circle touches all four sides of its 54 x 54 frame without passing them.
             // Touching must not count as being cut.
             picture->graphics().drawCircle(27, 27, 27);
             picture->graphics().endFill();
         },
         {"drawing cut by its window: screen.cut.playIcon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto screen = stage->addChild(std::make_shared<Sprite>());
        screen->setName("screen");
        c.build(*screen);
        const std::vector<std::string> found = test::safeAreaFaults(*screen, safe);
        std::string all;
        for (const std::string& f : found) all += f + "\n";
        // As in the first test, a wrong count ends the test before the two lists are compared by
        // index.
        ASSERT_EQ(found.size(), c.faults.size()) << all;
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rfind(c.faults[i], 0), 0u) << all;
    }
}

// The button is looked up by name and must show whole without scrolling. Other buttons may be cut,
// since a list is free to continue below its window.
TEST_F(TextLayoutCheckTest, FindsACallToActCutByItsListsWindowOrTheSafeArea) {
    const Rectangle safe{0, 88, 640, 980};
    struct Case {
        const char* name;
        double buttonY;      // in the list, whose window is 600 high from y = 100
        double listHeight;   // how far the list's content reaches
        const char* fault;   // how the fault begins; none: whole
    };
    // The window shows 0 to 600 of the list. At 540 a button 100 high ends at 640 and loses 40; at
    // 700 it is not seen at all; at -40 it starts at 60 on the stage and loses the 40 pixels above
    // the window, which begins at 100.
    const Case cases[] = {
        {"whole in the window", 400, 800, nullptr},
        {"its bottom past the window's, the list could scroll it up", 540, 800, "button cut: (screen.list.buy)"},
        {"wholly below the window", 700, 900, "button not shown: (buy)"},
        {"above the safe area's top", -40, 800, "button cut: (screen.list.buy)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [screen, list] = screenWithList();
        // One row of pixels at the end stretches the list's content to listHeight. The list could
        // thus scroll, and the check must not accept that as an excuse for this button.
        list->addChild(box("end", 0, c.listHeight - 1, 640, 1));
        SpritePtr buy = box("buy", 20, c.buttonY, 600, 100);
        buy->setButtonMode(true);
        list->addChild(buy);
        // Another button cut by the window is a row still to scroll into view.
        SpritePtr row = box("row", 20, 560, 600, 100);
        row->setButtonMode(true);
        list->addChild(row);
        // Only the names given here are judged; the cut row added above is not among them and must
        // not be reported.
        const std::vector<std::string> found = test::cutButtonFaults(*screen, safe, {"buy"});
        std::string all;
        for (const std::string& f : found) all += f + "\n";
        ASSERT_EQ(found.size(), c.fault ? 1u : 0u) << all;
        // The pointer is null for the clean case and must not reach rfind, which needs a real
        // string.
        if (c.fault) {
            EXPECT_EQ(found[0].rfind(c.fault, 0), 0u) << all;
        }
    }
}

// The same idea for a named text, judged by its lines and not by its box. A text that ends right
// above a bar is reported as well, though all of it shows.
TEST_F(TextLayoutCheckTest, FindsTheTermsOfACallToActCutByItsListsWindowOrTheSafeArea) {
    // This area ends at y = 88 + 580 = 668, above the window's end at 700, so the two limits can
    // be tested apart.
    const Rectangle safe{0, 88, 640, 580};
    struct Case {
        const char* name;
        double termsY;       // in the list, whose window is 600 high from y = 100
        double boxHeight;    // the field's
        const char* fault;   // how the fault begins; none: whole
        bool hidden = false;
        // The defaults let most rows of the table leave out the last two values; 0 stands for no
        // bar, so a bar at the very top cannot be expressed.
        double tabBarY = 0;  // a bar across the window from that y on; 0: none
    };
    // In stage coordinates a line runs from termsY + 102 to termsY + 130. At 480 that is 582 to
    // 610, under the bar at 600; at 462 it ends at 592, 8 above it; at 400 it ends at 530, well
    // apart. At 550 it ends at 680, inside the window but past 668. At 580 it ends at 710, past
    // both.
    const Case cases[] = {
        {"whole in the window", 400, 34, nullptr},
        {"above a bar over the window's end, apart from it", 400, 34, nullptr, false, 600},
        {"its line under the bar", 480, 34, "text cut: \"Cancel at any time\" (screen.list.terms) line 1", false, 600},
        {"its line ending just above the bar", 462, 34, "text against a bar: \"Cancel at any time\" (screen.list.terms)", false,
         600},
        {"its line ending just above a bar from the end of what shows on", 530, 34,
         "text against a bar: \"Cancel at any time\" (screen.list.terms)", false, 668},
        {"its line past the window's bottom, the list could scroll it up", 580, 34,
         "text cut: \"Cancel at any time\" (screen.list.terms) line 1"},
        {"wholly below the window", 620, 34, "text not shown: (terms)"},
        {"inside the window, past the safe area's bottom", 550, 34, "text cut: \"Cancel at any time\" (screen.list.terms)"},
        {"a field taller than its line, its empty end past the window", 500, 200, nullptr},
        {"hidden where it would show whole", 400, 34, "text not shown: (terms)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [screen, list] = screenWithList();
        list->addChild(box("end", 0, 899, 640, 1));
        TextFieldPtr terms = label("terms", "Cancel at any time", 20, c.termsY);
        terms->setHeight(c.boxHeight);
        terms->setVisible(!c.hidden);
        list->addChild(terms);
        // Another text cut by the window is a row still to scroll into view.
        list->addChild(label("row", "Every playlist", 20, 585));
        // The bar is added to the screen and not to the list, so the list's window does not cut
        // it, and it comes after the list, so it lies over it.
        if (c.tabBarY > 0) screen->addChild(box("tabs", 0, c.tabBarY, 640, 100));
        const std::vector<std::string> found = test::cutTextFaults(*screen, safe, {"terms"});
        std::string all;
        for (const std::string& f : found) all += f + "\n";
        ASSERT_EQ(found.size(), c.fault ? 1u : 0u) << all;
        // Guards the comparison for the cases that expect no fault, whose pointer is null.
        if (c.fault) {
            EXPECT_EQ(found[0].rfind(c.fault, 0), 0u) << all;
        }
    }
}

TEST_F(TextLayoutCheckTest, TheSafeAreaIsTheStageLessTheProfilesInsetsTurnedWithTheStage) {
    DeviceProfileScope notch("iphone-notch");
    // The stage is made directly, without the fixture's one, because the rectangle follows from
    // its size and the profile. Of the height of 2436, 132 go at the top and 102 at the bottom,
    // which leaves 2202.
    auto phone = std::make_shared<Stage>(1125, 2436);
    EXPECT_EQ(test::safeAreaOf(*phone), (Rectangle{0, 132, 1125, 2202}));
    // With the sides swapped the insets move to the left and right: 132 on the left, 102 on the
    // right, and the full height stays.
    auto turned = std::make_shared<Stage>(2436, 1125);
    EXPECT_EQ(test::safeAreaOf(*turned), (Rectangle{132, 0, 2202, 1125}));
    // Started while the first profile object is still alive, so the later one has to win. This
    // profile has no insets, and the area is the whole stage.
    DeviceProfileScope android("android");
    EXPECT_EQ(test::safeAreaOf(*std::make_shared<Stage>(1080, 2400)), (Rectangle{0, 0, 1080, 2400}));
}

TEST_F(TextLayoutCheckTest, ShownTextsAreInStageCoordinatesAndCutToTheirWindows) {
    // The panel gets no name, so the path below shows its index in brackets, "[0]", in place of
    // one.
    auto panel = stage->addChild(std::make_shared<Sprite>());
    panel->setX(100);
    panel->setY(50);
    panel->setScaleX(2);
    panel->setScaleY(2);
    // The window is given before scaling: 100 x 20 in the panel becomes 200 x 40 on the stage.
    panel->setScrollRect(Rectangle{0, 0, 100, 20});
    panel->addChild(label("title", "Daily bonus", 0, 0));
    const std::vector<test::ShownText> texts = test::shownTexts(*stage);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].path, "[0].title");
    // The box is the field's full 300 x 34, doubled and moved to the panel's place. It is not
    // reduced to the window, which is reported separately, so a caller can tell how much is cut.
    EXPECT_EQ(texts[0].box, (Rectangle{100, 50, 600, 68}));
    EXPECT_EQ(texts[0].window, (Rectangle{100, 50, 200, 40}));
    ASSERT_EQ(texts[0].lines.size(), 1u);
    // The line begins behind the gutter of 2, and the gutter is doubled like everything else in
    // the panel.
    EXPECT_NEAR(texts[0].lines[0].x, 100 + 2 * 2, 1e-9) << "behind the gutter";
    EXPECT_NEAR(texts[0].lines[0].y, 50 + 2 * 2, 1e-9);
    EXPECT_GT(texts[0].lines[0].width, 2 * 60);
}

}  // namespace
}  // namespace qx
