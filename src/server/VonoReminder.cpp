/*
 * Maps the reminder's own members to their stored names, in one table built on first use on top of
 * the base model's.
 */
#include "server/VonoReminder.h"

namespace qx {

const ModelFields& VonoReminder::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_content", &VonoReminder::_content)
                                         .add("_type", &VonoReminder::_type)
                                         .add("_deadline", &VonoReminder::_deadline)
                                         .add("_error", &VonoReminder::_error);
    return table;
}

}  // namespace qx
