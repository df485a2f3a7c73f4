/*
 * Registers Log by name for authored calls and writes one line that begins with the object's name.
 */
#include "interface/log_on_call.h"

#include "platform/core/log.h"

namespace ka {

void LogOnCall::describe(Describe<LogOnCall>& d) { d.method("Log", &LogOnCall::Log); }

void LogOnCall::Log() { logInfo(object().name + " has logged!"); }

}  // namespace ka
