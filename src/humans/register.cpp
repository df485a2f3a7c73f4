/*
 * Enters the component types of the humans in the given type table, each under a text name, so
 * that the table can tell them apart by name as well as by C++ type.
 */
#include "humans/register.h"

#include "humans/animation_controller.h"
#include "humans/bite.h"
#include "humans/blood_stains.h"
#include "humans/effects.h"
#include "humans/head.h"
#include "humans/heart_monitor.h"
#include "humans/human_controller.h"
#include "humans/human_parts.h"
#include "humans/is_on_ground.h"
#include "humans/medical_item.h"
#include "humans/pixel.h"
#include "humans/popcorn_human.h"
#include "humans/wear.h"
#include "platform/scene/describe.h"

namespace ka {

// The names are plain strings, not derived from the classes: renaming a class leaves its
// registered name as it was, and a new component needs its own line here to be in the table.
void registerHumanComponents(ComponentTypes& types) {
    types.add<HumanController>("HumanController");
    types.add<Head>("Head");
    types.add<AnimationController>("AnimationController");
    types.add<IsOnGround>("IsOnGround");
    types.add<HumanAudio>("HumanAudio");
    types.add<HumanSaveLinks>("HumanSaveLinks");
    types.add<HumanRandomizer>("HumanRandomizer");
    types.add<RagdollCollisions>("RagdollCollisions");
    types.add<Pixel>("Pixel");
    types.add<Effects>("Effects");
    types.add<Bite>("Bite");
    types.add<PopcornHuman>("PopcornHuman");
    types.add<BloodStains>("BloodStains");
    types.add<Wear>("Wear");
    types.add<Bandage>("Bandage");
    types.add<Splint>("Splint");
    types.add<HeartMonitor>("HeartMonitor");
}

}  // namespace ka
