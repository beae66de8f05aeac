#pragma once

#include "DirectoryTree.h"

namespace vdm
{
// A scanned node and its children, not yet attached to it: attaching tens of thousands of children
// is left to the message thread's adoption, in slices, and detaching them there would cost as much.
struct ScannedNode
{
    juce::ValueTree node;
    std::vector<ScannedNode> children;
};

// Mirrors a folder as a value tree from a recursive scan. Message thread, except where said.
class DirectoryModel
{
public:
    static const juce::Identifier TypeKey;    // "file_type": 1 for an existing folder, 2 for anything else
    static const juce::Identifier DirOpenKey; // "dir_open": the folder is shown expanded

    static constexpr int folderType = 1;
    static constexpr int otherType = 2;

    // Fills in a node for the file it stands for; called in registration order. onAdd is also called
    // on a scanning thread for nodes of a detached tree, so it must not touch shared state.
    class IUpdateHandler
    {
    public:
        virtual ~IUpdateHandler() = default;
        virtual void onAdd (juce::ValueTree node, juce::File file) = 0;
        virtual void onModify (juce::ValueTree node, juce::File file) = 0;
    };

    // Handlers are not owned; add them before initialize.
    void addUpdateHandler (IUpdateHandler* handler) { handlers.push_back (handler); }

    // With this, a folder that holds nothing listed, at any depth, is left out of every scan.
    void setLeavesOutEmptyFolders (bool leaveOut) noexcept { leaveOutEmptyFolders = leaveOut; }
    [[nodiscard]] bool leavesOutEmptyFolders() const noexcept { return leaveOutEmptyFolders; }

    // Sets the root and the filter of every scan, and makes the root node, without scanning: a
    // DirectoryModelSync fills the tree in from a scan on its own thread.
    void setRoot (const juce::File& root, const juce::FileFilter* filter);
    // setRoot and a scan on the calling thread. Folders and regular files are listed, each real folder
    // once (symbolic links followed, cycles cut); with a filter, folders and files it rejects are left
    // out. The filter is kept and called from scanning threads later, so it must be thread-safe.
    void initialize (const juce::File& root, const juce::FileFilter* filter);
    // Makes the tree equal a scan's detached tree: nodes still there are kept with all their
    // properties and places, nodes gone are removed, new nodes are appended.
    void adopt (ScannedNode scanned);

    // The same in steps, so that taking over a scan of tens of thousands of entries never holds the
    // message thread for long: each node appended tells the tree's listeners.
    class Adoption
    {
    public:
        [[nodiscard]] bool isDone() const noexcept { return steps.empty(); }

    private:
        friend class DirectoryModel;
        struct Step
        {
            juce::ValueTree live;
            std::vector<ScannedNode> scanned;  // the children live should end with
            bool matched = false;              // new: nothing to match, all appended
            std::vector<ScannedNode> incoming; // new children, appended in this order
            std::size_t next = 0;
        };
        std::vector<Step> steps;
    };
    [[nodiscard]] Adoption beginAdoption (ScannedNode scanned);
    // Goes on until done (true) or until the millisecond counter passes the deadline (false).
    bool continueAdoption (Adoption& adoption, double deadlineMs);

    // Appends another model's root to this root; scans leave it where it is.
    void appendForeignChild (juce::ValueTree node);

    // Any thread for a detached node.
    void handleAddUpdate (juce::ValueTree node, juce::File file, bool isFolder) const;
    void handleAddUpdate (juce::ValueTree node, juce::File file) const;
    void handleModifyUpdate (juce::ValueTree node, juce::File file) const;

    [[nodiscard]] juce::ValueTree getRootNode() const { return tree.rootNode; }
    [[nodiscard]] const juce::String& getRootPath() const noexcept { return tree.rootPath; }
    [[nodiscard]] const DirectoryTree& getTree() const noexcept { return tree; }
    [[nodiscard]] const juce::FileFilter* getFilter() const noexcept { return filter; }

    static bool IsDirOpen (juce::ValueTree node);
    static void SetDirOpen (juce::ValueTree node, bool open);
    static void ToggleIsDirOpen (juce::ValueTree node);

private:
    // Removes what is gone and lists what is new; children found on both sides become steps.
    void matchChildren (Adoption::Step& step, std::vector<Adoption::Step>& nested) const;

    DirectoryTree tree;
    std::vector<IUpdateHandler*> handlers;
    const juce::FileFilter* filter = nullptr;
    bool leaveOutEmptyFolders = false;
    std::vector<juce::ValueTree> foreignChildren;
};
} // namespace vdm
