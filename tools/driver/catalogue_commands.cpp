// The driver's commands about the spawn catalogue: listing it, and spawning an entry the way its button does.
#include <set>

#include "control/catalogue_entries.h"
#include "control/catalogue_menu.h"
#include "control/pointer.h"
#include "control/spawner.h"
#include "platform/host/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "protocol.h"

namespace ka {

namespace {

// Only the first two elements count, so [3, 4, 9] gives (3, 4). A shorter array or a non-number
// throws, and the request fails with this text as its error.
glm::vec2 worldPointOf(const Value& v) {
    if (!v.isArray() || v.size() < 2 || !v[0].isNumber() || !v[1].isNumber()) throw CommandError("expected [x, y]");
    return {v[0].asFloat(), v[1].asFloat()};
}

/// Spawns a template straight away: scenes without a catalogue (the benches) still take spawns.
void spawnTemplate(Scene& scene, const std::string& entry, glm::vec2 at) {
    auto t = scene.findTemplate(entry);
    if (!t) throw CommandError("no entry \"" + entry + "\"");
    Object& o = scene.instantiate(*t, glm::vec3(at, 0), 0);
    for (auto& part : o.getAllInChildren<Component>(true))
        if (part->type().name == "Properties") part->object().sendMessage("ResizeColliders");
}

}  // namespace

void addCatalogueCommands(Driver& driver, Engine& engine) {
    driver.add("catalogue", [](const Value&) {
        Value entries = Value::array();
        for (const CatalogueEntry& e : catalogueEntries()) {
            Value item = Value::object();
            item.set("page", e.page);
            item.set("category", e.category);
            item.set("name", e.name);
            entries.push(item);
        }
        Value out = Value::object();
        out.set("entries", entries);
        return out;
    });

    // The new objects are found by comparing the scene's roots before and after the spawn, since
    // neither way of spawning hands back what it made. With roots 1 and 2 before and 1, 2 and 7
    // after, the answer can hold only 7.
    driver.add("spawn", [&engine](const Value& req) {
        const Value* entryValue = req.find("entry");
        const Value* atValue = req.find("at");
        if (!entryValue || !atValue) throw CommandError("missing \"entry\" or \"at\"");
        const std::string entry = entryValue->asString();
        const glm::vec2 at = worldPointOf(*atValue);
        Scene& scene = engine.scene();
        std::set<uint64_t> before;
        for (const auto& root : scene.roots()) before.insert(root->id());

        // Spawn() is given no position, so the point has to be put into the pointer before the
        // call.
        if (const CatalogueButton button = catalogueButton(entry); button.spawner) {
            setPointerWorld(at);
            button.spawner->Spawn();
        } else if (!SpawnMenuSorting::current()) {
            // Reached only when the name has no button and no SpawnMenuSorting is current. Where
            // there is one, an unknown name is an error, even if a template is called that.
            spawnTemplate(scene, entry, at);
        } else {
            throw CommandError("no entry \"" + entry + "\" in the catalogue");
        }

        // A new root is listed only if it is not destroyed and a RigidBody is found through it. A
        // spawn that leaves no such root still succeeds, with an empty list.
        Value ids = Value::array();
        for (const auto& root : scene.roots())
            if (!before.contains(root->id()) && !root->destroyed() && root->getInChildren<RigidBody>(true))
                ids.push(Value(root->id()));
        Value out = Value::object();
        out.set("ids", ids);
        return out;
    });
}

}  // namespace ka
