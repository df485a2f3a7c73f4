#pragma once
// The builder's file tab: the mod's name, icon, type (the catalogue page it joins) and category, kept in the
// builder's registry until the mod is saved.
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/action_list.h"

namespace ka {

class Dropdown;
class ImagePicker;
class TextField;
class UiImage;

/// Shows the icon picker's picture whenever it changes.
class IconPreview : public Component {
public:
    Ref<ImagePicker> imagePicker;
    Ref<UiImage> image;

    static void describe(Describe<IconPreview>& d);
    void start();
    void SetImage();
};

/// The categories offered for one type.
struct TypeCategories {
    std::string name;
    std::vector<std::string> categories;

    static void describe(Describe<TypeCategories>& d);
};

/// Fills the category options for the chosen type. Without an authored table it takes the catalogue's own pages
/// (the saves page aside) when it is created: one type a page, offering the page's categories and "Custom".
class FileCategoryFromType : public Component {
public:
    static constexpr const char* customCategory = "Custom";

    std::vector<TypeCategories> typeCategories;
    Ref<Dropdown> categoryDropdown;
    Ref<Dropdown> typeDropdown;
    Template catalogue;  // the catalogue holder's template, read when there is no table
    bool wasSet = false;

    static void describe(Describe<FileCategoryFromType>& d);
    void awake();
    void start();
    void Set();
    /// The options of the chosen type, with `value` selected without telling anyone.
    void Set(int value);
};

/// Opens the custom category field while "Custom" is chosen, and closes it otherwise.
class CustomCategoryDropDown : public Component {
public:
    Ref<Dropdown> dropdown;
    ActionList smoothScalerOpen;
    ActionList smoothScalerClose;

    static void describe(Describe<CustomCategoryDropDown>& d);
    void CheckCategory();
};

/// Between the registry's file data and the panel. `Get` shows the stored values without raising the controls' change
/// events, so showing them never writes them back half-shown; `Set` writes what the panel shows.
class GetModFileInfo : public Component {
public:
    Ref<ImagePicker> iconPicker;
    Ref<TextField> fileName;
    Ref<Dropdown> typeDropdown;
    Ref<Dropdown> categoryDropdown;
    Ref<TextField> customCategoryInputField;
    Ref<IconPreview> iconPreview;
    Ref<FileCategoryFromType> fileCategoryFromType;

    static void describe(Describe<GetModFileInfo>& d);
    void start();
    void Get();
    void Set();
};

}  // namespace ka
