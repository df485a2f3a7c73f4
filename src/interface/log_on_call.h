#pragma once
// Components that only touch the log: a line on demand, and a marker with no behaviour.
#include "platform/scene/object.h"

namespace ka {

/// Registered as "Logger": writes the object's name + " has logged!" to the log (for a button or an animation
/// event). Its class has another name only because the platform's log is called Logger.
class LogOnCall : public Component {
public:
    static void describe(Describe<LogOnCall>& d);
    void Log();
};

/// Marks the object that holds a scene's log history; it has no behaviour.
class LogsHistory : public Component {
public:
    static void describe(Describe<LogsHistory>&) {}
};

}  // namespace ka
