#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonusItem.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/IDailyBonusItemView.h"
#include "chat/ChatController.h"
#include "core/storage/StorageManager.h"
#include "chat/ui/ChatScreen.h"
#include "e2e/HeldBackLayoutFaults.h"
#include "e2e/LocalServerFixture.h"
#include "ftue/FTUEStateHomeScreenTip.h"
#include "ftue/Tip.h"
#include "ui/generic/CutOverlay.h"
#include "ftue/screens/FTUEIntro.h"
#include "ftue/screens/FTUEPersonalizePlaylists.h"
#include "home/FTUEShopTip.h"
#include "home/HomeScreen.h"
#include "home/carousel/CarouselBundleSlide.h"
#include "localserver/Labels.h"
#include "home/PvpList.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyFTUEScreen.h"
#include "party/hub/PartyListScreen.h"
#include "party/logic/PartyManager.h"
#include "party/round/LeaderboardScreen.h"
#include "party/round/LeaderboardViewBase.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PostgameView.h"
#include "party/round/PregameView.h"
#include "platform/display/Bitmap.h"
#include "playlists/PickAPlaylistListItem.h"
#include "playlists/PickAPlaylistScreen.h"
#include "playlists/PlaylistInfoScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "practice/PracticeModeMachine.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "opponents/CreateGameScreen.h"
#include "opponents/NewChallengeDetailsScreen.h"
#include "pvp/PvPStatus.h"
#include "quiz/Genre.h"
#include "quiz/Quiz.h"
#include "pvp/QuizController.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/GameHeader.h"
#include "results/ResultScreen.h"
#include "server/IMusicShopController.h"
#include "server/IPvPController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "settings/SettingsController.h"
#include "settings/screens/AccountSettingsScreen.h"
#include "settings/screens/PrivacySettings.h"
#include "settings/screens/SettingsScreen.h"
#include "server/IInterstitialController.h"
#include "server/IPackSaleController.h"
#include "shop/MusicShopCategory.h"
#include "shop/MusicShopController.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinShopPopUp.h"
#include "shop/currency/GlobalPackController.h"
#include "shop/currency/GlobalPackInterstitial.h"
#include "shop/currency/PackSaleInterstitial.h"
#include "shop/currency/PowerUpShopPopUp.h"
#include "shop/currency/TicketShopPopUp.h"
#include "shop/playlists/HorizontalShopList.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "shop/vip/ShopVipScreen.h"
#include "shop/vip/VipTrialOfferInterstitial.h"
#include "support/TextLayoutCheck.h"
#include "support/TranslatedTextCheck.h"
#include "ui/CashAmountUIManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/CredentialField.h"
#include "welcome/LanguageListPanel.h"
#include "welcome/SelectLocaleScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// A device of the tour: its profile, turned on its side or not.
struct TourDevice {
    const char* name;
    const char* profile;
    bool landscape;
};

const TourDevice TOUR_DEVICES[] = {
    {"iphone", "iphone", false},
    {"ipad", "ipad", false},
    {"ipadLandscape", "ipad", true},
    {"android", "android", false},
    {"iphoneNotch", "iphone-notch", false},
    {"desktop", "desktop", false},
};

// The devices that the tour also plays in every other shipped language: every profile, the tablet
// upright and turned.
const char* const TOUR_LANGUAGE_DEVICES[] = {"iphone", "ipad", "ipadLandscape", "android", "iphoneNotch", "desktop"};

// The locale of a device in the country each language is played in, as its player has it (the
// Chinese table is written for Taiwan, the Portuguese one for Brazil, the Spanish one for Spain):
// its clock and formats are that country's.
const struct {
    const char* language;
    const char* locale;
} TOUR_DEVICE_LOCALES[] = {
    {"en", "en-US"}, {"de", "de-DE"}, {"es", "es-ES"}, {"fr", "fr-FR"}, {"it", "it-IT"},
    {"pt", "pt-BR"}, {"nl", "nl-NL"}, {"tr", "tr-TR"}, {"id", "id-ID"}, {"ko", "ko-KR"},
    {"ru", "ru-RU"}, {"zh", "zh-TW"}, {"pl", "pl-PL"},
};

// That device profile with the locale of the language's country.
DeviceProfile tourProfile(const char* profile, const std::string& language) {
    DeviceProfile device = DeviceProfile::named(profile);
    for (const auto& row : TOUR_DEVICE_LOCALES)
        if (language == row.language) {
            device.locale = row.locale;
            return device;
        }
    ADD_FAILURE() << "no device locale for the language " << language;
    return device;
}

// One run of the tour: a device, in a language (English on every device, the others on the
// devices above).
struct TourCase {
    TourDevice device;
    std::string language;
    // "iphone" in English, "iphone_de" in German.
    std::string name() const {
        return language == TranslationManager::DEFAULT_LOCALE ? device.name : std::string(device.name) + "_" + language;
    }
};
// The case by its name in the test's listing.
void PrintTo(const TourCase& c, std::ostream* out) { *out << c.name(); }

std::vector<TourCase> tourCases() {
    std::vector<TourCase> cases;
    for (const TourDevice& device : TOUR_DEVICES) cases.push_back({device, TranslationManager::DEFAULT_LOCALE});
    for (const std::string& language : TranslationManager::SUPPORTED_LOCALE) {
        if (language == TranslationManager::DEFAULT_LOCALE) continue;
        for (const TourDevice& device : TOUR_DEVICES)
            for (const char* name : TOUR_LANGUAGE_DEVICES)
                if (std::string(device.name) == name) cases.push_back({device, language});
    }
    return cases;
}

// The buttons that a screen's player must see whole where it opens, without scrolling: its
// call to act, and the texts read with it (its terms) or that its numbers tell (the own
// profile's count of badges, a zero without any).
const struct {
    const char* screen;
    std::vector<std::string> buttons;
    std::vector<std::string> texts;
} WHOLE_BUTTONS[] = {
    {"shop-vip", {"purchaseButton"}, {"renewText"}},
    {"vip-count", {"purchaseButton"}, {"renewText"}},
    {"profile", {}, {"nobadges.num"}},
};

// What the tour's screens show that no table can translate: the players' names.
const std::vector<std::string> TOUR_UNTRANSLATABLE = {"ann", "bob", "cleo", "dee"};

// The check that a screen shows nothing in English: the app's English table and the local
// server's English labels (each row of localserver/labels.json that the language writes apart).
TranslatedTextCheck englishCheckOf(const std::string& language) {
    TranslatedTextCheck check(language);
    std::ifstream in(localserver::Labels::defaultFile(), std::ios::binary);
    const localserver::Json table = localserver::Json::parse(in, nullptr, false);
    std::vector<std::pair<std::string, std::string>> labels;
    if (table.is_object())
        for (const auto& [english, row] : table.items())
            labels.emplace_back(english, row.is_object() ? row.value(language, english) : english);
    check.addTexts("the server's label", labels);
    // And the texts the clips are drawn with (a title, a tab's name), which a screen whose code
    // never sets its field would show as they are; but for the words the language writes as
    // English does and the game's name on its logo.
    const auto sameWords = TranslatedTextCheck::sameWords();
    const auto same = sameWords.find(language);
    const auto writtenAsEnglish = [&](const std::string& text) {
        std::string word;
        const auto known = [&] {
            if (word.empty() || word == "quavix") return true;
            if (std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '.'; }))
                return true;
            return same != sameWords.end() && std::find(same->second.begin(), same->second.end(), word) != same->second.end();
        };
        for (const char c : text + " ") {
            if (c == ' ') {
                if (!known()) return false;
                word.clear();
            } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '&' || c == '-' || c == ',' || c == '.' ||
                       static_cast<unsigned char>(c) >= 0x80) {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        return true;
    };
    std::vector<std::pair<std::string, std::string>> clipTexts;
    const std::function<void(const localserver::Json&)> collect = [&](const localserver::Json& node) {
        if (node.is_object()) {
            for (const auto& [name, value] : node.items()) {
                if (name == "text" && value.is_object() && value.contains("text") && value["text"].is_string()) {
                    const std::string text = value["text"].get<std::string>();
                    clipTexts.emplace_back(text, writtenAsEnglish(text) ? text : std::string());
                }
                collect(value);
            }
        } else if (node.is_array()) {
            for (const auto& value : node) collect(value);
        }
    };
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(TranslationManager::defaultDirectory()).parent_path() / "clips")) {
        if (file.path().extension() != ".json") continue;
        std::ifstream clips(file.path(), std::ios::binary);
        collect(localserver::Json::parse(clips, nullptr, false));
    }
    check.addTexts("the clip's text", clipTexts);
    return check;
}

// The screens a player meets, each opened as the app opens it, drawn once it has settled (with
// QX_SCREENSHOT_DIR set, "tour-<case>-<screen>.png") and checked by the laid-out bounds in the
// display tree (support/TextLayoutCheck.h): no text outside its field or cut by its window, no
// text over another, nothing drawn over a text, no character without a glyph; in a language
// other than English, no text of the English table (support/TranslatedTextCheck.h). The
// language is the one the player chose in the settings before, kept on the device and by the
// server; the device is one of the language's country (TOUR_DEVICE_LOCALES).
class ScreenTourFlowTest : public LocalServerFixture, public ::testing::WithParamInterface<TourCase> {
protected:
    ScreenTourFlowTest() : _device(tourProfile(GetParam().device.profile, GetParam().language)), _english(englishCheckOf(GetParam().language)) {
        startsTurned = GetParam().device.landscape;
        if (GetParam().language != TranslationManager::DEFAULT_LOCALE)
            StorageManager(appStorage.path()).storeText("LocaleLanguage", GetParam().language);
    }

    // Draws and checks what the stage shows now as that screen (the texts below root, the
    // whole stage when none is given).
    void look(const std::string& screen, const DisplayObjectPtr& root = nullptr) {
        const std::string name = GetParam().name();
        // A sale banner's shine sweeps over its texts now and then: the screen is looked at
        // between two sweeps.
        until([&] { return !shineSweeping(*stage); }, 5000);
        screenshot("tour-" + name + "-" + screen);
        const DisplayObject& checked = root ? *root : *stage;
        for (const std::string& fault : textLayoutFaults(checked)) {
            if (heldBackLayoutFault(fault))
                std::cout << "held back: " << name << " " << screen << ": " << fault << "\n";
            else
                ADD_FAILURE() << name << " " << screen << ": " << fault;
        }
        // The language list names every language in its own words ("English" among them).
        std::vector<std::string> untranslatable = TOUR_UNTRANSLATABLE;
        if (screen == "language")
            for (const std::string& code : TranslationManager::SUPPORTED_LOCALE)
                untranslatable.push_back(TranslationManager::getLocaleName(code));
        for (const std::string& fault : _english.faults(checked, untranslatable))
            ADD_FAILURE() << name << " " << screen << ": " << fault;
        for (const std::string& fault : safeAreaFaults(*stage, safeAreaOf(*stage))) {
            if (heldBackLayoutFault(fault))
                std::cout << "held back: " << name << " " << screen << ": " << fault << "\n";
            else
                ADD_FAILURE() << name << " " << screen << ": " << fault;
        }
        for (const auto& whole : WHOLE_BUTTONS) {
            if (screen != whole.screen) continue;
            std::vector<std::string> faults = cutButtonFaults(*stage, safeAreaOf(*stage), whole.buttons);
            for (std::string& fault : cutTextFaults(*stage, safeAreaOf(*stage), whole.texts)) faults.push_back(std::move(fault));
            for (const std::string& fault : faults) {
                if (heldBackLayoutFault(fault))
                    std::cout << "held back: " << name << " " << screen << ": " << fault << "\n";
                else
                    ADD_FAILURE() << name << " " << screen << ": " << fault;
            }
        }
    }
    // A shop popup's list rests on one pack: each other pack's row shows whole in the list's
    // window or not at all, never a sliver of its picture or badge under the window's edge.
    void expectPackRowsWholeOrHidden(const BaseShopPopup& popup, const std::string& screen) {
        const auto& content = popup.scrollableContent();
        ASSERT_TRUE(content && content->scrollRect()) << screen;
        const Rectangle window = *content->scrollRect();
        for (const DisplayObjectPtr& child : content->children()) {
            const DisplayObjectContainer* row = child->asContainer();
            if (!row || row->numChildren() == 0) continue;
            const DisplayObjectPtr description = row->getChildAt(0);
            if (!description->visible() || description->alpha() <= 0) continue;
            const Rectangle box = description->getBounds(content.get());
            const bool whole = box.y >= window.y - 1 && box.bottom() <= window.bottom() + 1;
            const bool outside = box.bottom() <= window.y || box.y >= window.bottom();
            EXPECT_TRUE(whole || outside) << GetParam().name() << " " << screen << ": the row " << row->name()
                                          << " shows cut by the list's window, from " << box.y << " to " << box.bottom()
                                          << " in " << window.y << " to " << window.bottom();
        }
    }
    // Each leaderboard row below object, top-3 rows included: its rank's text (a long ordinal:
    // "第10名", "ke-10", "ke-1") starts a clear gap, a quarter of its letters' size, after the
    // row's left edge and ends as far before the ring of the picture beside it (white on the
    // player's green row); the number of rows seen.
    int expectRanksClearOfPictures(const DisplayObject& object, const std::string& screen) {
        const DisplayObjectContainer* row = object.asContainer();
        if (!row) return 0;
        int rows = 0;
        // The picture's clip, which takes the placeholder's place without its name.
        DisplayObjectPtr picture;
        for (int i = 0; i < row->numChildren() && !picture; ++i)
            if (const DisplayObjectContainer* clip = row->getChildAt(i)->asContainer(); clip && clip->getChildByName("picture"))
                picture = row->getChildAt(i);
        auto rank = std::dynamic_pointer_cast<TextField>(row->getChildByName("rankSprite"));
        if (!rank) rank = std::dynamic_pointer_cast<TextField>(row->getChildByName("placeText"));  // a top-3 row's
        if (const auto line = rank && picture && rank->visible() && picture->visible() ? rank->getLineMetrics(0) : std::nullopt;
            line && line->width > 0) {
            ++rows;
            const double start = rank->x() + line->x * rank->scaleX();
            const double end = rank->x() + (line->x + line->width) * rank->scaleX();
            const double letters = rank->getTextFormat(0).size.value_or(0) * rank->scaleX();
            const double ring = picture->getBounds(row).x;
            EXPECT_GE(ring - end, letters / 4) << GetParam().name() << " " << screen << ": \"" << rank->text()
                                               << "\" ends at " << end << ", " << ring - end
                                               << " before the picture's ring at " << ring;
            EXPECT_GE(start, letters / 4) << GetParam().name() << " " << screen << ": \"" << rank->text()
                                          << "\" starts at " << start << " from the row's left edge";
        }
        for (int i = 0; i < row->numChildren(); ++i)
            if (const DisplayObjectPtr child = row->getChildAt(i); child && child->visible())
                rows += expectRanksClearOfPictures(*child, screen);
        return rows;
    }
    // Whether a shine (a clip named "shine…", resting on its first frame) sweeps below object.
    static bool shineSweeping(const DisplayObject& object) {
        if (!object.visible()) return false;
        if (const auto* clip = dynamic_cast<const MovieClip*>(&object); clip && clip->name().rfind("shine", 0) == 0)
            return clip->currentFrame() > 1;
        if (const DisplayObjectContainer* container = object.asContainer())
            for (int i = 0; i < container->numChildren(); ++i)
                if (shineSweeping(*container->getChildAt(i))) return true;
        return false;
    }
    // Opens a screen, waits until ready holds, lets it settle and looks at it.
    void visit(const std::string& screen, const std::function<void()>& open, const std::function<bool()>& ready,
               double settleMs = 2000) {
        open();
        ASSERT_TRUE(untilPastInterstitials(ready)) << screen << ": " << currentScreenName();
        run(settleMs);
        look(screen);
    }

    // A bundle slide: its percentage saved in the language's form, its clock and time centred as
    // one line under its call to see the offer.
    static void expectBundleSlideLaidOut(const CarouselBundleSlide& slide) {
        const auto percentage = slide.art()->getDescendantAs<TextField>("percentage");
        const auto text = slide.art()->getDescendantAs<TextField>("text");
        const auto time = slide.art()->getDescendantAs<TextField>("time");
        const DisplayObjectPtr icon = slide.art()->getDescendant("timerIcon");
        ASSERT_TRUE(percentage && text && time && icon);
        std::string digits;
        for (const char c : percentage->text())
            if (c >= '0' && c <= '9') digits += c;
        ASSERT_FALSE(digits.empty()) << percentage->text();
        EXPECT_EQ(percentage->text(), UIUtils::formatPercent(std::stoi(digits)));
        const Rectangle call = text->getBounds(slide.art().get());
        const double left = icon->getBounds(slide.art().get()).x;
        const double right = time->x() + 2 + time->textWidth();
        EXPECT_NEAR((left + right) / 2, call.x + call.width / 2, 3) << time->text();
    }

    // Plays the followed round from its countdown, every answer right, each given lateMs after
    // the buttons come to rest (the later, the fewer its points); true once the result shows.
    bool answerEveryQuestionRightAfter(double lateMs) {
        for (int q = 0; q < 5; ++q) {
            const auto shownBefore = driver->displayed.size();
            if (!until([&] { return driver->displayed.size() > shownBefore || driver->resultScreen; }, 15000)) return false;
            run(600 + lateMs);
            const int right = driver->rightButton();
            if (right < 0) return false;
            driver->tapAnswer(right, 200);
        }
        return until([&] { return driver->resultScreen != nullptr; }, 15000);
    }

    // The result on screen shows the new high score's ribbon.
    void expectNewHighScoreRibbon() {
        const auto result = current<ResultScreen>();
        ASSERT_TRUE(result) << currentScreenName();
        const auto ribbon = result->gameResultHeader() ? result->gameResultHeader()->child("newHighScore") : nullptr;
        EXPECT_TRUE(ribbon && ribbon->visible()) << GetParam().name() << ": the new high score's ribbon";
    }

    // Every picture, clip and banner the screens asked the local server for was served.
    void expectEveryAddressServed() {
        for (const std::string& line : serverLog)
            if (line.rfind("GET ", 0) == 0 && line.find(" -> 200 ") == std::string::npos)
                ADD_FAILURE() << GetParam().name() << ": not served: " << line;
    }
    // The holders of that name that show on the stage below root, and how many of them hold a
    // picture.
    static std::pair<int, int> picturesIn(const DisplayObjectPtr& root, const std::string& holder) {
        std::pair<int, int> counts;
        const Rectangle screen{0, 0, static_cast<double>(UIUtils::stageWidth()), static_cast<double>(UIUtils::stageHeight())};
        const std::function<bool(const DisplayObjectPtr&)> holdsPicture = [&](const DisplayObjectPtr& o) {
            if (!o || !o->visible()) return false;
            if (std::dynamic_pointer_cast<Bitmap>(o)) return true;
            auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
            if (!container) return false;
            for (const auto& child : container->children())
                if (holdsPicture(child)) return true;
            return false;
        };
        const std::function<void(const DisplayObjectPtr&)> walk = [&](const DisplayObjectPtr& o) {
            if (!o || !o->visible()) return;
            if (o->name() == holder && o->getBounds(UIUtils::stage().get()).intersects(screen)) {
                ++counts.first;
                if (holdsPicture(o)) ++counts.second;
                return;
            }
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(o))
                for (const auto& child : container->children()) walk(child);
        };
        walk(root);
        return counts;
    }

    DeviceProfileScope _device;
    const TranslatedTextCheck _english;
};

TEST_P(ScreenTourFlowTest, EveryScreenShowsItsTextsInsideTheirFieldsAndApart) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    const Player cleo = createPlayer("cleo@example.com", "cleo");
    const Player dee = createPlayer("dee@example.com", "dee");
    const localserver::Json described = call(bob, "api/v3/me/update", {{"description", "Disco all night, and on Sundays the old songs."}});
    ASSERT_FALSE(described.contains("error")) << described.dump();
    // Ann chose the language in the settings on an earlier visit: the device keeps it (see the
    // constructor) and so does her record on the server.
    if (GetParam().language != TranslationManager::DEFAULT_LOCALE)
        call(ann, "api/v3/me/settings/update", {{"selectedLanguage", GetParam().language}});

    // The first-edition notice over the welcome screen, then the welcome screen.
    passFirstEditionNotice = false;
    ASSERT_TRUE(startApp());
    const DisplayObjectPtr tryButton = untilFirstEditionNoticeTryButton();
    ASSERT_TRUE(tryButton) << currentScreenName();
    run(1500);
    look("notice");
    ASSERT_TRUE(press(tryButton));
    passFirstEditionNotice = true;
    ASSERT_TRUE(until([&] { return current<WelcomeScreen>() != nullptr; })) << currentScreenName();
    run(1500);
    look("welcome");

    // Home before any game, then with a game of each turn (a round played against Cleo, one
    // that Bob sent), pulled down as a player refreshes it, and each slide of its carousel.
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"}) user->setFlag(flag, true);
    std::shared_ptr<HomeScreen> home;
    std::shared_ptr<PvpListScreenCarousel> carousel;
    ASSERT_TRUE(until([&] {
        home = current<HomeScreen>();
        carousel = home ? home->carousel() : nullptr;
        return carousel && carousel->isBuilt() && carousel->currentView();
    })) << currentScreenName();
    run(2000);
    look("home-empty");
    ASSERT_NO_FATAL_FAILURE(playRound(ann, cleo));
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    ASSERT_NO_FATAL_FAILURE(pullDownAndLetGo());
    ASSERT_TRUE(until([&] { return home->pvpList() && home->pvpList()->listDefinitions().size() == 2; })) << "both games listed";
    run(2000);
    look("home");
    // The tutorial's two tips over it, as a new player meets them: the home tip round Bob's
    // challenge, then the shop tip.
    {
        Tip tip;
        tip.init(home, FTUEStateHomeScreenTip::TEXT_KEY, Value(), FTUEStateHomeScreenTip::NAME);
        tip.show();
        ASSERT_TRUE(until([&] { return tip.overlay() && tip.overlay()->stage() && tip.clip() && tip.clip()->stage(); }))
            << "the home tip";
        run(1000);
        look("home-tip");
        tip.remove();
    }
    {
        const auto shopTip = std::make_shared<FTUEShopTip>();
        home->addChild(shopTip);
        look("shop-tip");
        shopTip->destroy();
    }
    const std::size_t slides = carousel->slides().size();
    for (std::size_t i = 1; i < slides; ++i) {
        const DisplayObjectPtr before = carousel->currentView();
        ASSERT_TRUE(until([&] { return carousel->currentView() != before; }, 20000)) << "slide " << i;
        run(1000);
        look("home-slide" + std::to_string(i));
        if (const auto bundle = std::dynamic_pointer_cast<CarouselBundleSlide>(carousel->currentView())) {
            ASSERT_NO_FATAL_FAILURE(expectBundleSlideLaidOut(*bundle));
        }
    }

    // New game: the best matches over the list buttons, the practice row's price with its coin.
    ASSERT_NO_FATAL_FAILURE(visit("new-game", [] { currentScreenManager()->showCreateGameScreen(); },
                                  [&] { return current<CreateGameScreen>() != nullptr; }));

    // The shop's tabs, a playlist page.
    ShopController* shop = ShopController::instance();
    ASSERT_TRUE(shop);
    const struct {
        const char* screen;
        const char* className;
        std::function<void()> open;
    } tabs[] = {
        {"shop-coins", "ShopCoinsScreen", [shop] { shop->openCashShop("home"); }},
        {"shop-powerups", "ShopPowerupsScreen", [shop] { shop->openPowerupShop("home"); }},
        {"shop-tickets", "ShopTicketsScreen", [shop] { shop->openTicketShop("home"); }},
        {"shop-vip", "ShopVipScreen", [shop] { shop->openVipShop("home"); }},
        {"shop-playlists", "ShopPlaylistScreen", [shop] { shop->openPlaylistShop("home"); }},
    };
    for (const auto& tab : tabs)
        ASSERT_NO_FATAL_FAILURE(visit(tab.screen, tab.open, [&] { return currentScreenName() == tab.className; }));
    // The playlist tab's rows: each see-all ends as far from the stage's right edge as its row's
    // title starts from the left one (a tablet's rows span its width).
    const auto playlists = current<ShopPlaylistScreen>();
    ASSERT_TRUE(playlists);
    for (const HorizontalShopListPtr& row : playlists->rows()) {
        if (!row->header() || !row->isSeeAllShown()) continue;
        const auto title = row->header()->getDescendantAs<TextField>("titleText");
        const auto label = row->header()->getDescendantAs<TextField>("seeAllButton.txt");
        ASSERT_TRUE(title && label);
        const Rectangle titleBox = title->getBounds(stage.get());
        const Rectangle labelBox = label->getBounds(stage.get());
        EXPECT_NEAR(stage->stageWidth() - labelBox.right(), titleBox.x, 3) << GetParam().name() << " " << title->text();
    }
    ASSERT_NO_FATAL_FAILURE(visit("playlist", [shop] { shop->showPlaylistInfo("102", "shop"); },
                                  [&] { return currentScreenName() == "PlaylistInfoScreen"; }));
    // Its songs under the description the server writes.
    ASSERT_NO_FATAL_FAILURE(visit("playlist-songs", [&] {
        if (auto info = current<PlaylistInfoScreen>()) currentScreenManager()->showPlaylistSongInfo(Value(info->genre()));
    },
                                  [&] { return currentScreenName() == "PlaylistSongInfoScreen"; }));
    // A category of the shop: its playlists as a grid.
    ASSERT_NO_FATAL_FAILURE(visit("category", [] {
        const MusicShopCategoryPtr rock = MusicShopController::instance().getCategoryById("rock");
        currentScreenManager()->showCategoryViewScreen(Value(std::static_pointer_cast<Object>(rock)), Value("home"));
    }, [&] { return currentScreenName() == "CategoryViewScreen"; }));
    // A playlist page on a first visit from home: its tip over the footer's try button.
    ASSERT_NO_FATAL_FAILURE(visit("playlist-tip", [shop] { shop->showPlaylistInfo("102", "home"); }, [&] {
        const auto info = current<PlaylistInfoScreen>();
        return info && info->tip();
    }));

    // The parties' introduction, as a first visit shows it, then the party list and the daily
    // party's page.
    ASSERT_NO_FATAL_FAILURE(visit("party-intro", [] { currentScreenManager()->showPartyFTUEScreen(); },
                                  [&] { return current<PartyFTUEScreen>() != nullptr; }, 600));
    ASSERT_NO_FATAL_FAILURE(visit("party-list", [] { currentScreenManager()->showPartyListScreen(); }, [&] {
        auto list = current<PartyListScreen>();
        return list && !list->rows().empty() && !list->loading();
    }));
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(visit("party", [&] { PartyManager::showPartyDetails(dailyParty()); },
                                  [&] { return current<PartyDetailsScreen>() != nullptr; }));
    // Opened without the list's grown row, the page draws its band (under the party's name in
    // white) at once, across the stage.
    const DisplayObjectPtr band = current<PartyDetailsScreen>()->view()->getDescendant("topSection.background.partyColor");
    ASSERT_TRUE(band);
    EXPECT_NEAR(band->getBounds(stage.get()).width, stage->stageWidth(), 2);
    // The party's name, centred in its field, ends before the bell beside it.
    const auto content = std::dynamic_pointer_cast<DisplayObjectContainer>(current<PartyDetailsScreen>()->view()->getDescendant("topSection.content"));
    ASSERT_TRUE(content);
    const auto name = content->getDescendantAs<TextField>("nameText");
    const DisplayObjectPtr bell = content->getChildByName("notificationToggle");
    ASSERT_TRUE(name && bell);
    if (bell->visible()) {
        EXPECT_LE(name->x() + (name->width() + name->textWidth()) / 2, bell->getBounds(content.get()).x) << name->text();
    }

    // The own profile, the settings, a chat with a round's line, the chat with Bob before
    // anything is written.
    ASSERT_NO_FATAL_FAILURE(visit("profile", [] { ProfileController::instance()->showUserProfile(); }, [&] {
        auto profile = current<ProfileScreen>();
        return profile && !profile->isLoading();
    }));
    ASSERT_NO_FATAL_FAILURE(visit("settings", [] { SettingsController::instance().showSettingsScreen(); },
                                  [&] { return current<SettingsScreen>() != nullptr; }));
    // The account's and the privacy's settings, each from the settings' menu.
    ASSERT_NO_FATAL_FAILURE(visit("account-settings", [&] { EXPECT_TRUE(tap("content.view.accountBtn")); }, [&] {
        return current<AccountSettingsScreen>() && !currentScreenManager()->isLoadingScreenDisplayed();
    }));
    ASSERT_TRUE(tap("header.backButton"));
    ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_NO_FATAL_FAILURE(visit("privacy-settings", [&] { EXPECT_TRUE(tap("content.view.privacyBtn")); }, [&] {
        return current<PrivacySettings>() && !currentScreenManager()->isLoadingScreenDisplayed();
    }));
    // The language list, from the settings' menu: the language in use marked.
    ASSERT_TRUE(tap("header.backButton"));
    ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_NO_FATAL_FAILURE(visit("language", [&] { EXPECT_TRUE(tap("content.view.languageBtn")); }, [&] {
        auto list = current<SelectLocaleScreen>();
        return list && !list->rows().empty();
    }));
    // The row of the language in use shows whole where the list opens, a language late in the
    // list too.
    if (auto list = current<SelectLocaleScreen>(); list && list->scroll() && list->scroll()->scrollRect()) {
        const Rectangle window = *list->scroll()->scrollRect();
        int marked = 0;
        for (const auto& row : list->rows()) {
            if (row->currentFrame() != LanguageListPanel::FRAME_CURRENT) continue;
            ++marked;
            EXPECT_TRUE(row->y() >= window.y - 0.5 && row->y() + row->height() <= window.y + window.height + 0.5)
                << GetParam().name() << " language: the marked row from " << row->y() << " to " << row->y() + row->height()
                << " outside the list's window from " << window.y << " to " << window.y + window.height;
        }
        EXPECT_EQ(marked, 1) << GetParam().name() << " language";
    }
    // The chat with Cleo after Ann wrote to her from their game, as the app writes from a round:
    // the round's line over her text ("You challenged cleo on ...", with its stats button).
    PvPStatusPtr cleoGame;
    ASSERT_TRUE(until([&] {
        IPvPController* pvp = IPvPController::installed();
        cleoGame = pvp ? pvp->getPvpStatus(cleo.id) : nullptr;
        return cleoGame && cleoGame->getQuiz();
    }));
    const localserver::Json quizContext = {{"quiz", {{"state", cleoGame->getQuiz()->getCurrentState()},
                                                     {"genreName", cleoGame->getQuiz()->getPlaylistName()},
                                                     {"senderScore", 0},
                                                     {"opponentScore", 0}}}};
    const localserver::Json sent = call(ann, "api/v3/chat/send",
                                        {{"type", "text"},
                                         {"data", "Your turn! That last song was a hard one, let's see if you know it"},
                                         {"otherUserId", cleo.id},
                                         {"appData", quizContext.dump()}});
    ASSERT_FALSE(sent.contains("error")) << sent.dump();
    ASSERT_NO_FATAL_FAILURE(visit("chat-game", [&] { ChatController::instance()->showChat(cleo.id, std::nullopt, false, cleoGame); },
                                  [&] {
                                      auto chat = current<ChatScreen>();
                                      return chat && chat->pvpStatus() == cleoGame && chat->contentBuilt() &&
                                             !chat->loadingOverlay();
                                  }));

    PvPStatusPtr game;
    ASSERT_TRUE(until([&] {
        IPvPController* pvp = IPvPController::installed();
        game = pvp ? pvp->getPvpStatus(bob.id) : nullptr;
        return game != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(visit("chat", [&] { ChatController::instance()->showChat(bob.id, std::nullopt, false, game); },
                                  [&] {
                                      auto chat = current<ChatScreen>();
                                      return chat && chat->contentBuilt() && !chat->loadingOverlay();
                                  }));
    // Bob's profile, opened from his game: his page as an opponent's, with his description.
    ASSERT_NO_FATAL_FAILURE(visit("opponent-profile", [&] { ProfileController::instance()->showProfileFromPvpStatus(game); },
                                  [&] {
                                      auto profile = current<ProfileScreen>();
                                      return profile && !profile->isLoading() && profile->getTrackingName() == "opponentProfileScreen";
                                  }));

    // A practice round at its first question, and its result. Past the home tip, on a playlist
    // that Ann owns, the result offers the playlist again for its price in coins. She owns three
    // playlists from here on, granted as the app keeps its own pick's grant.
    SongPlayerManager::install(songs.get());
    UserStatusService::setHomeTipComplete();
    const localserver::Json owned = call(ann, "api/v3/playlist/pick", {{"genreIds", R"(["101","112","111"])"}});
    ASSERT_FALSE(owned.contains("error")) << owned.dump();
    for (const char* id : {"101", "112", "111"}) {
        const PlaylistPtr playlist = IMusicShopController::installed()->getPlaylistById(id);
        ASSERT_TRUE(playlist) << id;
        playlist->setIsActivated(true);
        const GenrePtr genre = Genre::fromPlaylist(*playlist);
        ASSERT_TRUE(genre) << id;
        user->addGenre(*genre);
    }
    QuizController::instance()->playPracticeMode("101");
    ASSERT_NO_FATAL_FAILURE(followPracticeRound());
    // A round is looked at a set time into its countdown's first second, however long the clips
    // took to decode: its digit grows over the first frames.
    const auto intoTheCountdown = [&] {
        ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
        ASSERT_TRUE(until([&] { return driver->screen && driver->screen->countdown; }));
        bool counting = false;
        const ScopedConnection tick = driver->screen->countdown->secondTick.add([&](int) { counting = true; });
        ASSERT_TRUE(until([&] { return counting; }));
        run(500);
    };
    ASSERT_NO_FATAL_FAILURE(intoTheCountdown());
    look("round");
    // Every answer right, a second and a half late: each round after it beats the week's best.
    ASSERT_TRUE(answerEveryQuestionRightAfter(1400));
    ASSERT_TRUE(untilResultButtons()) << currentScreenName();
    run(3000);
    // The round's achievement toasts pass over the top of the screen one after another; the
    // result is looked at once they have gone.
    const auto& toasts = Game::current()->screenManager()->notificationLayer();
    ASSERT_TRUE(until([&] { return !toasts || toasts->numChildren() == 0; }, 30000));
    look("result");

    // Bob's challenge: its details, the round against him at its first question, and its result
    // with the stars, the songs and the new high score's ribbon.
    QuizController::instance()->playChallengeWithUserId(bob.id);
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(untilPastInterstitials([&] { return (details = current<NewChallengeDetailsScreen>()) != nullptr; }))
        << currentScreenName();
    // Its buttons slide up over the bar's intro, which plays by frames: longer at the desktop's
    // frame rate. The screen is looked at once they rest.
    const auto bar = details->card()->getDescendantAs<MovieClip>("bottomButtonsAnimation");
    ASSERT_TRUE(bar);
    ASSERT_TRUE(until([&] { return bar->currentFrame() == bar->totalFrames(); }, 10000)) << bar->currentFrame();
    run(2000);
    look("new-challenge");
    details->card()->getDescendant("bottomButtonsAnimation.acceptButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(intoTheCountdown());
    look("round-opponent");
    ASSERT_TRUE(answerEveryQuestionRightAfter(800));
    ASSERT_TRUE(untilResultButtons()) << currentScreenName();
    run(3000);
    ASSERT_TRUE(until([&] { return !toasts || toasts->numChildren() == 0; }, 30000));
    look("result-opponent");
    expectNewHighScoreRibbon();
    // The header shows both players' stars; the panels' own stay hidden (they came back over the
    // header's and the winner's ring once the score's reveal ran).
    if (const auto result = current<ResultScreen>()) {
        for (const auto& panel : {result->userPanel(), result->opponentPanel()}) {
            const auto stars = panel ? panel->stars() : nullptr;
            if (stars) {
                EXPECT_FALSE(stars->visible()) << GetParam().name() << ": the stars of " << panel->name();
            }
        }
    }

    // A round that Ann starts against Dee from home, once its first question and its power-up
    // button show: Dee's panel reads that Dee is next up. Every answer right: its result as soon
    // as the round ends (Dee's turn to come), with the chat and share buttons and the new high
    // score's ribbon.
    // Ann owns three playlists (a player without one is offered none, and the empty choice takes
    // her back home): the choice offers all three, and she takes Rock Classics.
    // Back home after five challenge rounds, before the party button was ever hit: the
    // first-party tip over the dimmed home.
    user->deleteFlag("PartyButtonHit");
    while (UserCounterController::instance().getCounterValue(HomeScreen::PLAYED_COUNTER) < 5)
        UserCounterController::instance().incrementCounter(HomeScreen::PLAYED_COUNTER);
    Game::current()->showMainScreen();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    ASSERT_TRUE(until([&] { return (home = current<HomeScreen>()) && home->partyTip(); })) << currentScreenName();
    run(1500);
    look("party-tip");
    user->setFlag("PartyButtonHit", true);
    QuizController::instance()->playChallengeWithUserId(dee.id, true);
    std::shared_ptr<PickAPlaylistScreen> pick;
    ASSERT_TRUE(untilPastInterstitials([&] { return (pick = current<PickAPlaylistScreen>()) && pick->listItems().size() == 3; }))
        << stateName() << " " << currentScreenName();
    ASSERT_EQ(stateName(), "PvpStatePickAPlaylist");
    run(1500);
    look("pick-challenge");
    PickAPlaylistListItemPtr rock;
    for (const auto& item : pick->listItems())
        if (item->genre() && item->genre()->getId() == "101") rock = item;
    ASSERT_TRUE(rock && press(rock));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_TRUE(until([&] { return !driver->displayed.empty(); }, 60000)) << "the first question";
    const DisplayObjectPtr powerUp = driver->screen->powerUpButton;
    ASSERT_TRUE(powerUp);
    ASSERT_TRUE(until([&] { return powerUp->visible() && powerUp->alpha() == 1; })) << "the power-up button";
    // The answer buttons come to rest by half a second after the question shows.
    run(1000);
    look("round-started");
    ASSERT_TRUE(driver->playRound([](int) { return true; }));
    ASSERT_TRUE(untilResultButtons()) << currentScreenName();
    run(3000);
    ASSERT_TRUE(until([&] { return !toasts || toasts->numChildren() == 0; }, 30000));
    look("result-new-game");
    expectNewHighScoreRibbon();
    expectEveryAddressServed();
}

class ShopTourFlowTest : public ScreenTourFlowTest {};

// The shop's numbers and pictures as a player reads them, from the month's first claim on: the
// claimed card in the calendar, the sale on the currency tabs and in the coin popup, the VIP
// tab's count and its end, the playlist shop's covers and a party round's songs.
TEST_P(ShopTourFlowTest, TheDailyBonusTheSaleTheShopAndThePartySummaryShowTheirNumbersAndPictures) {
    const Player ann = createPlayer("ann@example.com", "ann");
    if (GetParam().language != TranslationManager::DEFAULT_LOCALE)
        call(ann, "api/v3/me/settings/update", {{"selectedLanguage", GetParam().language}});
    // A month whose first card is due.
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    editServerState([&](localserver::Json& state) {
        state["dailyBonus"][ann.id] = {{"month", 0},           {"claimed", localserver::Json::array()},
                                       {"nextRewardDate", now - 60}, {"deadline", now + 86400},
                                       {"hasBrokenStreak", false}, {"lastUpdateDate", now}};
    });
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());

    // The daily bonus after its claim: the card stays claimed in the month.
    std::shared_ptr<DailyBonusScreen> bonus;
    ASSERT_TRUE(until([&] { return (bonus = current<DailyBonusScreen>()) != nullptr; })) << currentScreenName();
    ASSERT_TRUE(until([&] { return bonus->mainClip()->getChildByName("claim2xFooter")->visible(); })) << "the double offer";
    run(500);
    ASSERT_TRUE(tap("claim2xFooter.collectButton"));
    ASSERT_TRUE(until([&] { return bonus->awarded() && bonus->calendarTapsOn(); }));
    run(5000);
    const IDailyBonusItemViewPtr card = bonus->itemViews().front();
    ASSERT_TRUE(card->item()->hasBeenGiven());
    EXPECT_EQ(card->clip()->parent()->getChildIndex(card->clip()), 0) << "back in its place";
    look("daily-bonus-claimed");
    ASSERT_TRUE(tap("collectButton"));
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"}) user->setFlag(flag, true);

    // The sale on the currency tabs: the banner counts what is left of each kind.
    ShopController* shop = ShopController::instance();
    IPackSaleController* sale = IPackSaleController::installed();
    ASSERT_TRUE(shop && sale && sale->hasSaleStarted());
    const struct {
        const char* screen;
        const char* className;
        std::function<void()> open;
        std::function<int()> left;
    } tabs[] = {
        {"sale-coins", "ShopCoinsScreen", [shop] { shop->openCashShop("home"); }, [sale] { return sale->getSalePurchasesLeftForCoins(); }},
        {"sale-powerups", "ShopPowerupsScreen", [shop] { shop->openPowerupShop("home"); },
         [sale] { return sale->getSalePurchasesLeftForPowerUps(); }},
        {"sale-tickets", "ShopTicketsScreen", [shop] { shop->openTicketShop("home"); },
         [sale] { return sale->getSalePurchasesLeftForTickets(); }},
    };
    for (const auto& tab : tabs) {
        ASSERT_NO_FATAL_FAILURE(visit(tab.screen, tab.open, [&] { return currentScreenName() == tab.className; }));
        EXPECT_EQ(textOf(current<BaseShopScreen>()->topBannerSale(), "offerExpiringWithBuys.buys"), std::to_string(tab.left()))
            << tab.screen;
    }
    // Home again from the shop: each slide of the carousel set up anew as it comes round.
    for (int step = 0; step < 4 && currentScreenName() != "HomeScreen"; ++step) {
        currentScreenManager()->showPreviousScreen();
        run(1000);
    }
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    {
        std::shared_ptr<PvpListScreenCarousel> carousel;
        ASSERT_TRUE(until([&] {
            auto home = current<HomeScreen>();
            carousel = home ? home->carousel() : nullptr;
            return carousel && carousel->isBuilt() && carousel->currentView();
        })) << currentScreenName();
        const std::size_t slides = carousel->slides().size();
        for (std::size_t i = 1; i <= slides; ++i) {
            const DisplayObjectPtr before = carousel->currentView();
            ASSERT_TRUE(until([&] { return carousel->currentView() != before; }, 20000)) << "slide " << i;
            run(1000);
            look("home-after-shop-slide" + std::to_string(i));
        }
    }
    // The coin popup for what a pack of power-ups lacks.
    ScreenManager* screens = currentScreenManager();
    ASSERT_TRUE(screens);
    screens->showBuyCoinsPopUp(Value::object({{"productId", "powerups.pack.25"}, {"price", 10000}, {"amount", 25}}));
    std::shared_ptr<CoinShopPopUp> coins;
    ASSERT_TRUE(until([&] { return (coins = popup<CoinShopPopUp>()) != nullptr; }));
    run(2000);
    look("coin-popup", coins);
    expectPackRowsWholeOrHidden(*coins, "coin-popup");
    screens->removePopup();
    run(500);
    // The power-up and ticket popups at the sale's prices.
    screens->showBuyPowerUpsPopUp();
    std::shared_ptr<PowerUpShopPopUp> powerUps;
    ASSERT_TRUE(until([&] {
        return (powerUps = popup<PowerUpShopPopUp>()) && powerUps->scrollableContent() && powerUps->scrollableContent()->numChildren() > 1;
    }));
    run(2000);
    look("powerup-popup", powerUps);
    expectPackRowsWholeOrHidden(*powerUps, "powerup-popup");
    screens->removePopup();
    run(500);
    screens->showBuyTicketsPopUp();
    std::shared_ptr<TicketShopPopUp> tickets;
    ASSERT_TRUE(until([&] {
        return (tickets = popup<TicketShopPopUp>()) && tickets->scrollableContent() && tickets->scrollableContent()->numChildren() > 1;
    }));
    run(2000);
    look("ticket-popup", tickets);
    expectPackRowsWholeOrHidden(*tickets, "ticket-popup");
    screens->removePopup();
    run(500);
    // The sale's announcement, as it opens on arrival, once its badge has come in.
    screens->showStandalonePackSaleInterstitial(Value());
    std::shared_ptr<PackSaleInterstitial> announcement;
    ASSERT_TRUE(until([&] {
        announcement = current<PackSaleInterstitial>();
        const auto badge = announcement && announcement->content()
                               ? announcement->content()->getDescendantAs<MovieClip>("savingAnimation")
                               : nullptr;
        return badge && badge->currentFrame() == badge->totalFrames();
    }));
    run(2000);
    look("sale-announcement");
    // The bundle's offer, once its badge has come in.
    GlobalPackController* bundles = GlobalPackController::instance();
    ASSERT_TRUE(bundles && until([&] { return bundles->getCurrentPack() != nullptr; }));
    IInterstitialController::installed()->showStandaloneGlobalPackInterstitial(bundles->getCurrentPack()->globalId);
    std::shared_ptr<GlobalPackInterstitial> bundle;
    ASSERT_TRUE(until([&] {
        bundle = current<GlobalPackInterstitial>();
        return bundle && bundle->content() && bundle->content()->currentFrame() == bundle->content()->totalFrames();
    }));
    run(2000);
    look("bundle-offer");
    // The VIP trial the onboarding offers after the first game, once its buttons came in.
    IInterstitialController::installed()->showVIPTrialOfferInterstitial();
    std::shared_ptr<VipTrialOfferInterstitial> trial;
    ASSERT_TRUE(until([&] {
        trial = current<VipTrialOfferInterstitial>();
        const DisplayObjectPtr decline = trial ? below(trial, "noVipButton") : nullptr;
        return decline && decline->visible();
    })) << currentScreenName();
    run(1500);
    look("vip-trial");

    // The VIP tab: the balance in its header, and its end scrolled up above the tab bar.
    ASSERT_NO_FATAL_FAILURE(visit("vip-count", [shop] { shop->openVipShop("home"); },
                                  [&] { return currentScreenName() == "ShopVipScreen"; }));
    auto vip = current<ShopVipScreen>();
    ASSERT_TRUE(vip && vip->header());
    EXPECT_EQ(textOf(vip->header(), "coins.cashValue"), UIUtils::getFormattedNumber(user->cash()));
    const auto area = vip->scroller()->contentRect();
    const auto window = vip->scroller()->scrollRect();
    ASSERT_TRUE(area && window);
    vip->scroller()->scrollToXY(0, std::max(area->y, area->bottom() - window->height));
    run(1000);
    // Scrolled, the window's top cuts what went up under the header: a picture, no text check.
    screenshot(std::string("tour-") + GetParam().name() + "-vip-end");

    // The playlist shop's covers, the sale's row among them.
    ASSERT_NO_FATAL_FAILURE(visit("playlist-covers", [shop] { shop->openPlaylistShop("home"); }, [&] {
        auto playlists = current<ShopPlaylistScreen>();
        if (!playlists || playlists->rows().empty()) return false;
        const auto [cells, pictures] = picturesIn(playlists, "pic");
        return cells > 0 && pictures == cells;
    }));

    // A party round's songs: every song's square and the playlist's cover.
    SongPlayerManager::install(songs.get());
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    std::shared_ptr<PartyQuizScreen> round;
    ASSERT_TRUE(until([&] { return (round = current<PartyQuizScreen>()) != nullptr; })) << currentScreenName();
    // Its pregame at the countdown beside the get-ready text, looked at a set time into the
    // countdown's first second, however long the clips took to load.
    ASSERT_TRUE(until([&] { return round->pregameView() && round->pregameView()->countdown(); }, 60000));
    {
        bool counting = false;
        const ScopedConnection tick = round->pregameView()->countdown()->secondTick.add([&](int) { counting = true; });
        ASSERT_TRUE(until([&] { return counting; }));
        run(500);
        look("party-countdown");
    }
    for (int q = 0; q < 10; ++q) ASSERT_TRUE(answerPartyQuestion(*round)) << "question " << q + 1;
    ASSERT_TRUE(until([&] { return round->postgameView() && round->postgameView()->footerShownCount() > 0; }, 60000));
    run(1000);
    const MovieClipPtr& footer = round->postgameView()->footer();
    ASSERT_TRUE(footer && footer->getChildByName("nextButton"));
    footer->getChildByName("nextButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(visit("party-summary", [] {}, [&] {
        if (currentScreenName() != "PartySongsScreen") return false;
        const auto screen = currentScreenManager()->getCurrentScreen();
        const auto [songs, covers] = picturesIn(screen, "albumCover");
        const auto [playlist, picture] = picturesIn(screen, "playlistCover");
        return songs > 0 && covers == songs && playlist == 1 && picture == 1;
    }));
    // The party list again: the daily party's row with the player's rank beside its name.
    ASSERT_NO_FATAL_FAILURE(visit("party-list-ranked", [] { currentScreenManager()->showPartyListScreen(); }, [&] {
        auto list = current<PartyListScreen>();
        return list && !list->rows().empty() && !list->loading();
    }));
    // The daily party's leaderboard, the player among the bots, with the bands of its rewards.
    ASSERT_NO_FATAL_FAILURE(visit("party-leaderboard", [&] { PartyManager::showLeaderboardScreen(dailyParty()); }, [&] {
        auto board = current<LeaderboardScreen>();
        return board && board->leaderboardLoaded() && board->view() && !board->view()->rewardPositions().empty();
    }));
    EXPECT_GT(expectRanksClearOfPictures(*current<LeaderboardScreen>(), "party-leaderboard"), 0);
    expectEveryAddressServed();
}

// A new player's road: the sign-up screen of an unknown address, then the onboarding's intro
// and its tastes, at the genres and at the decades.
TEST_P(ScreenTourFlowTest, TheSignUpAndTheOnboardingShowTheirTextsInsideTheirFieldsAndApart) {
    ASSERT_TRUE(startApp());
    std::shared_ptr<WelcomeScreen> welcome;
    ASSERT_TRUE(until([&] { return (welcome = current<WelcomeScreen>()) != nullptr; })) << currentScreenName();
    run(1000);
    welcome->emailField()->showText("new@example.com");
    ASSERT_TRUE(press(onScreen("emailLoginButton")));
    ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
    run(1500);
    look("sign-up");
    ASSERT_TRUE(press(onScreen("confirmButton")));

    ASSERT_TRUE(untilPastInterstitials([&] { return current<FTUEIntro>() != nullptr; }, 60000)) << currentScreenName();
    run(1500);
    look("intro");
    ASSERT_NO_FATAL_FAILURE(passTheIntro());
    std::shared_ptr<FTUEPersonalizePlaylists> tastes;
    ASSERT_TRUE(until([&] { return (tastes = current<FTUEPersonalizePlaylists>()) && tastes->view(); }))
        << currentScreenName();
    ASSERT_GE(tastes->genreButtons().size(), 3u);
    run(2000);
    look("genres");
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(until([&] { return press(tastes->genreButtons()[i]) && tastes->chosenGenres().size() == i + 1; })) << i;
    ASSERT_TRUE(until([&] { return tastes->decadeButton(0) && tastes->decadeButton(0)->visible(); }));
    run(2000);
    look("decades");
}

// A new player's onboarding as far as the pick of the playlists it grants for the first three
// genres and the first decade, in every language on every device.
class OnboardingTourFlowTest : public ScreenTourFlowTest {};

TEST_P(OnboardingTourFlowTest, TheOnboardingsPickShowsTheGrantedPlaylists) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUp("new@example.com"));
    const auto picks = chooseTastes({0, 1, 2}, 0);
    ASSERT_TRUE(picks);
    run(2000);
    look("onboarding-pick");
    expectEveryAddressServed();
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenTourFlowTest, ::testing::ValuesIn(tourCases()),
                         [](const ::testing::TestParamInfo<TourCase>& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(Devices, ShopTourFlowTest, ::testing::ValuesIn(tourCases()),
                         [](const ::testing::TestParamInfo<TourCase>& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(Devices, OnboardingTourFlowTest, ::testing::ValuesIn(tourCases()),
                         [](const ::testing::TestParamInfo<TourCase>& info) { return info.param.name(); });

}  // namespace
}  // namespace qx::test
