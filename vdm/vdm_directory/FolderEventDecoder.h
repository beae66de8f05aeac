#pragma once

#include "FolderWatches.h"

namespace vdm
{
// Reads the inotify records of one read as changes of one watched tree: keeps to the tree's own
// watches, tells the root's and its ancestor's events from the others, pairs a move out of a folder
// with its arrival by the kernel's cookie, and forgets the watches the kernel dropped. It looks at no
// file: what a change means on the disk is the listener's to find out. Hub thread, with the hub locked.
class FolderEventDecoder
{
public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        // The kernel's queue overflowed: changes were lost.
        virtual void overflowed() = 0;
        // Something changed in the ancestor watched while the root is missing.
        virtual void ancestorChanged() = 0;
        // The root folder itself was deleted or moved away.
        virtual void rootGone() = 0;
        // An entry was made in the folder, or moved into it from out of the tree.
        virtual void entryArrived (const std::string& folder, const std::string& name) = 0;
        virtual void entryDeleted (const std::string& folder, const std::string& name) = 0;
        // An entry was moved out of the tree, or to where nothing watched reported its arrival.
        virtual void entryLeft (const std::string& folder, const std::string& name) = 0;
        // An entry moved between (or within) watched folders.
        virtual void entryMoved (const std::string& fromFolder, const std::string& fromName, bool wasFolder,
                                 const std::string& folder, const std::string& name) = 0;
        virtual void entryWritten (const std::string& folder, const std::string& name) = 0;
        // The attributes of a folder that has no watch changed: it may have become readable.
        virtual void unwatchedFolderChanged (const std::string& folder, const std::string& name) = 0;
    };

    FolderEventDecoder (FolderWatches& watchesToRead, IListener& listenerToTell)
        : watches (watchesToRead), listener (listenerToTell)
    {
    }

    // The records of one read, in order. Every event of other clients' watches is passed over.
    void decode (const std::vector<InotifyEvent>& events);

private:
    struct PendingMove
    {
        uint32_t cookie;
        std::string folder, name;
        bool isFolder;
    };

    void decodeOne (const InotifyEvent& event);
    void moveArrived (const InotifyEvent& event, const std::string& folder);
    void reportPending();
    [[nodiscard]] std::vector<PendingMove>::iterator findPending (uint32_t cookie);

    FolderWatches& watches;
    IListener& listener;
    std::vector<PendingMove> pending;

    JUCE_DECLARE_NON_COPYABLE (FolderEventDecoder)
};
} // namespace vdm
