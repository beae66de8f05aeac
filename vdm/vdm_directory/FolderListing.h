#pragma once

namespace vdm
{
// What the scan and the watcher know of a folder's entries. Status queries follow symbolic links and
// nothing is ever opened but folders, so a FIFO, a device or a link to one costs one status query.
// Any thread.
struct FolderEntry
{
    enum class Kind
    {
        folder,
        file,  // a regular file, or a link to one
        other, // FIFOs, devices, sockets, dangling links: never listed
    };

    std::string name;
    Kind kind = Kind::other;
    // Tells two paths of one real folder apart from two folders, to cut symbolic-link cycles.
    dev_t device = 0;
    ino_t inode = 0;
};

// The identity of a real folder or file.
using FolderIdentity = std::pair<dev_t, ino_t>;

// The entries of a folder, "." and ".." left out. Names that are not valid UTF-8 are left out too: a
// path made of them does not survive the round trip through juce::String, so such an entry could be
// listed but never loaded. An unreadable folder gives no entries.
[[nodiscard]] std::vector<FolderEntry> listFolder (const std::string& folder);

// The kind and identity of one path, links followed.
[[nodiscard]] FolderEntry describePath (const std::string& path);

[[nodiscard]] bool isListableName (const std::string& name);
} // namespace vdm
