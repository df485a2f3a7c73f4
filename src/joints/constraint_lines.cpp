/*
 * Draws each joint by putting its end points where their parents are, working out the points
 * between them and handing the result to a LineRenderer. Most of the state is measured at the end
 * of one frame and compared in the next: noteEnds() stores the parents' positions last, and
 * endsMoved() tests them at the start of the following update. The rest lengths in startDist serve
 * more than drawing, since ConstraintRemover copies those of ropes, rods and springs into the
 * physics joints.
 */
#include "joints/constraint_lines.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "world/global_setting.h"

namespace ka {

// ---- the shared ends ----

std::optional<glm::vec3> ConstraintLineRenderer::endOf(const Ref<Object>& parent, glm::vec2 local) {
    const Object* o = parent.get();
    if (!o) return std::nullopt;
    return glm::vec3(o->transformPoint(local), 0);
}

glm::vec3 ConstraintLineRenderer::at(const Ref<Object>& point) {
    const Object* o = point.get();
    return o ? o->position() : glm::vec3(0);
}

void ConstraintLineRenderer::place(const Ref<Object>& point, glm::vec3 world) {
    if (Object* o = point.get()) o->setPosition(world);
}

void ConstraintLineRenderer::placeEnds() {
    if (auto p = endOf(parent1, localPos1)) place(Point1, *p);
    if (auto p = endOf(parent3, localPos3)) place(Point3, *p);
    // An end point may carry the picture of a hold in the world: it shows only where the joint hangs from the world.
    if (Object* end = Point3.get())
        if (auto hold = end->get<SpriteRenderer>()) {
            // An empty parent3 counts as not on the world, so the picture is hidden then too.
            const bool onWorld = parent3 && parent3 == GlobalSetting::defaultConstraintBody;
            if (hold->enabled() != onWorld) hold->setEnabled(onWorld);
        }
}

// Call it at most once a frame, since it overwrites movedLastFrame_. If a drag's last movement is
// seen in frame 3, frame 4 sees none but still measures, and the points then stand where frame 3
// put them, which is the final length. Frame 5 measures nothing. The parents' positions are
// compared, not the end points.
bool ConstraintLineRenderer::endsMoved(glm::vec3 lastPos1, glm::vec3 lastPos3) {
    const Object* a = parent1.get();
    const Object* b = parent3.get();
    const bool moved =
        (a && glm::distance(lastPos1, a->position()) > 0) || (b && glm::distance(lastPos3, b->position()) > 0);
    const bool measure = moved || movedLastFrame_;
    movedLastFrame_ = moved;
    return measure;
}

void ConstraintLineRenderer::noteEnds(glm::vec3& lastPos1, glm::vec3& lastPos3) const {
    // A parent that is gone leaves its old note untouched, and endsMoved() ignores that end as
    // well.
    if (const Object* a = parent1.get()) lastPos1 = a->position();
    if (const Object* b = parent3.get()) lastPos3 = b->position();
}

void ConstraintLineRenderer::setPoints(LineRenderer* line, std::initializer_list<glm::vec3> points) {
    if (!line) return;
    line->points.clear();
    for (const glm::vec3& p : points) line->points.emplace_back(p);
}

// ---- rope ----

void RopeRender::describe(Describe<RopeRender>& d) {
    describeEnds(d);
    d.field("Point2", &RopeRender::Point2);
    d.field("linerenderer", &RopeRender::linerenderer);
    d.field("vertexCount", &RopeRender::vertexCount);
    d.field("Point2Yposition", &RopeRender::Point2Yposition);
    d.field("customDist", &RopeRender::customDist);
    d.field("lastPos1", &RopeRender::lastPos1);
    d.field("lastPos3", &RopeRender::lastPos3);
    d.field("lastDist", &RopeRender::lastDist);
    d.field("startDist", &RopeRender::startDist);
}

// The missing side of a right triangle: rest 5 and span 3 give 4. A span beyond the rest length
// gives 0 instead of the root of a negative number.
float RopeRender::sag(float rest, float span) { return std::sqrt(std::max(0.0f, rest * rest - span * span)); }

// A quadratic Bezier curve, found by mixing p1 to p2 and p2 to p3 and then mixing the two results.
// It starts at p1 and ends at p3, while p2 only pulls it: halfway along, it has dropped half of
// the way to p2. With the sag of 4 above, the rope dips 2, where two straight halves of 2.5 over a
// span of 3 would meet. A vertexCount of 12 gives 13 points.
std::vector<glm::vec2> RopeRender::curve(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float vertexCount) {
    std::vector<glm::vec2> out;
    // Written as a negated test so that NaN also takes this way out. Zero would otherwise be
    // divided by below.
    if (!(vertexCount > 0)) return {glm::vec2(p1), glm::vec2(p3)};
    const float step = 1.0f / vertexCount;
    // Counted, not summed, so that rounding never drops the last point.
    const int count = int(std::floor(vertexCount + 1e-4f)) + 1;
    for (int i = 0; i < count; ++i) {
        const float t = std::min(1.0f, float(i) * step);
        const glm::vec3 a = glm::mix(p1, p2, t), b = glm::mix(p2, p3, t);
        out.emplace_back(glm::mix(a, b, t));
    }
    return out;
}

void RopeRender::start() {
    if (auto p = endOf(parent1, localPos1)) place(Point1, *p);
    if (auto p = endOf(parent3, localPos3)) place(Point3, *p);
    // With customDist set, the length given before start() stands.
    if (!customDist) startDist = glm::distance(at(Point1), at(Point3));
    noteEnds(lastPos1, lastPos3);
    lastDist = startDist;
}

void RopeRender::update() {
    // Measured before placeEnds(), while the points still hold last frame's places. endsMoved()
    // relies on that delay.
    if (timeStopped() && endsMoved(lastPos1, lastPos3)) startDist = glm::distance(at(Point1), at(Point3));
    placeEnds();

    const glm::vec3 p1 = at(Point1), p3 = at(Point3);
    glm::vec3 mid = (p1 + p3) * 0.5f;
    // While time is stopped and the length has changed, the rope is drawn straight. The measured
    // length is a frame behind, so a drag that shortens the span from 5 to 4 would otherwise flash
    // a sag of 3.
    if (!(timeStopped() && lastDist != startDist)) mid.y -= sag(startDist, glm::distance(p1, p3));
    place(Point2, mid);
    if (LineRenderer* line = linerenderer.get()) line->points = curve(p1, mid, p3, vertexCount);

    noteEnds(lastPos1, lastPos3);
    // Left alone while time is stopped, so lastDist remembers the length from before the pause.
    if (!timeStopped()) lastDist = startDist;
}

// ---- elastic rope ----

void ElasticRender::describe(Describe<ElasticRender>& d) {
    describeEnds(d);
    d.field("linerenderer", &ElasticRender::linerenderer);
    d.field("Point2", &ElasticRender::Point2);
    d.field("Point2Yposition", &ElasticRender::Point2Yposition);
    d.field("vertexCount", &ElasticRender::vertexCount);
    d.field("startDist", &ElasticRender::startDist);
    d.field("customDist", &ElasticRender::customDist);
    d.field("lastPos1", &ElasticRender::lastPos1);
    d.field("lastPos3", &ElasticRender::lastPos3);
    d.field("targetPos", &ElasticRender::targetPos);
    d.field("lastDist", &ElasticRender::lastDist);
    d.field("anchored", &ElasticRender::anchored);
}

// Without a parent3, localPos3 is itself taken as a world point.
glm::vec3 ElasticRender::farTarget() const {
    if (auto p = endOf(parent3, localPos3)) return *p;
    return glm::vec3(localPos3, 0);
}

void ElasticRender::start() {
    if (const Object* a = parent1.get()) place(Point1, glm::vec3(a->transformPoint(localPos1), a->position().z));
    place(Point3, at(Point1));
    targetPos = farTarget();
    // Measured to targetPos, because Point3 still sits on Point1 and would give a length of zero.
    if (!customDist) startDist = glm::distance(at(Point1), targetPos);
    noteEnds(lastPos1, lastPos3);
    lastDist = startDist;
}

void ElasticRender::update() {
    if (timeStopped() && endsMoved(lastPos1, lastPos3)) startDist = glm::distance(at(Point1), at(Point3));
    if (auto p = endOf(parent1, localPos1)) place(Point1, *p);
    if (!anchored) {
        const glm::vec3 from = at(Point3);
        // With a fixed step of 0.02 the share is 0.12, so each update leaves 88% of the way. The
        // clamp stops a long step from overshooting the target.
        const float share = std::clamp(flyRate * Clock::fixedDeltaTime, 0.0f, 1.0f);
        place(Point3, from + (targetPos - from) * share);
        // Refreshed after the move, so that a moving anchor is chased and the test below uses its
        // present place.
        targetPos = farTarget();
        anchored = glm::distance(at(Point3), targetPos) < anchoredWithin;
    } else {
        place(Point3, farTarget());
    }

    const glm::vec3 p1 = at(Point1), p3 = at(Point3);
    const float span = glm::distance(p1, p3);
    glm::vec3 mid = (p1 + p3) * 0.5f;
    // In flight the span is short, so the rope hangs deep at first and tightens as the end
    // arrives. Stretched past its rest length, it is drawn straight.
    if ((!timeStopped() || lastDist == startDist) && span <= startDist)
        mid.y -= std::sqrt(std::abs(startDist * startDist - span * span));
    place(Point2, mid);
    if (LineRenderer* line = linerenderer.get()) line->points = RopeRender::curve(p1, mid, p3, vertexCount);

    noteEnds(lastPos1, lastPos3);
    if (!timeStopped()) lastDist = startDist;
}

// ---- rod and weld ----

void FixedRopeRender::describe(Describe<FixedRopeRender>& d) {
    describeEnds(d);
    d.field("linerenderer", &FixedRopeRender::linerenderer);
    d.field("startDist", &FixedRopeRender::startDist);
}

void FixedRopeRender::start() {
    placeEnds();
    startDist = glm::distance(at(Point1), at(Point3));
}

void FixedRopeRender::update() {
    // Taken every paused frame from last frame's points. Once time runs the value is frozen, so
    // the rod keeps the length it had when the pause ended.
    if (timeStopped()) startDist = glm::distance(at(Point1), at(Point3));
    placeEnds();
    setPoints(linerenderer.get(), {at(Point1), at(Point3)});
}

// ---- spring ----

void FixedSpringRender::describe(Describe<FixedSpringRender>& d) {
    describeEnds(d);
    d.field("linerenderer", &FixedSpringRender::linerenderer);
    d.field("startDist", &FixedSpringRender::startDist);
    d.field("customDist", &FixedSpringRender::customDist);
    d.field("coils", &FixedSpringRender::coils);
    d.field("lastPos1", &FixedSpringRender::lastPos1);
    d.field("lastPos3", &FixedSpringRender::lastPos3);
    d.field("coilsPerUnit", &FixedSpringRender::coilsPerUnit);
    d.field("radius", &FixedSpringRender::radius);
}

// For length 2 and 3 turns, the lead is 0.05 of the length and there are 6 swings, the first at
// 0.125 and the next at 0.275. With two points for each straight end, that makes 10 points.
std::vector<glm::vec2> FixedSpringRender::coil(glm::vec2 from, glm::vec2 to, float turns, float radius) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Coinciding ends have no direction, and the divisions below need a length above zero.
    if (length <= 0) return {from, to};
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * radius;
    const float lead = std::min(0.1f, length * 0.15f) / length;  // straight ends, as a share of the length
    const int half = std::max(2, int(std::lround(turns * 2)));   // a turn is one swing to each side
    std::vector<glm::vec2> out{from, from + along * lead};
    for (int i = 0; i < half; ++i) {
        const float t = lead + (1 - 2 * lead) * (float(i) + 0.5f) / float(half);
        out.push_back(from + along * t + (i % 2 ? -side : side));
    }
    out.push_back(from + along * (1 - lead));
    out.push_back(to);
    return out;
}

// At 10 coils per unit, a length of 0.5 gives 5, while 0.05 is raised to 1.
void FixedSpringRender::measureCoils() { coils = std::max(1.0f, coilsPerUnit * glm::distance(at(Point1), at(Point3))); }

void FixedSpringRender::start() {
    placeEnds();
    if (!customDist) startDist = glm::distance(at(Point1), at(Point3));
    measureCoils();
    noteEnds(lastPos1, lastPos3);
}

void FixedSpringRender::update() {
    if (timeStopped() && endsMoved(lastPos1, lastPos3)) {
        startDist = glm::distance(at(Point1), at(Point3));
        measureCoils();
    }
    placeEnds();
    if (LineRenderer* line = linerenderer.get()) {
        // With no far parent the coil is not rebuilt: only its first point follows the near end.
        if (parent3)
            line->points = coil(glm::vec2(at(Point1)), glm::vec2(at(Point3)), coils, radius);
        else if (!line->points.empty())
            line->points.front() = glm::vec2(at(Point1));
    }
    noteEnds(lastPos1, lastPos3);
}

// ---- preview ----

void RopePreviewRender::describe(Describe<RopePreviewRender>& d) {
    describeEnds(d);
    d.field("linerenderer", &RopePreviewRender::linerenderer);
    d.field("anchored", &RopePreviewRender::anchored);
}

// Both ends go through parent1, unlike in placeEnds(), because the touch flow writes localPos3 in
// that space. parent3 plays no part.
void RopePreviewRender::placeBoth() {
    const Object* o = parent1.get();
    if (!o) return;
    place(Point1, glm::vec3(o->transformPoint(localPos1), 0));
    place(Point3, glm::vec3(o->transformPoint(localPos3), 0));
}

void RopePreviewRender::start() { placeBoth(); }

void RopePreviewRender::update() {
    // A preview cannot outlive the object it hangs from, so it removes itself.
    if (!parent1) {
        object().destroy();
        return;
    }
    placeBoth();
    const glm::vec3 p1 = at(Point1), p3 = at(Point3);
    setPoints(linerenderer.get(), {p1, (p1 + p3) * 0.5f, p3});
}

}  // namespace ka
