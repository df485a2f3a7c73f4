/*
 * Takes quads from world space to screen pixels and passes the visible ones to the overlay list.
 * Quads given by world corners and by screen corners both end in emit(), which applies the clip,
 * so the clip in force at the time of the call decides what is cut.
 */
#include "platform/ui/ui_painter.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr float uprightTolerance = 1e-4f;  // of a unit vector, for "not turned"
}

Rgba8 rgba8(glm::vec4 colour) {
    // Adding 0.5 before the cast rounds to nearest, so 0.5 becomes 128 rather than 127.
    auto channel = [](float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

UiPainter::UiPainter(OverlayList& list, const glm::mat3& toScreen) : list_(list), toScreen_(toScreen) {}

glm::vec2 UiPainter::toScreen(glm::vec2 world) const { return glm::vec2(toScreen_ * glm::vec3(world, 1)); }

float UiPainter::pixelsPerUnit(const Object& object) const {
    // The 2 by 2 part leaves out the translation, which must not affect a length.
    const glm::vec2 along = glm::mat2(toScreen_) * object.transformVector({1, 0});
    return glm::length(along);
}

bool UiPainter::upright(const Object& object) const {
    const glm::vec2 along = glm::mat2(toScreen_) * object.transformVector({1, 0});
    const float length = glm::length(along);
    // The tolerance grows with the length, so scale does not matter; the sign test turns away an
    // axis that points left.
    return length > 0 && std::abs(along.y) <= uprightTolerance * length && along.x > 0;
}

void UiPainter::quad(const std::shared_ptr<Texture>& texture, UvRect uv, const std::array<glm::vec2, 4>& world,
                     glm::vec4 colour, bool snap) {
    Quad q;
    for (size_t i = 0; i < 4; ++i) {
        q.corners[i] = toScreen(world[i]);
        if (snap) q.corners[i] = glm::round(q.corners[i]);
    }
    if (snap && (q.corners[0].x == q.corners[1].x || q.corners[0].y == q.corners[3].y)) return;  // no pixels left
    q.uv = uv;
    q.tint = rgba8(colour);
    if (q.tint.a == 0) return;
    emit(texture, q);
}

void UiPainter::screenQuad(const std::shared_ptr<Texture>& texture, UvRect uv, glm::vec2 min, glm::vec2 max,
                           glm::vec4 colour) {
    Quad q = Quad::rectangle(min, max, uv);
    q.tint = rgba8(colour);
    if (q.tint.a == 0) return;
    emit(texture, q);
}

void UiPainter::emit(const std::shared_ptr<Texture>& texture, Quad q) {
    if (!clip_) return list_.add(texture, q);
    const auto [clipMin, clipMax] = *clip_;
    glm::vec2 lo = q.corners[0], hi = q.corners[0];
    for (const glm::vec2& c : q.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    if (hi.x <= clipMin.x || hi.y <= clipMin.y || lo.x >= clipMax.x || lo.y >= clipMax.y) return;
    // The two order tests also keep a mirrored quad out of the cutting below, which takes corner 0
    // as the lowest.
    const bool rectangle = q.corners[0].y == q.corners[1].y && q.corners[1].x == q.corners[2].x &&
                           q.corners[2].y == q.corners[3].y && q.corners[3].x == q.corners[0].x &&
                           q.corners[0].x < q.corners[1].x && q.corners[0].y < q.corners[3].y;
    if (!rectangle) return list_.add(texture, q);  // turned: kept whole unless wholly outside
    const glm::vec2 cutMin = glm::max(lo, clipMin), cutMax = glm::min(hi, clipMax);
    // The cut as fractions of the quad, so picture and mask are trimmed alike: a quad from 0 to
    // 100 clipped at 25 starts at 0.25 of its picture.
    const glm::vec2 from = (cutMin - lo) / (hi - lo), to = (cutMax - lo) / (hi - lo);
    Quad cut = Quad::rectangle(cutMin, cutMax, q.uv.part(from, to));
    cut.tint = q.tint;
    cut.material = q.material;
    cut.maskUv = q.maskUv.part(from, to);
    list_.add(texture, cut);
}

}  // namespace ka
