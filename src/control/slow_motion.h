#pragma once
// The playground's time control: slow motion, fast motion, pause and play, each eased over a second of real time.
#include "platform/scene/component.h"

namespace ka {

class AdsManager;
class Camera;
class SettingsData;
class Slider;

/// Eases the platform's time scale toward a target over `lerpTime` seconds of real time with the interface curve,
/// so that the game glides into slow motion or to a stop and back. Every operation restarts the ease from the
/// current scale; the ease itself runs on real time, so it goes on while the game stands still. The slow scale is
/// the player's setting, read again every frame.
class SlowMotion : public Component {
public:
    static constexpr float defaultSlowMotionScale = 0.1f;

    float slowMotionScale = defaultSlowMotionScale;
    float fastMotionScale = 2;
    float timeStartedLerping = 0;  // real time, seconds
    float lerpTime = 1;            // seconds of real time
    Ref<Slider> slider;            // shows the time scale, when set
    float target = 1;
    float startScale = 1;  // the time scale when the current ease began ("start" in content)
    Ref<Camera> mainCamera;
    Ref<SettingsData> settingsData;
    Ref<AdsManager> adsManager;  // holds the world still while an advertisement is open

    static void describe(Describe<SlowMotion>& d);
    void start();
    void update();

    void ToggleSlow();
    void setScale(float scale);
    void Fast();
    void Play();
    void Pause();
    void Toggle();

    /// The eased time scale now: `target` once the ease has run its course.
    float easedScale() const;

private:
    void easeTo(float scale);
};

}  // namespace ka
