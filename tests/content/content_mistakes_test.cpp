// Each kind of content mistake, in a small broken folder, must be reported with its file, line, object and field.
#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "support/content_components.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

// A valid layer table, written for each case so that the case's own text is the only thing wrong.
constexpr const char* kLayers = "names: {0: Default, 8: Floating, 31: NoCollide}\n";
constexpr const char* kMaterials = "- {name: \"DL Wood\", friction: 0.5}\n";
// Shared by several rows: a valid template with one child, so that a duplicate, a bad reference or
// an override has something to collide with or point into.
constexpr const char* kBoard = "Board:\n  children:\n    - name: Nail\n";

// One row of the table: the broken files and the single error they must produce.
struct Mistake {
    const char* what;
    // Each pair is a path inside the temporary folder and the text written there.
    std::vector<std::pair<const char*, const char*>> files;  // beside a good layers.yaml and materials.yaml
    const char* file;
    int line;
    // The path from the template or scene object down to the child at fault, such as Crate/Lid; a
    // child without a name shows as Crate/?, and an instance that names no known template shows
    // under the name it asked for, as in Crate/Nope.
    const char* object;
    // Component and field joined by a dot, as in Plank.size, or the plain key for an object's own
    // settings, such as layer or angle.
    const char* field;
    const char* message;  // a part of it
};

const Mistake kMistakes[] = {
    {"unknown component type",
     {{"templates/a.yaml", "Crate:\n  components:\n    - BoxColider: {size: [1, 1]}\n"}},
     "a.yaml",
     3,
     "Crate",
     "BoxColider",
     "unknown component type"},
    {"unknown field",
     {{"templates/a.yaml", "Crate:\n  components:\n    - Plank:\n        siz: [1, 1]\n"}},
     "a.yaml",
     4,
     "Crate",
     "Plank.siz",
     "unknown field"},
    {"bad value in a child",
     {{"templates/a.yaml", "Crate:\n  children:\n    - name: Lid\n      components:\n        - Plank: {size: [1]}\n"}},
     "a.yaml",
     5,
     "Crate/Lid",
     "Plank.size",
     "expected 2 numbers"},
    {"unknown asset",
     {{"templates/a.yaml", "Crate:\n  components:\n    - Plank: {material: Teak}\n"}},
     "a.yaml",
     3,
     "Crate",
     "Plank.material",
     "no physics material named 'Teak'"},
    {"unknown key of an object",
     {{"templates/a.yaml", "Crate:\n  positon: [1, 2]\n"}},
     "a.yaml",
     2,
     "Crate",
     "",
     "unknown key 'positon'"},
    {"unknown layer name",
     {{"templates/a.yaml", "Crate:\n  layer: Lava\n"}},
     "a.yaml",
     2,
     "Crate",
     "layer",
     "no layer named 'Lava'"},
    {"bad pose",
     {{"templates/a.yaml", "Crate:\n  angle: steep\n"}},
     "a.yaml",
     2,
     "Crate",
     "angle",
     "expected a number"},
    {"unresolvable reference",
     {{"templates/a.yaml", "Crate:\n  components:\n    - Tether: {target: Ghost}\n"}},
     "a.yaml",
     3,
     "Crate",
     "Tether.target",
     "no object 'Ghost'"},
    {"reference to a missing component",
     {{"templates/a.yaml", "Crate:\n  components:\n    - Tether: {plank: .}\n"}},
     "a.yaml",
     3,
     "Crate",
     "Tether.plank",
     "no component of the wanted type"},
    {"unknown template in a Template field",
     {{"templates/a.yaml", "Crate:\n  components:\n    - Tether: {spawn: Nope}\n"}},
     "a.yaml",
     3,
     "Crate",
     "Tether.spawn",
     "no template named 'Nope'"},
    {"unknown template of an instance",
     {{"templates/a.yaml", "Crate:\n  children:\n    - instance: Nope\n"}},
     "a.yaml",
     3,
     "Crate/Nope",
     "instance",
     "no template named 'Nope'"},
    {"unknown template extended",
     {{"templates/a.yaml", "Crate:\n  extends: Nope\n"}},
     "a.yaml",
     2,
     "Crate",
     "extends",
     "no template named"},
    {"duplicate template name",
     {{"templates/a.yaml", kBoard}, {"templates/b.yaml", "\nBoard:\n  tag: x\n"}},
     "b.yaml",
     3,
     "Board",
     "",
     "already defined at"},
    {"cycle of extends",
     {{"templates/a.yaml", "A:\n  extends: B\nB:\n  extends: A\n"}},
     "a.yaml",
     4,
     "B",
     "extends",
     "cycle"},
    {"template inside itself",
     {{"templates/a.yaml", "A:\n  children:\n    - instance: B\nB:\n  children:\n    - instance: A\n"}},
     "a.yaml",
     6,
     "B/A",
     "instance",
     "would contain itself"},
    {"child without a name",
     {{"templates/a.yaml", "Crate:\n  children:\n    - tag: x\n"}},
     "a.yaml",
     3,
     "Crate/?",
     "name",
     "needs a name"},
    {"components not a list",
     {{"templates/a.yaml", "Crate:\n  components: {Plank: {}}\n"}},
     "a.yaml",
     2,
     "Crate",
     "components",
     "expected a list"},
    {"malformed YAML", {{"templates/a.yaml", "Crate:\n  components: [\n    - Plank\n"}}, "a.yaml", 3, "", "", ""},
    {"duplicate key",
     {{"templates/a.yaml", "Crate:\n  tag: a\n  tag: b\n"}},
     "a.yaml",
     3,
     "",
     "",
     "duplicate key 'tag'"},
    {"material out of range",
     {{"physics/materials.yaml", "- {name: Mud, friction: -1}\n"}},
     "materials.yaml",
     1,
     "Mud",
     "friction",
     "expected a number from 0"},
    {"duplicate material",
     {{"physics/materials.yaml", "- {name: Mud}\n- {name: Mud}\n"}},
     "materials.yaml",
     2,
     "Mud",
     "name",
     "already listed"},
    {"layer out of range",
     {{"layers.yaml", "names: {0: Default, 32: Sky}\n"}},
     "layers.yaml",
     1,
     "",
     "names",
     "no layer number"},
    {"unknown layer in the matrix",
     {{"layers.yaml", "names: {0: Default}\nmeetsOnly: {0: [Sky]}\n"}},
     "layers.yaml",
     2,
     "",
     "meetsOnly",
     "no layer named 'Sky'"},
    {"unknown template in a scene",
     {{"scenes/Test.yaml", "objects:\n  - name: A\n  - instance: Nope\n"}},
     "Test.yaml",
     3,
     "Nope",
     "instance",
     "no template named"},
    {"unresolvable reference in a scene",
     {{"templates/a.yaml", kBoard},
      {"scenes/Test.yaml",
       "objects:\n  - instance: Board\n  - name: B\n    components:\n"
       "      - Tether: {target: Board/Lid}\n"}},
     "Test.yaml",
     5,
     "B",
     "Tether.target",
     "no object 'Board/Lid'"},
    {"override of a scene instance",
     {{"templates/a.yaml", kBoard},
      {"scenes/Test.yaml",
       "objects:\n  - instance: Board\n    children:\n      - name: Nail\n"
       "        components:\n          - Plank: {size: 3}\n"}},
     "Test.yaml",
     6,
     "Board/Nail",
     "Plank.size",
     "expected a list of numbers"},
};

struct ContentMistakes : ::testing::TestWithParam<Mistake> {
    // Runs once before the first case, since the rows use component types such as Plank and Tether
    // that must be known to the loader.
    static void SetUpTestSuite() { testing::registerContentTestComponents(); }
};

// Builds a small content folder from one row, loads it and compares the one error with the row,
// part by part.
TEST_P(ContentMistakes, AreReportedWithFileLineObjectAndField) {
    const Mistake& m = GetParam();
    testing::TempFolder dir;
    dir.write("layers.yaml", kLayers);
    dir.write("physics/materials.yaml", kMaterials);
    // Turns true when the row brings a scene file; other rows stop after loadContent, as they have
    // no scene to load.
    bool scene = false;
    for (auto [name, text] : m.files) {
        dir.write(name, text);
        scene = scene || std::string_view(name).starts_with("scenes/");
    }
    Scene s;
    ContentErrors errors;
    bool ok = loadContent(s, errors, dir.path());
    // loadScene stands left of && so that it runs even when loadContent failed, while ok still
    // keeps that earlier failure.
    if (scene) ok = loadScene(s, "Test", errors, dir.path()) && ok;
    EXPECT_FALSE(ok);
    // Exactly one: a mistake must not set off follow-up errors. It is an ASSERT because errors[0]
    // is read next.
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    const ContentError& e = errors[0];
    // The reported path begins with the content folder's own name, not with the full path to it,
    // so only the last part of the temporary path is compared.
    const std::string folder = dir.path().filename().string() + "/";
    EXPECT_TRUE(e.file.starts_with(folder)) << e.text();
    EXPECT_TRUE(e.file.ends_with(m.file)) << e.text();
    EXPECT_EQ(e.line, m.line) << e.text();
    EXPECT_EQ(e.object, m.object) << e.text();
    EXPECT_EQ(e.field, m.field) << e.text();
    // The row holds just a part of the message, so the wording around it may change without
    // breaking the test.
    EXPECT_NE(e.message.find(m.message), std::string::npos) << e.text();
}

// Names each case after its description, so a failing one can be told apart and run alone.
INSTANTIATE_TEST_SUITE_P(EveryKind, ContentMistakes, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores: "bad
                             // pose" becomes bad_pose. Two descriptions must therefore still
                             // differ after this replacement.
                             for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
                             return name;
                         });

// Fixes the printed form: file and line joined by colons, then object and field parted by an angle
// bracket, then the message.
TEST(ContentErrorText, NamesFileLineObjectAndField) {
    ContentError e{"content/templates/props.yaml", 12, "Crate", "BoxCollider.size", "expected 2 numbers"};
    EXPECT_EQ(e.text(), "content/templates/props.yaml:12: Crate > BoxCollider.size: expected 2 numbers");
}

// Feeds broken text to both loaders; each input must end in a refusal with at least one error
// recorded, not in a crash or an endless descent.
TEST(ContentGarbage, NeverCrashesTheLoader) {
    // Registered here too, because the suite's own setup does not run when this test is run alone.
    testing::registerContentTestComponents();
    // The inputs mix unclosed brackets, stray tabs and raw bytes, an alias with no anchor, lists
    // or numbers where maps belong, a node that contains itself through its alias, and 500 nested
    // brackets to strain recursion.
    const std::string garbage[] = {
        "{",
        "- - - [",
        "\t\tx",
        ": : :",
        "Crate: [&a x, *a, *b]",
        "Crate: !!binary ZZZ",
        "\x01\x02\xff\xfe",
        "Crate:\n  components:\n    - Plank: [1, 2]\n    - 7\n    - {Plank: {size: {x: nope}}}\n",
        "Crate:\n  children: 5\n",
        "Crate:\n  children:\n    - [1]\n    - instance: [x]\n",
        "- 1\n- 2\n",
        "Crate: &a\n  children:\n    - *a\n",
        std::string(500, '[')};
    for (const std::string& text : garbage) {
        testing::TempFolder dir;
        dir.write("layers.yaml", kLayers);
        dir.write("physics/materials.yaml", kMaterials);
        dir.write("templates/a.yaml", text);
        dir.write("scenes/Test.yaml", text);
        Scene s;
        ContentErrors errors;
        // Here && stops at the first refusal: the scene is tried only if the same text passed as a
        // template, and one of the two must refuse it.
        EXPECT_FALSE(loadContent(s, errors, dir.path()) && loadScene(s, "Test", errors, dir.path())) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}

}  // namespace
}  // namespace ka
