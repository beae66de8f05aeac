#pragma once

#include <juce_core/juce_core.h>

#include <csignal>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace cvl::test
{
// Caps the size of any file this process writes, as a full disk would, with SIGXFSZ ignored so that a
// write past the cap fails with EFBIG instead of ending the process. Restores both on destruction. Only
// the soft limit is lowered, so raising it back needs no privilege.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit (RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler) (int) = SIG_DFL;
};

// A small private tmpfs at the given empty folder: a real full disk, and with remountReadOnly a real
// read-only file system. Needs the right to mount (root with CAP_SYS_ADMIN); isMounted() tells.
class ScopedTmpfs
{
public:
    ScopedTmpfs (const juce::File& folder, const char* size) : point (folder.getFullPathName().toStdString())
    {
        folder.createDirectory();
        const auto options = std::string ("size=") + size + ",mode=0777";
        mounted = ::mount ("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~ScopedTmpfs()
    {
        if (mounted)
            ::umount2 (point.c_str(), MNT_DETACH);
    }
    [[nodiscard]] bool isMounted() const noexcept { return mounted; }
    bool remountReadOnly()
    {
        return mounted && ::mount ("tmpfs", point.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string point;
    bool mounted = false;
};

// Whether permission bits stop this process from creating a file in a folder without write access
// (they do not for root).
inline bool permissionsStopWriting (const juce::File& scratchFolder)
{
    const auto folder = scratchFolder.getChildFile ("permission-probe");
    folder.createDirectory();
    folder.setReadOnly (true);
    const auto probe = folder.getChildFile ("probe");
    const auto written = probe.replaceWithText ("x");
    probe.deleteFile();
    folder.setReadOnly (false);
    folder.deleteRecursively();
    return ! written;
}

// Every name in a folder, hidden ones (where temporary files would be) included, sorted.
inline juce::StringArray entryNames (const juce::File& folder)
{
    juce::StringArray names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator (folder.getFullPathName().toStdString(), error))
        names.add (juce::String::fromUTF8 (entry.path().filename().c_str()));
    names.sort (false);
    return names;
}
} // namespace cvl::test
