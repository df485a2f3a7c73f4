#include "control/tutorial_flags.h"

#include <set>
#include <string>
#include <type_traits>

#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {

namespace {

std::set<std::string, std::less<>>& runFlags() {
    static std::set<std::string, std::less<>> flags;
    return flags;
}

/// The object a registry handle names, whatever component type the handle is declared with.
template <class T>
Ref<Object> objectOf(const Ref<T>& r) {
    if constexpr (std::is_same_v<T, Object>) {
        return r;
    } else {
        const auto c = Ref<Component>::fromRaw(r.rawIndex(), r.rawGeneration());
        return c ? c->objectRef() : Ref<Object>();
    }
}

struct Flag {
    Component* owner = nullptr;
    const FieldInfo* field = nullptr;
};

/// The settings component that declares the flag, found through its declared fields.
Flag settingsFlag(std::string_view flag) {
    const Ref<Object> settings = objectOf(GlobalSetting::settings);
    if (!settings) return {};
    for (const auto& c : settings->components())
        if (const FieldInfo* f = c->type().field(flag)) return {c.get(), f};
    return {};
}

}  // namespace

bool tutorialShown(std::string_view flag) {
    const Flag f = settingsFlag(flag);
    if (!f.owner) return runFlags().contains(flag);
    return f.field->write(f.owner->type().self(f.owner), WriteStyle::Driver).asBool();
}

void markTutorialShown(std::string_view flag) {
    const Flag f = settingsFlag(flag);
    if (!f.owner) {
        runFlags().emplace(flag);
        return;
    }
    FieldContext context;
    f.field->read(f.owner->type().self(f.owner), Value(true), context);
    f.owner->object().sendMessage("SaveVolume");
}

void forgetRunTutorialFlags() { runFlags().clear(); }

}  // namespace ka
