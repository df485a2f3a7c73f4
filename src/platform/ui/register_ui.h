#pragma once

namespace ka {

class ComponentTypes;
/// Adds the interface components (Rect, Canvas, UiImage, UiText, Button, Toggle, Slider) to the list of factories.
void registerUiComponents(ComponentTypes& types);

}  // namespace ka
