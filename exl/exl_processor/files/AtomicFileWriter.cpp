/*
 * Writes a file's new content into a hidden temporary file beside the file it replaces, and moves
 * it into place only when every step succeeded. open resolves the destination, creates the
 * temporary file exclusively and copies the old permissions. write and setPosition keep their own
 * position through pwrite, and every failure goes through fail, which keeps the first errno.
 * commit then syncs, closes and renames in that order; with any recorded error it calls discard
 * instead, which closes the descriptor and unlinks the temporary file, as the destructor also
 * does.
 */
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exl
{
namespace
{
    // Each attempt draws a new random name, and only an existing name (EEXIST) leads to another
    // attempt, so after 100 collisions open gives up with EEXIST.
    constexpr int temporaryNameAttempts = 100;
    constexpr mode_t newFileMode = 0666; // narrowed by the umask, as for any new file

    // The file a write to this path should replace: a link to a regular file is followed so that the
    // link survives; anything else that exists must be a regular file itself.
    juce::Result resolveDestination (const juce::File& target, juce::File& destination)
    {
        const auto path = target.getFullPathName().toStdString();
        struct stat status
        {
        };
        // lstat, not stat, so that a link at the target is seen as a link and not as the file it
        // points to; a missing target (ENOENT) is created under its own name.
        if (::lstat (path.c_str(), &status) != 0)
        {
            if (errno != ENOENT)
                return juce::Result::fail (describeSystemError (errno));
            destination = target;
            return juce::Result::ok();
        }
        if (S_ISLNK (status.st_mode))
        {
            struct stat linked
            {
            };
            if (::stat (path.c_str(), &linked) != 0)
            {
                // A dangling link is replaced by the new file.
                destination = target;
                return juce::Result::ok();
            }
            if (! S_ISREG (linked.st_mode))
                return juce::Result::fail ("not a regular file");
            // realpath resolves the whole chain of links, so the temporary file and the rename
            // land in the real file's folder and replace that file instead of the link.
            char resolved[PATH_MAX];
            if (::realpath (path.c_str(), resolved) == nullptr)
                return juce::Result::fail (describeSystemError (errno));
            destination = juce::File (juce::String::fromUTF8 (resolved));
            return juce::Result::ok();
        }
        // A folder gets the system's own EISDIR text; a FIFO, socket or device gets "not a regular
        // file".
        if (! S_ISREG (status.st_mode))
            return juce::Result::fail (S_ISDIR (status.st_mode) ? describeSystemError (EISDIR)
                                                                : juce::String ("not a regular file"));
        destination = target;
        return juce::Result::ok();
    }

    mode_t modeOf (const juce::File& file, bool& exists)
    {
        struct stat status
        {
        };
        exists = ::stat (file.getFullPathName().toRawUTF8(), &status) == 0;
        // Keeps the permission bits together with the set-user, set-group and sticky bits; on a
        // failed stat, exists is false and the mode is 0.
        return exists ? (status.st_mode & 07777) : 0;
    }
} // namespace

AtomicFileWriter::AtomicFileWriter (const juce::File& targetFile)
    : target (targetFile), destination (targetFile)
{
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

juce::Result AtomicFileWriter::open()
{
    jassert (descriptor < 0 && temporaryPath.isEmpty());
    if (const auto resolved = resolveDestination (target, destination); resolved.failed())
        return resolved;

    const auto folder = destination.getParentDirectory();
    // Example: a destination "preset.xml" gives ".preset.xml.<random hex>.part" in the same
    // folder, a hidden name on the same file system, so the final rename never crosses file
    // systems.
    const auto stem = "." + destination.getFileName() + ".";
    juce::Random random;
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt)
    {
        const auto candidate =
            folder.getChildFile (stem + juce::String::toHexString (random.nextInt64()) + ".part")
                .getFullPathName();
        const auto fd =
            ::open (candidate.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, newFileMode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return juce::Result::fail (describeSystemError (errno));
        descriptor = fd;
        temporaryPath = candidate;
        break;
    }
    if (descriptor < 0)
        return juce::Result::fail (describeSystemError (EEXIST));

    // A replaced file keeps its permissions.
    bool exists = false;
    if (const auto mode = modeOf (destination, exists); exists)
        ::fchmod (descriptor, mode);
    return juce::Result::ok();
}

bool AtomicFileWriter::fail (int errorNumber)
{
    // Only the first errno is kept, so commit reports the first thing that went wrong; returning
    // false lets a caller return the call directly.
    if (firstError == 0)
        firstError = errorNumber;
    return false;
}

bool AtomicFileWriter::write (const void* data, size_t size)
{
    if (descriptor < 0)
        return fail (EBADF);
    if (firstError != 0)
        return false;
    const auto* bytes = static_cast<const char*> (data);
    size_t done = 0;
    while (done < size)
    {
        // pwrite writes at the tracked position and leaves the descriptor's offset alone, so
        // setPosition needs no seek; a short write is continued from where it stopped.
        const auto n = ::pwrite (descriptor, bytes + done, size - done, static_cast<off_t> (position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail (errno);
        // A write reporting zero bytes would loop for ever, so it is recorded as a full disk.
        if (n == 0)
            return fail (ENOSPC);
        done += static_cast<size_t> (n);
        position += n;
    }
    return true;
}

bool AtomicFileWriter::setPosition (juce::int64 newPosition)
{
    if (newPosition < 0)
        return fail (EINVAL);
    // A position past the end is allowed; the next write there leaves a gap that reads back as
    // zero bytes.
    position = newPosition;
    return true;
}

juce::String AtomicFileWriter::getFailureReason() const
{
    return firstError != 0 ? describeSystemError (firstError) : juce::String();
}

juce::Result AtomicFileWriter::commit()
{
    // Committing with no descriptor, because open failed, was never called or commit already ran,
    // becomes EBADF, so no rename is tried.
    if (descriptor < 0 && firstError == 0)
        firstError = EBADF;
    // The data is only safe once it is on the disk: a full disk may show itself only here.
    if (firstError == 0 && ::fsync (descriptor) != 0)
        fail (errno);
    if (descriptor >= 0)
    {
        if (::close (descriptor) != 0)
            fail (errno);
        descriptor = -1;
    }
    if (firstError == 0 &&
        ::rename (temporaryPath.toRawUTF8(), destination.getFullPathName().toRawUTF8()) != 0)
        fail (errno);

    if (firstError != 0)
    {
        discard();
        return juce::Result::fail (describeSystemError (firstError));
    }
    // Cleared right after the rename, so the destructor's discard never unlinks that path.
    temporaryPath.clear();

    // The rename itself reaches the disk with the folder; a failure here loses nothing already written.
    const auto folder = ::open (destination.getParentDirectory().getFullPathName().toRawUTF8(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync (folder);
        ::close (folder);
    }
    return juce::Result::ok();
}

void AtomicFileWriter::discard() noexcept
{
    if (descriptor >= 0)
        ::close (descriptor);
    descriptor = -1;
    if (temporaryPath.isNotEmpty())
        ::unlink (temporaryPath.toRawUTF8());
    temporaryPath.clear();
}

juce::Result AtomicFileWriter::replaceWithData (const juce::File& target, const void* data, size_t size)
{
    AtomicFileWriter writer (target);
    if (const auto opened = writer.open(); opened.failed())
        return opened;
    // The result of write can be dropped: a failure stays in firstError and commit returns it.
    writer.write (data, size);
    return writer.commit();
}

juce::Result AtomicFileWriter::renameWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName().toStdString();
    const auto target = to.getFullPathName().toStdString();
    if (::renameat2 (AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return juce::Result::ok();
    // EINVAL or ENOSYS means the kernel or file system lacks the no-replace rename; any other
    // error, such as EEXIST, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return juce::Result::fail (describeSystemError (errno));
    // File systems without the no-replace rename: a hard link fails on an existing name just the same.
    if (::link (source.c_str(), target.c_str()) != 0)
        return juce::Result::fail (describeSystemError (errno));
    // If the old name cannot be removed, the new link is removed again so that the file keeps only
    // its old name.
    if (::unlink (source.c_str()) != 0)
    {
        const auto error = errno;
        ::unlink (target.c_str());
        return juce::Result::fail (describeSystemError (error));
    }
    return juce::Result::ok();
}
} // namespace exl
