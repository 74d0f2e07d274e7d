/*
 * Lays out the join-race dialog and turns its buttons into results: yes completes the future, no
 * runs the see-rewards action. The texts vary in length, so setTextFieldsAndResize works from top
 * to bottom, adding up how much each text grew, moving what lies below by that amount and
 * stretching the background before placing the buttons. onButtonClick records which button was
 * tapped before the base class handles the tap, because the no callback reads that record.
 */
#include "playlists/JoinRacePopup.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "playlists/MasteryManager.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with its future and [playlist, see-rewards action, overlay].
QX_REGISTER_CLASS_WITH_ARGUMENTS(JoinRacePopup, "playlists", [](const std::vector<qx::Value>& a) {
    auto future = a.empty() ? nullptr : a[0].as<qx::TriggerFuture>();
    const qx::Value list = a.size() > 1 ? a[1] : qx::Value();
    qx::PlaylistPtr playlist = list.at(0).as<qx::Playlist>();
    std::function<void()> seeRewards;
    if (list.at(1).isRef()) seeRewards = [action = list.at(1)] { qx::ScreenCallback::run(action); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::JoinRacePopup>(std::move(future), std::move(playlist), std::move(seeRewards)));
});

namespace qx {

namespace {

// Falls back to the key itself when there is no translation manager.
std::string joinRacePopupTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

}  // namespace

JoinRacePopup::JoinRacePopup(TriggerFuturePtr future, PlaylistPtr playlist, std::function<void()> seeRewards)
    : TwoButtonPopup(joinRacePopupTranslate("JOIN_THE_RACE"), joinRacePopupTranslate("JOIN_THE_RACE_RESET"), joinRacePopupTranslate("JOIN"), nullptr,
                     joinRacePopupTranslate("SEE_REWARDS"), nullptr, std::string(TOP_GRAPHIC_FRAME), nullptr, std::string(TRACKING_NAME)),
      _future(std::move(future)),
      _playlist(std::move(playlist)),
      _seeRewards(std::move(seeRewards)) {
    // Holds the future by value and does not need the popup; the completion check keeps a future
    // from being completed twice.
    _buttonYesCallback = [future = _future] {
        if (future && !future->isComplete()) future->complete();
    };
    _buttonNoCallback = [this] {
        // Without the flag, a close that did not come from the no button would open the rewards
        // too.
        if (_seeRewardsChosen && _seeRewards) _seeRewards();
    };
}

JoinRacePopup::~JoinRacePopup() = default;

MovieClipPtr JoinRacePopup::getView() {
    MovieClipPtr view = ClipLibrary::instance().create(LINKAGE);
    // An empty clip stands in when the library has none, so the layout's lookups find no children
    // instead of meeting a null view.
    return view ? view : std::make_shared<MovieClip>();
}

void JoinRacePopup::addedToStage() {
    addPowerupsHeader(true);
    TwoButtonPopup::addedToStage();
}

void JoinRacePopup::onButtonClick(const DisplayObjectPtr& button) {
    // The null test matters when the popup has no no-button: a null tap would otherwise equal the
    // null _noButton.
    _seeRewardsChosen = button && button == _noButton;
    TwoButtonPopup::onButtonClick(button);
}

double JoinRacePopup::sizeText(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!field) return 0;
    // The old height is the base of the returned growth: a field going from 40 to 62 units returns
    // 22, and a text that needs less room than before gives a negative value.
    const double before = field->height();
    FontManager::setFormatedText(field, text);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(TextAutoSize::Center);
    // The line count is only meaningful once text and wrapping are set. Autosizing goes off before
    // the height is fixed, as it would otherwise resize the field to its content again.
    if (field->numLines() > TEXT_MAX_LINES) {
        field->setAutoSize(TextAutoSize::None);
        field->setHeight(TEXT_MAX_HEIGHT);
        UIUtils::reduceFontSizeIfHeightTooBig(field, SHRINK_STEPS);
    }
    return field->height() - before;
}

void JoinRacePopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    const double first = sizeText(_clip->getDescendantAs<TextField>("text"), _text);
    if (auto stars = _clip->getDescendantAs<MovieClip>("stars")) {
        stars->setY(stars->y() + first);
        // A missing playlist is shown with the mastery of 0 XP.
        _stars = MasteryStarsHelper::setup(stars, MasteryManager::getMasteryFromXp(_playlist ? _playlist->userXP() : 0));
    }
    auto second = _clip->getDescendantAs<TextField>("text2");
    if (second) second->setY(second->y() + first);
    // Items below the second text move by both growths: 20 from the first and 15 from the second
    // shift the cost row and stretch the background by 35. A missing field adds 0.
    const double growth = first + sizeText(second, joinRacePopupTranslate("JOIN_THE_RACE_ARE_YOU_SURE"));
    if (auto label = _clip->getDescendantAs<TextField>("costLabel")) {
        FontManager::setFormatedText(label, joinRacePopupTranslate("COST_TO_JOIN"));
        label->setY(label->y() + growth);
    }
    if (auto icon = _clip->getChildByName("powerUpIcon")) icon->setY(icon->y() + growth);
    if (auto cost = _clip->getDescendantAs<TextField>("costText")) {
        FontManager::setFormatedText(cost, std::to_string(MasteryManager::JOIN_RERELEASE_POWERUP_COST));
        cost->setY(cost->y() + growth);
    }
    auto background = _clip->getChildByName("background");
    if (background) background->setHeight(background->height() + growth);
    for (const auto& button : {_yesButton, _noButton}) {
        if (!button || !background) continue;
        // Measured from the background's new height, so the background must be stretched first;
        // both buttons keep the same margin to its lower edge whatever their own height.
        button->setY(background->height() - button->height() - BUTTON_MARGIN);
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
        if (auto field = container ? container->getDescendantAs<TextField>("text") : nullptr)
            displayMultilineTextForButton(field, button, button == _yesButton ? *_buttonYesText : *_buttonNoText);
    }
}

}  // namespace qx
