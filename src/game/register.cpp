/*
 * Gathers the registrations of the platform's and the game's component types into one call, and
 * the additions of the game's shaders into another. The two calls share no state.
 */
#include "game/register.h"

#include "control/register.h"
#include "humans/heart_shader.h"
#include "humans/register.h"
#include "interface/register.h"
#include "items/firearms/barrel_shader.h"
#include "items/register.h"
#include "joints/register.h"
#include "machines/register.h"
#include "mods/builder/register.h"
#include "mods/register.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/describe.h"
#include "platform/ui/register_ui.h"
#include "world/object_shader.h"
#include "world/register.h"

namespace ka {

void registerAllComponents(ComponentTypes& types) {
    // The flag belongs to the process, not to the registry passed in: a second call adds nothing,
    // even with a different ComponentTypes. It is set before the first registration, so a nested
    // call would return at once as well.
    static bool done = false;
    if (done) return;
    done = true;
    registerAnimationComponents(types);
    registerPhysicsComponents(types);
    registerRenderComponents(types);
    registerParticleComponents(types);
    registerAudioComponents(types);
    registerWorldComponents(types);
    registerJointComponents(types);
    registerUiComponents(types);
    registerControlComponents(types);
    registerHumanComponents(types);
    registerInterfaceComponents(types);
    registerItemComponents(types);
    registerMachineComponents(types);
    registerBuilderComponents(types);
    registerModComponents(types);
}

void addGameShaders(Renderer& renderer) {
    addObjectShaders(renderer);
    addHeartShader(renderer);
    addBarrelShaders(renderer);
}

}  // namespace ka
