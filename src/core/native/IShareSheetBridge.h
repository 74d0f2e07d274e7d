#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/display/BitmapData.h"

namespace qx {

// The device's native share sheet: shown with an ordered list of texts and pictures, or (iOS)
// with one text per kind of activity; it then reports the activity the player chose, or that
// the player cancelled.
class IShareSheetBridge {
public:
    // One item of the sheet: a text, or a picture when picture is set.
    struct Item {
        std::string text;
        BitmapDataPtr picture;

        static Item ofText(std::string text) { return {std::move(text), nullptr}; }
        static Item ofPicture(BitmapDataPtr picture) { return {{}, std::move(picture)}; }
    };
    // The iOS form: five texts by position (a position may be left out), a link and a picture.
    struct ActivityTexts {
        std::array<std::optional<std::string>, 5> texts;
        std::optional<std::string> link;
        BitmapDataPtr picture;
    };

    virtual ~IShareSheetBridge() = default;

    // Whether the device has a share sheet.
    virtual bool isSupported() = 0;
    // Shows the sheet with the items in order.
    virtual void share(const std::vector<Item>& items) = 0;
    // Shows the sheet with per-activity texts (iOS).
    virtual void shareWithActivityTexts(const ActivityTexts& texts) = 0;
    // The player shared; the value is the chosen activity's type.
    virtual Signal<const std::string&>& didShare() = 0;
    // The player closed the sheet without sharing.
    virtual Signal<>& cancelled() = 0;
};

}  // namespace qx
