/*
 * Compares typed text with a stored digit string and, on a match, runs a staged show on the menu.
 * CheckText sets unlocked and fires the animator's trigger; from then on update forces the camera,
 * light, background and time scale every frame. The small public methods are the steps of the
 * show, registered by name in describe. ResetColor ends it by clearing unlocked, which stops
 * update and lets CheckText accept text again.
 */
#include "interface/code_checker.h"

#include "control/late_calls.h"
#include "interface/plates.h"
#include "mods/mod_file.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"
#include "world/global_setting.h"

namespace ka {

namespace {
constexpr std::string_view touchControllerType = "CameraMovementForPhone";
constexpr const char* unlockTrigger = "Unlock";

/// Lets the touch controller on the main camera zoom and pan, or not; a scene without one has nothing to hold.
void allowCameraMoves(bool allowed) {
    const Ref<Camera>& camera = GlobalSetting::mainCamera;
    if (!camera) return;
    // The controller is found by its type name and its fields are written by name, so renaming
    // either must be matched here. The flags are written as the numbers 1 and 0.
    if (Component* controller = lateComponent(camera->object(), touchControllerType)) {
        writeNumber(*controller, "canZoom", allowed ? 1 : 0);
        writeNumber(*controller, "canDrag", allowed ? 1 : 0);
    }
}

void play(const Ref<ParticleSystem>& sparkle, const Ref<AudioSource>& sound) {
    if (sparkle) sparkle->play();
    if (sound) sound->PlayOneShot(sound->clip, 1);
}
}  // namespace

void CodeChecker::describe(Describe<CodeChecker>& d) {
    d.field("inputField", &CodeChecker::inputField)
        .field("globalLight", &CodeChecker::globalLight)
        .field("animator", &CodeChecker::animator)
        .field("cake", &CodeChecker::cake)
        .field("backGround", &CodeChecker::backGround)
        .field("plates", &CodeChecker::plates)
        .field("image", &CodeChecker::image)
        .field("intensity", &CodeChecker::intensity)
        .field("startColor", &CodeChecker::startColor)
        .field("spark1", &CodeChecker::spark1)
        .field("spark2", &CodeChecker::spark2)
        .field("sparkAudio1", &CodeChecker::sparkAudio1)
        .field("sparkAudio2", &CodeChecker::sparkAudio2)
        .field("caker", &CodeChecker::caker)
        .field("unlocked", &CodeChecker::unlocked)
        .field("grayScale", &CodeChecker::grayScale)
        .method("CheckText", &CodeChecker::CheckText)
        .method("Unlock", &CodeChecker::Unlock)
        .method("DropPlates", &CodeChecker::DropPlates)
        .method("PlayFirstSparkle", &CodeChecker::PlayFirstSparkle)
        .method("PlaySecondSparkle", &CodeChecker::PlaySecondSparkle)
        .method("SpawnCake", &CodeChecker::SpawnCake)
        .method("PlayCakerSound", &CodeChecker::PlayCakerSound)
        .method("DeactivateThisObject", &CodeChecker::DeactivateThisObject)
        .method("ResetColor", &CodeChecker::ResetColor);
}

// Codes are joined with no padding or separator: units 65 and 7 give "657". The stored code has to
// be written in the same form to match.
std::string CodeChecker::scrambledDigits(const std::string& typed) {
    std::string digits;
    for (const char16_t unit : EncryptJson(utf8ToUnits(typed))) digits += std::to_string(unsigned(unit));
    return digits;
}

void CodeChecker::CheckText() {
    // While the show runs further text is ignored, so the trigger cannot be set a second time.
    if (!inputField || unlocked) return;
    if (scrambledDigits(inputField->text()) != storedCode) return;
    unlocked = true;
    Unlock();
    logInfo("Unlocked");
}

void CodeChecker::Unlock() {
    // update pins the camera each frame, so the player's zoom and drag are held off until
    // ResetColor allows them again.
    allowCameraMoves(false);
    if (animator) animator->SetTrigger(unlockTrigger);
}

// Writes the values anew each frame, so anything else that moves the camera or changes the time
// scale meanwhile is overridden. intensity and grayScale are read each time, so a change to either
// during the show is seen at once.
void CodeChecker::update() {
    if (!unlocked) return;
    if (const auto& camera = GlobalSetting::mainCamera) {
        camera->object().setPosition(stagePosition);
        camera->size = stageSize;
    }
    if (globalLight) globalLight->intensity = intensity;
    if (backGround) backGround->color = glm::vec4(grayScale, grayScale, grayScale, 1);
    scene().setTimeScale(1);
}

void CodeChecker::DropPlates() {
    if (plates) plates->DropPlates();
}

void CodeChecker::PlayFirstSparkle() { play(spark1, sparkAudio1); }

void CodeChecker::PlaySecondSparkle() { play(spark2, sparkAudio2); }

void CodeChecker::SpawnCake() {
    // The cake stays with the show, so that the menu's background changes, which take away every loose body,
    // leave it on its stage.
    if (cake) scene().instantiate(cake, object().position(), object().angle(), objectRef());
}

void CodeChecker::PlayCakerSound() {
    if (caker) caker->PlayOneShot(caker->clip, 1);
}

// Hides only the image and the text field. This component's own object is left active, so update
// can go on holding the stage.
void CodeChecker::DeactivateThisObject() {
    if (image) image->setEnabled(false);
    if (inputField) inputField->object().setActive(false);
}

// Undoes what the show changed: camera control returns, gravity goes to zero and the plates are
// disabled. The background and light are set here directly, because update no longer writes them
// once unlocked is false.
void CodeChecker::ResetColor() {
    allowCameraMoves(true);
    if (PhysicsWorld* physics = PhysicsWorld::current()) physics->setGravity({0, 0});
    if (plates) plates->DisablePlates();
    grayScale = 0;
    if (backGround) backGround->color = glm::vec4(0, 0, 0, 1);
    unlocked = false;
    if (globalLight) globalLight->intensity = menuLight;
}

}  // namespace ka
