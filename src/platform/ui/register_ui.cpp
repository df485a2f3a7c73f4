/*
 * Fills the registry it is given with the interface's component types, pairing a C++ class with
 * the name it is added under. It keeps no state and makes no choices, so a new control joins by
 * having its header included here and one more add call.
 */
#include "platform/ui/register_ui.h"

#include "platform/host/gallery_sheet.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/number_field_link.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/tab_bar.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_window.h"

namespace ka {

// The names are plain literals, not derived from the types, so renaming a class leaves its
// registered name as it was. GallerySheet comes from the host folder but is added here too.
void registerUiComponents(ComponentTypes& types) {
    types.add<Rect>("Rect");
    types.add<Canvas>("Canvas");
    types.add<UiImage>("UiImage");
    types.add<UiText>("UiText");
    types.add<Button>("Button");
    types.add<Toggle>("Toggle");
    types.add<Slider>("Slider");
    types.add<RectMask>("RectMask");
    types.add<ScrollView>("ScrollView");
    types.add<LayoutElement>("LayoutElement");
    types.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.add<GridLayoutGroup>("GridLayoutGroup");
    types.add<ContentSizeFitter>("ContentSizeFitter");
    types.add<TextField>("TextField");
    types.add<Dropdown>("Dropdown");
    types.add<NumberFieldLink>("NumberFieldLink");
    types.add<TabBar>("TabBar");
    types.add<UiWindow>("UiWindow");
    types.add<GallerySheet>("GallerySheet");
}

}  // namespace ka
