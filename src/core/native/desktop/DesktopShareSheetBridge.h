#pragma once

#include "core/native/IShareSheetBridge.h"

namespace qx {

// No native share sheet on the desktop: unsupported, and nothing is ever announced.
class DesktopShareSheetBridge final : public IShareSheetBridge {
public:
    bool isSupported() override { return false; }
    void share(const std::vector<Item>&) override {}
    void shareWithActivityTexts(const ActivityTexts&) override {}
    Signal<const std::string&>& didShare() override { return _didShare; }
    Signal<>& cancelled() override { return _cancelled; }

private:
    Signal<const std::string&> _didShare;
    Signal<> _cancelled;
};

}  // namespace qx
