/*
 * Checks what a campaign built around one playlist changes in the FTUE flow: the order of the
 * machine's steps, the list of playlists, the pick screens and the intro's texts. The campaign is
 * a shared instance that starts with init, which asks for the playlist's page, its art and the
 * welcome picture. The tests answer by hand through the fake transport and the fake picture cache,
 * and flush the loop after an HTTP answer before they read its result. The machine and the screens
 * look the campaign up themselves, so a test that wants one running calls init before it makes
 * them.
 */
#include <gtest/gtest.h>

#include "app/config/GameConfig.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "ftue/FTUEPickScreensFixture.h"
#include "support/FakePictureCache.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "ftue/screens/FTUELapsedPickPlaylist.h"
#include "ftue/screens/FTUENewUserPickPlaylist.h"
#include "ftue/screens/FTUEPersonalizePlaylists.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "welcome/IWelcomeScreenArt.h"

namespace qx::test {
namespace {

class WelcomePlaylistCampaignTest : public FTUEPickScreensFixture {
protected:
    WelcomePlaylistCampaign& campaign() { return WelcomePlaylistCampaign::instance(); }
    // Collects the picture loads that are asked for; a load stays pending until the test completes
    // its future.
    FakePictureCache pictures;
    // The open request whose address holds part; null when none.
    FakeHttpTransport::Connection* request(const std::string& part) {
        // Connections that are no longer open are passed over, so null can also mean that the
        // request was made and has already ended.
        for (auto& c : http.sent)
            if (c->isOpen() && c->request.url.find(part) != std::string::npos) return c.get();
        return nullptr;
    }
    // The steps from the current one on, following each step's completion.
    std::vector<std::string> walk() {
        // Only the transitions are read, so the machine stays on its current step. The walk ends
        // at the first state without a target for this trigger; a table with a loop in it would
        // keep it going for ever.
        std::vector<std::string> steps;
        for (State* s = machine->currentState(); s; s = s->getTargetState(FTUEMachine::TRIGGER_STEP_COMPLETE))
            steps.push_back(s->getStateName());
        return steps;
    }
};

TEST_F(WelcomePlaylistCampaignTest, WithoutInitNothingRunsAndNoCallbackIsCalled) {
    int called = 0;
    campaign().getWelcomeScreenArtWhenReady([&](const BitmapDataPtr&) { ++called; });
    campaign().getPlaylistArtWhenReady([&](const BitmapDataPtr&) { ++called; });
    EXPECT_FALSE(campaign().active());
    EXPECT_FALSE(campaign().playlistId());
    EXPECT_FALSE(campaign().playlistName());
    EXPECT_FALSE(IWelcomeScreenArt::installed());
    makeMachine().init();
    // The usual order, against which the campaign's order further down is to be read.
    EXPECT_EQ(walk(), (std::vector<std::string>{"FTUEStateIntro", "FTUEStatePersonalizePlaylists", "FTUEStateLoadingPlaylists",
                                                "FTUEStateNewUserPickPlaylist", "FTUEStatePlaylistSelected", "FTUEStatePlayQuiz",
                                                "FTUEStateHomeScreenShopTip", "FTUEStateHomeScreenTip",
                                                "FTUEStatePlayFirstChallenge", "FTUEStatePlaySecondChallenge", "FTUEStateComplete"}));
    // Gives a late callback time to arrive, so that the zero below covers more than the moment of
    // the call.
    frames(10);
    EXPECT_EQ(called, 0);
}

TEST_F(WelcomePlaylistCampaignTest, InitAsksForThePageAndThePicturesOnceAndTakesAOneLineTitle) {
    campaign().init("camp", "https://art.test/welcome.png");
    // The second init has to change nothing: the id stays "camp", and no open request and no
    // second picture load may come from it.
    campaign().init("other", "https://art.test/other.png");
    EXPECT_TRUE(campaign().active());
    EXPECT_EQ(campaign().playlistId(), "camp");
    EXPECT_EQ(IWelcomeScreenArt::installed(), &campaign());
    auto* page = request("opengraph");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->request.url, GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + "playlist/camp");
    EXPECT_FALSE(request("other"));
    // Only the playlist's art goes through the picture cache. The page and the welcome picture are
    // plain HTTP requests, found through request().
    ASSERT_EQ(pictures.loads.size(), 1u);
    EXPECT_NE(pictures.loads[0].address.find("/cdn/music/playlist/image/get?plid=camp&size=600"), std::string::npos)
        << pictures.loads[0].address;
    BitmapDataPtr playlistArt;
    // Registered while the picture is still loading, so the callback is kept and runs when the
    // future completes.
    campaign().getPlaylistArtWhenReady([&](const BitmapDataPtr& picture) { playlistArt = picture; });
    EXPECT_FALSE(playlistArt);
    pictures.loads[0].future->complete(std::make_shared<BitmapData>(6, 6));
    EXPECT_TRUE(playlistArt);
    EXPECT_EQ(campaign().playlistArt(), playlistArt);
    page->respond("<html>\n<head><title>Summer Hits</title></head>\n</html>");
    loop().flush();
    EXPECT_EQ(campaign().playlistName(), "Summer Hits");

    auto* welcome = request("welcome.png");
    ASSERT_TRUE(welcome);
    // A real PNG is sent, so the width of 4 checked below has gone through encoding and decoding.
    const auto png = BitmapData(4, 2, false, 0xFF336699).encodePng();
    // Built from a pair of iterators because PNG data holds zero bytes, at which a string made
    // from a char pointer would end.
    welcome->respond(std::string(png.begin(), png.end()));
    loop().flush();
    BitmapDataPtr art;
    campaign().getWelcomeScreenArtWhenReady([&](const BitmapDataPtr& picture) { art = picture; });
    ASSERT_TRUE(art) << "a callback after the load runs at once";
    EXPECT_EQ(art->width(), 4);
}

// The opening tag, the text and the closing tag have to stand on the same line. Attributes in the
// tag are accepted, a longer tag name such as "titles" is not, and a page without a match gives no
// name.
TEST_F(WelcomePlaylistCampaignTest, OnlyATitleOnOneLineNamesThePlaylist) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> pages = {
        {"<title>Rock Anthems</title>", "Rock Anthems"},
        {"<head>\n  <title lang=\"en\">80s Hits</title>\n</head>", "80s Hits"},
        {"<title>\nRock\n</title>", std::nullopt},
        {"<titles>no</titles>", std::nullopt},
        {"<html></html>", std::nullopt},
    };
    for (const auto& [page, name] : pages) EXPECT_EQ(WelcomePlaylistCampaign::titleOfPage(page), name) << page;
}

TEST_F(WelcomePlaylistCampaignTest, ARunningCampaignChangesTheTablesTheListAndThePersonalizeCounts) {
    campaign().init("camp", "https://art.test/welcome.png");
    makeMachine().init();
    // Compared with the usual order, FTUEStatePlayQuiz moves up to second place and
    // FTUEStatePlaylistSelected drops out, which leaves ten steps of eleven.
    EXPECT_EQ(walk(), (std::vector<std::string>{"FTUEStateIntro", "FTUEStatePlayQuiz", "FTUEStatePersonalizePlaylists",
                                                "FTUEStateLoadingPlaylists", "FTUEStateNewUserPickPlaylist",
                                                "FTUEStateHomeScreenShopTip", "FTUEStateHomeScreenTip",
                                                "FTUEStatePlayFirstChallenge", "FTUEStatePlaySecondChallenge", "FTUEStateComplete"}));
    // The first game is played on the campaign's playlist.
    machine->handleTrigger(FTUEMachine::TRIGGER_STEP_COMPLETE);
    endConfigDownload();
    EXPECT_EQ(currentStep(), "FTUEStatePlayQuiz");
    EXPECT_NE(std::find(quiz.calls.begin(), quiz.calls.end(), "QuizController.setSelectedPlaylistId:camp"), quiz.calls.end());
    // The first machine is torn down before the flags and the category change, so that the second
    // half starts afresh.
    machine->destroy();

    // The campaign playlist, hidden in the catalogue, takes the list's last place.
    clearFlags();
    setCategory("isQX2ActiveFromQX1");
    PlaylistService& service = readyServices();
    auto hidden = std::make_shared<Playlist>("camp");
    // Hidden playlists matter here because the campaign's own one has to be listed in spite of the
    // flag.
    hidden->changeProperty("_hidden", Value(true));
    Vono::store().updateModel(hidden, true);
    // The list has three places, which "a", "b" and "c" would fill. "camp" takes the last one, so
    // "c" is the playlist that gives way.
    ownPlaylists({"a", "b", "c"});
    std::vector<std::string> ids;
    for (const auto& p : service.getPlaylistsForFTUE()) ids.push_back(p->getId());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "camp"}));

    int completions = 0;
    auto screen = show<FTUEPersonalizePlaylists>(completions);
    screen->setMachine(*machine);
    // With one of the three places taken by the campaign's playlist, two are left to personalize,
    // and both texts below carry that 2.
    EXPECT_EQ(screen->genresToChoose(), 2);
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("titleAnimation.title")->text(),
              "FTUE_PERSONALIZE_MULTIPLE_PLAYLISTS_FROM_PROMO_TITLE{numPlaylists=2}");
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("genreArea.text")->text(),
              "FTUE_PERSONALIZE_PLAYLISTS_MULTIPLE_GENRE_TEXT_ABTEST{numGenres=2}");
}

TEST_F(WelcomePlaylistCampaignTest, UnderACampaignThePickScreensOnlyShowAndContinueWithoutAPick) {
    campaign().init("camp", "https://art.test/welcome.png");
    PlaylistService& service = readyServices();
    ownPlaylists({"a", "b", "c", "d", "e", "f"});

    int completions = 0;
    auto pick = show<FTUENewUserPickPlaylist>(completions);
    pick->setMachine(*machine);
    // Taken before the entrance plays, so that the check at the end judges where the slots were
    // set and not where an animation moved them.
    const double slotY = pick->view()->getChildByName("playlist0")->y();
    EXPECT_EQ(pick->view()->getDescendantAs<TextField>("continueButton.text")->text(), "CONTINUE_BTN");
    while (!pick->isChoosing() && pick->view()->currentFrame() < 300) frames(1);
    // The wait above also ends when the view reaches frame 300, so this check tells which of the
    // two conditions ended it.
    EXPECT_TRUE(pick->isChoosing());
    EXPECT_EQ(pick->view()->currentFrame(), FTUENewUserPickPlaylist::CAMPAIGN_ENTRANCE_END_FRAME);
    EXPECT_FALSE(pick->view()->isPlaying());
    // The slots are for show while the campaign runs. The tap picks nothing, and the button
    // completes the step with selectedPlaylist still empty.
    tap(pick->slot(0));
    EXPECT_FALSE(service.selectedPlaylist);
    tap(pick->view()->getChildByName("continueButton"));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(service.selectedPlaylist);
    EXPECT_LT(slotY, 250) << "the slots sit 40 higher";

    // Both screens count into the same variable, so it has to go back to zero before the second
    // one is shown.
    completions = 0;
    auto lapsed = show<FTUELapsedPickPlaylist>(completions);
    lapsed->setMachine(*machine);
    frames(60);
    EXPECT_FALSE(lapsed->view()->getChildByName("subtext")->visible());
    EXPECT_FALSE(lapsed->view()->getChildByName("orSection")->visible());
    // A playlist's button does nothing here, while the other button completes the step without a
    // pick and without opening the shop.
    tap(lapsed->playlistButton(0));
    EXPECT_FALSE(lapsed->isClosing());
    tap(lapsed->view()->getChildByName("myPlaylistsButton"));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(service.selectedPlaylist);
    EXPECT_TRUE(shop.calls.empty());
}

TEST_F(WelcomePlaylistCampaignTest, TheIntroNamesTheCampaignPlaylistByCategory) {
    // Without a running campaign the presenter gives an empty optional, which is why the results
    // below are tested before they are read.
    EXPECT_FALSE(FTUEIntroPresenter::campaign(UserCategory::ACTIVE)) << "no campaign";
    campaign().init("camp", "https://art.test/welcome.png");
    request("opengraph")->respond("<title>Summer Hits</title>");
    // The name reaches the campaign only after the flush, so the texts that carry it are asked for
    // afterwards.
    loop().flush();
    const auto active = FTUEIntroPresenter::campaign(UserCategory::ACTIVE);
    const auto fresh = FTUEIntroPresenter::campaign(UserCategory::NEW_USER);
    ASSERT_TRUE(active && fresh);
    EXPECT_EQ(active->secondTitleKey, "BONUS_POPUP_TITLE");
    EXPECT_EQ(active->secondSubtextKey, "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO_ACTIVE");
    // The art's centre lies at this share of the height above the subtext. With the subtext's top
    // at 500, 0.4 puts the centre at 200, and the 0.5 of a new user puts it at 250.
    EXPECT_EQ(active->artCentreShare, 0.4);
    EXPECT_EQ(fresh->secondTitleKey, "");
    EXPECT_EQ(fresh->secondSubtextKey, "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO");
    EXPECT_EQ(fresh->secondSubtextValues.get("playlistName").text(), "Summer Hits");
    EXPECT_EQ(fresh->buttonKey, "CONTINUE_BTN");
    EXPECT_EQ(fresh->artCentreShare, 0.5);
}

}  // namespace
}  // namespace qx::test
