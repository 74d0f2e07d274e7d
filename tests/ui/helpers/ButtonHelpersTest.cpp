/*
 * Exercises the smaller button helpers: two-look buttons, tabs, share, save and play buttons, the
 * Button class and a header. The fixture installs fakes for the game's services. A test then
 * builds a clip, hands it to a helper, taps it and reads the clip's frame together with what the
 * fakes recorded. The helpers reach the services through global access points, so the fakes have
 * to be installed before a helper is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "support/FakeGameHost.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "ui/IFourthSlotRecoController.h"
#include "server/IMusicShopController.h"
#include "ui/IScreenManager.h"
#include "ui/helpers/AlphabetLetterUI.h"
#include "ui/helpers/BasePlayMusicButtonHelper.h"
#include "ui/helpers/Button.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/helpers/LargeBottomButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/SavePlaylistButtonHelper.h"
#include "ui/helpers/ShareButtonHelper.h"
#include "ui/helpers/TwoStateButtonHelper.h"

namespace qx {
namespace {

// A catalogue that may refuse saves, a tooltip and a recommender that record their calls.
class FakeSaving : public IMusicShopController, public IScreenManager, public IFourthSlotRecoController {
public:
    std::vector<std::string> saved;
    // While set, adding and removing do nothing and report nothing. A caller learns of the refusal
    // only by asking isInSavedList afterwards.
    bool refuse = false;
    std::vector<bool> tooltips;
    std::vector<std::string> reports;

    PlaylistPtr getPlaylistByIdIncludeHidden(const std::string&) const override { return nullptr; }
    void purge() override {}
    void preFetchPlaylistsCatalog() override {}
    bool isInSavedList(const std::string& id) override { return std::find(saved.begin(), saved.end(), id) != saved.end(); }
    void addToSavedList(const std::string& id) override {
        if (!refuse) saved.push_back(id);
    }
    void removeFromSavedList(const std::string& id) override {
        // Removes all entries with this id, so it also undoes repeated additions, which
        // addToSavedList doesn't filter out.
        if (!refuse) std::erase(saved, id);
    }
    FuturePtr showSavedTooltip(bool s) override {
        tooltips.push_back(s);
        // The future is already complete, so work chained to the tooltip has nothing to wait for.
        return Future::completed();
    }
    FuturePtr getNext(const std::string& action, const std::string& id, int) override {
        // Action and id are joined into one string, such as "save:p1"; the number is ignored.
        reports.push_back(action + ":" + id);
        return Future::completed();
    }
};

class ButtonHelpersTest : public test::ClipFixture {
protected:
    // One object plays three services, and each install takes it as a different base. Members are
    // built before this body runs, so the addresses point to finished fakes. Each test gets a new
    // fixture, which puts its own fakes in place of the previous ones.
    ButtonHelpersTest() {
        IMusicShopController::install(&saving);
        IScreenManager::install(&saving);
        IFourthSlotRecoController::install(&saving);
        IGameHost::install(&host);
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
    }
    FakeSaving saving;
    test::FakeGameHost host;
    test::FakeSoundManager sounds;
    test::FakeTranslationManager translations;
};

TEST_F(ButtonHelpersTest, StateButtonSwitchesBetweenLooks) {
    auto button = clip(4, {{"appleMusicPlayButton", 1},
                           {"appleMusicPlayButtonClick", 2},
                           {"appleMusicPauseButton", 3},
                           {"appleMusicPauseButtonClick", 4}});
    TwoStateButtonHelper::setupStateButton(button, "appleMusicPlayButton");
    // The second look replaces the first entirely: a press now shows frame 4, the pause button's
    // click frame, and no longer frame 2.
    TwoStateButtonHelper::setupStateButton(button, "appleMusicPauseButton");
    EXPECT_EQ(button->currentFrame(), 3);
    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 4);
    release(10, 10);
    EXPECT_EQ(button->currentFrame(), 3);
    TwoStateButtonHelper::setupStateButton(nullptr, "free");
    // The null clip gives the one client error here, which also shows that the earlier calls
    // logged none.
    EXPECT_EQ(clientLogs.entries.size(), 1u);
}

TEST_F(ButtonHelpersTest, TabSelectsOnClickAndDrawsItsUpperCaseLabelOnTwoLinesAtMost) {
    translations.texts["TAB_KEY"] = "Top playlists";
    auto tab = clip(3, {{"normal", 1}, {"selected", 2}});
    auto field = std::make_shared<TextField>();
    field->setName("textfield");
    // Too narrow for the whole text on one line, so the label has to wrap.
    field->setWidth(60);
    field->setHeight(80);
    // This y at set-up is the base that later drawings of the label start from.
    field->setY(12);
    tab->addChild(field);
    DefaultTabHelper::setupButton(tab, "TAB_KEY");
    EXPECT_EQ(DefaultTabHelper::getState(tab.get()), "unselected");
    // Moves the field away from its base. Changing the state then draws the label again, and that
    // must start from 12, not from 40.
    field->setY(40);
    DefaultTabHelper::unselect(tab);
    DefaultTabHelper::select(tab);
    EXPECT_EQ(tab->currentFrame(), 2);
    // Put back where it was at set-up, then centred in its box.
    const double placed = field->y();
    // Centring moves the text down by half of the free height. The box is 80 high, so the shift is
    // below 40 and y stays between 12 and 52.
    EXPECT_GT(placed, 12);
    EXPECT_LT(placed, 12 + 40);
    // A far larger displacement. If centring built on the current y instead of the stored one, the
    // field would end up beyond 300.
    field->setY(300);
    DefaultTabHelper::unselect(tab);  // arriving at frame 1 draws it again
    EXPECT_GE(field->y(), 12);
    EXPECT_LE(field->y(), placed);
    DefaultTabHelper::select(tab);
    // The text property keeps the translation's own case.
    EXPECT_EQ(field->text(), "Top playlists");
    EXPECT_LE(field->numLines(), 2);
    DefaultTabHelper::unselect(tab);
    EXPECT_EQ(tab->currentFrame(), 1);
    EXPECT_EQ(DefaultTabHelper::getState(tab.get()), "unselected");
    tap(10, 10);
    EXPECT_EQ(DefaultTabHelper::getState(tab.get()), "selected");
    press(10, 10);
    // The frames show whether the tab is selected, so the press is shown by alpha instead.
    EXPECT_DOUBLE_EQ(tab->alpha(), 0.6);
}

TEST_F(ButtonHelpersTest, ShareButtonKeepsThePlatformsClip) {
    auto ios = box(0, 0);
    auto android = box(0, 100);
    EXPECT_EQ(ShareButtonHelper::setupButtons(ios, android), ios);
    EXPECT_FALSE(android->visible());
    EXPECT_TRUE(ios->visible());

    // From here to the end of the test the device counts as Android. The object needs a name,
    // since an unnamed one would be destroyed at the end of this statement.
    DeviceProfileScope phone("android");
    auto ios2 = box(0, 200);
    auto android2 = box(0, 300);
    int clicks = 0;
    EXPECT_EQ(ShareButtonHelper::setupButtons(ios2, android2, [&] { ++clicks; }), android2);
    EXPECT_FALSE(ios2->visible());
    // Only the Android clip covers this point (y from 300 to 350), so the click comes from the
    // clip that was kept.
    tap(5, 305);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonHelpersTest, LargeBottomButtonStates) {
    struct Case {
        std::string state;
        int frame;
    };
    // The state isn't simply the label's name: "message" shows the frame labelled "text".
    // "default" has no label in this clip and ends on frame 4, where the clip already was.
    for (const Case& c : {Case{"email", 2}, Case{"message", 3}, Case{"default", 4}}) {
        auto button = clip(4, {{"email", 2}, {"text", 3}});
        // Starting it playing gives the later check of isPlaying something to prove.
        button->gotoAndPlay(4);
        LargeBottomButtonHelper::setup(button, c.state);
        EXPECT_EQ(button->currentFrame(), c.frame) << c.state;
        EXPECT_FALSE(button->isPlaying());
        EXPECT_FALSE(button->mouseChildren());
    }
}

TEST_F(ButtonHelpersTest, PlayMusicButtonCarriesItsSong) {
    auto button = clip(2);
    BasePlayMusicButtonHelper::setupButton(button);
    // Before a song is set the answer is a null Value, so callers have to allow for it.
    EXPECT_TRUE(BasePlayMusicButtonHelper::getSong(button.get()).isNull());
    BasePlayMusicButtonHelper::setSong(button.get(), Value("song-7"));
    EXPECT_EQ(BasePlayMusicButtonHelper::getSong(button.get()).text(), "song-7");
    EXPECT_FALSE(button->isPlaying());
}

TEST_F(ButtonHelpersTest, SaveToggleSavesAndUnsavesReportingOnlyForPlayersWithoutVip) {
    auto toggle = clip(2, {{"notSaved", 1}, {"saved", 2}});
    SavePlaylistButtonHelper helper(toggle, "p1");
    EXPECT_EQ(toggle->currentFrame(), 1);
    // "p1" isn't saved yet, so this tap saves it, plays the click sound, shows the tooltip for
    // saving and sends one report.
    tap(10, 10);
    EXPECT_EQ(toggle->currentFrame(), 2);
    EXPECT_EQ(saving.reports, std::vector<std::string>{"save:p1"});
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});

    host.currentUserVip = true;
    // The second tap removes the playlist again. The tooltip gets false, and the list of reports
    // stays at its single entry.
    tap(10, 10);
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(saving.tooltips, (std::vector<bool>{true, false}));
    EXPECT_EQ(saving.reports.size(), 1u);
}

TEST_F(ButtonHelpersTest, RefusedSaveKeepsNotSaved) {
    saving.refuse = true;
    auto toggle = clip(2, {{"notSaved", 1}, {"saved", 2}});
    SavePlaylistButtonHelper helper(toggle, "p2");
    tap(10, 10);
    // The frame follows what the catalogue says after the attempt, not the tap itself.
    EXPECT_EQ(toggle->currentFrame(), 1);
    // The tooltip still gets true: it reflects what the player asked for, not whether the
    // catalogue accepted it.
    EXPECT_EQ(saving.tooltips, std::vector<bool>{true});
}

TEST_F(ButtonHelpersTest, ButtonClassHasItsOwnReleaseAndDisabledState) {
    auto button = std::make_shared<Button>();
    button->setTotalFrames(3);
    button->addFrameLabel("normal", 1);
    button->addFrameLabel("clicked", 2);
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 50, 50);
    stage->addChild(button);
    // The class needs no set-up call; reaching the stage makes it active, and leaving the stage
    // takes it off the list.
    EXPECT_EQ(Button::activeButtons().size(), 1u);
    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 2);
    release(600, 1000);
    EXPECT_EQ(button->currentFrame(), 1);
    button->setDisabled(true);
    EXPECT_FALSE(button->mouseEnabled());
    // There are three frames but no "disabled" label, so the disabled look is frame 1.
    EXPECT_EQ(button->currentFrame(), 1);
    stage->removeChild(button);
    EXPECT_TRUE(Button::activeButtons().empty());
}

TEST_F(ButtonHelpersTest, MoreHeaderTitleLetsTouchesThrough) {
    auto header = std::make_shared<MoreHeader>();
    auto title = std::make_shared<TextField>();
    title->setName("headerText");
    header->addChild(title);
    // The title is already in place under its name, so after begin() the header can give it back
    // and touches pass through it.
    header->begin();
    EXPECT_FALSE(title->mouseEnabled());
    EXPECT_EQ(header->headerText(), title);
    EXPECT_EQ(AlphabetLetterUI("B").letter, "B");
}

}  // namespace
}  // namespace qx
