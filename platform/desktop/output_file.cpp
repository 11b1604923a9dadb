/*
 * Wraps one file descriptor and keeps the first error met on it. Opening notes the file offset,
 * each completed write adds its size to a running total, and the sum of the two is the length a
 * regular file is cut back to when a write stops partway. A kept error is not cleared, so later
 * writes are refused and closing reports failure.
 */
#include "platform/desktop/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

OutputFile::~OutputFile()
{
    if (owned_ && fd_ >= 0) ::close(fd_);
}

bool OutputFile::fail(int error)
{
    if (error_ == 0) error_ = error ? error : EIO;
    return false;
}

bool OutputFile::open(const std::string& path)
{
    path_ = path;
    if (path == "-") {
        fd_ = STDOUT_FILENO;
    } else {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) return fail(errno);
        owned_ = true;
    }
    struct stat st{};
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    // Standard output may be a file with something in it already (>>): cut back only ours.
    if (regular_) {
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        start_ = at < 0 ? 0 : static_cast<long long>(at);
    }
    return true;
}

bool OutputFile::write(std::string_view text)
{
    if (fd_ < 0 || error_) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            // Back to the last whole piece: a half line would make the file unreadable.
            const off_t end = off_t(start_ + written_);
            // With 40 whole bytes in a new file, a 20-byte piece that stops after 7 leaves 47, cut
            // back to 40. ftruncate does not move the offset, hence the lseek.
            if (regular_ && done > 0 && ::ftruncate(fd_, end) == 0) ::lseek(fd_, end, SEEK_SET);
            return fail(error);
        }
        done += std::size_t(n);
    }
    written_ += static_cast<long long>(text.size());
    return true;
}

bool OutputFile::close()
{
    if (fd_ < 0) return !failed();
    // Closing can be where a delayed write error first shows up.
    if (owned_ && ::close(fd_) != 0) fail(errno);
    fd_ = -1;
    owned_ = false;
    return !failed();
}

std::string OutputFile::problem() const
{
    const std::string name = path_ == "-" ? "standard output" : "'" + path_ + "'";
    return "cannot write " + name + ": " + std::strerror(error_ ? error_ : EIO);
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& problem)
{
    OutputFile out;
    if (out.open(path) && out.write(bytes) && out.close()) return true;
    problem = out.problem();
    return false;
}

}  // namespace shell
