/*
 * Keeps credential inputs and saved accounts in memory so that a test can inspect them.
 * getTextInput makes an input and holds on to it, the caller then configures it through create,
 * and later calls only change its plain fields. Destroying an input marks it without removing it
 * from the list, and live filters the list by that mark and by content type.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/native/ISharedCredentials.h"
#include "core/native/ISharedCredentialsTextInput.h"

namespace qx::test {

// A credential input that records how it was made and what was done to it.
class FakeSharedCredentialsTextInput : public ISharedCredentialsTextInput {
public:
    ~FakeSharedCredentialsTextInput() override;
    struct Created {
        Rectangle frame;
        std::string placeholder, fontName;
        int style = -1;
        std::uint32_t textColor = 0;
        int fontSize = 0;
        std::string contentType;
        std::optional<std::string> keyboardType;
        bool hasIcon = false;
    };
    // Empty until create runs, which tells an input that was only requested from one that was set
    // up.
    std::optional<Created> created;
    Rectangle currentFrame;
    std::string currentText;
    bool visible = true;
    bool focused = false;
    bool destroyed = false;
    int focusCount = 0;
    // returnKeyPressed hands out this same signal by reference, so a test that dispatches it
    // reaches the listeners added there.
    Signal<> returnKey;

    void create(const Rectangle& frame, const std::string& placeholder, const std::string& fontName, int style,
                std::uint32_t textColor, int fontSize, const std::string& contentType,
                const std::optional<std::string>& keyboardType, const BitmapDataPtr& icon) override {
        // The values fill Created by position, so their order must match its field declarations.
        // The icon itself is not kept, only whether it was non-null.
        created = Created{frame, placeholder, fontName, style, textColor, fontSize, contentType, keyboardType, icon != nullptr};
        // Later setFrame calls change currentFrame alone; created->frame keeps the frame given at
        // creation.
        currentFrame = frame;
    }
    Rectangle frame() const override { return currentFrame; }
    void setFrame(const Rectangle& frame) override { currentFrame = frame; }
    std::string text() const override { return currentText; }
    void setText(const std::string& text) override { currentText = text; }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void assignFocus() override {
        focused = true;
        ++focusCount;
    }
    void removeFocus() override { focused = false; }
    void destroy() override { destroyed = true; }
    Signal<>& returnKeyPressed() override { return returnKey; }
};

// Saved web credentials recorded as "account site", with the passwords apart; every input made
// is kept, in order.
class FakeSharedCredentials : public ISharedCredentials {
public:
    ~FakeSharedCredentials() override;
    std::vector<std::string> saved;
    std::vector<std::string> savedPasswords;
    std::vector<std::shared_ptr<FakeSharedCredentialsTextInput>> inputs;

    std::shared_ptr<ISharedCredentialsTextInput> getTextInput() override {
        // Ownership is shared with the caller, so the input stays readable here after the caller
        // lets go of it.
        inputs.push_back(std::make_shared<FakeSharedCredentialsTextInput>());
        return inputs.back();
    }
    void saveAccount(const std::string& account, const std::string& password, const std::string& site) override {
        // Both lists grow together: the password at an index belongs to the account at the same
        // index in saved.
        saved.push_back(account + " " + site);
        savedPasswords.push_back(password);
    }
    // The live (not destroyed) inputs of that content type.
    std::vector<std::shared_ptr<FakeSharedCredentialsTextInput>> live(const std::string& contentType) const {
        std::vector<std::shared_ptr<FakeSharedCredentialsTextInput>> out;
        for (const auto& input : inputs)
            if (!input->destroyed && input->created && input->created->contentType == contentType) out.push_back(input);
        return out;
    }
};

}  // namespace qx::test
