#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/SoftKeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "ui/IStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {

// A scriptable native input: it stores what it is given, records its viewports and visibility,
// and the test fires every event of a real one. Typing goes through type(), which honours a
// prevented key-down and the multi-line flag.
class FakeStageText : public IStageText {
public:
    ~FakeStageText() override;
    bool initialised = false;
    bool isMultiline = false;
    bool isEditable = true;
    std::string currentText;
    std::string clearButtonMode, family, weight = "normal", posture = "normal", restriction, returnKey = "default",
                align = "left", keyboardType = "default", capitalize = "none", language = "en";
    int size = 12;
    std::uint32_t rgb = 0;
    bool password = false;
    int limit = 0;
    bool correct = false;
    int anchor = 0, active = 0;
    Stage* attached = nullptr;
    Rectangle port{0, 0, 0, 0};
    std::vector<Rectangle> viewPorts;
    bool isVisible = true;
    std::vector<bool> visibility;
    bool disposed = false;
    int focusRequests = 0;
    int draws = 0;

    void init(bool multiline) override {
        initialised = true;
        isMultiline = multiline;
    }
    bool editable() const override { return isEditable; }
    void setEditable(bool on) override { isEditable = on; }
    std::string text() const override { return currentText; }
    void setText(const std::string& t) override { currentText = t; }
    void setClearButtonMode(const std::string& m) override { clearButtonMode = m; }
    std::string fontFamily() const override { return family; }
    void setFontFamily(const std::string& f) override { family = f; }
    int fontSize() const override { return size; }
    void setFontSize(int s) override { size = s; }
    std::uint32_t color() const override { return rgb; }
    void setColor(std::uint32_t c) override { rgb = c; }
    std::string fontWeight() const override { return weight; }
    void setFontWeight(const std::string& w) override { weight = w; }
    std::string fontPosture() const override { return posture; }
    void setFontPosture(const std::string& p) override { posture = p; }
    bool displayAsPassword() const override { return password; }
    void setDisplayAsPassword(bool on) override { password = on; }
    int maxChars() const override { return limit; }
    void setMaxChars(int c) override { limit = c; }
    bool multiline() const override { return isMultiline; }
    std::string restrict() const override { return restriction; }
    void setRestrict(const std::string& r) override { restriction = r; }
    std::string returnKeyLabel() const override { return returnKey; }
    void setReturnKeyLabel(const std::string& l) override { returnKey = l; }
    std::string textAlign() const override { return align; }
    void setTextAlign(const std::string& a) override { align = a; }
    std::string softKeyboardType() const override { return keyboardType; }
    void setSoftKeyboardType(const std::string& t) override { keyboardType = t; }
    std::string autoCapitalize() const override { return capitalize; }
    void setAutoCapitalize(const std::string& m) override { capitalize = m; }
    bool autoCorrect() const override { return correct; }
    void setAutoCorrect(bool on) override { correct = on; }
    std::string locale() const override { return language; }
    void setLocale(const std::string& l) override { language = l; }
    void assignFocus() override {
        ++focusRequests;
        fireFocusIn();
    }
    void selectRange(int a, int b) override {
        anchor = a;
        active = b;
    }
    int selectionActiveIndex() const override { return active; }
    int selectionAnchorIndex() const override { return anchor; }
    Stage* stage() const override { return attached; }
    void setStage(Stage* s) override { attached = s; }
    Rectangle viewPort() const override { return port; }
    void setViewPort(const Rectangle& r) override {
        port = r;
        viewPorts.push_back(r);
    }
    // Draws the text as a real input would lay it out: one opaque band per line, size pixels
    // high, half a size wide per character, wrapped at the bitmap's width when multi-line; blank
    // lines take their place and draw nothing.
    bool drawViewPortToBitmapData(BitmapData& bitmap) override {
        ++draws;
        const int lineHeight = std::max(1, size);
        const int charWidth = std::max(1, size / 2);
        const std::size_t perLine = static_cast<std::size_t>(std::max(1, bitmap.width() / charWidth));
        int row = 0;
        // A line as its characters (whole UTF-8 sequences), blank or not.
        const auto drawLine = [&](const std::vector<bool>& blanks) {
            std::size_t at = 0;
            do {
                const std::size_t end = isMultiline ? std::min(blanks.size(), at + perLine) : blanks.size();
                std::size_t first = at;
                while (first < end && blanks[first]) ++first;
                std::size_t last = end;
                while (last > first && blanks[last - 1]) --last;
                if (first < last)
                    bitmap.fillRect(Rectangle{static_cast<double>(first - at) * charWidth, static_cast<double>(row) * lineHeight,
                                              static_cast<double>(last - first) * charWidth, static_cast<double>(size)},
                                    0xFF112233);
                ++row;
                at = end;
            } while (at < blanks.size());
        };
        std::vector<bool> line;
        for (char c : currentText) {
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
            if (c == '\n' || c == '\r') {
                if (isMultiline) {
                    drawLine(line);
                    line.clear();
                }
                continue;
            }
            line.push_back(c == ' ');
        }
        if (!line.empty() || currentText.empty()) drawLine(line);
        return true;
    }
    void dispose() override { disposed = true; }
    bool visible() const override { return isVisible; }
    std::optional<Error> setVisible(bool on) override {
        if (disposed) return disposedError();
        isVisible = on;
        visibility.push_back(on);
        return std::nullopt;
    }
    // Whether it is drawn now.
    bool shown() const { return attached && isVisible && !disposed; }

    // --- Events, as the platform sends them
    void fireFocusIn() { dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN)); }
    void fireFocusOut() { dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT)); }
    // True when a listener prevented the key's default.
    bool fireKeyDown(int keyCode) { return !dispatchEvent(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, keyCode)); }
    void fireChange() { dispatchEvent(std::make_shared<TextEvent>(TextEvent::CHANGE, "", false, false)); }
    void fireSoftKeyboard(const char* type) { dispatchEvent(std::make_shared<SoftKeyboardEvent>(type)); }
    // A tap elsewhere; true when it was prevented (the focus stays).
    bool fireMouseFocusChange() {
        return !dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::MOUSE_FOCUS_CHANGE, false, true));
    }
    // Types the text key by key at the caret: key down, then (unless prevented) the character
    // and a change. "\n" is Enter: a line break only in a multi-line input.
    void type(const std::string& text) {
        for (char c : text) {
            const int code = c == '\n' ? 13 : (c >= 'a' && c <= 'z' ? c - 32 : c);
            if (fireKeyDown(code)) continue;
            if (c == '\n' && !isMultiline) continue;
            currentText.insert(currentText.begin() + std::min<std::size_t>(active, currentText.size()), c);
            anchor = active = active + 1;
            fireChange();
        }
    }
};

// Makes FakeStageTexts and keeps them for the test.
class FakeStageTextFactory : public IStageTextFactory {
public:
    ~FakeStageTextFactory() override;
    std::vector<std::shared_ptr<FakeStageText>> made;
    std::shared_ptr<IStageText> createStageText() override {
        made.push_back(std::make_shared<FakeStageText>());
        return made.back();
    }
    FakeStageText& last() { return *made.back(); }
};

}  // namespace qx::test
