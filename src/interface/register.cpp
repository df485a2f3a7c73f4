/*
 * Enters the interface components in the given type table, each under a string key. The calls run
 * straight through without conditions, and nothing is kept here: the passed table holds the whole
 * result. A new component for this list needs its header included above and a line of its own
 * below.
 */
#include "interface/register.h"

#include "interface/ads_manager.h"
#include "interface/change_menu_skins.h"
#include "interface/change_settings_window.h"
#include "interface/change_volume.h"
#include "interface/code_checker.h"
#include "interface/color_picker.h"
#include "interface/color_widgets.h"
#include "interface/console_to_gui.h"
#include "interface/fps_controller.h"
#include "interface/input_field_fool_test.h"
#include "interface/input_field_to_slider.h"
#include "interface/layout_aids.h"
#include "interface/log_on_call.h"
#include "interface/numpad.h"
#include "interface/open_confirmation.h"
#include "interface/paralax.h"
#include "interface/plates.h"
#include "interface/scroll_clamp.h"
#include "interface/settings_data.h"
#include "interface/show_debug_text.h"
#include "interface/show_info.h"
#include "interface/slider_to_input_field.h"
#include "interface/small_widgets.h"
#include "interface/smooth_open.h"
#include "interface/steps.h"
#include "interface/text_applier.h"
#include "interface/tutorial.h"
#include "interface/ui_scaler.h"
#include "interface/ui_smooth_color.h"
#include "interface/ui_smooth_layout.h"
#include "interface/ui_smooth_slide.h"

namespace ka {

// The key is a separate literal, not derived from the class, so renaming a class leaves its key as
// it was, while editing the literal changes what a lookup has to ask for. The full class
// definitions are included here; register.h only forward-declares the table, so callers of this
// function pull in none of the widget headers.
void registerInterfaceComponents(ComponentTypes& types) {
    types.add<UISmoothSlide>("UISmoothSlide");
    types.add<UISmoothColor>("UISmoothColor");
    types.add<UISmoothLayout>("UISmoothLayout");
    types.add<SmoothOpen>("SmoothOpen");
    types.add<Tutorial>("Tutorial");
    types.add<ShowInfo>("ShowInfo");
    types.add<Paralax>("Paralax");
    types.add<ScrollClamp>("ScrollClamp");
    types.add<SizeFitterClamped>("SizeFitterClamped");
    types.add<BackGroundScaler>("BackGroundScaler");
    types.add<ChangeChildrenWidth>("ChangeChildrenWidth");
    types.add<ContainerAutoPosition>("ContainerAutoPosition");
    types.add<ImageScale>("ImageScale");
    types.add<UseParentScale>("UseParentScale");
    types.add<VerticalLayoutGroupUpdate>("VerticalLayoutGroupUpdate");
    types.add<WorldCanvasToCamera>("WorldCanvasToCamera");
    types.add<SettingsData>("SettingsData");
    types.add<SliderToInputField>("SliderToInputField");
    types.add<InputFieldToSlider>("InputFieldToSlider");
    types.add<TextApplier>("TextApplier");
    types.add<ChangeSettingsWindow>("ChangeSettingsWindow");
    types.add<ChangeVolume>("ChangeVolume");
    types.add<UIScaler>("UIScaler");
    types.add<ShowDebugText>("ShowDebugText");
    types.add<ConsoleToGUI>("ConsoleToGUI");
    types.add<FPSController>("FPSController");
    // The one entry whose key differs from its class: LogOnCall is registered as "Logger", so a
    // search by class name will not find it.
    types.add<LogOnCall>("Logger");
    types.add<LogsHistory>("LogsHistory");
    types.add<OpenConfirmation>("OpenConfirmation");
    types.add<ConfirmationWindowLinks>("ConfirmationWindowLinks");
    types.add<Steps>("Steps");
    types.add<InputFieldFoolTest>("InputFieldFoolTest");
    types.add<Link>("Link");
    types.add<Exit>("Exit");
    types.add<UIButtonSound>("UIButtonSound");
    types.add<PlayPreviewSound>("PlayPreviewSound");
    types.add<ApplyTMPText>("ApplyTMPText");
    types.add<AdsManager>("AdsManager");
    types.add<ChangeMenuSkins>("ChangeMenuSkins");
    types.add<Numpad>("Numpad");
    types.add<CodeChecker>("CodeChecker");
    // The wall and its single tile are separate components from the same header, so each needs its
    // own entry.
    types.add<Plates>("Plates");
    types.add<PlateDropper>("PlateDropper");
    types.add<ColorPreview>("ColorPreview");
    types.add<ColorToHex>("ColorToHex");
    types.add<HexToColor>("HexToColor");
    types.add<GetPointerColor>("GetPointerColor");
    types.add<ColorPicker>("ColorPicker");
}

}  // namespace ka
