/*
 * Builds a section's header from library art and fills in its texts. The constructor looks up both
 * fields once; the other methods work on those pointers and skip a field the art lacks.
 */
#include "home/PvpListContainer.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

PvpListContainer::PvpListContainer() : _view(ClipLibrary::instance().create(LINKAGE_NAME)) {
    addChild(_view);
    _title = _view->getDescendantAs<TextField>("yourTurn");
    _gamesAmount = _view->getDescendantAs<TextField>("gamesAmount");
    if (_title) _title->setMouseEnabled(false);
    // Runs once, at construction: a title at x 200 goes to 50, a count at 500 to 650.
    if (DeviceUtil::isLandscape()) {
        if (_title) _title->setX(_title->x() - LANDSCAPE_SHIFT);
        if (_gamesAmount) _gamesAmount->setX(_gamesAmount->x() + LANDSCAPE_SHIFT);
    }
}

// Ten units more than the title's height, so 10 without a title.
double PvpListContainer::getHeaderHeight() { return (_title ? _title->height() : 0) + 10; }

// Without a translation manager both fields keep their text.
void PvpListContainer::localize(bool yours, int count) {
    ITranslationManager* translations = UIUtils::translationManager();
    if (!translations) return;
    if (_title) translations->setText(_title, yours ? "HEADING_YOUR_TURN" : "HEADING_THEIR_TURN", {}, false, false, true);
    if (_gamesAmount)
        translations->setText(_gamesAmount, "HEADING_GAME_COUNT", Value::object({{"value", count}}), true, true);
}

std::shared_ptr<DisplayObjectContainer> PvpListContainer::sprite() {
    return std::static_pointer_cast<DisplayObjectContainer>(sharedSelf());
}

}  // namespace qx
