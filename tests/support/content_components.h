#pragma once
// Small components for content tests: one with plain values and an asset, one with references of every kind, and a
// scene registry. They record their creation code so that tests can see its order.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/physics/material.h"
#include "platform/scene/scene.h"

namespace ka::testing {

class Plank : public Component {
public:
    glm::vec2 size{1, 1};
    std::shared_ptr<PhysicsMaterial> material;
    float weight = 1;

    static void describe(Describe<Plank>& d) {
        d.field("size", &Plank::size);
        d.field("material", &Plank::material);
        d.field("weight", &Plank::weight);
    }
    void awake();
};

class Tether : public Component {
public:
    Ref<Object> target;
    Ref<Plank> plank;
    std::vector<Ref<Object>> anchors;
    Template spawn;

    static void describe(Describe<Tether>& d) {
        d.field("target", &Tether::target);
        d.field("plank", &Tether::plank);
        d.field("anchors", &Tether::anchors);
        d.field("spawn", &Tether::spawn);
    }
};

/// A scene registry: created before everything else.
class Census : public Component {
public:
    static void describe(Describe<Census>& d) { d.creationOrder(-100); }
    void awake();
};

/// What creation code saw, as "Type:object" lines; a line ends in "!" when the scene was not yet whole.
std::vector<std::string>& creationJournal();

/// Registers the three types once.
void registerContentTestComponents();

}  // namespace ka::testing
