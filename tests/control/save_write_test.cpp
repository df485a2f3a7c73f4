// A save that cannot finish: the game killed while it writes, or a disk that is full. The older file of that name
// stays whole and loadable, and a failed save adds nothing to the catalogue.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "control/catalogue_holder.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "save_fixture.h"

namespace ka::test {
namespace {

using namespace std::chrono_literals;

size_t savesListed(const std::string& name) {
    const auto& listed = SpawnButtonsList::localSpawnButtonList->back().category.back().buttons;
    return size_t(std::count_if(listed.begin(), listed.end(), [&](const SpawnButton& b) { return b.name == name; }));
}

bool writingNow(const std::filesystem::path& folder, const std::string& file) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("." + file + ".tmp", 0) == 0) return true;
    return false;
}

TEST_F(SaveSystemTest, KillingTheGameWhileItWritesLeavesTheOlderFileWhole) {
    Object& crate = place("Crate", {0, 0});
    ASSERT_TRUE(saves().SaveSelection({crate.ref()}, "Big"));
    const auto folder = dataFolder() / "Saves";
    const auto before = readFile(folder / "Big.zuvsave", 1 << 24);
    ASSERT_TRUE(before);
    // A contraption file of many megabytes takes long enough to write that the kill lands in the middle of it.
    const std::string huge(size_t(32) << 20, '7');
    bool killedWhileWriting = false;
    for (int attempt = 0; attempt < 5 && !killedWhileWriting; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeFileAtomic(folder / "Big.zuvsave", huge);
            _exit(0);
        }
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!writingNow(folder, "Big.zuvsave") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50us);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        killedWhileWriting = WIFSIGNALED(status);
        if (!killedWhileWriting) {
            ASSERT_TRUE(writeFileAtomic(folder / "Big.zuvsave", *before));
        }
    }
    ASSERT_TRUE(killedWhileWriting) << "the writer always finished before it could be killed";
    EXPECT_EQ(readFile(folder / "Big.zuvsave", 1 << 24), before);
    // What the killed writer left is no contraption file: the saves page lists the old save once and loads it.
    const size_t listed = savesListed("Big");
    const size_t all = SpawnButtonsList::localSpawnButtonList->back().category.back().buttons.size();
    menu().SetSavesList("");
    EXPECT_EQ(savesListed("Big"), listed + 1);
    EXPECT_EQ(SpawnButtonsList::localSpawnButtonList->back().category.back().buttons.size(), all + 1);
    crate.destroy();
    frames(1);
    EXPECT_EQ(loadInto("Big.zuvsave", {3, 3}, false).size(), 1u);
}

TEST_F(SaveSystemTest, AFullDiskFailsTheSaveTellsThePlayerAndAddsNoEntry) {
    Object& crate = place("Crate", {0, 0});
    ASSERT_TRUE(saves().SaveSelection({crate.ref()}, "Kept"));
    const auto folder = dataFolder() / "Saves";
    const auto before = readFile(folder / "Kept.zuvsave", 1 << 24);
    Object& human = place("Human", {3, 0});
    frames(1);
    // In a child whose files may not grow past a few kilobytes, as on a full disk: saving a human over the old file
    // and a new contraption both fail, the player is told, and the catalogue gains nothing.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        const size_t entries = SpawnButtonsList::localSpawnButtonList->back().category.back().buttons.size();
        const int errorsBefore = log->count(LogLevel::Error);
        int faults = 0;
        if (saves().SaveSelection({crate.ref(), human.ref()}, "Kept")) faults |= 1;
        if (saves().SaveSelection({human.ref()}, "Fresh")) faults |= 2;
        if (SpawnButtonsList::localSpawnButtonList->back().category.back().buttons.size() != entries) faults |= 4;
        if (log->count(LogLevel::Error) < errorsBefore + 2) faults |= 8;
        _exit(faults);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const int faults = WEXITSTATUS(status);
    EXPECT_FALSE(faults & 1) << "the save over the old file reported success";
    EXPECT_FALSE(faults & 2) << "the new save reported success";
    EXPECT_FALSE(faults & 4) << "a failed save was listed";
    EXPECT_FALSE(faults & 8) << "the player was not told";
    EXPECT_EQ(readFile(folder / "Kept.zuvsave", 1 << 24), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "Fresh.zuvsave"));
    EXPECT_FALSE(writingNow(folder, "Kept.zuvsave") || writingNow(folder, "Fresh.zuvsave")) << "no leftovers";
}

}  // namespace
}  // namespace ka::test
