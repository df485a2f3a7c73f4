/*
 * Enters the component types of the world folder into a ComponentTypes table, pairing each C++
 * class with a name string. The function keeps no state of its own; everything it does lands in
 * the table passed in by the caller. A new component needs both its header above, because the
 * template argument must be a known type, and a line in the function.
 */
#include "world/register.h"

#include "world/auto_mass.h"
#include "world/bound_scaler.h"
#include "world/breakable.h"
#include "world/camera_sound_effect.h"
#include "world/custom_mass_center.h"
#include "world/decal_destroyer.h"
#include "world/decal_manager.h"
#include "world/desintegrate.h"
#include "world/destroy_after_sound.h"
#include "world/fire_effect.h"
#include "world/fluid_renderer.h"
#include "world/gib_picture.h"
#include "world/gibs.h"
#include "world/global_setting.h"
#include "world/impact_sound.h"
#include "world/particle_color_set.h"
#include "world/particle_effect.h"
#include "world/particle_turns.h"
#include "world/properties.h"
#include "world/random_color.h"
#include "world/random_sound_player.h"
#include "world/remove_after_animation.h"
#include "world/remove_when_silent.h"
#include "world/remove_with_no_children.h"
#include "world/rigid_body_data.h"
#include "world/self_destroy_on_enable.h"
#include "world/snow_melt.h"
#include "world/sound_controller.h"
#include "world/splash.h"

namespace ka {

// The strings are plain literals that the compiler does not compare with the class names, so
// renaming a class leaves its string as it was.
void registerWorldComponents(ComponentTypes& types) {
    types.add<GlobalSetting>("GlobalSetting");
    types.add<Properties>("Properties");
    types.add<AutoMass>("AutoMass");
    types.add<BoundScaler>("BoundScaler");
    types.add<RigidBodyData>("RigidBodyData");
    types.add<SelfDestroyOnEnable>("SelfDestroyOnEnable");
    types.add<RemoveWithNoChildren>("RemoveWithNoChildren");
    types.add<CustomMassCenter>("CustomMassCenter");
    types.add<RandomColor>("RandomColor");
    types.add<RemoveAfterAnimation>("RemoveAfterAnimation");
    types.add<DecalManager>("DecalManager");
    types.add<DecalDestroyer>("DecalDestroyer");
    types.add<ParticleEffect>("ParticleEffect");
    types.add<ParticleColorSet>("ParticleColorSet");
    // Some types here have no header of the same name in the list above, this one and
    // HitSoundController among them, so an include that seems to match no line may still be
    // needed.
    types.add<SparkRandomize>("SparkRandomize");
    types.add<ParticleLocalRotation>("ParticleLocalRotation");
    types.add<ParticleRandomizer>("ParticleRandomizer");
    types.add<Splash>("Splash");
    types.add<FluidRenderer>("FluidRenderer");
    types.add<FireEffect>("FireEffect");
    types.add<RemoveWhenSilent>("RemoveWhenSilent");
    types.add<SoundController>("SoundController");
    types.add<HitSoundController>("HitSoundController");
    types.add<CameraSoundEffect>("CameraSoundEffect");
    types.add<DestroyAfterSound>("DestroyAfterSound");
    // This type describes two fields and the method Play by name, whereas RandomColor describes
    // nothing and needs only its entry.
    types.add<RandomSoundPlayer>("RandomSoundPlayer");
    types.add<Breakable>("Breakable");
    types.add<GibsDisableCollision>("GibsDisableCollision");
    types.add<GibFade>("GibFade");
    types.add<GibPicture>("GibPicture");
    types.add<Desintegrate>("Desintegrate");
    types.add<SnowMelt>("SnowMelt");
}

}  // namespace ka
