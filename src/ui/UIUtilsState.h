#pragma once

#include <memory>
#include <optional>

#include "platform/Connection.h"
#include "platform/NumberFormatter.h"
#include "platform/display/BitmapFilter.h"
#include "ui/UIUtils.h"

namespace qx {

class ISettingsController;
class ISoundManager;
class ITranslationManager;
class Stage;

// What UIUtils keeps between calls, shared by the source files of that one class.
struct UIUtilsState {
    std::weak_ptr<Stage> stage;
    int stageWidth = 0;
    int stageHeight = 0;
    int deviceQuality = UIUtils::DEVICE_QUALITY_GOOD;
    std::optional<NumberFormatter> formatter;
    std::optional<NumberFormatter> tenthsFormatter;
    ScopedConnection languageListener;
    BitmapFilterPtr grayscale;
    std::optional<UIUtils::PictureLoader> artworkLoader;
    ITranslationManager* translations = nullptr;
    ISettingsController* settings = nullptr;
    ISoundManager* sounds = nullptr;

    // The one state of the program.
    static UIUtilsState& get() {
        static UIUtilsState s;
        return s;
    }
};

}  // namespace qx
