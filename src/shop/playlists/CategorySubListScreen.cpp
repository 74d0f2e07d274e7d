/*
 * Shows a category's children as a column of tappable rows under the header. The constructor keeps
 * just the list of children; setup turns it into row clips, stacks them in one scaled container
 * and attaches a new scroll controller to that container. A tap goes through open, which picks the
 * next screen by whether the child has children itself. Leaving the stage releases the controller,
 * while the container is kept and refilled by the next setup.
 */
#include "shop/playlists/CategorySubListScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [category, source].
QX_REGISTER_CLASS_WITH_ARGUMENTS(CategorySubListScreen, "shop", [](const std::vector<qx::Value>& a) {
    // A missing or unsuitable first argument becomes null, which leads to a screen without rows.
    auto category = a.empty() ? nullptr : std::dynamic_pointer_cast<qx::MusicShopCategory>(a[0].ref());
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::CategorySubListScreen>(category, a.size() > 1 ? a[1].toText() : std::string()));
});
QX_REGISTER_INTERFACE(CategorySubListScreen, ITransitionScreen);

namespace qx {

CategorySubListScreen::CategorySubListScreen(const MusicShopCategoryPtr& category, std::string source)
    : GenericShopScreen(std::move(source)) {
    // The parent category itself is not kept, so later changes to its list of children do not show
    // here.
    if (category) _children = category->children();
}

CategorySubListScreen::~CategorySubListScreen() {
    // Detaches the controller from the row container if the screen is destroyed without having
    // left the stage first.
    if (_scroller) _scroller->removeScrollControll();
}

void CategorySubListScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void CategorySubListScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void CategorySubListScreen::setup() {
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    if (!_rowContainer) {
        _rowContainer = std::make_shared<Sprite>();
        _rowContainer->setName("rows");
    }
    // The old rows' click listeners end before the rows are let go, so that a rebuild starts with
    // no listener from the previous pass.
    _rowsLife.end();
    _rows.clear();
    _rowContainer->removeChildren();
    _rowContainer->setScaleX(scale);
    _rowContainer->setScaleY(scale);
    const double top = _header ? _header->y() + _header->height() : 0;
    _rowContainer->setY(top);
    addChild(_rowContainer);
    double y = 0;
    for (const MusicShopCategoryPtr& child : _children) {
        if (!child) continue;
        MovieClipPtr row = ClipLibrary::instance().create(ROW_LINKAGE);
        // An empty clip stands in for a missing one, so the steps below need no null check and
        // _rows still gets an entry for this child.
        if (!row) row = std::make_shared<MovieClip>();
        row->stop();
        // The child's id is shown when it has no label.
        if (auto label = row->getDescendantAs<TextField>("label"))
            FontManager::setFormatedText(label, child->label().value_or(child->id()));
        ButtonHelper::setupButton(row);
        // Makes the whole row the target of a tap, instead of the label or another part inside it.
        row->setMouseChildren(false);
        row->setY(y);
        // Rows are stacked by their real heights: heights of 80, 90 and 80 put them at 0, 80 and
        // 170. A null child was skipped above and leaves no gap.
        y += row->height();
        // The listener does not keep the category alive; _children does that for as long as the
        // screen exists.
        std::weak_ptr<MusicShopCategory> weak = child;
        row->addEventListener(MouseEvent::CLICK, [this, weak] {
            if (auto tapped = weak.lock()) open(tapped);
        }, _rowsLife);
        _rowContainer->addChild(row);
        _rows.push_back(std::move(row));
    }
    // Has to follow the loop, since the container's width comes from the rows in it.
    if (DeviceUtil::isTablet()) _rowContainer->setX((UIUtils::stageWidth() - _rowContainer->width()) / 2);
    // setup can run again while a controller is attached, so the old one lets go of the container
    // before the new one takes it.
    if (_scroller) _scroller->removeScrollControll();
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    // The viewport starts at the header's lower edge and fills the rest of the stage: a stage
    // height of 1000 with top at 100 leaves 900. It is in stage units, with the container's scale
    // passed separately.
    _scroller->addScrollControll(_rowContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                 Rectangle{0, top, static_cast<double>(UIUtils::stageWidth()), UIUtils::stageHeight() - top},
                                 std::nullopt, scale);
}

void CategorySubListScreen::open(const MusicShopCategoryPtr& child) {
    // The click sounds before the checks, so it is heard even when no screen can be opened.
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!manager || !child) return;
    const Value model(std::static_pointer_cast<Object>(child));
    // A child with children of its own asks for another sub-list, which the screen manager
    // ignores while this one is current.
    if (!child->children().empty())
        manager->showCategorySubListScreen(model, Value(source()));
    else
        manager->showCategoryPlaylistsListViewScreen(model, Value(source()));
}

void CategorySubListScreen::onRemovedFromStage(Event& event) {
    GenericShopScreen::onRemovedFromStage(event);
    if (_scroller) _scroller->removeScrollControll();
    // Dropped as well as detached, so that neither the destructor nor the next setup detaches it a
    // second time.
    _scroller.reset();
}

// Rebuilds by replaying a removal, which releases the scroll controller, and then an adding, which
// the base handles.
void CategorySubListScreen::onOrientationChanged() {
    Event removed(DisplayEventType::REMOVED_FROM_STAGE);
    onRemovedFromStage(removed);
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
}

}  // namespace qx
