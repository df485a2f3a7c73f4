/*
 * Adds the machines and the switchable items to the type table, Mechanic itself included as well
 * as the classes derived from it. Gyro, the rotation lock, and Gyroscope, a machine, are separate
 * entries.
 */
#include "machines/register.h"

#include "machines/button_m.h"
#include "machines/gyroscope.h"
#include "machines/mechanic.h"
#include "machines/motor_wheel.h"
#include "machines/piston.h"
#include "machines/switches.h"
#include "machines/thruster.h"

namespace ka {

void registerMachineComponents(ComponentTypes& types) {
    types.add<Mechanic>("Mechanic");
    types.add<ButtonM>("ButtonM");
    types.add<Thruster>("Thruster");
    types.add<MotorWheel>("MotorWheel");
    types.add<Piston>("Piston");
    types.add<Gyroscope>("Gyroscope");
    types.add<Gyro>("Gyro");
    types.add<DelayActivate>("DelayActivate");
    types.add<ActivationCue>("ActivationCue");
}

}  // namespace ka
