#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class LanguageListPanel;
class ScrollController;

// The choice of the app's language: every language the app carries, by its own name, the
// current one marked; a tap on another applies it at once through the settings controller
// (stored on the device, the texts switched, sent to the server for a signed-in player). The
// list is built once the entering transition has finished and can scroll one row past its end;
// it opens scrolled so that the current language's row shows.
class SelectLocaleScreen : public GenericScreen, public ITransitionScreen {
public:
    SelectLocaleScreen();
    ~SelectLocaleScreen() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionOut() override {}
    void prepareForTransitionAsComplete() override;

    const std::string& selectedLocale() const { return _selectedLocale; }
    bool screenTransitionComplete() const { return _screenTransitionComplete; }
    // The rows in list order; empty before the transition has finished.
    const std::vector<std::shared_ptr<LanguageListPanel>>& rows() const { return _rows; }
    const MovieClipPtr& content() const { return _screen; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    void refresh();
    void makeRows();
    void choose(std::string code);
    void onOrientationChanged();
    void centerContent();
    void showSelectedRow();
    static std::string headerText();

    std::string _selectedLocale;
    bool _screenTransitionComplete = false;
    std::shared_ptr<ScrollController> _scroll;
    bool _scrollAttached = false;
    std::vector<std::shared_ptr<LanguageListPanel>> _rows;
    ScopedConnection _orientationListener;
    Lifetime _lifetime;
};

}  // namespace qx
