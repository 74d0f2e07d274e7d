/*
 * Checks the screen that picks Facebook friends to invite, from the loaded list to the ids it
 * reports. The fixture opens it through the screen manager and listens to the signal that comes
 * back, writing each report down as text. A test then loads friends, toggles some, and where
 * needed sends and plays the dialog's answer through the share controller's stored callback.
 * Friends must be loaded before they are picked, and nothing is reported until the dialog has
 * answered.
 */
#include "opponents/SelectMultipleFacebookFriendsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPControllerFixture.h"
#include "server/User.h"
#include "support/FakePictureCache.h"
#include "support/FakeTranslationManager.h"
#include "support/StagePicture.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/AlphabetizedScrollList.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Texts with their "{max}" filled in, as the app's translations do.
class FormattingTexts : public test::FakeTranslationManager {
public:
    std::string getText(const std::string& key, const Value& values = {}) override {
        std::string text = FakeTranslationManager::getText(key, values);
        // Without a "max" value, or without the placeholder in the text, the text passes through
        // unchanged. The 5 is the length of "{max}", and just the first one is replaced.
        if (values.isObject() && values.has("max"))
            if (const auto at = text.find("{max}"); at != std::string::npos) text.replace(at, 5, values["max"].toText());
        return text;
    }
};

// The invitation screen as the screen manager opens it, over the fake friends service, share
// controller and picture cache.
class SelectMultipleFacebookFriendsScreenTest : public test::PvPControllerFixture {
protected:
    SelectMultipleFacebookFriendsScreenTest() {
        formatting.texts["MULTI_FRIEND_SELECTION_TOO_MANY_BODY"] = "Up to {max} friends";
        // Installed before the screen opens, so the screen never works with the plain fake texts.
        UIUtils::setTranslationManager(&formatting);
        done = manager->showSelectMultipleFacebookFriends();
        // A report reads like "[id0,id1] of 3": the ids selected, then the size of the second
        // list.
        done->add([this](const Value& selected, const Value& all) {
            reports.push_back(names(selected) + " of " + std::to_string(all.size()));
        }, life);
        runFrames(2);
        screen = std::dynamic_pointer_cast<SelectMultipleFacebookFriendsScreen>(manager->getCurrentScreen());
    }

    FacebookFriendPtr makeFriend(const std::string& id, const std::string& first, const std::string& last,
                                 bool playing = false) {
        // The picture address is made from the id, so friends with the same id also share a
        // picture.
        auto f = std::make_shared<FacebookFriend>(id);
        f->setNames(first, last);
        f->setIsPlaying(playing);
        f->setPictureURL("https://pictures.test/" + id + ".png");
        return f;
    }
    // n friends who don't play, "F<i> Doe".
    std::vector<FacebookFriendPtr> invitable(int n) {
        std::vector<FacebookFriendPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(makeFriend("id" + std::to_string(i), "F" + std::to_string(i), "Doe"));
        return out;
    }
    static Value valueOf(const std::vector<FacebookFriendPtr>& friends) {
        Value::List items;
        for (const auto& f : friends) items.emplace_back(std::static_pointer_cast<Object>(f));
        return Value::list(std::move(items));
    }
    // An empty list gives "[]", which lets a report of nobody be told apart from no report at all.
    static std::string names(const Value& friends) {
        std::string out;
        for (std::size_t i = 0; i < friends.size(); ++i)
            out += (out.empty() ? "" : ",") + friends[i].as<FacebookFriend>()->getFacebookId();
        return "[" + out + "]";
    }
    std::string listedNames() const { return names(screen->listed()); }
    void load(const std::vector<FacebookFriendPtr>& friends) {
        manager->updateFriendsList(valueOf(friends));
        runFrames(2);
    }
    // This toggles, so a friend who is already selected would be dropped; call it with an empty
    // selection.
    void pick(const std::vector<FacebookFriendPtr>& friends) {
        for (const auto& f : friends) screen->toggle(f);
    }
    // Null both when no popup is up and when the popup is of another type.
    std::shared_ptr<OneButtonPopup> popup() const {
        return std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
    }

    // The formatting texts are a member and die with this fixture, so the base's translations are
    // put back before the global pointer would dangle.
    ~SelectMultipleFacebookFriendsScreenTest() override { UIUtils::setTranslationManager(&translations); }

    FormattingTexts formatting;
    test::FakePictureCache pictures;
    std::shared_ptr<Signal<Value, Value>> done;
    std::shared_ptr<SelectMultipleFacebookFriendsScreen> screen;
    Strings reports;
    // Declared last and so destroyed first, before the reports that the listener writes to.
    Lifetime life;
};

TEST_F(SelectMultipleFacebookFriendsScreenTest, FetchesUnderTheOverlayAndListsOnlyFriendsToInvite) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(logged("FacebookUserService.fetchFacebookFriendsDataIfNeeeded").size(), 1u);
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    // A failed fetch must also take the overlay away, or the player would be stuck under it.
    facebookUsers.friendsFetch->fail(Value("no"));
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());

    auto ann = makeFriend("a", "Ann", "Lee");
    auto annToo = makeFriend("a2", "Ann", "Lee Jr");
    auto bob = makeFriend("b", "Bob", "Ray");
    auto player = makeFriend("p", "Pat", "Kim", true);
    load({ann, annToo, bob, player});
    // Pat already plays and is left out; the others keep the order they were loaded in.
    EXPECT_EQ(listedNames(), "[a,a2,b]");
    // The flag's names are compared exactly.
    proxy().getUser()->setFlag(SelectMultipleFacebookFriendsScreen::INVITED_FLAG,
                               Value::list({Value("Ann Lee"), Value("bob ray")}));
    // The flag is read while loading, so the list is loaded again. "Ann Lee" takes out a but not
    // a2, whose full name is "Ann Lee Jr", and "bob ray" differs from "Bob Ray" in case, so b
    // stays.
    load({ann, annToo, bob, player});
    EXPECT_EQ(listedNames(), "[a2,b]");
    EXPECT_EQ(screen->list()->dataProvider().size(), 2u);
}

TEST_F(SelectMultipleFacebookFriendsScreenTest, FifteenAtMostAndOneFriendPerFacebookId) {
    auto friends = invitable(17);
    auto twin = makeFriend("id0", "Twin", "Doe");
    friends.push_back(twin);
    load(friends);
    pick({friends.begin(), friends.begin() + 15});
    ASSERT_EQ(screen->selection().size(), 15u);
    EXPECT_EQ(screen->strip()->currentFrame(), 2);
    EXPECT_EQ(screen->strip()->getDescendantAs<TextField>("count")->text(), "15");
    EXPECT_EQ(screen->thumbnailList()->dataProvider().size(), 15u);

    // The sixteenth friend is refused with a popup, and the "15" in its text comes from filling in
    // {max}.
    screen->toggle(friends[15]);
    EXPECT_EQ(screen->selection().size(), 15u);
    ASSERT_TRUE(popup());
    EXPECT_NE(popup()->clip()->getDescendantAs<TextField>("text")->text().find("15"), std::string::npos);
    // Taken away so that the checks for no popup further down can't be met by this one.
    manager->removePopup();

    // Removing one, from the list or from the strip, lets another in.
    screen->toggle(friends[3]);
    screen->toggle(friends[15]);
    EXPECT_EQ(screen->selection().size(), 15u);
    screen->removeFromSelection(friends[4]);
    EXPECT_EQ(screen->thumbnailList()->dataProvider().size(), 14u);
    // A second friend with a selected friend's Facebook id is refused quietly.
    screen->toggle(twin);
    // With 14 selected there was room, so it is the id that id0 already holds, and not the limit,
    // that keeps the twin out.
    EXPECT_EQ(screen->selection().size(), 14u);
    EXPECT_FALSE(popup());

    // This fills the last free place; reaching 15 is allowed and only going past it brings the
    // popup.
    screen->toggle(friends[16]);
    EXPECT_EQ(screen->selection().size(), 15u);
    EXPECT_FALSE(popup());
}

TEST_F(SelectMultipleFacebookFriendsScreenTest, TheDialogsAnswerDecidesWhatIsReported) {
    struct Case {
        const char* name;
        Value result;
        const char* report;
        bool clientError;
    };
    auto withParams = [](const char* params) { return Value::object({{"params", params}}); };
    // One recipient found is enough to report the whole selection, even where the answer names
    // fewer: id1 is missing from the first case and still reported. An answer without recipients
    // reports nobody. A client error is logged as well when the params are empty or there is no
    // result, but not for a plain cancel.
    const std::vector<Case> cases = {
        {"encoded recipients", withParams("to%5B0%5D=id0&to%5B1%5D=id2"), "[id0,id1,id2] of 3", false},
        {"one plain recipient names all", withParams("request=9&to[0]=id0"), "[id0,id1,id2] of 3", false},
        {"no recipient", withParams("cancel=1"), "[] of 3", false},
        {"empty params", withParams(""), "[] of 3", true},
        {"no result object", Value(), "[] of 3", true},
    };
    auto friends = invitable(3);
    load(friends);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Relies on the selection being empty at the start of each case. The loop that empties it
        // walks a copy, because toggle changes the selection it reads from.
        pick(friends);
        reports.clear();
        share.calls.clear();
        screen->send();
        ASSERT_EQ(share.calls, Strings{"ShareController.sendRequestsToFriends:id0,id1,id2"});
        // Cleared after sending, so that the entries looked at come from the dialog's answer
        // alone.
        clientLogs.entries.clear();
        share.requestCallback(c.result);
        EXPECT_EQ(reports, Strings{c.report});
        const bool clientError = std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(), [](const auto& e) {
            return e.message.starts_with(SelectMultipleFacebookFriendsScreen::INVALID_RETURN_ERROR);
        });
        EXPECT_EQ(clientError, c.clientError);
        // Leave nothing selected for the next case.
        for (const auto& f : std::vector<FacebookFriendPtr>(screen->selection())) screen->toggle(f);
    }
    // Nothing selected: nothing is sent.
    share.calls.clear();
    screen->send();
    EXPECT_TRUE(share.calls.empty());
}

TEST_F(SelectMultipleFacebookFriendsScreenTest, RecipientsAreTheIndexedValuesDecoded) {
    struct Case {
        const char* params;
        Strings recipients;
    };
    // Just keys of the form to[n] count, with their brackets plain or encoded; a bare "to" or a
    // bare "[0]" gives nothing. "%u00e9" decodes to é, two bytes in UTF-8. The expected literal is
    // split before "a" because a hex escape would take that letter as another digit.
    const std::vector<Case> cases = {
        {"to%5B0%5D=1&to%5B1%5D=2", {"1", "2"}},
        {"to[0]=1", {"1"}},
        {"request=77&to[0]=%u00e9a", {"\xC3\xA9" "a"}},
        {"to=1&[0]=2&cancel=1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(SelectMultipleFacebookFriendsScreen::readRecipients(c.params), c.recipients);
    }
}

TEST_F(SelectMultipleFacebookFriendsScreenTest, GoingBackReportsNothing) {
    auto friends = invitable(2);
    load(friends);
    pick(friends);
    EXPECT_EQ(screen->header()->getDescendantAs<TextField>("headerText")->text(), "FRIENDS_TITLE");
    // The point lies 20 pixels inside the button in its own coordinates and is turned into stage
    // coordinates, so the press goes through the stage as a real one would.
    const Point p = screen->header()->getChildByName("backButton")->localToGlobal({20, 20});
    stage->pointerDown(p);
    stage->pointerUp(p);
    runFrames(10);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(logged("ShareController").empty());
}

// The screen drawn with three friends picked; with QX_SCREENSHOT_DIR the picture is written there.
TEST_F(SelectMultipleFacebookFriendsScreenTest, TheScreenDraws) {
    facebookUsers.friendsFetch->complete();
    auto friends = invitable(6);
    load(friends);
    pick({friends[0], friends[2], friends[3]});
    // Loads that are already complete are skipped; the rest get a small picture so that the
    // thumbnails have something to draw.
    for (auto& l : pictures.loads)
        if (!l.future->isComplete())
            l.future->complete(Value(std::static_pointer_cast<Object>(std::make_shared<BitmapData>(4, 4, false, 0xFF2E8B57u))));
    runFrames(2);
    // Drawn while three friends are picked; the toggles further down don't show in the saved
    // picture.
    auto bitmap = test::drawPicture(*stage, 640, 1136, 0xFF000000u);
    EXPECT_EQ(screen->thumbnailList()->elements().size(), 3u);
    // The rows of the picked friends show their box checked; a thumbnail's tap unchecks it.
    const auto checked = [&] {
        // Frame 2 of the box is its checked state. Elements that aren't clips or have no box are
        // passed over, and each true comparison adds 1.
        int n = 0;
        for (const auto& row : screen->list()->scrollList()->elements())
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(row))
                if (auto box = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("checkbox")))
                    n += box->currentFrame() == 2;
        return n;
    };
    EXPECT_EQ(checked(), 3);
    // No frame runs before the next count, so the row's box has to change at once.
    screen->removeFromSelection(friends[2]);
    EXPECT_EQ(checked(), 2);
    screen->toggle(friends[2]);
    runFrames(2);
    // The picture was filled with black, so another colour this near the bottom means something
    // was drawn there.
    EXPECT_NE(bitmap->getPixel(320, 1136 - 60), 0xFF000000u) << "the footer";
    test::savePicture(*bitmap, "opponents_selectMultipleFriends.png");
}

}  // namespace
}  // namespace qx
