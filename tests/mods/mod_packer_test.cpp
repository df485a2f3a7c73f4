// The packer: an edited object written to its file and read back into a fresh one, every part of it; a read that
// fails leaves the edited object as it was.
#include <gtest/gtest.h>

#include "mod_fixture.h"
#include "mods/mod_packer.h"
#include "mods/moded_object_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/assets.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/ui_window.h"
#include "support/content_fixture.h"
#include "world/breakable.h"
#include "world/properties.h"

namespace ka {
namespace {

// Packs and unpacks objects in the scene of ContentFixture, with the data folder turned to a
// temporary one so that files written by name stay out of the real folder.
struct PackerTest : testing::ContentFixture {
    void SetUp() override {
        // The base comes first, because the lookups below need its assets.
        ContentFixture::SetUp();
        setDataFolder(data.path());
        // The order matters: a material is stored as its position here, so index 0 is Cloth, 7 is
        // Metal and 11 is Wood.
        const char* names[] = {"1A Cloth", "2E Dishes", "3F Flesh",  "4H Fruit", "5I Glass", "6G Armour",  "7A Fibre",
                               "8G Metal", "9J Paper",  "AK Rubber", "CL Stock", "DL Wood",  "FM Concrete"};
        for (const char* n : names) materials.push_back(assets<PhysicsMaterial>().find(n));
        info.iconSprite = std::make_shared<Sprite>();
        // The icon is 8 x 8 while the picture is 20 x 12, so mixing up the two after a read would
        // show in the width.
        info.iconSprite->texture = std::make_shared<Texture>(test::boardPicture(8, 8));
        info.iconSprite->rect = {0, 0, 8, 8};
    }
    void TearDown() override {
        // The folder setting is global, so it is reset before the temporary folder goes.
        setDataFolder({});
        ContentFixture::TearDown();
    }

    /// What the builder edits: a copy of the mod object template, active, with a picture.
    Object& edited() {
        // Each call makes a separate copy, so a test can pack one object and unpack into another
        // that has none of its changes.
        Object& o = scene.instantiate(*scene.findTemplate("Mod Object"), glm::vec3(0), 0);
        o.setActive(true);
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(test::boardPicture());
        sprite->rect = {0, 0, 20, 12};
        // The pivot is in pixels, the middle of the 20 x 12 picture. At 40 pixels a unit the
        // object is 0.5 by 0.3 units.
        sprite->pivot = {10, 6};
        sprite->pixelsPerUnit = 40;
        o.get<SpriteRenderer>()->sprite = sprite;
        return o;
    }

    ka::testing::TempFolder data;
    std::vector<std::shared_ptr<PhysicsMaterial>> materials;
    ModFileInfo info;
};

TEST_F(PackerTest, AnObjectComesBackFromItsFileAsItWasSaved) {
    Object& o = edited();
    // Layer 8 is what gets stored as canFloat, and reading canFloat back sets the layer again.
    o.setLayer(8);
    auto& circle = o.add<CircleCollider>();
    circle.setRadius(0.5f);
    circle.setOffset({0.1f, 0});
    circle.setMaterial(materials[7]);
    auto& wide = o.add<CapsuleCollider>();
    // Equal sides are the tie between the two directions; it must come back horizontal.
    wide.setSize({1, 1});
    wide.setMaterial(materials[11]);
    auto& tall = o.add<CapsuleCollider>();
    tall.setSize({0.5f, 1});
    tall.setMaterial(materials[11]);
    auto& outline = o.add<PolygonCollider>();
    outline.setPaths({{{0, 0}, {0.3f, 0}, {0, 0.2f}}});
    // A material outside the list has no position to store, so index 0 is written in its place.
    outline.setMaterial(assets<PhysicsMaterial>().find("Ground"));  // not a stored material
    auto p = o.get<Properties>();
    p->canBeTaken = true;
    Object& grip = scene.create("Grip", o.ref());
    grip.setLocalPosition({0.2f, -0.1f, 0});
    p->grabTransform = grip.ref();
    p->canGlow = true;
    // A single lit pixel at column 3, row 2 becomes the code 03020303: first column 3, row 2, last
    // column 3, then row 3, one past the end. The code has no room for the alpha of 200, so the
    // check after reading asks merely for a value other than 0.
    Image mask(20, 12);
    mask.at(3, 2).a = 200;
    p->meltMap = std::make_shared<Texture>(mask);
    p->canBurn = false;
    // The slash is dropped and the spaces on either side stay, which gives the two spaces expected
    // at the start of the id.
    info.fileName = "Box / 1.";  // the name rule keeps it a plain file name
    const auto when = std::chrono::system_clock::now();
    const auto mod = packObject(o, info, materials, when, nullptr);
    ASSERT_TRUE(mod);
    EXPECT_EQ(mod->type, "Misc");
    EXPECT_EQ(mod->category, "Other");
    EXPECT_TRUE(mod->isActivated);
    // rfind with position 0 looks at the very start of the text alone, so this is a test for a
    // prefix. The rest of the id is left open.
    EXPECT_EQ(mod->uniqueId.rfind("Box  1", 0), 0u);
    EXPECT_EQ(mod->glowMap, std::vector<std::string>{"03020303"});
    EXPECT_NEAR(mod->grabPosition.x, 0.2f, 1e-5f);
    EXPECT_TRUE(mod->canFloat);
    EXPECT_FALSE(mod->breakable);
    // Colliders are stored in the order they were added: circle, two capsules, polygon. The checks
    // on entries 0 and 3 rely on it.
    ASSERT_EQ(mod->collidersJson.size(), 4u);
    // A circle has no size of its own, so its radius goes into size.x and size.y stays 0.
    EXPECT_EQ(mod->collidersJson[0],
              R"({"colliderIndex":1,"materialIndex":7,"position":{"x":0.1,"y":0},"size":{"x":0.5,"y":0},"points":[]})");
    EXPECT_NE(mod->collidersJson[3].find(R"("materialIndex":0)"), std::string::npos);

    Object& fresh = edited();
    std::shared_ptr<Sprite> icon;
    std::string why;
    ASSERT_TRUE(unpackObject(fresh, *mod, materials, &icon, &why)) << why;
    EXPECT_EQ(icon->texture->width(), 8);
    EXPECT_EQ(fresh.get<SpriteRenderer>()->sprite->pixelsPerUnit, 40);
    EXPECT_EQ(fresh.layer(), 8);
    const auto fp = fresh.get<Properties>();
    EXPECT_TRUE(fp->canBeTaken);
    EXPECT_FALSE(fp->canBurn);
    ASSERT_TRUE(fp->grabTransform);
    EXPECT_NEAR(fp->grabTransform->localPosition().y, -0.1f, 1e-5f);
    EXPECT_NE(fp->meltMap->image().at(3, 2).a, 0);
    EXPECT_EQ(fp->meltMap->image().at(4, 2).a, 0);
    const auto capsules = fresh.getAll<CapsuleCollider>();
    ASSERT_EQ(capsules.size(), 2u);
    // The direction follows from the sides: 1 by 1 comes back horizontal, 0.5 by 1 vertical.
    EXPECT_EQ(capsules[0]->direction(), CapsuleDirection::Horizontal);  // equal sides
    EXPECT_EQ(capsules[1]->direction(), CapsuleDirection::Vertical);
    ASSERT_EQ(fresh.getAll<CircleCollider>().size(), 1u);
    EXPECT_EQ(fresh.getAll<CircleCollider>()[0]->material(), materials[7]);
    ASSERT_EQ(fresh.getAll<PolygonCollider>().size(), 1u);
    EXPECT_EQ(fresh.getAll<PolygonCollider>()[0]->points().size(), 3u);
    // The id is put on the object, so an object read from a file can be traced to its mod.
    EXPECT_EQ(fresh.get<ModedObjectData>()->id, mod->uniqueId);
}

TEST_F(PackerTest, BreakableIsStoredOnlyWhenAddedAndComesBack) {
    Object& o = edited();
    auto& b = o.add<Breakable>();
    b.breakForce = 30;
    b.health = 12;
    b.paintColor = {1, 0.5f, 0, 1};
    // The sound and the effect are stored by name, so both must be found again among the assets
    // and templates when the file is read.
    b.breakSounds = {assets<AudioClip>().find("crate_break")};
    b.onDestroyEffect = Template{scene.findTemplate("Splinters")};
    const auto mod = packObject(o, info, materials, std::chrono::system_clock::now(), nullptr);
    ASSERT_TRUE(mod && mod->breakable);
    // This test goes through the file's text and not just the ModObject, so writing and parsing
    // are covered as well.
    const std::string text = modFileText(*mod);
    EXPECT_GT(text.find("\"breakable\":{\"breakForce\":30,\"health\":12,\"breakSounds\":[\"crate_break\"],"
                        "\"effect\":\"Splinters\""),
              text.find("\"canFloat\""));
    Object& fresh = edited();
    // The icon and the reason are optional outputs; null is passed for both.
    ASSERT_TRUE(unpackObject(fresh, *parseModText(text), materials, nullptr, nullptr));
    const auto back = fresh.get<Breakable>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->breakForce, 30);
    EXPECT_EQ(back->health, 12);
    ASSERT_EQ(back->breakSounds.size(), 1u);
    EXPECT_TRUE(back->onDestroyEffect);
    EXPECT_EQ(back->paintColor, glm::vec4(1, 0.5f, 0, 1));
}

TEST_F(PackerTest, AFailedReadLeavesTheEditedObjectUnchanged) {
    Object& o = edited();
    // One collider is there beforehand, so a count of 1 after a failure shows that none was added
    // and the old one was not removed.
    o.add<BoxCollider>().setSize({0.3f, 0.3f});
    const auto picture = o.get<SpriteRenderer>()->sprite;
    // The faults lie in different parts of the mod. The third adds a bad collider behind a good
    // one, so the good one may not be applied before the whole list has been checked.
    const std::function<void(ModObject&)> faults[] = {
        [](ModObject& m) { m.mainTextureHeight = 2000; },
        [](ModObject& m) { m.icon.clear(); },
        [](ModObject& m) { m.collidersJson.push_back(R"({"colliderIndex":0,"materialIndex":-1})"); },
        [](ModObject& m) { m.glowMap = {"xx"}; },
        [](ModObject& m) { m.pixelsPerUnit = -1; },
    };
    // The same object goes through every fault, so a change left behind by one would also be seen
    // in the rounds after it.
    for (const auto& fault : faults) {
        ModObject m = test::boardMod();
        // boardMod does not float. Without this, the layer would stay 0 even if the read had been
        // applied, and the check on it would prove nothing.
        m.canFloat = true;
        fault(m);
        std::string why;
        EXPECT_FALSE(unpackObject(o, m, materials, nullptr, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(o.get<SpriteRenderer>()->sprite, picture);
        EXPECT_EQ(o.getAll<Collider>().size(), 1u);
        EXPECT_EQ(o.layer(), 0);
        EXPECT_FALSE(o.get<ModedObjectData>());
    }
}

TEST_F(PackerTest, TheComponentSavesOnlyWhatReadsBackAndOverwriteForgetsTheLoadedMod) {
    Object& camera = scene.create("Builder Camera");
    Object& preview = scene.create("Preview");
    Object& o = edited();
    // The packer is given the preview and not the object, so the edited object has to be its
    // child.
    o.setParent(preview.ref());
    o.add<BoxCollider>().setMaterial(materials[11]);
    auto& packer = camera.add<ModPacker>();
    packer.preview = preview.ref();
    packer.physicMaterials = materials;
    packer.defaultIconSprite = info.iconSprite;
    packer.file.fileName = "Crate Two";

    // The save button: a new name writes, a name whose file exists overwrites.
    Object& wrote = scene.create("Wrote");
    Object& overwrote = scene.create("Overwrote");
    // Inside this loop o is a window and hides the edited object of the same name.
    for (Object* o : {&wrote, &overwrote}) o->add<UiWindow>();
    auto& check = camera.add<CheckObjectBeforeSave>();
    check.packer = packer.ref<ModPacker>();
    // Each event hides its own window, so the window that turns inactive tells which event was
    // raised.
    check.writeEvent.calls = {ActionCall{wrote.ref(), "UiWindow", "hide", {}}};
    check.overwriteEvent.calls = {ActionCall{overwrote.ref(), "UiWindow", "hide", {}}};
    check.Check();
    EXPECT_FALSE(wrote.activeSelf());
    EXPECT_TRUE(overwrote.activeSelf());
    // The first window is shown again, so that the second check starts with both visible.
    wrote.setActive(true);

    // After this save the file exists, so the same check must now take the overwrite path.
    ASSERT_TRUE(packer.ConvertObjectToJson());
    check.Check();
    EXPECT_TRUE(wrote.activeSelf());
    EXPECT_FALSE(overwrote.activeSelf());
    const auto first = readModFile("Crate Two.zuvmod");
    ASSERT_TRUE(first);
    ASSERT_TRUE(packer.ConvertObjectToJson());
    // Saved contraptions refer to a mod by its id, so a new id on each save would cut them off
    // from it.
    EXPECT_EQ(readModFile("Crate Two.zuvmod")->uniqueId, first->uniqueId);  // a rewrite keeps the id

    injectWriteFault(WriteFault::Rename);
    // The object is changed before the failing save, so the old content, with canBurn true, can be
    // told from the new.
    o.get<Properties>()->canBurn = false;
    EXPECT_FALSE(packer.ConvertObjectToJson());
    // The fault stays in force until it is lifted, so it is cleared before the file is looked at.
    injectWriteFault(WriteFault::None);
    EXPECT_TRUE(readModFile("Crate Two.zuvmod")->canBurn);  // the older file is whole

    // The file details are emptied, so the name and icon found afterwards must come from the read.
    // The name comes back without its extension.
    packer.file = {};
    ASSERT_TRUE(packer.ConvertJsonToObject("Crate Two.zuvmod"));
    EXPECT_EQ(packer.file.fileName, "Crate Two");
    EXPECT_TRUE(packer.file.iconSprite);
    EXPECT_FALSE(packer.ConvertJsonToObject("Missing.zuvmod"));

    Object& loadedTemplate = scene.create("Crate Two");
    ModedObject other{"Other", "o", "", "", "Misc", scene.create("Other").ref(), nullptr};
    SpawnButtonsList::modedObjects = {other,
                                      ModedObject{"Crate Two", "c", "", "", "Misc", loadedTemplate.ref(), nullptr}};
    // The entry named like the packer's file leaves the list and its template is destroyed, while
    // the entry called Other stays.
    packer.OverWrite();
    ASSERT_EQ(SpawnButtonsList::modedObjects.size(), 1u);
    EXPECT_EQ(SpawnButtonsList::modedObjects[0].name, "Other");
    EXPECT_TRUE(loadedTemplate.destroyed());
    // The list is static and still refers to an object of this test's scene, so it is emptied for
    // the tests that follow.
    SpawnButtonsList::modedObjects.clear();
    log.clear();  // the missing file's error was meant
}

}  // namespace
}  // namespace ka
