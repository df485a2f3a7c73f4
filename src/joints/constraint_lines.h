#pragma once
// The lines that draw joints: a rope that sags to its rest length, a straight rod or weld, a spring whose coils
// stretch, a rope whose far end flies in, and the preview that follows the finger while a joint is dragged. Each line
// runs between two ends fixed to objects (`parent1`, `parent3`) at points of their own space (`localPos1`,
// `localPos3`). While time is stopped, moving an end re-measures the rest length, which the joint then keeps.
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

/// The two ends every joint line has. `Point1` and `Point3` are child objects the template provides; they are put
/// where the ends are each frame.
class ConstraintLineRenderer : public Component {
public:
    Ref<Object> Point1, Point3;
    Ref<Object> parent1, parent3;  // parent3 may be the world body, or none
    glm::vec2 localPos1{0}, localPos3{0};

    template <class T>
    static void describeEnds(Describe<T>& d) {
        d.field("Point1", &T::Point1);
        d.field("Point3", &T::Point3);
        d.field("parent1", &T::parent1);
        d.field("parent3", &T::parent3);
        d.field("localPos1", &T::localPos1);
        d.field("localPos3", &T::localPos3);
    }
    static void describe(Describe<ConstraintLineRenderer>& d) { describeEnds(d); }

    /// An end's world point at depth 0: the parent's transform applied to the local point; nothing once it is gone.
    static std::optional<glm::vec3> endOf(const Ref<Object>& parent, glm::vec2 local);

protected:
    /// The world point of a point object, or the origin when the template lacks it.
    static glm::vec3 at(const Ref<Object>& point);
    static void place(const Ref<Object>& point, glm::vec3 world);
    /// Places Point1 and Point3 on their ends, each when its parent exists.
    void placeEnds();
    /// True when an end has moved since the positions noted last frame (the paused re-measuring test), or had moved
    /// the frame before: the length is measured from where the ends stood last frame, so the frame after a drag
    /// stops takes the length at which it stopped.
    bool endsMoved(glm::vec3 lastPos1, glm::vec3 lastPos3);
    void noteEnds(glm::vec3& lastPos1, glm::vec3& lastPos3) const;
    bool timeStopped() const { return scene().timeScale() == 0; }
    static void setPoints(LineRenderer* line, std::initializer_list<glm::vec3> points);

private:
    bool movedLastFrame_ = false;
};

/// A rope: a curve through the two ends that sags below their midpoint as far as its rest length allows.
class RopeRender : public ConstraintLineRenderer {
public:
    Ref<Object> Point2;  // the sag point
    Ref<LineRenderer> linerenderer;
    float vertexCount = 12;
    float Point2Yposition = 2;
    bool customDist = false;
    glm::vec3 lastPos1{0}, lastPos3{0};
    float lastDist = 0;
    float startDist = 0;  // rest length, world units

    static void describe(Describe<RopeRender>& d);
    void start();
    void update();

    /// How far below the ends' midpoint a rope of rest length `rest` sags between ends `span` apart.
    static float sag(float rest, float span);
    /// The curve through p1, the sag point p2 and p3, with `vertexCount` pieces.
    static std::vector<glm::vec2> curve(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float vertexCount);
};

/// A rope whose far end flies from the near end to its anchor when it first appears; then it sags like a rope.
class ElasticRender : public ConstraintLineRenderer {
public:
    Ref<LineRenderer> linerenderer;
    Ref<Object> Point2;
    float Point2Yposition = 2;
    float vertexCount = 12;
    float startDist = 0;
    bool customDist = false;
    glm::vec3 lastPos1{0}, lastPos3{0};
    glm::vec3 targetPos{0};
    float lastDist = 0;
    bool anchored = false;

    static void describe(Describe<ElasticRender>& d);
    void start();
    void update();

private:
    static constexpr float flyRate = 6;  // of the remaining way, per second of the fixed step
    static constexpr float anchoredWithin = 0.001f;
    glm::vec3 farTarget() const;
};

/// A rod or a weld: a straight line between the ends.
class FixedRopeRender : public ConstraintLineRenderer {
public:
    Ref<LineRenderer> linerenderer;
    float startDist = 0;

    static void describe(Describe<FixedRopeRender>& d);
    void start();
    void update();
};

/// A spring: a coil between the ends. The number of turns is set by the rest length, so pulling the ends apart
/// spreads the same turns over a longer line.
class FixedSpringRender : public ConstraintLineRenderer {
public:
    Ref<LineRenderer> linerenderer;
    float startDist = 0;
    bool customDist = false;
    float coils = 0;  // turns of the coil, from the rest length
    glm::vec3 lastPos1{0}, lastPos3{0};
    float coilsPerUnit = 10;
    float radius = 0.07f;  // half the coil's width, world units

    static void describe(Describe<FixedSpringRender>& d);
    void start();
    void update();

    /// The zigzag of a coil of `turns` turns between two points, with a short straight lead at each end.
    static std::vector<glm::vec2> coil(glm::vec2 from, glm::vec2 to, float turns, float radius);

private:
    void measureCoils();
};

/// The line shown while a joint is dragged: both ends in the space of `parent1`.
class RopePreviewRender : public ConstraintLineRenderer {
public:
    Ref<LineRenderer> linerenderer;
    bool anchored = false;

    static void describe(Describe<RopePreviewRender>& d);
    void start();
    void update();

private:
    void placeBoth();
};

}  // namespace ka
