/*
 * Tests the file helpers against real files in temporary folders: atomic replacement, size-limited
 * reading, listing, appending, moving and deleting, and the building of paths inside the data
 * folder. Failures are provoked by injecting a fault into one step of a write and then looking at
 * what is left on disk. The injected fault and the data folder are global settings, so the tests
 * that set them put them back.
 */
#include "platform/storage/files.h"

#include <gtest/gtest.h>

#include "platform/storage/data_folder.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& p : listFiles(folder)) out.push_back(p.filename().string());
    return out;
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    testing::TempFolder dir;
    const fs::path file = dir / "a.zuvsave";
    ASSERT_TRUE(writeFileAtomic(file, std::string_view("first version")));
    std::string error;
    ASSERT_TRUE(writeFileAtomic(file, std::string_view("second"), &error)) << error;
    EXPECT_EQ(readFile(file, 100).value_or("?"), "second");
    // Comparing the complete listing, not just the target, is what reveals a leftover temporary
    // file.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.zuvsave"});
}

TEST(AtomicWrite, EveryFailingStepLeavesTheOldFileWholeAndReportsIt) {
    testing::TempFolder dir;
    const fs::path file = dir / "a.zuvsave";
    ASSERT_TRUE(writeFileAtomic(file, std::string_view("the old contents")));
    for (WriteFault fault :
         {WriteFault::ShortWrite, WriteFault::Sync, WriteFault::Close, WriteFault::Verify, WriteFault::Rename}) {
        injectWriteFault(fault);
        std::string error;
        const bool ok = writeFileAtomic(file, std::string_view("new contents that never land"), &error);
        // Reset before the checks, because an expectation does not stop the test and a fault left
        // set could reach later writes.
        injectWriteFault(WriteFault::None);
        EXPECT_FALSE(ok) << int(fault);
        EXPECT_FALSE(error.empty()) << int(fault);
        // The fallback "?" turns an unreadable file into a plain mismatch instead of an access to
        // an empty optional.
        EXPECT_EQ(readFile(file, 100).value_or("?"), "the old contents") << int(fault);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.zuvsave"}) << int(fault);
    }
    std::string error;
    // A missing parent folder is not created by the write; the call fails and its message includes
    // the path.
    EXPECT_FALSE(writeFileAtomic(dir / "missing" / "b.zuvsave", std::string_view("x"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(ReadFile, RefusesFilesOverTheLimitAndMissingOnes) {
    testing::TempFolder dir;
    const fs::path file = dir.write("ten.txt", "0123456789");
    // The limit is inclusive: ten bytes pass at 10 and are refused at 9, with the limit named in
    // the message.
    EXPECT_EQ(readFile(file, 10).value_or("?"), "0123456789");
    std::string error;
    EXPECT_FALSE(readFile(file, 9, &error));
    EXPECT_NE(error.find("larger than 9"), std::string::npos) << error;
    EXPECT_FALSE(readFile(dir / "nothing.txt", 10));
}

TEST(Folders, ListingFiltersByExtensionAnyCaseAndIsSortedByName) {
    testing::TempFolder dir;
    for (const char* name : {"b.PNG", "a.png", "c.jpg", "notes.txt", "sub/d.png"}) dir.write(name, "x");
    std::vector<std::string> pictures;
    for (const auto& p : listFiles(dir.path(), {".png", ".jpg"})) pictures.push_back(p.filename().string());
    // The picture in the subfolder is absent because listing stays in one folder unless the third
    // argument asks for more, as below.
    EXPECT_EQ(pictures, (std::vector<std::string>{"a.png", "b.PNG", "c.jpg"}));
    EXPECT_EQ(listFiles(dir.path(), {".png"}, true).back(), dir / "sub" / "d.png");
    // A folder that does not exist lists as empty instead of failing.
    EXPECT_TRUE(listFiles(dir / "absent").empty());

    ASSERT_TRUE(appendLine(dir / "log.txt", "one"));
    ASSERT_TRUE(appendLine(dir / "log.txt", "two"));
    EXPECT_EQ(readFile(dir / "log.txt", 100).value_or("?"), "one\ntwo\n");
    ASSERT_TRUE(moveFile(dir / "log.txt", dir / "sub" / "log.txt"));
    EXPECT_TRUE(deleteFile(dir / "sub" / "log.txt"));
    // Deleting a file that is already gone reports false, so the result tells whether something
    // was removed.
    EXPECT_FALSE(deleteFile(dir / "sub" / "log.txt"));
    ASSERT_TRUE(createFolder(dir / "x" / "y"));
    EXPECT_TRUE(deleteFolder(dir / "x"));
    EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST(DataFolder, JoinsPlainNamesAndRefusesAnyThatCouldEscape) {
    testing::TempFolder dir;
    setDataFolder(dir.path());
    EXPECT_EQ(dataPath("/Saves/x.zuvsave").value_or(""), dir / "Saves" / "x.zuvsave");
    EXPECT_EQ(dataPath("Saves", "x.zuvsave").value_or(""), dir / "Saves" / "x.zuvsave");
    // Besides parent steps, this refuses empty parts, a trailing slash, backslashes, colons and a
    // lone dot. "x..y" shows that two dots are refused even inside a name.
    for (std::string_view bad : {"/Saves/../../etc/passwd", "/../x", "/Saves//x", "/Saves/", "/Saves/a\\b",
                                 "/Saves/c:x", "", "/Saves/.", "/Saves/x..y"})
        EXPECT_FALSE(dataPath(bad)) << bad;
    for (std::string_view bad :
         {std::string_view("../x"), std::string_view("a/b"), std::string_view(".."), std::string_view("a\0b", 3)})
        EXPECT_FALSE(dataPath("Saves", bad)) << bad;
    setDataFolder({});
}

}  // namespace
}  // namespace ka
