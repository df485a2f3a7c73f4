/*
 * Replaces, reads, appends, lists, moves and deletes files, and reports failure through the return
 * value and an optional message. An atomic write goes through a temporary file that writeTemporary
 * fills and checks, and only then is it renamed over the target. The injected fault is one
 * process-wide value asked at each of those steps. appendLine shares writeAll, so a short-write
 * fault reaches it too, but it writes straight into the target.
 */
#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace ka {
namespace fs = std::filesystem;

namespace {

std::atomic<WriteFault> injectedFault{WriteFault::None};
// Together with the process id, this keeps the temporary names of threads and processes writing at
// the same time apart.
std::atomic<uint32_t> temporaryCounter{0};

// Returns false in every case, so a failing step can fill the message and return in one statement.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string reason(const char* what, const fs::path& p, int err) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

bool faultAt(WriteFault step) { return injectedFault.load() == step; }

/// Writes every byte or reports why not; a write that makes no progress is a full disk.
bool writeAll(int fd, const uint8_t* data, size_t size, const fs::path& p, std::string* error) {
    // Of 10 bytes, 5 are really written before the failure is reported below, so the caller has a
    // partial file to deal with.
    if (faultAt(WriteFault::ShortWrite)) size /= 2;  // as if the disk filled half way
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        // A signal came before any byte was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(error, reason("cannot write", p, errno));
        if (n == 0) return fail(error, reason("cannot write", p, ENOSPC));
        done += size_t(n);
    }
    if (faultAt(WriteFault::ShortWrite)) return fail(error, reason("cannot write", p, ENOSPC));
    return true;
}

void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder. Syncing the
    // folder makes the rename itself last through a power loss.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // some systems cannot open folders; the rename itself has happened
    ::fsync(fd);
    ::close(fd);
}

fs::path temporaryName(const fs::path& target) {
    // The name stays in the target's folder because a rename cannot cross file systems. In process
    // 812, the first write of "Saves/a.txt" goes to "Saves/.a.txt.tmp-812-0".
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(temporaryCounter.fetch_add(1)));
}

/// Writes, syncs, closes and measures the temporary file; the caller removes it on failure.
bool writeTemporary(const fs::path& temp, std::span<const uint8_t> bytes, std::string* error) {
    // O_EXCL makes the open fail when the name exists, so bytes never go into a file this call did
    // not create.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, reason("cannot create", temp, errno));
    if (!writeAll(fd, bytes.data(), bytes.size(), temp, error)) {
        ::close(fd);
        return false;
    }
    // The data must reach the disk before the rename does; otherwise a crash could leave the new
    // name on an empty or short file.
    if (::fsync(fd) != 0 || faultAt(WriteFault::Sync)) {
        // The code is copied first because close may overwrite errno.
        const int err = faultAt(WriteFault::Sync) ? EIO : errno;
        ::close(fd);
        return fail(error, reason("cannot sync", temp, err));
    }
    // Network and some flash file systems report deferred write errors only here.
    if (::close(fd) != 0 || faultAt(WriteFault::Close)) return fail(error, reason("cannot close", temp, EIO));
    struct stat st {};
    // Only the length is compared; the contents are not read back.
    if (::stat(temp.c_str(), &st) != 0 || uint64_t(st.st_size) != bytes.size() || faultAt(WriteFault::Verify))
        return fail(error, "the written file " + temp.string() + " does not have the expected size");
    return true;
}

}  // namespace

void injectWriteFault(WriteFault fault) { injectedFault = fault; }

bool writeFileAtomic(const fs::path& target, std::span<const uint8_t> bytes, std::string* error) {
    // A path such as "Saves/" has no file name and is refused before anything is created.
    if (target.filename().empty()) return fail(error, "no file name in " + target.string());
    const fs::path temp = temporaryName(target);
    bool ok = writeTemporary(temp, bytes, error);
    // The rename swaps the files in one step, so a reader opens either the old file or the new
    // one. An injected fault skips the real rename.
    if (ok && (faultAt(WriteFault::Rename) || ::rename(temp.c_str(), target.c_str()) != 0)) {
        ok = fail(error, reason("cannot replace", target, faultAt(WriteFault::Rename) ? EIO : errno));
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool writeFileAtomic(const fs::path& target, std::string_view text, std::string* error) {
    return writeFileAtomic(target, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::string> readFile(const fs::path& file, size_t maxBytes, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(error, "cannot open " + file.string());
        return std::nullopt;
    }
    std::string out;
    char buffer[16384];
    // The read that meets the end fails but still leaves its count, so the last block is kept: a
    // 20000-byte file arrives as 16384 and then 3616 bytes.
    while (in) {
        in.read(buffer, sizeof buffer);
        const size_t n = size_t(in.gcount());
        // Checked before appending, so the result never outgrows the limit; a file of exactly
        // maxBytes passes.
        if (out.size() + n > maxBytes) {
            fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        out.append(buffer, n);
    }
    // Reaching the end sets the fail bit as well, so only the bad bit tells of a real read error.
    if (in.bad()) {
        fail(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return out;
}

bool appendLine(const fs::path& file, std::string_view line, std::string* error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, reason("cannot open", file, errno));
    std::string text(line);
    // Text and line break share one buffer, so they normally go out in a single appending write.
    text += '\n';
    bool ok = writeAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), file, error);
    // The file is closed in either case, but an earlier write error keeps its message.
    if (::close(fd) != 0 && ok) ok = fail(error, reason("cannot close", file, errno));
    return ok;
}

namespace {
// ".PNG" matches ".png", but a wanted "png" without its dot matches nothing.
bool hasExtension(const fs::path& p, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (std::string want : extensions) {
        std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == want) return true;
    }
    return false;
}

template <class Iterator>
void collect(Iterator it, const std::vector<std::string>& extensions, std::vector<fs::path>& out) {
    std::error_code ec;
    // Stepping with an error code instead of ++ avoids an exception; an error ends the walk and
    // keeps the files found so far.
    for (const auto end = Iterator(); it != end; it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file(ec) && hasExtension(it->path(), extensions)) out.push_back(it->path());
    }
}
}  // namespace

std::vector<fs::path> listFiles(const fs::path& folder, const std::vector<std::string>& extensions, bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (recursive) {
        collect(fs::recursive_directory_iterator(folder, ec), extensions, out);
    } else {
        collect(fs::directory_iterator(folder, ec), extensions, out);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool createFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories also returns false for a folder that already exists, so the outcome is
    // judged by the error code and the folder itself.
    if (ec || !fs::is_directory(folder)) return fail(error, "cannot create " + folder.string() + ": " + ec.message());
    return true;
}

bool deleteFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    // A folder that is already missing counts as deleted, whereas deleteFile fails on a missing
    // file.
    if (ec) return fail(error, "cannot delete " + folder.string() + ": " + ec.message());
    return true;
}

bool moveFile(const fs::path& from, const fs::path& to, std::string* error) {
    // This replaces an existing file at the destination, and fails between file systems, since
    // nothing is copied.
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(error, reason("cannot move", from, errno));
    syncFolder(to.parent_path());
    return true;
}

bool deleteFile(const fs::path& file, std::string* error) {
    if (::unlink(file.c_str()) != 0) return fail(error, reason("cannot delete", file, errno));
    return true;
}

}  // namespace ka
