/*
 * Maps the account's own members to their stored names on top of the base model's table, which is
 * built once on first use and shared by all accounts.
 */
#include "server/VonoAccount.h"

namespace qx {

const ModelFields& VonoAccount::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_emails", &VonoAccount::_emails)
                                         .add("_canEditUserName", &VonoAccount::_canEditUserName)
                                         .add("_locale", &VonoAccount::_locale)
                                         .add("_showLocation", &VonoAccount::_showLocation);
    return table;
}

}  // namespace qx
