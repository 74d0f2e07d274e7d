/*
 * Holds one login text in memory, replaced by each set and emptied by removal.
 */
#pragma once

#include "core/native/ISharedData.h"

namespace qx::test {

// Shared login data kept in a field.
class FakeSharedData : public ISharedData {
public:
    ~FakeSharedData() override;
    bool supported = true;
    std::string stored;
    int setCount = 0;

    bool isSupported() override { return supported; }
    void setLoginCredentials(const std::string& text) override {
        ++setCount;
        stored = text;
    }
    // The callback runs before this method returns, and gets an empty text when nothing is stored.
    void getLoginCredentials(std::function<void(const std::string&)> callback) override { if (callback) callback(stored); }
    void removeLoginCredentials() override { stored.clear(); }
};

}  // namespace qx::test
