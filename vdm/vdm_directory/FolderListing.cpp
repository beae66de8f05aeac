/*
 * Lists a folder's entries and describes single paths through POSIX calls. Each entry is classed
 * as folder, regular file or other by a status query that follows symbolic links.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vdm
{
namespace
{
    FolderEntry::Kind kindOf (const struct stat& status)
    {
        if (S_ISDIR (status.st_mode))
            return FolderEntry::Kind::folder;
        return S_ISREG (status.st_mode) ? FolderEntry::Kind::file : FolderEntry::Kind::other;
    }
} // namespace

bool isListableName (const std::string& name)
{
    return ! name.empty() &&
           juce::CharPointer_UTF8::isValidString (name.c_str(), static_cast<int> (name.size()));
}

std::vector<FolderEntry> listFolder (const std::string& folder)
{
    std::vector<FolderEntry> entries;
    // O_DIRECTORY makes a FIFO or device in the folder's place fail at once instead of blocking.
    const auto descriptor = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return entries;
    // On success the stream owns the descriptor; on failure it is still ours to close.
    auto* stream = ::fdopendir (descriptor);
    if (stream == nullptr)
    {
        ::close (descriptor);
        return entries;
    }
    while (const auto* record = ::readdir (stream))
    {
        const std::string name (record->d_name);
        if (name == "." || name == ".." || ! isListableName (name))
            continue;
        FolderEntry entry;
        entry.name = name;
        struct stat status = {};
        // Queried relative to the open folder, links followed. A failed query, such as a dangling
        // link, keeps kind other and a zero identity, and the entry is still returned.
        if (::fstatat (descriptor, record->d_name, &status, 0) == 0)
        {
            entry.kind = kindOf (status);
            entry.device = status.st_dev;
            entry.inode = status.st_ino;
        }
        entries.push_back (std::move (entry));
    }
    ::closedir (stream); // closes the descriptor too
    return entries;
}

FolderEntry describePath (const std::string& path)
{
    FolderEntry entry;
    struct stat status = {};
    // Failing, as for a missing path, gives kind other with a zero identity.
    if (::stat (path.c_str(), &status) == 0)
    {
        entry.kind = kindOf (status);
        entry.device = status.st_dev;
        entry.inode = status.st_ino;
    }
    return entry;
}
} // namespace vdm
