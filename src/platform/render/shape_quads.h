#pragma once
// Turning a filled outline into quads: the fill laid over it in world space, and a strip along its top edges.
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/sprite_vertex.h"

namespace ka {

/// A run of quads that draws as one: one convex piece of a fill, or one stretch of an edge strip. Picture
/// coordinates (Quad::cornerUv) are fractions of the picture, 0 to 1, so the renderer can map them onto wherever the
/// picture lies in its atlas page.
struct ShapeRun {
    std::vector<Quad> quads;
    glm::vec4 bounds{0};  // world rectangle: min x, min y, max x, max y
};

/// The fill of any outline (concave or self-crossing, as colliders take it) in world coordinates: a picture of
/// `tile` world units repeats over it from the world's origin, so neighbouring shapes line up. Each convex piece is
/// cut along the repeats' edges, and each cut part becomes a fan of quads. Nothing for a tile without area.
std::vector<ShapeRun> shapeFillRuns(std::span<const glm::vec2> outline, glm::vec2 tile);

/// How a strip lies along the top of an outline.
struct EdgeStrip {
    glm::vec2 tile{1, 1};  // the picture's size in world units; it repeats along x from the world's origin
    float below = 0.5f;    // how far the strip reaches down from the outline, the rest standing above it
    float steepest = 50;   // degrees from level; steeper edges, and those facing down, get no strip
};

/// A strip along each run of the outline's top edges: every column of the picture stays upright and hangs from the
/// outline, so it follows slopes and peaks without gaps at the corners. One run per unbroken stretch of top edges.
std::vector<ShapeRun> shapeEdgeRuns(std::span<const glm::vec2> outline, const EdgeStrip& strip);

}  // namespace ka
