#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/util/ITextProvider.h"
#include "core/util/Translations.h"
#include "party/logic/PartyFixture.h"
#include "party/logic/PartyManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/UserFlagsController.h"
#include "support/FakePartyLevelRewardPopup.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// Texts as "KEY" or "KEY{name=value,...}", so that tests see which key and values were used.
class KeyTextProvider : public ITextProvider {
public:
    std::string getText(const std::string& key, const Value& values) const override {
        // Without values the bare key comes back, so a text with an empty value object never reads
        // as "KEY{}".
        if (!values.isObject() || values.empty()) return key;
        std::string out = key + "{";
        bool first = true;
        for (const std::string& name : values.keys()) {
            // The comma goes before each name but the first: values a=1 and b=2 give
            // "KEY{a=1,b=2}".
            out += (first ? "" : ",") + name + "=" + values.get(name).toText();
            first = false;
        }
        return out + "}";
    }
};

// The party world with the real party manager (and its service) over a phone stage with the
// screen manager; the popups and screens of the party hub stand in by name.
class PartyManagerFixture : public PartyFixture {
protected:
    PartyManagerFixture() {
        Translations::setProvider(&texts);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        TweenHelper::init();
        for (const char* name : {"FirstTimeLeaguePopup", "PartyNewLeaguePopUp", "GrandWinnerPartyPopUp"})
            popups.popup(name);
        for (const char* name : {"PartyListScreen", "PartyFTUEScreen", "PartyDetailsScreen"}) popups.screen(name);
        names.add<FakePartyLevelRewardPopup>("PartyLevelRewardPopup", "standIn");
        screenStandIns.shopPopupController();
        screens = std::make_unique<ScreenManager>(stage);
    }
    ~PartyManagerFixture() override {
        // Members are destroyed only after this body, so the screen manager is reset by hand to go
        // while the hooks below still point to live fakes.
        screens.reset();
        Translations::setProvider(nullptr);
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    PartyService& service() { return manager.partyService(); }

    // The one-button popup shown as "title|text|button|art".
    std::string shownPopup() {
        // Asking for the text also moves the test's clock by 600 ms, which matters to tests that
        // measure time.
        loop().advance(600);
        auto popup = std::dynamic_pointer_cast<OneButtonPopup>(screens->getCurrentPopUp());
        // "none" also stands for a popup of another type or one without its clip, while "?" below
        // marks a single missing part.
        if (!popup || !popup->clip()) return "none";
        auto field = [&](const char* name) {
            auto text = popup->clip()->getDescendantAs<TextField>(name);
            return text ? text->text() : std::string("?");
        };
        auto top = popup->clip()->getDescendantAs<MovieClip>("topGraphic");
        return field("title") + "|" + field("text") + "|" + field("button.text") + "|" +
               (top ? top->currentFrameLabel() : std::string("?"));
    }
    // Presses the shown popup's button and lets it close.
    void pressPopupButton() {
        auto popup = std::dynamic_pointer_cast<OneButtonPopup>(screens->getCurrentPopUp());
        // A failed ASSERT returns from this helper only; the calling test runs on, with the
        // failure recorded.
        ASSERT_TRUE(popup && popup->clip());
        popup->clip()->getChildByName("button")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(1000);
    }
    std::shared_ptr<RecordingPopup> recordingPopup() {
        return std::dynamic_pointer_cast<RecordingPopup>(screens->getCurrentPopUp());
    }
    std::shared_ptr<RecordingEntryScreen> currentScreen() {
        return std::dynamic_pointer_cast<RecordingEntryScreen>(screens->getCurrentScreen());
    }

    KeyTextProvider texts;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSoundManager sounds;
    FakeTranslationManager translations;
    PopupStandIns popups;
    ClassNameStandIns names;
    ScreenStandIns screenStandIns;
    std::unique_ptr<ScreenManager> screens;
    PartyManager manager;
};

}  // namespace qx::test
