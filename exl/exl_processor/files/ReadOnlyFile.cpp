/*
 * Wraps one POSIX descriptor opened read-only on a regular file. open checks the path before
 * opening and the descriptor after it. read loops until it has every byte asked for or reaches the
 * end, and the descriptor is closed on destruction, on move assignment and before each new open.
 */
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exl
{
ReadOnlyFile::~ReadOnlyFile() { close(); }

// The moved-from object keeps -1, so its destructor closes nothing.
ReadOnlyFile::ReadOnlyFile (ReadOnlyFile&& other) noexcept
    : descriptor (std::exchange (other.descriptor, -1)), size (other.size), lastError (other.lastError)
{
}

ReadOnlyFile& ReadOnlyFile::operator= (ReadOnlyFile&& other) noexcept
{
    if (this != &other)
    {
        close();
        descriptor = std::exchange (other.descriptor, -1);
        size = other.size;
        lastError = other.lastError;
    }
    return *this;
}

void ReadOnlyFile::close() noexcept
{
    if (descriptor >= 0)
        ::close (descriptor);
    descriptor = -1;
}

juce::Result ReadOnlyFile::open (const juce::File& file)
{
    // A second open on the same object drops the earlier file first.
    close();
    const auto path = file.getFullPathName().toStdString();
    const auto notRegular = juce::Result::fail ("not a regular file");

    // Checked before opening too: opening some devices (a terminal, a tape) already has an effect.
    struct stat status
    {
    };
    if (::stat (path.c_str(), &status) != 0)
        return juce::Result::fail (describeSystemError (errno));
    if (! S_ISREG (status.st_mode))
        return notRegular;

    // Non-blocking, so that a FIFO swapped in after the check still cannot stall the open.
    const auto fd = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return juce::Result::fail (describeSystemError (errno));
    // fstat checks the object actually opened, which may differ from the one stat saw.
    if (::fstat (fd, &status) != 0 || ! S_ISREG (status.st_mode))
    {
        ::close (fd);
        return notRegular;
    }
    ::fcntl (fd, F_SETFL, ::fcntl (fd, F_GETFL) & ~O_NONBLOCK);
    descriptor = fd;
    // The size is taken once here and read never consults it, so a file that changes later still
    // reads to its actual end.
    size = static_cast<juce::int64> (status.st_size);
    return juce::Result::ok();
}

juce::int64 ReadOnlyFile::read (void* destination, size_t wanted)
{
    auto* bytes = static_cast<char*> (destination);
    size_t done = 0;
    while (done < wanted)
    {
        const auto n = ::read (descriptor, bytes + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            lastError = errno;
            return -1;
        }
        // Zero bytes means the end of the file, so the count returned falls short of wanted only
        // there.
        if (n == 0)
            break;
        done += static_cast<size_t> (n);
    }
    return static_cast<juce::int64> (done);
}

bool ReadOnlyFile::seek (juce::int64 position)
{
    if (::lseek (descriptor, static_cast<off_t> (position), SEEK_SET) >= 0)
        return true;
    lastError = errno;
    return false;
}
} // namespace exl
