#pragma once
// The menu's code field: the right words put on a little show, with a cake at the end of it.
#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

class Animator;
class AudioSource;
class Light;
class ParticleSystem;
class Plates;
class TextField;
class UiImage;

/// Checks what is typed into the code field. The text is scrambled with the mod packer's character scrambler and
/// compared, as the decimal codes of its units one after another, with the stored code; a match starts the show
/// (the animator's trigger "Unlock"), whose events drop the tiles, burst the sparkles, bring the cake and put
/// everything back. While the show runs the camera is pinned on the stage, the light is up and time runs at 1.
class CodeChecker : public Component {
public:
    /// The decimal codes of the scrambled words that start the show.
    static constexpr const char* storedCode = "917098966112762812524898219631130108";
    static constexpr glm::vec3 stagePosition{155.67f, 1, -10};
    static constexpr float stageSize = 1;
    static constexpr float menuLight = 0.35f;

    Ref<TextField> inputField;
    Ref<Light> globalLight;
    Ref<Animator> animator;
    Template cake;
    Ref<UiImage> backGround;
    Ref<Plates> plates;
    Ref<UiImage> image;
    float intensity = 1;
    glm::vec4 startColor{0};  // not read
    Ref<ParticleSystem> spark1, spark2;
    Ref<AudioSource> sparkAudio1, sparkAudio2, caker;
    bool unlocked = false;
    float grayScale = 231.0f / 255;

    static void describe(Describe<CodeChecker>& d);
    void update();

    void CheckText();
    void Unlock();

    void DropPlates();
    void PlayFirstSparkle();
    void PlaySecondSparkle();
    void SpawnCake();
    void PlayCakerSound();
    void DeactivateThisObject();
    void ResetColor();

    /// The typed text as the field compares it: the decimal codes of its scrambled units, one after another.
    static std::string scrambledDigits(const std::string& typed);
};

}  // namespace ka
