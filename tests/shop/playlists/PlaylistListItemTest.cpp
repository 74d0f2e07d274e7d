/*
 * Each test fills the fixture's fake catalogue and sale data, takes a cell from the static pool of
 * PlaylistListItem through cell(), and checks what it shows or does when tapped. The look is the
 * main result: it follows from ownership, sale, trial and VIP state, and from the edit, pick or
 * mastered view. Cells given back with push() can be handed out again, so nothing from one use may
 * show in the next. Taps are judged by the log that the shop and the game starter share, which is
 * why it is cleared before a tap whose effect is checked alone.
 */
#include <gtest/gtest.h>

#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/UserPlaylistInfo.h"
#include "platform/text/TextEngine.h"
#include "shop/ShopUIUtils.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx::test {
namespace {

using PlaylistListItemTest = PlaylistShopFixture;

TEST_F(PlaylistListItemTest, ChoosesTheLookFromThePlayersRelationToThePlaylist) {
    entry("700");
    entry("701");
    entry("702", Value::object({{"hidden", true}}));
    entry("703");
    // The tried mark is set before updateUser() and has to outlive it: the 703 row expects
    // "regular", and without the mark it would be in the same position as 701, which gets
    // "tryFree".
    user()->addTriedPlaylist("703");
    Value genres = Value::object({{"101", Value::object({{"level", 40}, {"activated", true}})},
                                  {"105", Value::object({{"level", 90}, {"activated", false}})}});
    // 105 gets its entry here because the loop dereferences catalogue.playlists[c.id]; an id
    // without an entry would give a null pointer there. 101 is already in the fixture's catalogue.
    entry("105");
    proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
    packSale.prices = {{"700", 67}, {"701", 400}, {"702", 400}, {"703", 400}, {"101", 50}};
    packSale.onSale = {"700", "101"};
    packSale.percentOff = {{"700", 33}};

    struct Case {
        const char* id;
        bool vip;
        bool pick;
        bool flagged;
        const char* look;
        const char* price;  // "" when the look shows none
    };
    for (const Case& c : {Case{"101", false, false, false, "owned", ""},   // owned beats the sale
                          Case{"105", false, false, false, "deactivated", ""},
                          Case{"700", false, false, false, "sale", "67"},
                          Case{"701", false, false, false, "tryFree", ""},
                          Case{"701", true, false, false, "regular", "400"},  // a VIP never tries for free
                          Case{"701", true, false, true, "tryFree", ""},      // unless a row flagged the model
                          Case{"702", false, false, false, "regular", "400"},  // hidden
                          Case{"703", false, false, false, "regular", "400"},  // already tried
                          Case{"701", false, true, false, "owned", ""}}) {    // pick mode
        SCOPED_TRACE(std::string(c.id) + (c.vip ? " vip" : "") + (c.pick ? " pick" : "") + (c.flagged ? " flagged" : ""));
        // Both flags are written on every row, not just where they are true. The model in the
        // catalogue is shared by all rows with its id, and 701 serves four of them, so a flag left
        // on would change the look expected by a later row.
        host.currentUserVip = c.vip;
        catalogue.playlists[c.id]->tryForFree = c.flagged;
        auto item = cell(catalogue.playlists[c.id], c.pick);
        EXPECT_EQ(item->look(), c.look);
        auto price = item->clip()->getDescendantAs<TextField>("price");
        // A look without a price field and one whose field is empty both count as "", so the table
        // does not tell these two apart.
        EXPECT_EQ(price ? price->text() : std::string(), c.price);
        // With the cell back in the pool, the next row can get the same object, so the table also
        // checks that init() replaces the look and price of the row before.
        PlaylistListItem::push(item);
    }
}

TEST_F(PlaylistListItemTest, SaleShowsTheSavingAndPickModeTheStarsOfThePlayersXp) {
    entry("700", Value::object({{"basePrice", 100}}));
    packSale.prices["700"] = 67;
    // The percentage is handed to the fake beside the price, so the numbers must be kept in step
    // by hand: from 100 down to 67 is a saving of 33%.
    packSale.percentOff["700"] = 33;
    packSale.onSale = {"700"};
    auto sale = cell(catalogue.playlists["700"]);
    EXPECT_EQ(textAt(*sale->clip(), "percentage"), "33%");
    EXPECT_EQ(textAt(*sale->clip(), "basePrice"), "100");

    entry("701");
    auto none = cell(catalogue.playlists["701"], true);
    EXPECT_FALSE(shown(*none->clip(), "checkCircle"));
    EXPECT_EQ(none->starsXp(), 0);
    EXPECT_TRUE(user()->getUserPlaylistInfo("701")) << "a record of 0 XP is made";
    user()->getUserPlaylistInfo("701")->updateXp(300);
    PlaylistListItem::push(none);
    // The cell has gone through the pool and a second init(), so the 300 has to come from the
    // player's record. The same playlist gave 0 before updateXp().
    EXPECT_EQ(cell(catalogue.playlists["701"], true)->starsXp(), 300);
}

// The sale look's stroke lies across the old price's digits, however many, a little past each
// end, and stops short of the coin after them.
TEST_F(PlaylistListItemTest, TheSaleStrokeCrossesTheOldPriceAndStaysClearOfTheCoin) {
    // The bases differ in digits and in length, so the stroke has to follow the measured text: a
    // fixed width that suits 300 would be wrong for 1000.
    for (const int base : {100, 300, 1000}) {
        SCOPED_TRACE(base);
        const std::string id = "7" + std::to_string(base);
        entry(id, Value::object({{"basePrice", base}}));
        packSale.prices[id] = base / 2;
        packSale.percentOff[id] = 50;
        packSale.onSale = {id};
        auto sale = cell(catalogue.playlists[id]);
        const MovieClip& clip = *sale->clip();
        const auto price = clip.getDescendantAs<TextField>("basePrice");
        const DisplayObjectPtr stroke = clip.getDescendant("stroke");
        ASSERT_TRUE(price && stroke && stroke->parent());
        // The coin is found by position, as the child right after the stroke in the same parent.
        // Putting another child between them in the clip would make the gap check measure the
        // wrong object.
        const DisplayObjectPtr coin = stroke->parent()->getChildAt(stroke->parent()->getChildIndex(stroke.get()) + 1);
        ASSERT_TRUE(coin);
        const Rectangle line = stroke->getBounds(&clip);
        // The digits are taken as set flush right: they end one gutter inside the field's right
        // edge and start textWidth() before that. price->x() counts in the field's parent while
        // the stroke is measured in the clip, so the comparison needs both to share one coordinate
        // space.
        const double right = price->x() + price->width() - TextEngine::GUTTER;
        const double left = right - price->textWidth();
        EXPECT_NEAR(line.left(), left - ShopUIUtils::STROKE_OVERHANG, 0.5);
        EXPECT_NEAR(line.right(), right + ShopUIUtils::STROKE_OVERHANG, 0.5);
        EXPECT_GE(coin->getBounds(&clip).left() - line.right(), 6);
        PlaylistListItem::push(sale);
    }
}

TEST_F(PlaylistListItemTest, ASectionEntryUnknownToTheCatalogueIsShownFromItsOwnFields) {
    auto item = PlaylistListItem::pop();
    // The section is an empty Value and the entry a plain record, not a playlist object as cell()
    // passes it. Id 880 has no catalogue entry, so the cell has to build its playlist from the
    // record.
    item->init(Value::object({{"genreId", "880"}, {"genreName", "From the row"}, {"basePrice", 250}}), "home", Value());
    EXPECT_EQ(item->getId(), "880");
    ASSERT_EQ(catalogue.stored.size(), 1u) << "kept in the catalogue's store";
    EXPECT_EQ(catalogue.stored[0].get("genreName").toText(), "From the row");
}

TEST_F(PlaylistListItemTest, TapsOpenDetailsStartAGameOrSwitchInEditMode) {
    entry("701");
    tap(cell(catalogue.playlists["701"]));
    tap(cell(catalogue.playlists["701"], true));
    EXPECT_EQ(actions(), (std::vector<std::string>{"ShopController.showPlaylistInfo:701,home,NewReleases", "start:701"}));

    // Six switched on: switching one off is refused and changes nothing.
    std::vector<std::string> on = {"101", "102", "103", "104", "105", "106"};
    // The checker works on this very vector: the tap shrinks it and the push_back() below is seen
    // by the checker. It must therefore live as long as the checker is in use.
    auto checker = std::make_shared<PlaylistBatchDeactivationChecker>(on);
    auto item = cell(catalogue.playlists["101"]);
    item->goToEditView(true, checker, false, false);
    EXPECT_EQ(item->look(), "activateCheck");
    log.clear();
    tap(item);
    EXPECT_EQ(on.size(), 6u);
    EXPECT_EQ(item->look(), "activateCheck");
    auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    // The popup object can be fetched at once, but its clip is only looked at after two frames.
    runFrames(2);
    ASSERT_TRUE(popup->clip());
    // This test does not call useEnglish(), so texts appear as their keys and the check shows
    // which text was chosen.
    EXPECT_EQ(textAt(*popup->clip(), "title"), "PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE");
    EXPECT_TRUE(actions().empty());
    manager->removePopup();

    // Seven: it switches off and the bubble reads "OFF_LABEL".
    on.push_back("107");
    // The same tap now passes because the count before it decides: at six it is refused, at seven
    // one is taken out and six remain.
    tap(item);
    EXPECT_EQ(on.size(), 6u);
    EXPECT_EQ(item->look(), "deactivateCheck");
    runFrames(5);
    EXPECT_EQ(textAt(*item->clip(), "tooltip.textfieldAnimation.textfield"), "OFF_LABEL");
}

TEST_F(PlaylistListItemTest, APooledCellComesBackEmptyAndAsksForItsPictureOncePerUse) {
    entry("701", Value::object({{"dynamicPicUrl", "https://cdn.example/701.png?size=x"}}));
    auto item = cell(catalogue.playlists["701"]);
    std::vector<std::string> on = {"1", "2", "3", "4", "5", "6", "7"};
    item->goToEditView(false, std::make_shared<PlaylistBatchDeactivationChecker>(on));
    EXPECT_FALSE(item->pictureRequested());
    item->activate();
    // The second activate() must add nothing: the "pic" container holds two children after both
    // calls, and one again once the cell is back in the pool.
    item->activate();
    EXPECT_TRUE(item->pictureRequested());
    EXPECT_EQ(item->clip()->getDescendantAs<DisplayObjectContainer>("pic")->numChildren(), 2);

    PlaylistListItem::push(item);
    // The count of 1 holds if the static pool had no cell or one cell at the start: pop() takes
    // that one or makes a new one, and push() puts it back.
    EXPECT_EQ(PlaylistListItem::poolSize(), 1u);
    EXPECT_EQ(item->getId(), "");
    EXPECT_FALSE(item->isInEditMode());
    EXPECT_FALSE(item->pictureRequested());
    EXPECT_EQ(item->clip()->getDescendantAs<DisplayObjectContainer>("pic")->numChildren(), 1);

    auto reused = cell(catalogue.playlists["701"], true);
    EXPECT_EQ(reused, item);
    log.clear();
    tap(reused);
    EXPECT_EQ(actions(), std::vector<std::string>{"start:701"}) << "no switch after the pool";
}

TEST_F(PlaylistListItemTest, MasteredViewLeavesEditModeWithTheShrinkingMark) {
    useEnglish();
    entry("701", Value::object({{"genreName", "A very long playlist name that cannot fit in the cell's title box at all"}}));
    auto item = cell(catalogue.playlists["701"]);
    const std::string title = textAt(*item->clip(), "title");
    EXPECT_TRUE(title.size() >= 3 && title.compare(title.size() - 3, 3, "...") == 0) << title;

    std::vector<std::string> on = {"701"};
    item->goToEditView(true, std::make_shared<PlaylistBatchDeactivationChecker>(on), false, false);
    // The pointer is kept across the change of view, so the checks below also need the mastered
    // view to animate this same mark and not a new one.
    auto check = item->clip()->getDescendantAs<MovieClip>("checkCircle");
    ASSERT_TRUE(check);
    // No frame has run since goToEditView(), so the edit scale must be applied at once. The
    // shrinking further down is an animation and gets 40 frames to end.
    EXPECT_DOUBLE_EQ(check->scaleX(), PlaylistListItem::EDIT_SCALE);
    item->goToMasteredView(500, false);
    EXPECT_FALSE(item->isInEditMode());
    EXPECT_EQ(item->look(), "deactivated");
    EXPECT_EQ(check->currentLabel(), "deactivatedShrink");
    runFrames(40);
    EXPECT_NEAR(check->scaleX(), PlaylistListItem::SHRUNK_SCALE, 1e-6);
    EXPECT_NEAR(check->x(), PlaylistListItem::SHRUNK_X, 1e-6);
    // The player's record was never given 500 XP, so the stars take the value passed to
    // goToMasteredView().
    EXPECT_EQ(item->starsXp(), 500);
}

}  // namespace
}  // namespace qx::test
