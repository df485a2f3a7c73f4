// The animator's tracks: finding what each one drives, and writing the played (or cross-faded) values.
#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/scene/object.h"

namespace ka {

// Gives each distinct target one binding, however many clips drive it. trackBindings_ runs
// parallel to the clips and their tracks, and holds indices into bindings_. If two clips both
// drive the same target, their tracks both hold the same index, which is what lets applyTracks
// blend the two.
void Animator::bind() {
    bound_ = true;
    bindings_.clear();
    trackBindings_.clear();
    for (const AnimationClip& clip : prepared_->clips) {
        std::vector<int>& indices = trackBindings_.emplace_back();
        for (const AnimationTrack& track : clip.tracks) {
            const std::string target = track.target();
            int found = -1;
            for (size_t i = 0; i < bindings_.size() && found < 0; ++i)
                if (bindings_[i].target == target) found = int(i);
            if (found < 0) {
                found = int(bindings_.size());
                Binding& b = bindings_.emplace_back();
                b.target = target;
                // A target that fails to resolve keeps its entry, so the indices still line up
                // with the tracks, and later tracks with the same target find it here and do not
                // warn again.
                b.resolved = resolve(b, track);
            }
            indices.push_back(found);
        }
    }
    samples_.assign(bindings_.size(), Sample{});
}

// A target that is missing is reported once, here; its track then does nothing.
bool Animator::resolve(Binding& b, const AnimationTrack& track) {
    const std::string where = "Animator on '" + object().name + "' (controller '" + prepared_->name + "'): ";
    const Ref<Object> target = track.path.empty() ? objectRef() : object().findChild(track.path);
    if (!target) {
        logWarning(where + "no object at '" + track.path + "' for the track on " + track.field);
        return false;
    }
    b.object = target;
    b.pose = track.pose;
    // Pose channels act on the object itself, so no component is looked up.
    if (track.pose != PoseChannel::None) return true;
    for (const auto& c : target->components()) {
        if (c->type().name != track.component) continue;
        b.field = c->type().field(track.fieldName);
        // The channel must lie below the field's channel count: a field with one channel accepts
        // only channel 0.
        if (!b.field || b.field->channels <= track.channel) break;
        b.component = c->ref();
        b.channel = track.channel;
        return true;
    }
    logWarning(where + "no " + track.component + " with " + track.field + " on '" + target->name + "'");
    return false;
}

// Relies on bind having sized samples_ to match bindings_. Both sides are cleared first, so a
// value from an earlier frame cannot pass for one sampled now.
void Animator::applyTracks() {
    for (Sample& s : samples_) s = Sample{};
    sampleInto(current_, false);
    if (fading_) sampleInto(next_, true);
    // The fade weight: 0.1 s into a 0.2 s fade gives 0.5, so a value going from 0 to 90 is written
    // as 45.
    const float w = fading_ && fadeDuration_ > 0 ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 0.0f;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Sample& s = samples_[i];
        // A target that no playing clip drives is left alone and keeps whatever value it last had.
        if (!bindings_[i].resolved || (!s.hasFrom && !s.hasTo)) continue;
        // A target only one of the two clips drives simply takes that clip's value.
        const float value = s.hasFrom && s.hasTo ? s.from + (s.to - s.from) * w : s.hasFrom ? s.from : s.to;
        write(bindings_[i], value);
    }
}

// Fills the `to` side when `target` is true, else the `from` side. A state without a clip sets
// neither flag, so during a fade the other state's values apply at full strength.
void Animator::sampleInto(const Playing& p, bool target) {
    const AnimatorState& state = prepared_->states[size_t(p.state)];
    const AnimationClip* clip = prepared_->clipOf(p.state);
    if (!clip) return;
    const double length = clip->length;
    double t = p.time;
    // fmod keeps the sign of its input, so a negative time is shifted up by one length: -0.25 in a
    // clip of length 1 reads at 0.75.
    if (clip->loop && length > 0)
        t = std::fmod(t, length) + (t < 0 ? length : 0);
    else
        t = std::clamp(t, 0.0, length);
    const std::vector<int>& indices = trackBindings_[size_t(state.clip)];
    for (size_t k = 0; k < clip->tracks.size(); ++k) {
        Sample& s = samples_[size_t(indices[k])];
        const float v = clip->tracks[k].curve.evaluate(float(t));
        if (target)
            s.to = v, s.hasTo = true;
        else
            s.from = v, s.hasFrom = true;
    }
}

// Values are only written when they change, so that an animator at rest costs its targets nothing (a teleport, a
// rebuilt shape, a wake-up).
void Animator::write(Binding& b, float value) {
    Object* o = b.object.get();
    if (!o) return;
    if (b.pose == PoseChannel::None) {
        Component* c = b.component.get();
        if (!c) return;
        void* self = c->type().self(c);
        if (b.field->getChannel(self, b.channel) != value) b.field->setChannel(self, b.channel, value);
        return;
    }
    auto setPosition = [&](int axis) {
        // The whole vector is read back and one axis replaced, so separate tracks can drive
        // separate axes.
        glm::vec3 p = o->localPosition();
        if (p[axis] != value) p[axis] = value, o->setLocalPosition(p);
    };
    auto setScale = [&](int axis) {
        glm::vec3 s = o->localScale();
        if (s[axis] != value) s[axis] = value, o->setLocalScale(s);
    };
    switch (b.pose) {
        case PoseChannel::PositionX:
            return setPosition(0);
        case PoseChannel::PositionY:
            return setPosition(1);
        case PoseChannel::PositionZ:
            return setPosition(2);
        case PoseChannel::Angle:
            if (o->localAngle() != value) o->setLocalAngle(value);
            return;
        case PoseChannel::ScaleX:
            return setScale(0);
        case PoseChannel::ScaleY:
            return setScale(1);
        case PoseChannel::Active:
            // The curve's value is cut at 0.5: 0.6 turns the object on, exactly 0.5 turns it off.
            if (o->activeSelf() != (value > 0.5f)) o->setActive(value > 0.5f);
            return;
        case PoseChannel::None:
            return;
    }
}

}  // namespace ka
