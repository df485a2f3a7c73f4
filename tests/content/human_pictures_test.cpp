// The content check for the humans' pictures: every body part has a skin, a flesh and a bone layer of the size the
// body's layout gives it, the flesh fills the skin's silhouette, the bone lies inside it, and every head skin has its
// black eye where the blinking looks for it.
#include <gtest/gtest.h>

#include "platform/content/picture.h"

namespace ka {
namespace {

// Looks beside the test program first and then in the working directory, so the tests run from
// either place. The check is for the humans folder, but its parent is returned because the palette
// lies there. An empty path means neither place has it.
std::filesystem::path humanPicturesFolder() {
    std::error_code error;
    const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const std::filesystem::path& root : {beside, std::filesystem::current_path()}) {
        if (std::filesystem::is_directory(root / "content/pictures/humans", error)) return root / "content/pictures";
    }
    return {};
}

// One body part's name, as used in the file names, and its size in pixels.
struct PartPicture {
    const char* name;
    int width, height;
};

constexpr PartPicture partPictures[] = {
    {"head", 12, 12},     {"upper_body", 12, 14}, {"middle_body", 11, 9}, {"lower_body", 11, 9}, {"upper_leg", 8, 21},
    {"lower_leg", 7, 21}, {"foot", 13, 4},        {"upper_arm", 6, 17},   {"lower_arm", 5, 20},
};

TEST(ContentCheck, HumanPicturesAreLayeredToTheLayout) {
    const std::filesystem::path folder = humanPicturesFolder();
    ASSERT_FALSE(folder.empty()) << "no content/pictures/humans beside the tests";
    std::string error;
    const std::optional<Palette> palette = Palette::load(folder / paletteFileName, &error);
    ASSERT_TRUE(palette) << error;
    // A picture that fails to load is recorded as a failure and returned empty, so callers skip it
    // and go on with the rest.
    auto load = [&](const std::string& name) {
        std::optional<Picture> picture = loadPicture(folder / "humans" / (name + ".yaml"), *palette, &error);
        EXPECT_TRUE(picture) << error;
        return picture;
    };

    for (const PartPicture& part : partPictures) {
        SCOPED_TRACE(part.name);
        const std::string name = part.name;
        const auto flesh = load("human_" + name + "_flesh");
        const auto bone = load("human_" + name + "_bone");
        if (!flesh || !bone) continue;
        // The three skins share one flesh and one bone picture, so the checks below also force
        // them all to the same silhouette.
        for (const char* skinPrefix : {"human_", "infected_", "popcorn_"}) {
            const auto skin = load(skinPrefix + name);
            if (!skin) continue;
            SCOPED_TRACE(skinPrefix);
            // The sizes are asserted before the loops below index all three images by the part's
            // width and height.
            for (const Image* layer : {&skin->image, &flesh->image, &bone->image}) {
                ASSERT_EQ(layer->width, part.width);
                ASSERT_EQ(layer->height, part.height);
            }
            for (int y = 0; y < part.height; ++y) {
                for (int x = 0; x < part.width; ++x) {
                    // Any alpha above 0 counts as filled, so half-transparent edge pixels belong
                    // to the silhouette.
                    const bool inSkin = skin->image.at(x, y).a > 0;
                    EXPECT_EQ(flesh->image.at(x, y).a > 0, inSkin) << "flesh and skin differ at " << x << ", " << y;
                    // Only this direction is checked: bone may leave skin pixels uncovered but may
                    // not stick out.
                    if (!inSkin) {
                        EXPECT_EQ(bone->image.at(x, y).a, 0) << "bone outside the skin at " << x << ", " << y;
                    }
                }
            }
        }
    }

    // Includes human_head_fool, a head that the loop over parts does not load, hence the size
    // check again.
    for (const char* head : {"human_head", "infected_head", "popcorn_head", "human_head_fool"}) {
        const auto picture = load(head);
        if (!picture) continue;
        ASSERT_EQ(picture->image.width, 12) << head;
        ASSERT_EQ(picture->image.height, 12) << head;
        // Column 8 and row 7, counted from 0, must be fully opaque black; a near-black shade
        // fails.
        EXPECT_EQ(picture->image.at(8, 7), (Rgba8{0, 0, 0, 255})) << head << ": the eye pixel is not black";
    }
}

}  // namespace
}  // namespace ka
