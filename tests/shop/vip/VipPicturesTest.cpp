#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/util/TimeUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "shop/vip/FancyBecomeVipInterstitial.h"
#include "shop/vip/VipFixture.h"
#include "shop/vip/VipList.h"
#include "support/FakeStageText.h"
#include "support/StagePicture.h"
#include "support/TextLayoutCheck.h"
#include "ui/FontManager.h"
#include "ui/IStageTextFactory.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {

namespace {

// The VIP screens on a stage of the current device profile's size, for a player with 12,500
// coins, the store's VIP offers scripted.
class VipStageFixture : public VipFixture {
protected:
    void setUpStage() {
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        manager = std::make_unique<ScreenManager>(stage);
        IStageTextFactory::install(&inputs);
        standIns.screen("HomeScreen", {standIns.marker("PvpListScreen")});
        standIns.screen("OpenerScreen");
        user()->setCash(12500);
        CashAmountUIManager::setCashAmount(12500);
        TimeUtil::setServerTime(1'798'761'600 - 40 * 86400);
        scriptVipItems();
    }
    ~VipStageFixture() override { IStageTextFactory::install(nullptr); }

    FakeStageTextFactory inputs;
};

// The VIP tab in its three forms, the VIP popups, the feedback form and the four interstitial
// variants drawn headless with the English texts on a phone and a tablet; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class VipPicturesTest : public VipStageFixture, public ::testing::WithParamInterface<const char*> {
protected:
    VipPicturesTest() { setUpStage(); }

    // Draws the stage, writes it when asked, and checks that it shows more than a few colours.
    void draw(const std::string& name) {
        loop().advance(2000);
        test::checkStagePicture(*stage, std::string("vip_") + GetParam() + "_" + name + ".png", 12, 0xFFFFFFFFu);
    }
    // The object lies within the stage's width.
    void withinWidth(const DisplayObjectPtr& object, const std::string& name) {
        ASSERT_TRUE(object) << name;
        const auto box = object->getBounds(stage.get());
        EXPECT_GE(box.x, -1) << name;
        EXPECT_LE(box.x + box.width, DeviceProfile::current().screenWidth + 1) << name;
    }
    // Whether the object and every container above it show, up to the stage.
    static bool showsOnStage(const DisplayObject& object) {
        if (!object.stage()) return false;
        for (const DisplayObject* o = &object; o; o = o->parent())
            if (!o->visible()) return false;
        return true;
    }
    // Opens the tab for a player of that VIP state; sells tells whether it offers the purchase.
    void openTab(const std::string& vip, const std::string& name, bool sells) {
        signInWithVip(vip);
        VipTimeUIManager::initClock(ProfileService::me()->vip() ? ProfileService::me()->vip()->endTimestamp() : 0, false);
        manager->showPlayScreen();
        loop().advance(2000);
        controller->openVipShop("home");
        LoopbackHttpServer::processEventsUntil([] { return !Vono::shopService()->getCachedSubscriptionItems().empty(); });
        settle();
        auto tab = current<ShopVipScreen>();
        ASSERT_TRUE(tab);
        draw(name);
        if (tab->isVip()) withinWidth(tab->header(), name + " header");
        // Scrolled as far as a drag takes it (the content's end at the window's, or its top when
        // it fits), the last benefit, the purchase button and its note stand whole above the
        // tab bar.
        ASSERT_TRUE(tab->list()) << name;
        ASSERT_TRUE(tab->scroller()) << name;
        ASSERT_TRUE(tab->tabs()) << name;
        ASSERT_TRUE(showsOnStage(*tab->tabs())) << name << ": the tab bar";
        const auto area = tab->scroller()->contentRect();
        const auto window = tab->scroller()->scrollRect();
        ASSERT_TRUE(area && window);
        tab->scroller()->scrollToXY(0, std::max(area->y, area->bottom() - window->height));
        draw(name + "_end");
        const double barTop = tab->tabs()->getBounds(stage.get()).y;
        const MovieClipPtr section = tab->list()->purchaseSection();
        const MovieClipPtr benefits = tab->list()->benefits();
        std::vector<std::pair<MovieClipPtr, const char*>> parts = {{benefits, "descriptionTextfield5"}};
        if (sells) {
            parts.emplace_back(section, "purchaseButton");
            parts.emplace_back(section, "renewText");
        } else {
            EXPECT_FALSE(section) << name << ": a purchase for a subscriber";
        }
        for (const auto& [clip, part] : parts) {
            const auto shown = clip ? clip->getChildByName(part) : nullptr;
            EXPECT_TRUE(shown && showsOnStage(*shown)) << name << ": no " << part << " shown";
            if (!shown) continue;
            const auto box = shown->getBounds(stage.get());
            EXPECT_LE(box.y + box.height, barTop + 1) << name << ": " << part << " under the tab bar";
        }
    }

    DeviceProfileScope device{GetParam()};
};

TEST_P(VipPicturesTest, TheThreeFormsOfTheVipTab) {
    openTab(R"({"isActive":false,"canUseTrial":true})", "tab_notVip", true);
    openTab(R"({"isActive":true,"canUseTrial":false,"endDate":1798761600})", "tab_vip", true);
    openTab(R"({"isActive":true,"canUseTrial":false,"endDate":1798761600,"subscription":{"state":"active","nextBillDate":1798761600,"storeUrl":"https://apps.apple.com/account/subscriptions"}})",
            "tab_subscriber", false);
}

TEST_P(VipPicturesTest, ThePopupsAndTheFeedbackForm) {
    signInWithVip(R"({"isActive":true,"canUseTrial":false,"endDate":1798761600})");
    VipTimeUIManager::initClock(1798761600, false);
    manager->showPlayScreen();
    loop().advance(2000);
    manager->showYouAreVipPopUp(nullptr);
    draw("popup_youAreVip");
    manager->showVipPopUp();
    draw("popup_whatIsVip");
    manager->showDeclineVipOfferPopUp();
    draw("popup_declineVipOffer");
    manager->removePopup();
    manager->showVipFeedbackScreen();
    draw("feedback");
}

TEST_P(VipPicturesTest, TheFourInterstitialVariants) {
    signInWithVip(R"({"isActive":false,"canUseTrial":true})");
    manager->showPlayScreen();
    loop().advance(2000);
    for (int type = 1; type <= 4; ++type) {
        manager->showPlayScreen();
        loop().advance(2000);
        manager->showInterstitial(Value::object({{"id", "vip"}, {"displayClass", "VipInterstitial"}}));
        auto screen = std::dynamic_pointer_cast<VipInterstitial>(manager->getCurrentScreen());
        ASSERT_TRUE(screen);
        // The drawn variant replaced by the one of this picture.
        UIUtils::removeFromParent(screen->content());
        auto variant = VipInterstitial::makeVariant(type, nullptr);
        variant->setScaleX(UIUtils::scaleRatio);
        variant->setScaleY(UIUtils::scaleRatio);
        screen->addChildAt(variant, 0);
        variant->setX((UIUtils::stageWidth() - variant->width()) / 2);
        variant->setY((UIUtils::stageHeight() - variant->height()) / 2);
        LoopbackHttpServer::processEventsUntil([] { return !Vono::shopService()->getCachedSubscriptionItems().empty(); });
        settle();
        withinWidth(variant, "variant " + std::to_string(type));
        draw("interstitial_" + std::to_string(type));
        if (type == 4) {
            variant->content()->gotoAndPlay(FancyBecomeVipInterstitial::SEE_PERKS_LABEL);
            draw("interstitial_4_perks");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, VipPicturesTest, ::testing::Values("iphone", "ipad"));

// A device of the tab's every-language run: its profile, turned on its side or not.
struct VipTabDevice {
    const char* name;
    const char* profile;
    bool turned;
};
void PrintTo(const VipTabDevice& d, std::ostream* out) { *out << d.name; }

// The tab of a player who is not VIP, in every language on every device profile.
class VipTabEveryLanguageTest : public VipStageFixture, public ::testing::WithParamInterface<VipTabDevice> {
protected:
    VipTabEveryLanguageTest() { setUpStage(); }
    static DeviceProfile profile() {
        DeviceProfile p = DeviceProfile::named(GetParam().profile);
        if (GetParam().turned) std::swap(p.screenWidth, p.screenHeight);
        return p;
    }
    DeviceProfileScope device{profile()};
};

// Where the tab opens, the buy button and its terms show whole above the tab bar, every text
// fits, the picture runs edge to edge and the section leaves the last benefit whole; on a turned
// tablet the picture stands over the button, the benefits to their right. With
// QX_SCREENSHOT_DIR set the pictures are written there for review.
TEST_P(VipTabEveryLanguageTest, TheBuyButtonAndItsTermsShowWholeWhereTheTabOpens) {
    signInWithVip(R"({"isActive":false,"canUseTrial":true})");
    for (const std::string& language : TranslationManager::SUPPORTED_LOCALE) {
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        manager->showPlayScreen();
        loop().advance(2000);
        controller->openVipShop("home");
        LoopbackHttpServer::processEventsUntil([] { return !Vono::shopService()->getCachedSubscriptionItems().empty(); });
        settle();
        // The content's fade-in.
        loop().advance(2000);
        const auto tab = current<ShopVipScreen>();
        ASSERT_TRUE(tab && tab->list());
        const VipList& list = *tab->list();
        ASSERT_TRUE(list.illustration() && list.benefits() && list.purchaseSection());
        test::checkStagePicture(*stage, std::string("vip_tab_") + GetParam().name + "_" + language + ".png", 12, 0xFFFFFFFFu);
        const Rectangle safe = safeAreaOf(*stage);
        for (const std::string& fault : cutButtonFaults(*stage, safe, {"purchaseButton"})) ADD_FAILURE() << fault;
        for (const std::string& fault : cutTextFaults(*stage, safe, {"renewText"})) ADD_FAILURE() << fault;
        for (const std::string& fault : textLayoutFaults(*tab)) ADD_FAILURE() << fault;
        // A label on two lines has a face grown for them, half their size clear above and below,
        // and the terms below the grown button.
        if (const auto label = list.purchaseSection()->getDescendantAs<TextField>("purchaseButton.textfield");
            label && label->numLines() == 2) {
            const auto face = list.purchaseSection()->getDescendantAs<DisplayObject>("purchaseButton.face");
            const auto terms = list.purchaseSection()->getChildByName("renewText");
            ASSERT_TRUE(face && terms);
            // In the button's plane.
            const DisplayObjectContainer* button = label->parent();
            const Rectangle drawn = face->getBounds(button);
            const double half = label->getTextFormat(0).size.value_or(0) / 2.0;
            EXPECT_GE(label->y() + TextEngine::GUTTER - drawn.top(), half) << label->text();
            EXPECT_GE(drawn.bottom() - (label->y() + TextEngine::GUTTER + label->textHeight()), half) << label->text();
            EXPECT_GE(terms->getBounds(stage.get()).top(), button->getBounds(stage.get()).bottom());
        }
        if (!GetParam().turned) {
            // The picture runs from the stage's left edge to its right one, a tablet's too.
            const Rectangle picture = list.illustration()->getBounds(stage.get());
            EXPECT_NEAR(picture.left(), 0, 1);
            EXPECT_NEAR(picture.right(), stage->stageWidth(), 1);
            // The section over the benefits' end leaves the last benefit's icon whole.
            const auto backing = list.purchaseSection()->getChildByName("sectionBg");
            const auto icon = list.benefits()->getChildByName("icon5");
            ASSERT_TRUE(backing && icon);
            EXPECT_GE(backing->getBounds(stage.get()).top(), icon->getBounds(stage.get()).bottom());
            // A benefit takes a further line only where the stage holds no wider column: its box
            // reaches the stage's margin (the phone's column on a phone, more on an upright tablet).
            const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
            for (int i = 0; i < 6; ++i) {
                const auto field = list.benefits()->getDescendantAs<TextField>("descriptionTextfield" + std::to_string(i));
                ASSERT_TRUE(field);
                if (field->numLines() < 2) continue;
                EXPECT_LE(stage->stageWidth() - field->getBounds(stage.get()).right(), 41 * scale) << field->text();
            }
            continue;
        }
        const auto button = list.purchaseSection()->getChildByName("purchaseButton");
        ASSERT_TRUE(button);
        const Rectangle buy = button->getBounds(stage.get());
        const Rectangle picture = list.illustration()->getBounds(stage.get());
        const auto first = list.benefits()->getChildByName("descriptionTextfield0");
        ASSERT_TRUE(first);
        EXPECT_LE(picture.bottom(), buy.top());
        EXPECT_GE(first->getBounds(stage.get()).left(), std::max(buy.right(), picture.right()));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, VipTabEveryLanguageTest,
                         ::testing::Values(VipTabDevice{"iphone", "iphone", false}, VipTabDevice{"iphoneNotch", "iphone-notch", false},
                                           VipTabDevice{"android", "android", false}, VipTabDevice{"desktop", "desktop", false},
                                           VipTabDevice{"ipad", "ipad", false}, VipTabDevice{"ipadLandscape", "ipad", true}),
                         [](const ::testing::TestParamInfo<VipTabDevice>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
