#pragma once
// A push button: a cap held up off its base by a spring. Pushed in (by a hand, a weight, a falling body), it sends
// "Active" once to everything wired to it and "ActiveOn" in every physics step that the press lasts, so a gun wired
// to it fires once at the press and then keeps firing while it is held down. It clicks and lights its lamp.
#include "machines/mechanic.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace ka {

class ButtonM : public Mechanic {
public:
    static constexpr float restPerScale = 0.0148f;   // the spring's rest length per unit of local scale y
    static constexpr float pressedPerScale = 0.02f;  // cap nearer than this to the base: pressed

    Ref<Object> indicator;        // lamp shown while pressed
    Ref<RigidBody> rigbody;       // the cap's body
    Ref<DistanceJoint> joint;     // holds the cap to the base; its connected body is the cap
    bool canSendMessages = true;  // false while this press has sent its "Active" already
    Ref<AudioSource> clickSound;  // played as the press begins and, higher, as it ends

    static void describe(Describe<ButtonM>& d);
    void step();

    bool pressed() const { return !canSendMessages; }

private:
    static constexpr float releasePitch = 1.35f;
    static constexpr float overTravel = 0.06f;  // of the stroke, the cap may also rise above its rest
    void click(float pitch);
    /// Lets the cap's slider travel from its rest down to the housing's origin at the button's height, so that a
    /// button made taller or shorter still stops its cap within the pressed distance.
    void fitStroke(float scaleY);
    float strokeScale_ = 0;
};

}  // namespace ka
