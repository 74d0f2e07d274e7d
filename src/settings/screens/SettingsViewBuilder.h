#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "settings/screens/SettingsValue.h"
#include "settings/screens/SliderView.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx {

class MoreHeader;
class MovieClip;
class ScrollController;
class Shape;

// A full-screen list of on/off settings: the shared header with its back button and the
// upper-cased title, then one row per value (title, optional description, switch) with
// separators between rows, and an optional footer, scrolling below the header. Built when it is
// first added to the display.
class SettingsViewBuilder : public Sprite {
public:
    // The row and separator clips.
    static constexpr const char* ROW_LINKAGE = "AdvancedSettingsOption";
    static constexpr const char* SEPARATOR_LINKAGE = "AdvancedSettingsLineSeparator";
    // Design units above the first row, and around each separator.
    static constexpr double FIRST_ROW_TOP = 45;
    static constexpr double SEPARATOR_SPACE = 30;

    using BackCallback = std::function<void(Event&)>;

    SettingsViewBuilder(std::string titleKey, std::vector<SettingsValuePtr> values, BackCallback onBack,
                        SliderView::ToggleCallback onToggle);
    ~SettingsViewBuilder() override;

    // Puts the clip into the list right below the last row.
    void addFooter(const std::shared_ptr<DisplayObject>& footer);
    // Rebuilds the header and the scrolling at each orientation change; the owning screen calls
    // it when its transition has completed, and removes it when its transition out starts.
    void addOrientationChangeListener();
    void removeOrientationChangeListener();

    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    // The scrolled container of the rows and the footer.
    const std::shared_ptr<Sprite>& content() const { return _content; }
    // The rows in order, each named after its value.
    const std::vector<std::shared_ptr<MovieClip>>& rows() const { return _rows; }
    const std::vector<std::shared_ptr<MovieClip>>& separators() const { return _separators; }
    const std::vector<std::unique_ptr<SliderView>>& sliders() const { return _sliders; }
    // The row of the value with that name; null when none.
    std::shared_ptr<MovieClip> row(const std::string& name) const;
    SliderView* slider(const std::string& name) const;
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }

private:
    void build();
    void buildHeader();
    void buildRows();
    void placeContent();
    void setUpScrolling();
    void removeScrolling();
    void onOrientationChange();
    void onRemoved();

    std::string _titleKey;
    std::vector<SettingsValuePtr> _values;
    BackCallback _onBack;
    SliderView::ToggleCallback _onToggle;
    double _scale = 1;
    bool _built = false;
    double _rowsBottom = 0;
    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<DisplayObject> _footer;
    std::vector<std::shared_ptr<MovieClip>> _rows;
    std::vector<std::shared_ptr<MovieClip>> _separators;
    std::vector<std::unique_ptr<SliderView>> _sliders;
    std::shared_ptr<ScrollController> _scroll;
    NativeApplicationBackButtonUtil::Callback _backKey;
    Lifetime _life;
    Lifetime _headerLife;
    Lifetime _orientationLife;
};

}  // namespace qx
