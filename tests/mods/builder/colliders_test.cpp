/*
 * Checks that the three views of a collider stay in step: its row with the settings panel in the
 * collider tab, its resize box on the world canvas, and the collider on the edited object. Typed
 * numbers change the box, and the box writes the collider when a frame runs; a drag does the same
 * and updates the panel's text on release. A change of shape replaces the collider, panel and box
 * together, so the tests look rows up again after it. Colours are kept in a shared list and must
 * follow their colliders through removal and relisting. Sizes on the canvas are 100 to a world
 * unit.
 */
#include <algorithm>

#include "mods/builder/collider_boxes.h"
#include "mods/builder/collider_panels.h"
#include "mods/builder/polygon_editor.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "tests/mods/builder/builder_fixture.h"

namespace ka::test {
namespace {

glm::vec4 rowColour(const SelectColliderSettingsByDropdown& row) { return row.rowColor(); }

// Null when the row has no panel of this type, so the result serves as a test as well as a
// pointer. It is not owning and must be fetched again after a change of shape.
template <class T>
T* panelOf(const SelectColliderSettingsByDropdown& row) {
    auto p = row.object().getInChildren<T>();
    return p.get();
}

// The resize box lives on the world canvas, outside the row, and is reached through the row's
// reference to it. Gives null when there is no box or it is of another kind.
template <class T>
T* boxOf(const SelectColliderSettingsByDropdown& row) {
    auto b = row.thisColliderSelectBox ? row.thisColliderSelectBox->getInChildren<T>() : Ref<T>{};
    return b.get();
}

/// Types into a field and ends the editing, as a finger and the keyboard do.
void type(TextField& field, const std::string& text) {
    field.setText(text);
    // No keyboard is involved here, so the end of the edit is raised by hand, with the same text
    // the field now shows.
    field.onEndEdit.invoke(Value(text));
}

TEST_F(BuilderTest, RowsKeepTheirColoursAndAnAddedColliderIsABoxWithARowAndAColourOfItsOwn) {
    choose("Crate");
    colliderTab();
    ASSERT_EQ(rows().size(), 1u);
    ASSERT_EQ(ModMenuGlobalSettings::colliderColors.size(), 1u);
    // A copy, to compare with after the list has been built again.
    const glm::vec4 first = ModMenuGlobalSettings::colliderColors[0];
    EXPECT_EQ(rowColour(*rows()[0]), first);
    EXPECT_EQ(rows()[0]->dropdownMaterial->value(), 11) << "the crate's wood";
    EXPECT_EQ(rows()[0]->dropdown->value(), 0);

    colliderTab();  // opened again: listed again
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowColour(*rows()[0]), first);

    scene.findFirst<CollidersInObject>()->AddCollider();
    frames(2);
    // The colliders come in the order they were added: the crate's own first, the new one second.
    const auto colliders = edited().getAll<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    ASSERT_TRUE(colliders[1].as<BoxCollider>());
    EXPECT_EQ(colliders[1].as<BoxCollider>()->size(), glm::vec2(1, 1)) << "the engine's default box";
    ASSERT_EQ(rows().size(), 2u);
    // Two colours after one addition also shows that listing the row a second time added none.
    ASSERT_EQ(ModMenuGlobalSettings::colliderColors.size(), 2u);
    EXPECT_EQ(rowColour(*rows()[1]), ModMenuGlobalSettings::colliderColors[1]);
    EXPECT_TRUE(boxOf<BoxColliderPreviewResizer>(*rows()[1]));
}

TEST_F(BuilderTest, ANewShapeReplacesTheColliderKeepsItsMaterialAndBringsItsPanelAndBox) {
    choose("Crate");
    colliderTab();
    const auto wood = edited().get<Collider>()->material();
    // The crate starts as a box, shape 0, so this order makes each step a real change: box to
    // circle, capsule, polygon and back to box.
    for (int shape : {1, 2, 3, 0}) {
        SCOPED_TRACE(shape);
        rows()[0]->dropdown->setValue(shape);
        frames(2);
        const auto colliders = edited().getAll<Collider>();
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_EQ(shapeIndexOf(*colliders[0]), shape);
        EXPECT_EQ(colliders[0]->material(), wood);
        EXPECT_EQ(rows()[0]->coll, colliders[0]);
        // Fetched again on each turn and after the frames, when the new panel and box exist.
        SelectColliderSettingsByDropdown& row = *rows()[0];
        switch (shape) {
            case 1:
                EXPECT_TRUE(panelOf<SetCircleColliderSettings>(row) && boxOf<CircleColliderPreviewResizer>(row));
                break;
            case 2:
                EXPECT_TRUE(panelOf<SetCapsuleColliderSettings>(row) && boxOf<CapsuleColliderPreviewResizer>(row));
                break;
            case 3:
                // The polygon's resizer sits on the box object itself, so it is looked up there
                // directly.
                EXPECT_TRUE(panelOf<SetPolygonColliderSettings>(row) &&
                            row.thisColliderSelectBox->get<PolygonColliderPreviewResizer>());
                break;
            default:
                EXPECT_TRUE(panelOf<SetBoxColliderSettings>(row) && boxOf<BoxColliderPreviewResizer>(row));
        }
    }
    // Four replacements have been made by now; a box left behind by any of them would raise this
    // count.
    EXPECT_EQ(ModMenuGlobalSettings::worldCanvas->childCount(), 1u) << "one resize box, the others gone";

    rows()[0]->dropdownMaterial->setValue(9);
    EXPECT_EQ(edited().get<Collider>()->material()->name, "AK Rubber");
}

TEST_F(BuilderTest, AfterARowIsRemovedTheOtherRowsEditTheirOwnColliders) {
    choose("Crate");
    CollidersInObject& list = colliderTab();
    list.AddCollider();
    list.AddCollider();
    frames(2);
    // Taken before the removal: the references show which colliders survive, and the copied
    // colours what each row should still have.
    const auto before = edited().getAll<Collider>();
    const auto colours = ModMenuGlobalSettings::colliderColors;
    ASSERT_EQ(before.size(), 3u);

    // Removing the first row moves the others up: row 0 now stands for before[1] and row 1 for
    // before[2]. A row that found its collider by its old position would edit the wrong one.
    rows()[0]->RemoveCollider();
    frames(2);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_FALSE(before[0]) << "its collider went";
    EXPECT_EQ(ModMenuGlobalSettings::worldCanvas->childCount(), 2u) << "and its resize box";
    EXPECT_EQ(rowColour(*rows()[0]), colours[1]);
    EXPECT_EQ(rowColour(*rows()[1]), colours[2]);

    rows()[1]->dropdown->setValue(int(ColliderShape::Capsule));
    frames(2);
    EXPECT_TRUE(before[1]) << "the other row's collider is untouched";
    EXPECT_FALSE(before[2]);
    ASSERT_EQ(edited().getAll<Collider>().size(), 2u);
    EXPECT_TRUE(edited().get<CapsuleCollider>());
    EXPECT_EQ(rows()[0]->coll, before[1]);

    colliderTab();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rowColour(*rows()[0]), colours[1]) << "colours stay with their colliders when listed again";
    // The third collider has meanwhile been replaced by a capsule, so its colour has passed on to
    // the replacement as well.
    EXPECT_EQ(rowColour(*rows()[1]), colours[2]);
}

TEST_F(BuilderTest, TypedNumbersMoveTheBoxWhichWritesTheColliderAndNonNumbersKeepTheOldValue) {
    choose("Ball");
    colliderTab();
    SelectColliderSettingsByDropdown& row = *rows()[0];
    auto& panel = *panelOf<SetCircleColliderSettings>(row);
    auto& box = *boxOf<CircleColliderPreviewResizer>(row);
    auto& circle = *edited().get<CircleCollider>();
    EXPECT_EQ(panel.inputFieldRadius->text(), "0.2");

    struct Case {
        const char* text;
        float radius;
    };
    // The cases run in order on one field, so "-" and "." are expected to leave the 0.75 typed
    // just before them.
    for (const Case c :
         {Case{"0.75", 0.75f}, Case{"-", 0.75f}, Case{".", 0.75f}, Case{"1.25", 1.25f}, Case{"", 0.1f}}) {
        SCOPED_TRACE(c.text);
        type(*panel.inputFieldRadius, c.text);
        frames(1);
        EXPECT_NEAR(circle.radius(), c.radius, 1e-4);
    }
    type(*panel.inputFieldRadius, "1.5");
    // Read before any frame has run: the edit itself resizes the box. A radius of 1.5 is a
    // diameter of 3 units, or 300 on the canvas.
    EXPECT_NEAR(box.rectTransform->size().x, 300, 1e-3) << "the box's width is the diameter in canvas units";
    type(*panel.inputFieldX, "0.5");
    type(*panel.inputFieldY, "abc");
    // One frame for both edits; it lets the box write its new place into the collider.
    frames(1);
    EXPECT_NEAR(circle.radius(), 1.5f, 1e-4);
    EXPECT_NEAR(circle.offset().x, 0.5f, 1e-4);
    EXPECT_NEAR(circle.offset().y, 0, 1e-4) << "no number: the old offset";
}

// Calls the handles' methods directly instead of hitting the handles with a finger, so their place
// on the screen does not matter.
struct ResizeTest : BuilderTest {
    /// Finger 1 down at the centre of the screen, moved by `by` pixels over one frame, with the handle's begin
    /// and drag step run as the handle's events would.
    template <class Begin, class Step>
    void dragBy(glm::vec2 by, Begin begin, Step step) {
        // The order matters: a frame must register the finger before begin() reads where it is,
        // and another the move before step() uses it. The last frame lets the box write the
        // collider. The finger stays down, so the caller ends the drag with up() and the box's
        // Up().
        const glm::vec2 start = glm::vec2(screen) / 2.0f;
        down(start);
        frame();
        begin();
        moveTo(start + by);
        frame();
        step();
        frame();
    }
};

TEST_F(ResizeTest, ACornerGrowsTheBoxWithTheFingerAtAnyZoomAndTheOffsetReturnsToTheCentreOnRelease) {
    for (float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        choose("Crate");
        colliderTab();
        camera().size = ModMenuGlobalSettings::defaultCameraSize * zoom;
        SelectColliderSettingsByDropdown& row = *rows()[0];
        auto& box = *boxOf<BoxColliderPreviewResizer>(row);
        auto& crate = *edited().get<BoxCollider>();
        const float canvasHeight = ModMenuGlobalSettings::worldCanvasRectTransform->size().y;

        dragBy(
            {0, float(screen.y)}, [&] { box.StartDragTopRight(); }, [&] { box.TopRight(); });
        // The crate's side of 0.6 is 60 on the canvas. A drag over the full screen height adds the
        // canvas height at zoom 1 and twice that at zoom 2, where each pixel covers twice as much.
        EXPECT_NEAR(box.rectTransform->size().y, 60 + canvasHeight * zoom, 1e-2);
        EXPECT_NEAR(crate.offset().x, -0.3f, 1e-4) << "held: the offset is the fixed corner";
        EXPECT_NEAR(crate.offset().y, -0.3f, 1e-4);
        const float height = 0.6f + canvasHeight * zoom / 100;
        EXPECT_NEAR(crate.size().y, height, 1e-3);

        up();
        box.Up();
        frame();
        EXPECT_NEAR(crate.offset().x, 0, 1e-4);
        // The bottom edge stays at -0.3 while the top moves, so the centre lies half the height
        // above it: a height of 1 would give 0.2.
        EXPECT_NEAR(crate.offset().y, -0.3f + height / 2, 1e-3);
        auto& panel = *panelOf<SetBoxColliderSettings>(row);
        EXPECT_EQ(panel.inputFieldHeight->text(), fieldText(crate.size().y));
        EXPECT_NEAR(panel.size.y, height, 1e-3);

        const glm::vec3 at = box.object().position();
        box.Up();
        frame();
        EXPECT_EQ(box.object().position(), at) << "a release with the pivot centred moves nothing";
        // Nothing new can be chosen while an object is edited, so the crate is discarded before
        // the next zoom.
        scene.findFirst<DestroyModObject>()->DestroyObject();
        frames(2);
    }
}

TEST_F(ResizeTest, BoxesKeepTheirSmallestSidesAndCapsulesTurnOnlyWhenWider) {
    choose("Crate");
    colliderTab();
    rows()[0]->dropdown->setValue(int(ColliderShape::Capsule));
    frames(3);
    auto& capsule = *boxOf<CapsuleColliderPreviewResizer>(*rows()[0]);
    auto& collider = *edited().get<CapsuleCollider>();
    struct Case {
        glm::vec2 size;
        glm::vec2 kept;
        CapsuleDirection direction;
    };
    // Each side is raised to at least 20 and the direction follows from the result. Equal sides
    // stay vertical and 101 x 100 is already horizontal; 3 x 300 then shows the capsule turning
    // back, and -50 x 2 becomes 20 x 20, again vertical.
    for (const Case c : {Case{{100, 100}, {100, 100}, CapsuleDirection::Vertical},
                         Case{{101, 100}, {101, 100}, CapsuleDirection::Horizontal},
                         Case{{3, 300}, {20, 300}, CapsuleDirection::Vertical},
                         Case{{-50, 2}, {20, 20}, CapsuleDirection::Vertical}}) {
        // Sets the size past the handles; the limits are applied when the frame runs.
        capsule.rectTransform->setSizeDelta(c.size);
        frames(1);
        EXPECT_EQ(capsule.rectTransform->sizeDelta(), c.kept);
        EXPECT_EQ(collider.direction(), c.direction) << c.size.x << " x " << c.size.y;
        EXPECT_NEAR(collider.size().x, c.kept.x / 100, 1e-4);
    }

    rows()[0]->dropdown->setValue(int(ColliderShape::Circle));
    frames(3);
    auto& circle = *boxOf<CircleColliderPreviewResizer>(*rows()[0]);
    circle.rectTransform->setSizeDelta({200, 200});
    frames(1);
    EXPECT_NEAR(edited().get<CircleCollider>()->radius(), 1, 1e-4);
    // 400 pixels at 144 to a unit are about 278 on the canvas, more than the circle's width of
    // 200, so the drag would turn it inside out if no smallest size held.
    dragBy(
        {-400, 0}, [&] { circle.StartDragRight(); }, [&] { circle.Right(); });
    up();
    circle.Up();
    frame();
    EXPECT_EQ(circle.rectTransform->sizeDelta(), glm::vec2(20, 20)) << "a circle shrinks on both sides, down to 20";
    // A width of 20 is a diameter of 0.2 units, hence the radius of 0.1 shown in the panel.
    EXPECT_EQ(panelOf<SetCircleColliderSettings>(*rows()[0])->inputFieldRadius->text(), "0.1");

    // The lock hides the handles and gives them back.
    rows()[0]->lockToggle->setIsOn(true);
    frames(1);
    EXPECT_TRUE(
        std::none_of(circle.lockObjects.begin(), circle.lockObjects.end(), [](auto& h) { return h->activeSelf(); }));
    // The same box is looked at before and after, so unlocking must bring its own handles back
    // without building a new box.
    rows()[0]->lockToggle->setIsOn(false);
    frames(1);
    EXPECT_TRUE(
        std::all_of(circle.lockObjects.begin(), circle.lockObjects.end(), [](auto& h) { return h->activeSelf(); }));
}

}  // namespace
}  // namespace ka::test
