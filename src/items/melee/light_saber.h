#pragma once
// The light blade: a hilt whose glowing blade comes on with "Active" and stays on. The blade draws with a copy of its
// material of its own, whose "_Speed" follows how fast the hilt moves.
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/describe.h"

namespace ka {

class Collider;
class Material;
class Properties;
class SpriteRenderer;

class LightSaber : public Component {
public:
    Ref<Object> blade;
    std::shared_ptr<Material> bladeMaterial;
    Ref<Collider> bladeCollider;
    Ref<Object> filter;
    Ref<SpriteRenderer> spriteRenderer;
    std::shared_ptr<Material> loaclBladeMaterial;
    Ref<Properties> properties;
    bool isActive = false;

    static void describe(Describe<LightSaber>& d);
    void start();
    void update();
    void Active();
};

}  // namespace ka
