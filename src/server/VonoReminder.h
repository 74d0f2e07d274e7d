#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/sdk/VonoModel.h"

namespace qx {

// One pending reminder the server reports, kept in the SDK's store under its content: for an
// e-mail reminder, the address waiting for validation.
class VonoReminder final : public VonoModel {
public:
    // The type of e-mail reminders.
    static constexpr std::string_view TYPE_EMAIL = "email";

    using VonoModel::VonoModel;

    const std::string& type() const { return _type; }
    const std::string& content() const { return _content; }
    double deadline() const { return _deadline; }
    const std::string& error() const { return _error; }

    // The base fields and "_content", "_type", "_deadline", "_error".
    const ModelFields& fields() const override;

private:
    std::string _content;
    std::string _type;
    double _deadline = std::numeric_limits<double>::infinity();
    std::string _error;
};

using VonoReminderPtr = std::shared_ptr<VonoReminder>;

}  // namespace qx
