/*
 * Lists the playlists of the device's music service as tappable rows and adds the given song to
 * the one tapped. The clip that holds the rows is made in setup, but it is filled only when the
 * transition in has completed. Each fill starts from scratch, replacing rows, listeners and scroll
 * controller. Leaving the stage ends the listeners and drops the controller.
 */
#include "songs/SelectPlaylistScreen.h"

#include "core/native/INativeMusic.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/LanguageListPanel.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SelectPlaylistScreen, "songs", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::SelectPlaylistScreen>(a.empty() ? std::string() : a[0].toText()));
});
QX_REGISTER_INTERFACE(SelectPlaylistScreen, ITransitionScreen);

namespace qx {

namespace {

// Null when there is no registry or it has no such service; callers check.
std::shared_ptr<INativeMusic> music() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->appleMusicManager() : nullptr;
}

}  // namespace

SelectPlaylistScreen::SelectPlaylistScreen(std::string songId) : _songId(std::move(songId)) {
    ITranslationManager* t = UIUtils::translationManager();
    _headerText = TextCase::toUpper(t ? t->getText("SELECT_PLAYLIST_HEADER") : std::string("SELECT_PLAYLIST_HEADER"));
}

SelectPlaylistScreen::~SelectPlaylistScreen() {
    // Covers a screen destroyed while it still holds a controller.
    if (_scroll) _scroll->removeScrollControll();
}

void SelectPlaylistScreen::setup() {
    // The header moves first, because the position of the row clip below is taken from it.
    if (_header) _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _screen = std::make_shared<MovieClip>();
    _screen->setScaleX(UIUtils::widthScaleRatio);
    _screen->setScaleY(UIUtils::widthScaleRatio);
    _screen->setY(_header ? _header->y() + _header->height() : 0);
}

void SelectPlaylistScreen::prepareForTransitionAsComplete() {
    if (!_screen) return;
    // Old listeners end before their rows are dropped, so a repeated call leaves no duplicates.
    _rowLife.end();
    _screen->removeChildren();
    _rows.clear();
    double y = 0;
    const auto service = music();
    // Without a service the list is empty and the screen simply shows no rows.
    for (const MusicPlaylist& playlist : service ? service->getPlaylists() : std::vector<MusicPlaylist>{}) {
        auto row = std::make_shared<LanguageListPanel>();
        row->gotoAndStop(LanguageListPanel::FRAME_CHOOSABLE);
        row->setY(y);
        if (auto field = row->textfield()) FontManager::setFormatedText(field, playlist.name);
        // The id is copied into the listener, since the loop's playlist does not outlive its
        // iteration.
        row->addEventListener(MouseEvent::CLICK, [this, id = playlist.id] { choose(id); }, _rowLife);
        _screen->addChild(row);
        _rows.push_back(row);
        // Rows stack by their actual height: three rows 60 high land at 0, 60 and 120.
        y += row->height();
    }
    // The previous controller is detached before it is replaced. The new one is set up after the
    // loop, when the clip holds its full content.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _screen,
                                                 std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _screen->y(), false, 0, 0);
}

// The screen goes back even when there is no service to add the song to.
void SelectPlaylistScreen::choose(const std::string& playlistId) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (const auto service = music()) service->addToPlaylist(_songId, playlistId);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void SelectPlaylistScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    // The rows stay in _rows but no longer react; prepareForTransitionAsComplete builds new ones
    // if the screen is shown again.
    _rowLife.end();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
}

}  // namespace qx
