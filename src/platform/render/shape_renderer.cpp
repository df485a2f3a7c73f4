/*
 * Keeps the world-space quads of a shape up to date and enters the component in the draw registry
 * while it is enabled. geometry() builds lazily: it compares a snapshot of its inputs with the one
 * from the last build and runs the paths through the fill and edge builders when they differ.
 * Color, sorting order and material are not in the snapshot, so changing them costs no rebuild.
 */
#include "platform/render/shape_renderer.h"

#include "platform/render/draw_registry.h"
#include "platform/scene/object.h"

namespace ka {

void ShapeRenderer::describe(Describe<ShapeRenderer>& d) {
    d.field("paths", &ShapeRenderer::paths)
        .field("sprite", &ShapeRenderer::sprite)
        .field("edgeSprite", &ShapeRenderer::edgeSprite)
        .field("edgeSteepest", &ShapeRenderer::edgeSteepest)
        .field("color", &ShapeRenderer::color)
        .field("sortingOrder", &ShapeRenderer::sortingOrder)
        .field("material", &ShapeRenderer::material);
}

void ShapeRenderer::onEnable() {
    // The age is drawn once, so disabling and enabling again keeps the place among equals.
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    DrawRegistry::add(*this);
}

void ShapeRenderer::onDisable() { DrawRegistry::remove(*this); }

ShapeRenderer::Key ShapeRenderer::currentKey() const {
    const Object& o = object();
    Key key{paths, o.position(), o.lossyScale(), o.angle()};
    if (sprite) key.tile = sprite->size();
    if (edgeSprite) {
        key.edgeTile = edgeSprite->size();
        // Pivot pixels become world units: a pivot 16 pixels up at 32 pixels per unit puts 0.5
        // below the outline.
        key.below = edgeSprite->pivot.y / edgeSprite->pixelsPerUnit;
        key.steepest = edgeSteepest;
    }
    return key;
}

const ShapeRenderer::Geometry& ShapeRenderer::geometry() const {
    Key key = currentKey();
    // The returned reference stays valid, but a later rebuild replaces its contents.
    if (built_ && key == builtFor_) return geometry_;
    geometry_ = {};
    const Object& o = object();
    for (const auto& path : paths) {
        std::vector<glm::vec2> world;
        world.reserve(path.size());
        for (glm::vec2 p : path) world.push_back(o.transformPoint(p));
        if (sprite)
            for (ShapeRun& run : shapeFillRuns(world, key.tile)) geometry_.fill.push_back(std::move(run));
        if (edgeSprite) {
            const EdgeStrip strip{key.edgeTile, key.below, edgeSteepest};
            for (ShapeRun& run : shapeEdgeRuns(world, strip)) geometry_.edge.push_back(std::move(run));
        }
    }
    builtFor_ = std::move(key);
    built_ = true;
    return geometry_;
}

}  // namespace ka
