#pragma once

#include <string>
#include <vector>

#include "core/native/IShareSheetBridge.h"

namespace qx::test {

// A share sheet the test drives: it records what each share showed and announces the
// player's choice when the test calls choose or cancel (or never).
class FakeShareSheetBridge : public IShareSheetBridge {
public:
    ~FakeShareSheetBridge() override;
    bool supported = true;
    // Each share as its items, texts as they are and pictures as "<picture>"; the iOS form as
    // "1:<text>|2:<text>|...|link:<link>|<picture>" over the positions given.
    std::vector<std::vector<std::string>> shown;

    bool isSupported() override { return supported; }
    void share(const std::vector<Item>& items) override {
        std::vector<std::string> out;
        for (const Item& item : items) out.push_back(item.picture ? std::string("<picture>") : item.text);
        shown.push_back(std::move(out));
    }
    void shareWithActivityTexts(const ActivityTexts& texts) override {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < texts.texts.size(); ++i)
            if (texts.texts[i]) out.push_back(std::to_string(i + 1) + ":" + *texts.texts[i]);
        if (texts.link) out.push_back("link:" + *texts.link);
        if (texts.picture) out.push_back("<picture>");
        shown.push_back(std::move(out));
    }
    Signal<const std::string&>& didShare() override { return _didShare; }
    Signal<>& cancelled() override { return _cancelled; }

    // The player shared through that activity, or closed the sheet.
    void choose(const std::string& activityType) { _didShare.dispatch(activityType); }
    void cancel() { _cancelled.dispatch(); }
    // The share listeners now.
    std::size_t listeners() const { return _didShare.numListeners() + _cancelled.numListeners(); }

private:
    Signal<const std::string&> _didShare;
    Signal<> _cancelled;
};

}  // namespace qx::test
