#pragma once

#include <optional>
#include <string>

#include "platform/Signal.h"
#include "server/DeepLink.h"

namespace qx {

// The auto-login link of the server's e-mails: "/autoLogin/<token>" or
// "/autoLogin/<userId>_<token>/...". It signs in a player who is signed out on this device by
// dispatching LOG_IN_DISPATCHED, which the login controller follows.
class DeepLinkLogIn : public DeepLink {
public:
    DeepLinkLogIn();

    // (token, user id or none): an auto-login link asks for a login. Listeners belong to their
    // owner; the test resets empty it.
    static Signal<const std::string&, const std::optional<std::string>&>& LOG_IN_DISPATCHED();

    // The arguments are the relative path's parts between slashes (the empty text before the
    // first slash included); the query map is left as it was.
    void load(const std::string& relativePath, const std::string& fullPath) override;
    // True only while nobody is signed in.
    bool canExecuteNow() const override;
    // Three parts: the existing-user loading screen, then a login with the decoded token. Four
    // parts: the decoded third part split at "_"; exactly two pieces log in with the second as
    // token and the first as user id. Always clears the first-edition notice mark.
    void execute() override;
    // The path holds a login token.
    bool carriesCredentials() const override { return true; }

    // The legacy unescaping: "%XX" and "%uXXXX" become the character of that code (UTF-8);
    // everything else, "+" included, stays.
    static std::string unescape(const std::string& text);
};

}  // namespace qx
