// Content read ahead while the window opens must load exactly as if read on the spot: the same document and mistakes
// named the same, and never a stale copy of a file that changed in between.
#include <gtest/gtest.h>

#include "platform/content/yaml_document.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

TEST(YamlReadAhead, TakesEachDocumentOnceAsItWouldReadAndNeverAStaleOne) {
    const testing::TempFolder folder;
    const auto good = folder.write("good.yaml", "a: 1\nb: [x, y]\n");
    const auto broken = folder.write("broken.yaml", "a: 1\na: 2\n");
    const auto changed = folder.write("changed.yaml", "old: 1\n");
    const auto missing = folder / "missing.yaml";
    readYamlAhead({good, broken, changed, missing});
    folder.write("changed.yaml", "new: 22\n");

    ContentErrors errors;
    const auto doc = readYamlFile(good, "content/good.yaml", errors);
    ContentErrors direct;
    EXPECT_EQ(doc, parseYaml("a: 1\nb: [x, y]\n", "content/good.yaml", direct));
    EXPECT_TRUE(errors.empty()) << errors.text();

    EXPECT_FALSE(readYamlFile(broken, "content/broken.yaml", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(), "content/broken.yaml:2: duplicate key 'a'");

    const auto fresh = readYamlFile(changed, "content/changed.yaml", errors);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->find("new")) << "a file changed since it was read ahead is read again";

    EXPECT_FALSE(readYamlFile(missing, "content/missing.yaml", errors));
    EXPECT_EQ(errors.size(), 2u);

    folder.write("good.yaml", "c: 3\n");  // the same size: only a second read can see it
    const auto again = readYamlFile(good, "content/good.yaml", errors);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->find("c")) << "a document is taken once";
    dropYamlReadAhead();
}

}  // namespace
}  // namespace ka
