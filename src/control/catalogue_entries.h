#pragma once
// The catalogue as a list, for scripts and tests: every entry with its page and category, and its built button.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Spawner;
class GhostRenderer;

struct CatalogueEntry {
    std::string page, category, name;
};

/// Every entry of the published catalogue (with the saves and mods merged in), pages and categories in order.
std::vector<CatalogueEntry> catalogueEntries();

/// The built button of the current catalogue menu for an entry, and its parts; empty handles when there is none.
struct CatalogueButton {
    Ref<Object> button;
    Ref<GhostRenderer> preview;
    Ref<Spawner> spawner;
};
CatalogueButton catalogueButton(std::string_view entry);

}  // namespace ka
