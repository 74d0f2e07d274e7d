/*
 * Stores, reads and deletes one login text through the bridge, whose calls answer with a failure
 * on the left or a result on the right. A successful write sets _saved, which blocks further
 * writes until a removal clears it. Failures of all three operations end in reportFailure.
 */
#include "core/native/SharedDataManager.h"

#include <string_view>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"

namespace qx {

namespace {

// The text with every occurrence of secret replaced.
std::string without(std::string text, const std::string& secret) {
    // An empty secret would match at every position and the loop would never end.
    if (secret.empty()) return text;
    const std::string_view mark = Logger::REDACTED;
    // The search resumes behind the inserted mark, so a secret that occurs inside the mark is not
    // replaced again. With the secret "ab", the text "ab-ab" becomes mark, dash, mark.
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mark.size()))
        text.replace(at, secret.size(), mark);
    return text;
}

}  // namespace

SharedDataManager::SharedDataManager(std::shared_ptr<ISharedDataBridge> bridge) : _bridge(std::move(bridge)) {}

bool SharedDataManager::isSupported() { return _bridge && _bridge->isSupported(); }

void SharedDataManager::setLoginCredentials(const std::string& text) {
    // A different text is skipped as well once one has been stored.
    if (_saved || !isSupported()) return;
    const Either result = _bridge->setText(SHARED_KEY, text);
    if (result.isLeft()) {
        reportFailure("Error setting credentials: ", result, text);
        return;
    }
    _saved = true;
}

void SharedDataManager::getLoginCredentials(std::function<void(const std::string&)> callback) {
    std::string text;
    if (isSupported()) {
        const Either result = _bridge->getText(SHARED_KEY);
        if (result.isLeft())
            reportFailure("Error getting credentials: ", result, {});
        else if (result.getRight().isText())
            text = result.getRight().text();
    }
    // Runs before this method returns, after a failed read too, so the caller gets its answer in
    // every case.
    if (callback) callback(text);
}

void SharedDataManager::removeLoginCredentials() {
    if (!isSupported()) {
        _saved = false;
        return;
    }
    const Either result = _bridge->removeText(SHARED_KEY);
    if (result.isLeft()) {
        reportFailure("Error removing credentials: ", result, {});
        return;
    }
    _saved = false;
}

// The secret is cut out before redactText runs, because altered text might no longer match it
// exactly. Reads and removals pass an empty secret, which leaves the text as it is for redactText.
void SharedDataManager::reportFailure(const std::string& what, const Either& failure, const std::string& secret) const {
    // The native text may echo what was written: the login data is cut out before logging.
    const std::string message = what + Logger::redactText(without(failure.getLeft().toText(), secret));
    Logger::caughtError(Error(message, ErrorType::ERROR_SHARED_CREDENTIALS.id(), "SharedDataError"), true);
    Logger::customError(ErrorType::ERROR_SHARED_CREDENTIALS, message);
}

}  // namespace qx
