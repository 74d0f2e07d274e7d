/*
 * Puts the settings screen together the first time it reaches the display and keeps it for later
 * visits. The ADDED_TO_STAGE listener runs build(), which makes the content, the header and the
 * rows before placing them, since the placement reads their sizes. Leaving the display drops the
 * scrolling, the footer and the back key but keeps the header and the rows, so a return sets up
 * just the key and the scrolling. An orientation change remakes the header, moves the content
 * below it and sets the scrolling up anew.
 */
#include "settings/screens/SettingsViewBuilder.h"

#include <algorithm>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// A title wider than its row takes a second line at its style's size from the same top, the
// description below moved down by what it adds.
void wrapTitle(TextField& title, TextField* description) {
    // The old edges must be taken before wrapping, which can change y and height. With a title at
    // 10 of height 20 and a description at 32, a wrap to height 44 keeps the title at 10 and moves
    // the description to 32 + 44 - 20 = 56. A description that starts above the old bottom edge,
    // beyond one unit of tolerance, stays where it is.
    const double top = title.y(), bottom = title.y() + title.height();
    if (!UIUtils::wrapAboutMiddle(title, 2)) return;
    title.setY(top);
    if (description && description->y() >= bottom - 1) description->setY(description->y() + title.height() - (bottom - top));
}

// How far below the switch a description that runs under it starts.
constexpr double SWITCH_GAP = 8;

// A description wrapped in its drawn column, that would take fewer lines running on under the
// switch to the switch's right edge, takes that width, moved down clear of the switch.
void widenUnderSwitch(TextField& description, const DisplayObject* slider, const DisplayObjectContainer& row) {
    if (!slider || !slider->visible() || description.numLines() < 2) return;
    // The switch is measured in the row's coordinates, to be compared with the description's x and
    // y. With the description at x 20 and the switch's right edge at 400, the width tried is 380.
    const Rectangle sw = slider->getBounds(&row);
    const double width = sw.right() - description.x();
    if (sw.isEmpty() || width <= description.width()) return;
    const double drawnWidth = description.width();
    const int lines = description.numLines();
    description.setWidth(width);
    // The line count is known once the new width is set, so the width is tried first and put back
    // unless it saves at least one line.
    if (description.numLines() >= lines) {
        description.setWidth(drawnWidth);
        return;
    }
    description.setY(std::max(description.y(), sw.bottom() + SWITCH_GAP));
}

}  // namespace

SettingsViewBuilder::SettingsViewBuilder(std::string titleKey, std::vector<SettingsValuePtr> values, BackCallback onBack,
                                         SliderView::ToggleCallback onToggle)
    : _titleKey(std::move(titleKey)),
      _values(std::move(values)),
      _onBack(std::move(onBack)),
      _onToggle(std::move(onToggle)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        if (!_built) return build();
        // Back on the display: the back key and the scrolling again.
        if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
        _backKey = NativeApplicationBackButtonUtil::makeCallback([this](Event& ev) {
            if (_onBack) _onBack(ev);
        });
        NativeApplicationBackButtonUtil::registerBackCallback(_backKey);
        setUpScrolling();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

SettingsViewBuilder::~SettingsViewBuilder() {
    _life.end();
    _orientationLife.end();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    removeScrolling();
    for (auto& slider : _sliders) slider->cleanUp();
}

std::shared_ptr<MovieClip> SettingsViewBuilder::row(const std::string& name) const {
    for (const auto& r : _rows)
        if (r->name() == name) return r;
    return nullptr;
}

// The pointer belongs to _sliders, so it must not outlive this view. With duplicate names the
// first switch wins.
SliderView* SettingsViewBuilder::slider(const std::string& name) const {
    for (const auto& s : _sliders)
        if (s->value() && s->value()->getName() == name) return s.get();
    return nullptr;
}

// --- Building

void SettingsViewBuilder::build() {
    _built = true;
    _scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _content = std::make_shared<Sprite>();
    _content->setName("content");
    _content->setScaleX(_scale);
    _content->setScaleY(_scale);
    addChild(_content);
    // The header is added after the content, so rows that are scrolled up pass beneath it.
    buildHeader();
    buildRows();
    placeContent();
    setUpScrolling();
    _backKey = NativeApplicationBackButtonUtil::makeCallback([this](Event& e) {
        if (_onBack) _onBack(e);
    });
    NativeApplicationBackButtonUtil::registerBackCallback(_backKey);
}

void SettingsViewBuilder::buildHeader() {
    // Ends the old back button's click listener before its header goes, as this also runs at an
    // orientation change.
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::create();
    _header->setName("header");
    _header->setScaleX(_scale);
    _header->setScaleY(_scale);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_header->headerText(), _titleKey, {}, true, true, true);
    if (auto button = _header->backButton()) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            if (_onBack) _onBack(e);
        }, _headerLife);
    }
    addChild(_header);
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth();
        _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * _scale) / 2);
        _header->stretchToStage(stageWidth);
    }
}

void SettingsViewBuilder::buildRows() {
    ITranslationManager* t = UIUtils::translationManager();
    // y runs in the content's unscaled units. A first row 100 high ends at 145, its separator sits
    // at 175, and with a separator 2 high the next row starts at 207.
    double y = FIRST_ROW_TOP;
    for (std::size_t i = 0; i < _values.size(); ++i) {
        const SettingsValuePtr& value = _values[i];
        MovieClipPtr row = ClipLibrary::instance().create(ROW_LINKAGE);
        if (!row) row = std::make_shared<MovieClip>();
        row->setName(value->getName());
        row->setY(y);
        _content->addChild(row);
        const auto description = row->getDescendantAs<TextField>("description");
        if (auto title = row->getDescendantAs<TextField>("textfield"); title && t) {
            t->setText(title, value->getTitleKey(), {}, false, false);
            wrapTitle(*title, description.get());
            UIUtils::wrapEvenly(*title);
        }
        if (description) {
            if (!value->getDescriptionKey()) {
                UIUtils::removeFromParent(description);
            } else {
                if (t) t->setText(description, *value->getDescriptionKey(), {}, false, false);
                if (value->customTextProcessing) value->customTextProcessing(description, *value->getDescriptionKey());
                // The text must be final here, custom processing included, since the choice of
                // width counts its lines; wrapEvenly() then works in the width chosen.
                widenUnderSwitch(*description, row->getDescendant("slider").get(), *row);
                UIUtils::wrapEvenly(*description);
            }
        }
        if (auto switchClip = row->getDescendantAs<MovieClip>("slider"))
            _sliders.push_back(std::make_unique<SliderView>(switchClip, value, _onToggle));
        _rows.push_back(row);
        y += row->getBounds(_content.get()).height;
        // No separator follows the last row, so _rowsBottom is that row's lower edge, or
        // FIRST_ROW_TOP when there are no values.
        if (i + 1 == _values.size()) break;
        y += SEPARATOR_SPACE;
        MovieClipPtr separator = ClipLibrary::instance().create(SEPARATOR_LINKAGE);
        if (!separator) separator = std::make_shared<MovieClip>();
        separator->setY(y);
        separator->setWidth(row->width());
        separator->setMouseEnabled(false);
        separator->setMouseChildren(false);
        _content->addChild(separator);
        _separators.push_back(separator);
        y += separator->height() + SEPARATOR_SPACE;
    }
    _rowsBottom = y;
}

void SettingsViewBuilder::placeContent() {
    _content->setY(_header->y() + _header->height());
    if (DeviceUtil::isTablet() && !_rows.empty())
        _content->setX((UIUtils::stageWidth() - _rows.front()->width() * _scale) / 2);
    else
        _content->setX(0);
    if (_footer) _footer->setY(_rowsBottom);
}

// Before the build the footer is just kept: placeContent() gives it its y and setUpScrolling()
// adds it to the content. Null takes the present footer out.
void SettingsViewBuilder::addFooter(const std::shared_ptr<DisplayObject>& footer) {
    if (_footer) UIUtils::removeFromParent(_footer);
    _footer = footer;
    if (!_footer) return;
    if (!_content) {
        // Placed at the build.
        return;
    }
    _footer->setY(_rowsBottom);
    _content->addChild(_footer);
    if (_scroll) setUpScrolling();
}

void SettingsViewBuilder::setUpScrolling() {
    removeScrolling();
    if (!_content) return;
    if (_footer && _footer->parent() != _content.get()) _content->addChild(_footer);
    _scroll = std::make_shared<ScrollController>();
    // shared_from_this() needs the view to be owned by a shared_ptr, and the content must already
    // be placed, because its y is passed on as it stands.
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _content->y());
}

void SettingsViewBuilder::removeScrolling() {
    if (!_scroll) return;
    _scroll->removeScrollControll();
    _scroll.reset();
}

// --- Orientation and removal

void SettingsViewBuilder::addOrientationChangeListener() {
    // Ending the old lifetime first keeps a repeated call from adding a second listener.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChange(); }, _orientationLife);
    if (_built) setUpScrolling();
}

void SettingsViewBuilder::removeOrientationChangeListener() { _orientationLife.end(); }

void SettingsViewBuilder::onOrientationChange() {
    if (!_built) return;
    // The rows and _scale stay as built. The order matters: the content is placed under the new
    // header, and the scrolling then reads the content's new y.
    buildHeader();
    removeScrolling();
    placeContent();
    setUpScrolling();
}

void SettingsViewBuilder::onRemoved() {
    removeScrolling();
    if (_footer) UIUtils::removeFromParent(_footer);
    // The footer is let go, so the owner has to add it again for the next visit.
    _footer.reset();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    _backKey = {};
}

}  // namespace qx
