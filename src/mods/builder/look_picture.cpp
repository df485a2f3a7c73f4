/*
 * Puts pictures on the object being edited and sets their scale. A gallery pick enters
 * ImagePicker::take, becomes localSprite and raises OnImageChange, which Textures answers by
 * handing the sprite to the edited object's renderer. Built-in pictures take a shorter path:
 * SpawnTextureButton makes a button for each, FindObjects filters those buttons by tag, and Change
 * passes on the sprite the button shows. SetTexturePixelsPerUnit watches the same renderer, so its
 * slider follows whichever path changed the picture. The edited object is looked up in the
 * registry each time, so these components act on the current selection.
 */
#include "mods/builder/look_picture.h"

#include <algorithm>
#include <cctype>

#include "interface/show_debug_text.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/gallery_picker.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"

namespace ka {

namespace {

std::string lowerCase(std::string text) {
    // The cast matters because a plain char may be negative for bytes above 127, and tolower is
    // undefined for such values.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return text;
}

/// A sprite over the whole of a texture, centred, at the given pixels per unit.
std::shared_ptr<Sprite> wholeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = {0, 0, texture->width(), texture->height()};
    // The pivot is in pixels: a 200x100 texture gets (100, 50).
    sprite->pivot = glm::vec2(texture->width(), texture->height()) * 0.5f;
    sprite->pixelsPerUnit = pixelsPerUnit;
    // The texture is moved last because the lines above still read its width and height.
    sprite->texture = std::move(texture);
    return sprite;
}

/// Shrinks a picture's rectangle along its shorter side, so the picture keeps its proportions inside it.
void fitInside(Object& picture, const std::shared_ptr<Sprite>& sprite) {
    auto rect = picture.get<Rect>();
    if (!rect || !sprite || sprite->rect.z <= 0 || sprite->rect.w <= 0) return;
    const glm::vec2 frame = rect->size();
    const glm::vec2 size(sprite->rect.z, sprite->rect.w);
    // The smaller ratio wins, so neither side passes the frame. A 200x50 picture in a 100x100
    // frame has ratios 0.5 and 2, and becomes 100x25.
    rect->setSizeDelta(size * std::min(frame.x / size.x, frame.y / size.y));
}

void showOnEdited(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return;
    if (auto renderer = editedSpriteRenderer()) renderer->sprite = sprite;
}

}  // namespace

Ref<SpriteRenderer> editedSpriteRenderer() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    if (!edited || edited->destroyed()) return {};
    // The object's own renderer goes before the search below it, so a child's sprite is never
    // changed while the object has a renderer itself.
    if (auto own = edited->get<SpriteRenderer>()) return own;
    return edited->getInChildren<SpriteRenderer>(true);
}

// ---- the gallery picker ----

void ImagePicker::describe(Describe<ImagePicker>& d) {
    d.field("localSprite", &ImagePicker::localSprite);
    d.field("placeHolderSprite", &ImagePicker::placeHolderSprite);
    d.field("showDebug", &ImagePicker::showDebug);
    d.method("ShowMediaPicker", &ImagePicker::ShowMediaPicker);
    d.method("ResetSprite", &ImagePicker::ResetSprite);
}

void ImagePicker::start() {
    showDebug = ModMenuGlobalSettings::showDebugText;
    // The first sprite is remembered before any pick can replace it, and ResetSprite returns to
    // this one. A value set in placeHolderSprite beforehand is overwritten.
    placeHolderSprite = localSprite;
    resetKey_ = ModMenuGlobalSettings::onResetValues.subscribe([self = ref<ImagePicker>()] {
        if (self) self->ResetSprite();
    });
}

void ImagePicker::onDestroy() {
    // The reset event belongs to the registry and outlives this picker, so the subscription is
    // taken back here. Key 0 means start never subscribed.
    if (resetKey_) ModMenuGlobalSettings::onResetValues.unsubscribe(resetKey_);
    resetKey_ = 0;
}

void ImagePicker::ShowMediaPicker() {
    GalleryRequest request;
    request.canvas = ModMenuGlobalSettings::mainCanvas;
    request.maxSide = maxSide;
    // The answer may come after the picker is gone, hence the check of the reference before take
    // is called.
    request.picked = [self = ref<ImagePicker>()](const PickedPicture& picked) {
        if (self) self->take(picked);
    };
    if (!openGallery(std::move(request))) tell("The gallery could not be opened");
}

// Both failing results return before localSprite is touched and without raising OnImageChange, so
// listeners keep the picture they have.
void ImagePicker::take(const PickedPicture& picked) {
    switch (picked.result) {
        case PictureLoad::Unreadable:
            tell("Couldn't load texture from " + picked.path);
            return;
        case PictureLoad::TooLarge:
            tell("Max texture size is 1024x1024");
            return;
        case PictureLoad::Loaded:
            break;
    }
    auto texture = std::make_shared<Texture>(picked.image);
    // The sprite is stored before the event is raised, because listeners read localSprite instead
    // of being handed the picture.
    localSprite = wholeSprite(std::move(texture), pickedPixelsPerUnit, "Picked");
    OnImageChange.raise();
    logInfo("Is texture readable True");
}

// No change event is raised here, so Textures does not run and a picture already given to the
// edited object stays on it.
void ImagePicker::ResetSprite() { localSprite = placeHolderSprite; }

void ImagePicker::tell(const std::string& text) {
    logInfo(text);
    if (showDebug) showDebug->Log(text);
}

// ---- the built-in pictures ----

void TextureAdv::describe(Describe<TextureAdv>& d) {
    d.field("tag", &TextureAdv::tag);
    d.field("sprite", &TextureAdv::sprite);
}

void Textures::describe(Describe<Textures>& d) {
    d.field("textures", &Textures::textures);
    d.field("selectedObject", &Textures::selectedObject);
    d.field("imagePicker", &Textures::imagePicker);
    d.method("SetTexture", &Textures::SetTexture);
}

void Textures::start() {
    if (!imagePicker) return;
    changeKey_ = imagePicker->OnImageChange.subscribe([self = ref<Textures>()] {
        if (self) self->SetTexture();
    });
}

void Textures::SetTexture() {
    if (imagePicker) showOnEdited(imagePicker->localSprite);
}

void SpawnTextureButton::describe(Describe<SpawnTextureButton>& d) {
    d.field("defaultTextureButton", &SpawnTextureButton::defaultTextureButton);
    d.field("textures", &SpawnTextureButton::textures);
}

void SpawnTextureButton::start() {
    if (!defaultTextureButton || !textures) return;
    // The list order becomes the child order, and FindObjects relies on it to pair child i with
    // picture i. A child placed ahead of these buttons would shift every pair.
    for (const TextureAdv& entry : textures->textures) {
        Object& button = scene().instantiate(*defaultTextureButton.object, object().ref());
        button.name = entry.tag;
        if (Ref<Object> face = button.child(0)) {
            if (Ref<Object> picture = face->child(1)) {
                if (auto image = picture->get<UiImage>()) image->sprite = entry.sprite;
                fitInside(*picture, entry.sprite);
            }
        }
        if (auto change = button.getInChildren<ChangePreviewObjectSprite>(true)) change->textures = textures;
    }
}

void ChangePreviewObjectSprite::describe(Describe<ChangePreviewObjectSprite>& d) {
    d.field("image", &ChangePreviewObjectSprite::image);
    d.field("textures", &ChangePreviewObjectSprite::textures);
    d.method("Change", &ChangePreviewObjectSprite::Change);
}

void ChangePreviewObjectSprite::Change() {
    if (image) showOnEdited(image->sprite);
}

void FindObjects::describe(Describe<FindObjects>& d) {
    d.field("inputField", &FindObjects::inputField);
    d.field("textures", &FindObjects::textures);
    d.field("indexes", &FindObjects::indexes);
    d.method("FindObject", &FindObjects::FindObject);
}

void FindObjects::FindObject() {
    indexes.clear();
    if (!inputField || !textures) return;
    const std::string search = lowerCase(inputField->text());
    // The smaller count keeps both lists in range: with 12 pictures and 10 buttons, only the first
    // 10 children are touched.
    const size_t count = std::min(textures->textures.size(), object().childCount());
    if (search.empty()) {
        for (size_t i = 0; i < count; ++i) object().child(i)->setActive(true);
        return;
    }
    // Matches are gathered over the whole list, so indexes may name a picture without a button.
    // The bound is therefore checked again when the buttons are shown.
    for (size_t i = 0; i < textures->textures.size(); ++i)
        if (textures->textures[i].tag.find(search) != std::string::npos) indexes.push_back(int(i));
    for (size_t i = 0; i < count; ++i) object().child(i)->setActive(false);
    for (int i : indexes)
        if (size_t(i) < count) object().child(size_t(i))->setActive(true);
}

void SetTexturePixelsPerUnit::describe(Describe<SetTexturePixelsPerUnit>& d) {
    d.field("textures", &SetTexturePixelsPerUnit::textures);
    d.field("slider", &SetTexturePixelsPerUnit::slider);
    d.field("spriteRenderer", &SetTexturePixelsPerUnit::spriteRenderer);
    d.method("Set", &SetTexturePixelsPerUnit::Set);
}

void SetTexturePixelsPerUnit::start() { show(); }

void SetTexturePixelsPerUnit::update() {
    const auto renderer = editedSpriteRenderer();
    // Comparing sprite pointers lets the slider move only when the object got another picture, so
    // it is not reset on every update while the player drags it.
    if (renderer && renderer->sprite.get() != shown_) show();
}

void SetTexturePixelsPerUnit::show() {
    spriteRenderer = editedSpriteRenderer();
    if (!slider || !spriteRenderer || !spriteRenderer->sprite) return;
    // Told as a change, so that the slider's number field follows; Set knows it is only being shown.
    showing_ = true;
    slider->setValue(spriteRenderer->sprite->pixelsPerUnit);
    showing_ = false;
    // Remembering the sprite stops update from showing it again until it is replaced.
    shown_ = spriteRenderer->sprite.get();
}

void SetTexturePixelsPerUnit::Set() {
    if (showing_) return;
    spriteRenderer = editedSpriteRenderer();
    if (!slider || !spriteRenderer || !spriteRenderer->sprite || !spriteRenderer->sprite->texture) return;
    // The floor of 1 keeps the scale from being zero or negative; a slider at 0.4 gives 1.
    const float pixelsPerUnit = std::max(1.0f, slider->value());
    const Sprite& current = *spriteRenderer->sprite;
    // A new sprite is made instead of changing the current one, because the built-in list and its
    // buttons may share that one. A texture 200 pixels wide covers 2 units at 100 and 4 units at
    // 50.
    spriteRenderer->sprite = wholeSprite(current.texture, pixelsPerUnit, current.name);
    // The new sprite counts as already shown; otherwise the next update would take it for another
    // picture and set the slider again.
    shown_ = spriteRenderer->sprite.get();
}

}  // namespace ka
