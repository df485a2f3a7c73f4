#pragma once

namespace ka {

class ComponentTypes;

/// Blades, needles, the bear trap and the freezing staff.
void registerMeleeComponents(ComponentTypes& types);

}  // namespace ka
