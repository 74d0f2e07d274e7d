/*
 * Registers Date with an empty package, so its short and full names coincide, and wraps new dates
 * in Values.
 */
#include "core/value/Date.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(Date, "");

namespace qx {

Value Date::value(double time) { return Value(std::make_shared<Date>(time)); }

}  // namespace qx
