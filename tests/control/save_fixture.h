#pragma once
// The playground with the contraption keeper at hand: catalogue entries placed as the catalogue places them, files
// loaded and dissolved into the world as spawning does.
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "control/save_system.h"
#include "joints/constraint_controller.h"
#include "world/properties.h"
#include "world/self_destroy_on_enable.h"

namespace ka::test {

struct SaveSystemTest : CatalogueTest {
    SaveSystem& saves() { return *GlobalSetting::saveSystem->get<SaveSystem>(); }
    /// A catalogue entry placed in the world as the catalogue would.
    Object& place(const std::string& name, glm::vec2 at, float angle = 0) {
        SaveSystem& s = saves();
        for (size_t i = 0; i < s.objectsIDs.size(); ++i)
            if (s.objectsIDs[i].object && s.objectsIDs[i].object->name == name) {
                Object& o = scene().instantiate(s.objectsIDs[i], glm::vec3(at, 0), angle);
                o.setActive(true);
                if (auto p = o.get<Properties>())
                    p->objectId = int(i);
                else
                    o.add<SaveData>().objectId = int(i);
                return o;
            }
        ADD_FAILURE() << "no catalogue entry " << name;
        return scene().create("missing");
    }
    ConstraintController& jointTool() {
        return *GlobalSetting::defaultConstraintController->get<ConstraintController>();
    }
    size_t rootCount() {
        size_t n = 0;
        for (const auto& r : scene().roots())
            if (r && !r->destroyed()) ++n;
        return n;
    }
    /// Loads a file and dissolves its container into the world; the top-level objects it made.
    std::vector<Ref<Object>> loadInto(const std::string& file, glm::vec2 at, bool flipped) {
        const Ref<Object> container = saves().Load(file, false, glm::vec3(at, 0), flipped);
        if (!container) {
            for (const auto& line : log->lines()) ADD_FAILURE() << line.text;
            return {};
        }
        std::vector<Ref<Object>> made = container->children();
        container->setPosition(glm::vec3(at, 0));
        if (flipped) container->setLocalScale({-1, 1, 1});
        container->get<SelfDestroyOnEnable>()->SelfDestroy();
        frames(1);
        return made;
    }
};

}  // namespace ka::test
