/*
 * Shows a popup that explains one or both boosts and closes on a click of its button. The
 * constructor creates the clip, addedToStage sizes and places it, setup fills the texts and
 * connects the button, and teardown disconnects it. The registration at the top builds the popup
 * from a list of loosely typed arguments, replacing missing ones with defaults.
 */
#include "party/round/BoostDescriptionPopUp.h"

#include "core/value/ClassName.h"
#include "party/logic/PartyQuizMod.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BoostDescriptionPopUp, "party.round", [](const std::vector<qx::Value>& a) {
    // Stays unset when the first argument is missing or not a list, and the constructor then takes
    // both boosts. An empty list is passed on as it is, but setupText shows both rows for that
    // too.
    std::optional<std::vector<std::string>> boosts;
    if (!a.empty() && a[0].isList()) {
        boosts.emplace();
        for (std::size_t i = 0; i < a[0].size(); ++i) boosts->push_back(a[0][i].toText());
    }
    // The popup animates in unless the second argument is the boolean false; a value of another
    // type counts as true.
    const bool animateIn = a.size() < 2 || !a[1].isBool() || a[1].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BoostDescriptionPopUp>(std::move(boosts), animateIn));
});
QX_REGISTER_INTERFACE(BoostDescriptionPopUp, MobilePartyPopup);

namespace qx {

namespace {

std::vector<std::string> bothBoosts() {
    return {std::string(PartyQuizMod::ID_DOUBLE_DOWN), std::string(PartyQuizMod::ID_XP_BOOST)};
}

std::string translate(const std::string& key) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}

void fillRow(const DisplayObjectPtr& row, const std::string& boostId) {
    // A null row also fails the cast, so callers can pass on a lookup that found nothing.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(row);
    if (!container) return;
    // Every id other than the speedster's gets the XP boost texts.
    const bool speedster = boostId == PartyQuizMod::ID_DOUBLE_DOWN;
    if (auto title = container->getDescendantAs<TextField>("title"))
        FontManager::setFormatedText(title, translate(speedster ? "SPEEDSTER_BOOST_TITLE" : "XP_BOOST_TITLE"));
    if (auto description = container->getDescendantAs<TextField>("description"))
        FontManager::setFormatedText(description, translate(speedster ? "GUESS_WITHIN_3_SECS" : "GET_DOUBLE_XP"));
}

}  // namespace

BoostDescriptionPopUp::BoostDescriptionPopUp(std::optional<std::vector<std::string>> boosts, bool animateIn)
    : MobilePartyPopup(std::string(TRACKING_NAME)), _boosts(boosts ? std::move(*boosts) : bothBoosts()), _animateIn(animateIn) {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    // An empty clip stands in for one the library can't create, so later code can use _clip
    // without a null check; its child lookups then find nothing.
    if (!_clip) _clip = std::make_shared<MovieClip>();
}

BoostDescriptionPopUp::~BoostDescriptionPopUp() = default;

void BoostDescriptionPopUp::setupText(const MovieClipPtr& sprite, const std::vector<std::string>& boosts) {
    if (!sprite) return;
    if (auto top = std::dynamic_pointer_cast<MovieClip>(sprite->getChildByName("topGraphic")))
        top->gotoAndStop("boostDescription");
    if (auto title = sprite->getDescendantAs<TextField>("title")) FontManager::setFormatedText(title, translate("BOOST_DESCRIPTIONS"));
    auto row0 = sprite->getChildByName("description0");
    auto row1 = sprite->getChildByName("description1");
    if (boosts.size() == 1) {
        if (row1) row1->setVisible(false);
        // Centres the single row in the space of both by moving it half the distance between their
        // bottom edges. With rows of height 40 at y 100 and 160, the bottoms are 140 and 200, so
        // the row moves by 30 to y 130.
        if (row0 && row1) row0->setY(row0->y() + ((row1->y() + row1->height()) - (row0->y() + row0->height())) / 2);
        fillRow(row0, boosts[0]);
    } else {
        // Any count other than one ends here, and the rows then have a fixed order whatever ids
        // the list holds.
        fillRow(row0, std::string(PartyQuizMod::ID_DOUBLE_DOWN));
        fillRow(row1, std::string(PartyQuizMod::ID_XP_BOOST));
    }
    if (auto button = sprite->getChildByName("button")) ButtonHelper::setupButton(button);
    if (auto label = sprite->getDescendantAs<TextField>("button.text")) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(label, "OK_BTN");
        else
            label->setText("OK_BTN");
    }
}

void BoostDescriptionPopUp::addedToStage() {
    _view = _clip;
    MobilePopUpUtils::sizePopup(*_clip);
    addChild(_clip);
    if (_animateIn) {
        auto top = _clip->getChildByName("topGraphic");
        // A clip without a top graphic is placed as if that graphic had no height.
        MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
        animateIn();
    } else {
        MobilePopUpUtils::positionView(*_clip, popupHeight());
    }
}

void BoostDescriptionPopUp::setup() {
    setupText(_clip, _boosts);
    if (auto button = _clip->getChildByName("button"))
        _button = button->addEventListener(MouseEvent::CLICK, [this](Event&) {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundButtonClick);
            // Blocks further clicks while the popup animates out, so animateOut isn't started
            // again by a second click.
            setMouseChildren(false);
            animateOut();
        });
}

// The click handler holds a bare this, so it is dropped here rather than left connected to the
// button.
void BoostDescriptionPopUp::teardown() { _button.disconnect(); }

}  // namespace qx
