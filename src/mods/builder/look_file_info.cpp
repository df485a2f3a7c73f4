/*
 * Fills the mod's file page from ModMenuGlobalSettings and stores the page back there: icon, file
 * name, type and category. The category list depends on the chosen type, so whoever changes the
 * type must have FileCategoryFromType rebuild the list before a category is selected.
 * GetModFileInfo::Get keeps that order itself: type, then list, then category, then the custom
 * name field. Programmatic changes are made without notifying, so whatever depends on them is
 * called directly.
 */
#include "mods/builder/look_file_info.h"

#include <algorithm>
#include <cctype>

#include "control/catalogue_holder.h"
#include "interface/name_rule.h"
#include "mods/builder/look_picture.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"

namespace ka {

namespace {

std::string lowerCase(std::string text) {
    // Works byte by byte. The cast matters because tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return text;
}

// Empty text stands for no choice, as with a dropdown that has no options.
std::string chosenText(const Dropdown& dropdown) {
    const auto& options = dropdown.optionList();
    const int i = dropdown.value();
    return i >= 0 && size_t(i) < options.size() ? options[size_t(i)] : std::string();
}

// Gives the first match, or -1 when the text is not in the list.
int positionOf(const std::vector<std::string>& list, const std::string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : int(it - list.begin());
}

}  // namespace

void IconPreview::describe(Describe<IconPreview>& d) {
    d.field("imagePicker", &IconPreview::imagePicker);
    d.field("image", &IconPreview::image);
    d.method("SetImage", &IconPreview::SetImage);
}

void IconPreview::start() {
    if (!imagePicker) return;
    imagePicker->OnImageChange.subscribe([self = ref<IconPreview>()] {
        if (self) self->SetImage();
    });
}

void IconPreview::SetImage() {
    // With no picture picked, the image keeps the one it shows.
    if (image && imagePicker && imagePicker->localSprite) image->sprite = imagePicker->localSprite;
}

void TypeCategories::describe(Describe<TypeCategories>& d) {
    d.field("name", &TypeCategories::name);
    d.field("categories", &TypeCategories::categories);
}

void FileCategoryFromType::describe(Describe<FileCategoryFromType>& d) {
    d.field("typeCategories", &FileCategoryFromType::typeCategories);
    d.field("categoryDropdown", &FileCategoryFromType::categoryDropdown);
    d.field("typeDropdown", &FileCategoryFromType::typeDropdown);
    d.field("catalogue", &FileCategoryFromType::catalogue);
    d.field("wasSet", &FileCategoryFromType::wasSet);
    // Set has two overloads; the cast picks the one without an argument.
    d.method("Set", static_cast<void (FileCategoryFromType::*)()>(&FileCategoryFromType::Set));
}

// The type list must be ready before GetModFileInfo::Get looks up the saved type in it. A list
// that was filled in beforehand wins over the catalogue.
void FileCategoryFromType::awake() {
    if (typeCategories.empty() && catalogue) {
        if (auto holder = catalogue.object->get<SpawnButtonsList>()) {
            const auto& pages = holder->spawnButtonListPublic;
            // The last page is the player's saves, which no mod joins.
            for (size_t p = 0; p + 1 < pages.size(); ++p) {
                // With five pages, types 0 to 3 are made. The loop tests p + 1 < size rather than
                // p < size - 1, which would wrap round for an empty catalogue.
                TypeCategories type{pages[p].name, {}};
                for (const Category& c : pages[p].category) type.categories.push_back(c.name);
                // Added last on each page, so the positions of the page's own categories match the
                // catalogue.
                type.categories.push_back(customCategory);
                typeCategories.push_back(std::move(type));
            }
        }
    }
    if (typeDropdown) {
        std::vector<std::string> names;
        for (const TypeCategories& t : typeCategories) names.push_back(t.name);
        typeDropdown->setOptions(std::move(names));
    }
}

void FileCategoryFromType::start() {
    // If GetModFileInfo has already selected the saved category, another Set here would throw it
    // back to the first.
    if (!wasSet) Set();
}

void FileCategoryFromType::Set() {
    if (!categoryDropdown) return;
    const int type = typeDropdown ? typeDropdown->value() : 0;
    std::vector<std::string> options;
    if (type >= 0 && size_t(type) < typeCategories.size()) options = typeCategories[size_t(type)].categories;
    // The value goes to 0 before the options change, so a position from a longer list, say 6,
    // never meets a new list of three. A type out of range leaves the list empty.
    categoryDropdown->setValueWithoutNotify(0);
    categoryDropdown->setOptions(std::move(options));
    wasSet = true;
}

void FileCategoryFromType::Set(int value) {
    // The list is rebuilt first because that resets the value to 0. A value of -1, meaning the
    // category was not found, then selects the first entry.
    Set();
    if (categoryDropdown) categoryDropdown->setValueWithoutNotify(std::max(0, value));
}

void CustomCategoryDropDown::describe(Describe<CustomCategoryDropDown>& d) {
    d.field("dropdown", &CustomCategoryDropDown::dropdown);
    d.field("smoothScalerOpen", &CustomCategoryDropDown::smoothScalerOpen);
    d.field("smoothScalerClose", &CustomCategoryDropDown::smoothScalerClose);
    d.method("CheckCategory", &CustomCategoryDropDown::CheckCategory);
}

void CustomCategoryDropDown::CheckCategory() {
    if (!dropdown) return;
    // Compares the text and not the position, since the custom entry stands at a different place
    // in each type's list.
    if (chosenText(*dropdown) == FileCategoryFromType::customCategory)
        smoothScalerOpen.invoke();
    else
        smoothScalerClose.invoke();
}

void GetModFileInfo::describe(Describe<GetModFileInfo>& d) {
    d.field("iconPicker", &GetModFileInfo::iconPicker);
    d.field("fileName", &GetModFileInfo::fileName);
    d.field("typeDropdown", &GetModFileInfo::typeDropdown);
    d.field("categoryDropdown", &GetModFileInfo::categoryDropdown);
    d.field("customCategoryInputField", &GetModFileInfo::customCategoryInputField);
    d.field("iconPreview", &GetModFileInfo::iconPreview);
    d.field("fileCategoryFromType", &GetModFileInfo::fileCategoryFromType);
    d.method("Get", &GetModFileInfo::Get);
    d.method("Set", &GetModFileInfo::Set);
}

void GetModFileInfo::start() {
    if (iconPicker) {
        // A new icon stores the whole page, so names and choices made so far are saved along with
        // it.
        iconPicker->OnImageChange.subscribe([self = ref<GetModFileInfo>()] {
            if (self) self->Set();
        });
    }
    if (!fileCategoryFromType && typeDropdown) {
        if (Object* parent = typeDropdown->object().parentPtr())
            fileCategoryFromType = parent->getInChildren<FileCategoryFromType>(true);
    }
    // Comes after the search above, because Get needs fileCategoryFromType to restore the
    // category.
    Get();
}

void GetModFileInfo::Get() {
    using S = ModMenuGlobalSettings;
    if (S::iconSprite) {
        if (iconPicker) iconPicker->localSprite = S::iconSprite;
        if (iconPreview) iconPreview->SetImage();
    } else if (iconPreview && iconPreview->image) {
        // With no icon stored yet, the picture the preview already shows becomes the mod's icon.
        S::iconSprite = iconPreview->image->sprite;
    }
    if (fileName) fileName->setTextWithoutNotify(S::fileName);
    int categoryPosition = -1;
    if (typeDropdown) {
        // A type that no page has any more shows the first page and its categories.
        std::vector<std::string> types;
        if (fileCategoryFromType)
            for (const TypeCategories& t : fileCategoryFromType->typeCategories) types.push_back(t.name);
        // The dropdown's own options serve when no type list is available. A type that is not
        // found gives -1, raised to 0.
        const int type = std::max(0, positionOf(types.empty() ? typeDropdown->optionList() : types, S::type));
        typeDropdown->setValueWithoutNotify(type);
        if (fileCategoryFromType && size_t(type) < fileCategoryFromType->typeCategories.size())
            categoryPosition = positionOf(fileCategoryFromType->typeCategories[size_t(type)].categories, S::category);
    }
    if (S::category == FileCategoryFromType::customCategory && customCategoryInputField)
        customCategoryInputField->setTextWithoutNotify(S::customCategory);
    // Must follow the type selection above, because Set reads the type dropdown to decide which
    // categories to list.
    if (fileCategoryFromType) fileCategoryFromType->Set(categoryPosition);
    if (categoryDropdown) {
        // The category was selected without notifying, so the custom name field has to be opened
        // or closed by this direct call.
        if (auto custom = categoryDropdown->get<CustomCategoryDropDown>()) custom->CheckCategory();
    }
}

void GetModFileInfo::Set() {
    using S = ModMenuGlobalSettings;
    if (iconPicker) S::iconSprite = iconPicker->localSprite;
    if (fileName) S::fileName = nameRule(fileName->text());
    // Type and category are stored as text, not as positions, so they can still be found after
    // pages have moved.
    if (typeDropdown) S::type = chosenText(*typeDropdown);
    if (categoryDropdown) {
        const std::string category = chosenText(*categoryDropdown);
        // The typed name is kept apart and in lower case: "My Cars" is stored as "my cars", while
        // category holds the custom entry's own text. With another category chosen, the last
        // custom name stays as it was.
        if (category == FileCategoryFromType::customCategory && customCategoryInputField)
            S::customCategory = lowerCase(customCategoryInputField->text());
        S::category = category;
    }
}

}  // namespace ka
