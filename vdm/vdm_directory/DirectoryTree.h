#pragma once

namespace vdm
{
// A root folder and the value tree that mirrors it: one node per folder or file, whose type is the
// entry's name. Message thread.
struct DirectoryTree
{
    juce::String rootPath;
    juce::ValueTree rootNode;

    // The node of a file or folder at or below the root; the root node for the root itself and for
    // anything outside it. With create, missing nodes on the way are appended bare; without, a missing
    // node gives an invalid tree.
    [[nodiscard]] juce::ValueTree internalGetValueTreeAt (const juce::File& file, bool create) const;

    // Removes a node with everything below it.
    void removeNode (juce::ValueTree node) const;

    // Call after changing children other than through this tree, unless only appending or removing.
    void forgetIndex() const { indexes.clear(); }

private:
    // The children of the folders last looked into, by type: a burst of changes in one folder of
    // thousands of entries would otherwise search its children once per change. Each is checked against
    // its folder's child count, so appends and removals by others are noticed.
    struct ChildIndex
    {
        juce::ValueTree parent;
        int count = 0;
        std::unordered_map<const void*, juce::ValueTree> children;
    };
    [[nodiscard]] juce::ValueTree childOf (juce::ValueTree parent, const juce::Identifier& type,
                                           bool create) const;
    // The index of a folder, made when missing; the least recently used goes when there are too many.
    ChildIndex& indexOf (const juce::ValueTree& parent) const;

    static constexpr std::size_t maxIndexes = 8;
    mutable std::vector<ChildIndex> indexes; // most recently used first
};
} // namespace vdm
