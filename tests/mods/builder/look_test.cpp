/*
 * Drives the builder's look tabs through their own fields, toggles and buttons, then reads the
 * result from the edited object, its Properties and the static ModMenuGlobalSettings. A test opens
 * a tab by number, lets some frames run, changes a control and checks what was written. Pictures
 * skip the gallery and are handed to the picker as ready results. Opening a tab again replaces the
 * tab object, so references into the old one are dropped and taken anew, while Refs to world
 * objects are kept to prove identity or destruction.
 */
#include "interface/color_picker.h"
#include "interface/show_debug_text.h"
#include "mods/builder/look_behaviours.h"
#include "mods/builder/look_file_info.h"
#include "mods/builder/look_picture.h"
#include "mods/builder/look_properties.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/gallery_picker.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "tests/mods/builder/builder_fixture.h"
#include "world/breakable.h"
#include "world/properties.h"

namespace ka::test {
namespace {

using S = ModMenuGlobalSettings;

/// The builder with a crate being edited and one of its look tabs open.
struct LookTest : BuilderTest {
    // These are the indices ChangeTab takes; BehavioursTest adds 4 for its own tab.
    static constexpr int pictureTab = 1, fileTab = 2, propertiesTab = 3;

    void SetUp() override {
        BuilderTest::SetUp();
        choose("Crate");
    }
    // Returns whichever tab is current after three frames. The reference is good until the next
    // open, so callers that open twice fetch their controls again.
    Object& open(int tab) {
        tabs().ChangeTab(tab);
        frames(3);
        return *tabs().thisTab;
    }
    // The path is slash-separated and starts at the tab, for instance "Kinds/Type"; T picks the
    // component on the object found there. The path is added to the failure message.
    template <class T>
    T& in(Object& tab, const char* path) {
        auto found = tab.findChild(path);
        EXPECT_TRUE(found) << path;
        return *found->get<T>();
    }
    // Looks the sprite up on each call, because taking a picture swaps the renderer's sprite
    // pointer and a reference kept from before would show the old one.
    const Sprite& editedSprite() { return *edited().get<SpriteRenderer>()->sprite; }
    /// The last message told, as the message strip shows it.
    std::string told() { return log.lines().empty() ? std::string() : log.lines().back().text; }
};

// Compares each axis on its own with a tolerance of 1e-5, which absorbs float rounding in
// positions that went through text or a parent's transform.
void expectNear(glm::vec2 a, glm::vec2 b, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
}

// Stands in for the gallery's answer. The image is filled for Loaded alone, so failed results can
// leave the size out.
PickedPicture picked(PictureLoad result, int w = 0, int h = 0) {
    PickedPicture p;
    p.path = "/pictures/beach.png";
    p.result = result;
    if (result == PictureLoad::Loaded) p.image = Image(w, h, {10, 20, 30, 255});
    return p;
}

TEST_F(LookTest, BuiltInPicturesAreFoundByTagAndApplyToTheEditedObject) {
    Object& tab = open(pictureTab);
    auto& list = in<FindObjects>(tab, "Built In/Content");
    // Filters by activeSelf because a search hides the entries that do not match and leaves them
    // in the list; clearing the search brings the same number back.
    auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& b : list.object().children())
            if (b->activeSelf()) names.push_back(b->name);
        return names;
    };
    // Counted before any search, as the number that an empty search has to restore.
    const size_t every = shown().size();
    ASSERT_GT(every, 20u);
    auto& search = in<TextField>(tab, "Search");
    search.setText("RUBBER");
    frames(1);
    // The query was typed in capitals and the tags hold "rubber" in small letters, so a match here
    // shows that the case of the query does not matter.
    for (const std::string& tag : shown()) EXPECT_NE(tag.find("rubber"), std::string::npos) << tag;
    EXPECT_EQ(shown().size(), 2u) << "the ball and the wheel";
    search.setText("no such thing");
    frames(1);
    EXPECT_TRUE(shown().empty());
    search.setText("");
    frames(1);
    EXPECT_EQ(shown().size(), every);

    // The glass pane's button gives the edited object its picture, whatever the host last wrote.
    for (const auto& b : list.object().children()) {
        // The children are searched by name. Without a match nothing is clicked and the sprite
        // check after the loop fails, since the object still has its crate picture.
        if (b->name != "glass pane window") continue;
        b->getInChildren<Button>()->click();
    }
    EXPECT_EQ(editedSprite().name, "glass_pane");
}

TEST_F(LookTest, GalleryPicturesBecomeTheObjectsPictureOnlyWhenTheyLoad) {
    Object& tab = open(pictureTab);
    auto& picker = *tab.get<ImagePicker>();
    // Holding a shared pointer keeps the crate's sprite alive and lets the later check compare
    // identity, not just equal contents.
    const std::shared_ptr<Sprite> crate = edited().get<SpriteRenderer>()->sprite;

    picker.take(picked(PictureLoad::Unreadable));
    EXPECT_EQ(told(), "Couldn't load texture from /pictures/beach.png");
    picker.take(picked(PictureLoad::TooLarge));
    EXPECT_EQ(told(), "Max texture size is 1024x1024");
    EXPECT_EQ(S::showDebugText->textMesh->text, "Max texture size is 1024x1024") << "on the message strip";
    EXPECT_EQ(edited().get<SpriteRenderer>()->sprite, crate) << "a failed read leaves the object as it was";

    // 1024 by 1024 is exactly the limit named in the message, so it must still be accepted. The
    // pivot lands in the middle, 1024 / 2 = 512 on both axes.
    picker.take(picked(PictureLoad::Loaded, 1024, 1024));
    EXPECT_EQ(editedSprite().rect, glm::ivec4(0, 0, 1024, 1024));
    EXPECT_EQ(editedSprite().pivot, glm::vec2(512, 512));
    EXPECT_EQ(editedSprite().pixelsPerUnit, 100);

    // Pixels a unit: from 100 to 200 halves the object on screen.
    frames(1);
    auto& slider = in<Slider>(tab, "Pixels Per Unit/Slider");
    EXPECT_EQ(slider.value(), 100) << "the slider shows the new picture's";
    // Taken by value before the slider moves. The picture is 1024 / 100 = 10.24 units wide here
    // and 1024 / 200 = 5.12 afterwards.
    const glm::vec4 before = edited().get<SpriteRenderer>()->localRect();
    slider.setValue(200);
    const glm::vec4 after = edited().get<SpriteRenderer>()->localRect();
    EXPECT_FLOAT_EQ(after.z - after.x, (before.z - before.x) / 2);

    // Forgetting the file data puts the picker back on its placeholder.
    scene.findFirst<ModMenuGlobalSettings>()->ResetFileData();
    EXPECT_EQ(picker.localSprite, picker.placeHolderSprite);
}

TEST_F(LookTest, TheFileTabShowsWhatIsStoredWithoutWritingItBack) {
    // The settings are static and outlive a fixture, so they are reset first; otherwise values
    // left by another test would show up in place of the defaults.
    scene.findFirst<ModMenuGlobalSettings>()->ResetFileData();
    {
        Object& tab = open(fileTab);
        EXPECT_EQ(in<TextField>(tab, "Name").text(), "Untitled");
        EXPECT_EQ(in<Dropdown>(tab, "Kinds/Type").caption->text, "Misc");
        EXPECT_EQ(in<Dropdown>(tab, "Kinds/Category").caption->text, "Other");
        EXPECT_FALSE(tab.findChild("Custom Category")->activeSelf());
    }
    // Written straight into the settings while no reference to the old tab is in use. The next
    // open has to load these values into its controls.
    S::fileName = "Raft";
    S::type = "Machines";
    S::category = "Custom";
    S::customCategory = "boats";
    Object& tab = open(fileTab);
    // Checked right after opening because choosing a type also resets the category to the first
    // one on offer. If filling the controls ran that path, "Custom" would turn into "Power" and
    // the stored choice would be lost.
    EXPECT_EQ(S::category, "Custom") << "showing the stored values changes none of them";
    EXPECT_EQ(S::customCategory, "boats");
    EXPECT_EQ(S::type, "Machines");
    EXPECT_EQ(in<TextField>(tab, "Name").text(), "Raft");
    auto& type = in<Dropdown>(tab, "Kinds/Type");
    auto& category = in<Dropdown>(tab, "Kinds/Category");
    EXPECT_EQ(type.caption->text, "Machines");
    // The categories depend on the type: these belong to Machines, and the list for Misc below
    // differs apart from "Custom" at its end.
    EXPECT_EQ(category.optionList(), (std::vector<std::string>{"Power", "Control", "Custom"}));
    EXPECT_EQ(category.caption->text, "Custom");
    EXPECT_TRUE(tab.findChild("Custom Category")->activeSelf());
    EXPECT_EQ(in<TextField>(tab, "Custom Category").text(), "boats");

    // A new type offers its own categories; a custom category is kept in lower case.
    type.setValue(
        int(std::find(type.optionList().begin(), type.optionList().end(), "Misc") - type.optionList().begin()));
    EXPECT_EQ(category.optionList(), (std::vector<std::string>{"Building", "Household", "Other", "Custom"}));
    EXPECT_EQ(S::type, "Misc");
    // "Custom" is on offer for Misc too, yet a change of type goes to the first entry instead of
    // keeping the old choice.
    EXPECT_EQ(S::category, "Building");
    in<TextField>(tab, "Custom Category").setText("Big Boats");
    // Index 3 is "Custom" in the list Building, Household, Other, Custom.
    category.setValue(3);
    EXPECT_EQ(S::category, "Custom");
    EXPECT_EQ(S::customCategory, "big boats");
    in<TextField>(tab, "Name").setText("Raft: the 2nd!");
    // Set cleans the name as it stores it: the colon and the exclamation mark go, while letters,
    // digits and spaces stay.
    tab.get<GetModFileInfo>()->Set();
    EXPECT_EQ(S::fileName, "Raft the 2nd");
}

TEST_F(LookTest, TheHoldPointComesAndGoesWithTheSwitchAndTakesTypedNumbers) {
    Object& tab = open(propertiesTab);
    auto& hold = *tab.get<AddGrabTransform>();
    auto& taken = in<Toggle>(tab, "Can Be Taken");
    auto& x = in<TextField>(tab, "Hold Point/X");
    auto& y = in<TextField>(tab, "Hold Point/Y");
    Properties& properties = *edited().get<Properties>();
    ASSERT_FALSE(taken.isOn());
    EXPECT_FALSE(hold.thisGrabTransformPreview);

    taken.setIsOn(true);
    ASSERT_TRUE(hold.thisGrabTransform && hold.thisGrabTransformPreview);
    EXPECT_TRUE(properties.canBeTaken);
    EXPECT_EQ(properties.grabTransform, hold.thisGrabTransform);
    // Being a child of the edited object makes the point's local position an offset in that
    // object's own space, which is what the X and Y fields hold.
    EXPECT_EQ(hold.thisGrabTransform->parent(), edited().ref());

    // The rows build on each other and must keep their order. The second has no number in x, so x
    // stays at the 0.5 of the first row while y still moves to 0.1.
    struct Case {
        const char* x;
        const char* y;
        glm::vec2 local;
    } cases[] = {
        {"0.5", "-0.25", {0.5f, -0.25f}}, {"-", "0.1", {0.5f, 0.1f}},  // no number: x stays
    };
    for (const Case& c : cases) {
        x.setText(c.x);
        y.setText(c.y);
        hold.SetPreviewPositon();
        expectNear(glm::vec2(hold.thisGrabTransform->localPosition()), c.local, std::string(c.x) + ", " + c.y);
        expectNear(hold.thisGrabTransformPreview->position2(), hold.thisGrabTransform->position2(), "the marker");
    }
    EXPECT_EQ(x.text(), "0.5") << "a field that held no number shows the kept value";
    // An empty field blocks the whole move, unlike "-", which holds back its own axis only.
    // Although "-1" is a good number, the point stays at (0.5, 0.1).
    x.setText("-1");
    y.setText("");
    hold.SetPreviewPositon();
    expectNear(glm::vec2(hold.thisGrabTransform->localPosition()), {0.5f, 0.1f}, "an empty field: no move");

    // Dragging the marker moves the hold point with it at once.
    const glm::vec2 world = edited().transformPoint({-0.3f, 0.4f});
    hold.thisGrabTransformPreview->get<GrabTransformPreview>()->Drag(camera().worldToScreen(world));
    EXPECT_NEAR(hold.thisGrabTransform->localPosition().x, -0.3f, 1e-3);
    EXPECT_NEAR(hold.thisGrabTransform->localPosition().y, 0.4f, 1e-3);
    EXPECT_EQ(y.text(), "0.4");

    // Copies of the Refs, since the component's own members may be cleared or replaced; a Ref
    // reads as false once its object is destroyed.
    Ref<Object> marker = hold.thisGrabTransformPreview, point = hold.thisGrabTransform;
    taken.setIsOn(false);
    frames(1);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(point);
    EXPECT_FALSE(properties.canBeTaken);
    // With no hold point left, the properties fall back to the object itself, not to an empty
    // reference.
    EXPECT_EQ(properties.grabTransform, edited().ref());
    taken.setIsOn(true);
    ASSERT_TRUE(hold.thisGrabTransform);
    // Zero, not the dragged (-0.3, 0.4): switching off discards the position for good.
    EXPECT_EQ(glm::vec2(hold.thisGrabTransform->localPosition()), glm::vec2(0)) << "a new one from the template";
}

TEST_F(LookTest, ReopeningForATakeableObjectShowsItsHoldPointAndTheSwitchesWriteTheProperties) {
    open(propertiesTab);
    Object* tab = &*tabs().thisTab;
    in<Toggle>(*tab, "Can Be Taken").setIsOn(true);
    in<TextField>(*tab, "Hold Point/X").setText("0.25");
    in<TextField>(*tab, "Hold Point/Y").setText("-0.5");
    tab->get<AddGrabTransform>()->SetPreviewPositon();
    // Kept across the reopening. The point belongs to the edited object and outlives the tab that
    // made it.
    const Ref<Object> point = tab->get<AddGrabTransform>()->thisGrabTransform;

    tab = &open(propertiesTab);
    auto& hold = *tab->get<AddGrabTransform>();
    EXPECT_EQ(hold.thisGrabTransform, point) << "the object's own hold point, not a new one";
    EXPECT_EQ(in<TextField>(*tab, "Hold Point/X").text(), "0.25");
    EXPECT_EQ(in<TextField>(*tab, "Hold Point/Y").text(), "-0.5");
    expectNear(hold.thisGrabTransformPreview->position2(), point->position2());

    Properties& properties = *edited().get<Properties>();
    in<Toggle>(*tab, "Can Burn").setIsOn(!properties.canBurn);
    // Read after a first flip and then flipped again, so the check does not depend on whether the
    // object could burn to begin with.
    const bool burns = properties.canBurn;
    in<Toggle>(*tab, "Can Burn").setIsOn(!burns);
    EXPECT_EQ(properties.canBurn, !burns);
    auto& floats = in<Toggle>(*tab, "Can Float");
    floats.setIsOn(true);
    // Floating is stored as the object's layer: 8 when on, 0 when off.
    EXPECT_EQ(edited().layer(), 8);
    floats.setIsOn(false);
    EXPECT_EQ(edited().layer(), 0);
    auto& glow = *tab->get<AddGlowSettings>();
    // The glow tab part uses the same kind of picker, but its picture ends up in the properties'
    // melt map, not on the sprite.
    glow.imagePicker->take(picked(PictureLoad::Loaded, 8, 8));
    ASSERT_TRUE(properties.meltMap);
    EXPECT_EQ(properties.meltMap->width(), 8);
}

/// The behaviours tab on an object that does not break yet.
struct BehavioursTest : LookTest {
    static constexpr int behavioursTab = 4;

    void SetUp() override {
        // Calls BuilderTest::SetUp directly, passing over LookTest's, so no crate is chosen before
        // the metal block.
        BuilderTest::SetUp();
        choose("Metal Block");
    }
    std::vector<std::string> buttons(Object& tab) {
        std::vector<std::string> names;
        // A destroyed button can still be among the children for a while, so such entries are left
        // out.
        for (const auto& b : tab.findChild("List/Buttons")->children())
            if (!b->destroyed()) names.push_back(b->name);
        return names;
    }
};

TEST_F(BehavioursTest, AddingBreakingOpensItsWindowAndTakesItsButtonAway) {
    ASSERT_FALSE(edited().get<Breakable>());
    Object& tab = open(behavioursTab);
    EXPECT_EQ(buttons(tab), std::vector<std::string>{"Breakable"});
    EXPECT_EQ(tab.findChild("List/Windows")->childCount(), 0u);

    tab.findChild("List/Buttons")->child(0)->get<Button>()->click();
    // Gives the click time to add the behaviour, build its window and remove the button before
    // they are checked.
    frames(2);
    auto breakable = edited().get<Breakable>();
    ASSERT_TRUE(breakable);
    EXPECT_TRUE(buttons(tab).empty());
    ASSERT_EQ(tab.findChild("List/Windows")->childCount(), 1u);

    // The window's numbers go into the behaviour; text that is no number keeps the value.
    auto& settings = *tab.findChild("List/Windows")->child(0)->get<BreakableScriptSettings>();
    settings.breakForceInputField->setText("30");
    settings.healthInputField->setText("-");
    settings.Apply();
    EXPECT_EQ(breakable->breakForce, 30);
    EXPECT_EQ(breakable->health, Breakable::defaultHealth);
    // The refused "-" is replaced in the field by the kept value, here the default health.
    EXPECT_EQ(settings.healthInputField->text(), "50");

    // Reopened, the tab shows the window of the behaviour the object has, and no button for it.
    Object& again = open(behavioursTab);
    EXPECT_TRUE(buttons(again).empty());
    EXPECT_EQ(again.findChild("List/Windows")->childCount(), 1u);
}

TEST_F(BehavioursTest, TheEffectChooserStepsRoundPlaysItsPreviewAndHandsBackEffectAndColour) {
    Object& tab = open(behavioursTab);
    tab.findChild("List/Buttons")->child(0)->get<Button>()->click();
    frames(2);
    auto& settings = *tab.findChild("List/Windows")->child(0)->get<BreakableScriptSettings>();
    settings.OpenEffectSelect();
    // Kept as a Ref to compare after the second call and to see, at the end, that the chooser is
    // gone.
    const Ref<Object> chooserObject = settings.loaclEffectSelect;
    settings.OpenEffectSelect();
    EXPECT_EQ(settings.loaclEffectSelect, chooserObject) << "one chooser at a time";
    frames(2);
    auto& chooser = *chooserObject->get<EffectSelect>();
    EXPECT_EQ(chooser.index, 0);
    EXPECT_TRUE(chooser.noEffectsText->activeSelf());
    EXPECT_FALSE(chooser.thisEffect);

    // Index 0 means no effect and shares the ring with the real ones: with n entries the steps go
    // 0, n - 1, 0, 1.
    chooser.PreviousEffect();
    EXPECT_EQ(chooser.index, int(chooser.effects.size()) - 1) << "back from no effect is the last";
    chooser.NextEffect();
    EXPECT_EQ(chooser.index, 0) << "on from the last is no effect";
    chooser.NextEffect();
    frames(2);
    EXPECT_FALSE(chooser.noEffectsText->activeSelf());
    ASSERT_TRUE(chooser.thisEffect) << "the preview plays";
    const Ref<Object> first = chooser.thisEffect;
    // Ends the preview by hand. It must still be missing after 20 frames and be back after 70,
    // which brackets the one-second wait.
    first->destroy();
    frames(20);
    EXPECT_FALSE(chooser.thisEffect) << "an ended preview comes back only after a second";
    frames(50);
    EXPECT_TRUE(chooser.thisEffect);

    chooser.OpenColorPicker();
    frames(30);
    ASSERT_TRUE(chooser.colorPicker);
    chooser.colorPicker->setColor({0, 1, 0, 1});
    frames(1);
    // The colour travels in two steps: the picker's Apply gives it to the chooser, and the
    // chooser's Apply passes it on with the effect and closes the chooser.
    chooser.colorPicker->Apply();
    EXPECT_EQ(chooser.color, glm::vec4(0, 1, 0, 1));
    chooser.Apply();
    frames(30);
    EXPECT_FALSE(chooserObject);
    auto breakable = edited().get<Breakable>();
    // The behaviour has the effect without a call to settings.Apply; the chooser's Apply is
    // enough.
    EXPECT_EQ(breakable->onDestroyEffect, settings.selectedEffect);
    EXPECT_EQ(breakable->onDestroyEffect.object->name, "Splinters");
    EXPECT_EQ(breakable->paintColor, glm::vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace ka::test
