// The content check for pictures: every picture the game ships must bake, with the shared palette, without error.
#include <gtest/gtest.h>

#include "platform/content/picture.h"

namespace ka {
namespace {

// Content sits beside the test binary, linked there by the build; a run from the source folder finds it too.
std::filesystem::path picturesFolder() {
    std::error_code error;
    const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const std::filesystem::path& root : {beside, std::filesystem::current_path()}) {
        if (std::filesystem::is_directory(root / "content/pictures", error)) return root / "content/pictures";
    }
    return {};
}

TEST(ContentCheck, EveryPictureBakes) {
    const std::filesystem::path folder = picturesFolder();
    ASSERT_FALSE(folder.empty()) << "no content/pictures beside the tests";

    std::string error;
    const std::optional<Palette> palette = Palette::load(folder / paletteFileName, &error);
    ASSERT_TRUE(palette) << error;

    const std::vector<std::filesystem::path> pictures = listPictures(folder);
    EXPECT_FALSE(pictures.empty());
    for (const std::filesystem::path& file : pictures) {
        const std::optional<Picture> picture = loadPicture(file, *palette, &error);
        EXPECT_TRUE(picture) << error;
        if (picture) {
            EXPECT_FALSE(picture->image.empty()) << file;
        }
    }
}

}  // namespace
}  // namespace ka
