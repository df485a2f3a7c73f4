#pragma once
// The builder's picture tab: a picture for the edited object from the player's gallery or from the game's own
// pictures (found by their search tags), and how many of its pixels make one world unit. The gallery picker here is
// also the file tab's icon picker and the glow-mask picker of the properties tab.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

class ShowDebugText;
class Slider;
class SpriteRenderer;
class TextField;
class UiImage;
struct PickedPicture;

/// The sprite renderer that shows the edited object: its own, else the first below it. None while nothing is edited.
Ref<SpriteRenderer> editedSpriteRenderer();

/// Picks one picture from the gallery. A picture that does not load, or is larger than 1024 pixels on a side, is
/// named on the message strip and `localSprite` stays; a new one becomes `localSprite` (centred, 100 pixels a unit,
/// point filtered) and `OnImageChange` is raised. `localSprite` goes back to its first value whenever the builder
/// forgets the mod's file data.
class ImagePicker : public Component {
public:
    static constexpr int maxSide = 1024;
    static constexpr float pickedPixelsPerUnit = 100;

    std::shared_ptr<Sprite> localSprite;
    std::shared_ptr<Sprite> placeHolderSprite;
    Ref<ShowDebugText> showDebug;
    Event<> OnImageChange;

    static void describe(Describe<ImagePicker>& d);
    void start();
    void onDestroy();
    void ShowMediaPicker();
    void ResetSprite();
    /// What the gallery handed back.
    void take(const PickedPicture& picked);

private:
    void tell(const std::string& text);
    int resetKey_ = 0;
};

/// One of the game's own pictures and the words it is found by.
struct TextureAdv {
    std::string tag;
    std::shared_ptr<Sprite> sprite;

    static void describe(Describe<TextureAdv>& d);
};

/// The built-in pictures, and the edited object's picture from the gallery picker.
class Textures : public Component {
public:
    std::vector<TextureAdv> textures;
    Ref<Object> selectedObject;  // written by the tab host; the pictures go to the edited object itself
    Ref<ImagePicker> imagePicker;

    static void describe(Describe<Textures>& d);
    void start();
    void SetTexture();

private:
    int changeKey_ = 0;
};

/// Makes one button a built-in picture under itself, in order, when it first starts; each button is named by the
/// picture's tag and shows the picture on child 1 of its child 0.
class SpawnTextureButton : public Component {
public:
    Template defaultTextureButton;
    Ref<Textures> textures;

    static void describe(Describe<SpawnTextureButton>& d);
    void start();
};

/// A built-in picture's button: gives the edited object the picture it shows.
class ChangePreviewObjectSprite : public Component {
public:
    Ref<UiImage> image;
    Ref<Textures> textures;

    static void describe(Describe<ChangePreviewObjectSprite>& d);
    void Change();
};

/// Shows only the picture buttons (the i-th child of its own object for the i-th picture) whose tag holds the
/// search text in lower case; an empty search shows them all.
class FindObjects : public Component {
public:
    Ref<TextField> inputField;
    Ref<Textures> textures;
    std::vector<int> indexes;

    static void describe(Describe<FindObjects>& d);
    void FindObject();
};

/// The slider of how many picture pixels make one world unit: it shows the edited object's picture's (again whenever
/// the object gets another picture), and a change gives the object its picture again, centred, at the slider's value.
class SetTexturePixelsPerUnit : public Component {
public:
    Ref<Textures> textures;
    Ref<Slider> slider;
    Ref<SpriteRenderer> spriteRenderer;

    static void describe(Describe<SetTexturePixelsPerUnit>& d);
    void start();
    void update();
    void Set();

private:
    void show();
    const Sprite* shown_ = nullptr;
    bool showing_ = false;
};

}  // namespace ka
