#include "support/content_components.h"

namespace ka::testing {

namespace {
// The fixture scene's last object: creation code that cannot find it ran before the scene was whole.
std::string note(const Component& c, const char* type) {
    const bool whole = bool(c.scene().findByName("Gate"));
    return std::string(type) + ":" + c.object().name + (whole ? "" : "!");
}
}  // namespace

void Plank::awake() { creationJournal().push_back(note(*this, "Plank")); }
void Census::awake() { creationJournal().push_back(note(*this, "Census")); }

std::vector<std::string>& creationJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void registerContentTestComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    componentTypes().add<Plank>("Plank");
    componentTypes().add<Tether>("Tether");
    componentTypes().add<Census>("Census");
}

}  // namespace ka::testing
