/*
 * Finds and makes the value-tree nodes for paths under the root, walking one name per level down
 * from the root node. Child lookups go through a small most-recently-used cache of per-folder maps
 * from type to child. Each map is kept current by comparing its count with its folder's child
 * count, and is patched in place on appends and removals made here.
 */
namespace vdm
{
namespace
{
    // Identifiers of equal name share one pooled string, so its address stands for the name as a
    // map key without hashing text.
    const void* key (const juce::Identifier& type) { return type.getCharPointer().getAddress(); }
} // namespace

juce::ValueTree DirectoryTree::internalGetValueTreeAt (const juce::File& file, bool create) const
{
    if (! rootNode.isValid())
        return {};
    const juce::File root (rootPath);
    if (file == root || ! file.isAChildOf (root))
        return rootNode;

    // Names are gathered leaf first: for root /a and file /a/b/c this gives c, b, and the loop
    // below walks them back as b, then c.
    juce::StringArray components;
    for (auto current = file; current != root && ! current.isRoot(); current = current.getParentDirectory())
        components.add (current.getFileName());

    auto node = rootNode;
    for (auto i = components.size(); --i >= 0;)
    {
        node = childOf (node, juce::Identifier (components[i]), create);
        if (! node.isValid())
            return {};
    }
    return node;
}

DirectoryTree::ChildIndex& DirectoryTree::indexOf (const juce::ValueTree& parent) const
{
    auto found = std::find_if (indexes.begin(), indexes.end(),
                               [&parent] (const ChildIndex& index) { return index.parent == parent; });
    if (found == indexes.end())
    {
        if (indexes.size() >= maxIndexes)
            indexes.pop_back();
        indexes.insert (indexes.begin(), ChildIndex{ parent, -1, {} });
    }
    else
        std::rotate (indexes.begin(), found, found + 1);

    auto& index = indexes.front();
    // A new index starts at -1, so it is always filled; a count left unchanged by others keeps the
    // map as it is.
    if (index.count != parent.getNumChildren())
    {
        index.count = parent.getNumChildren();
        index.children.clear();
        for (auto i = index.count; --i >= 0;) // the first of equal types wins, as a search would find it
        {
            auto child = parent.getChild (i);
            index.children[key (child.getType())] = child;
        }
    }
    return index;
}

juce::ValueTree DirectoryTree::childOf (juce::ValueTree parent, const juce::Identifier& type,
                                        bool create) const
{
    auto& index = indexOf (parent);
    if (const auto found = index.children.find (key (type)); found != index.children.end())
    {
        if (found->second.getParent() == parent)
            return found->second;
        // A child under this key that has left the folder while the child count stayed the same.
        // The rebuilt map holds only current children, so the second call ends.
        index.count = -1; // out of date: made again
        return childOf (parent, type, create);
    }
    if (! create)
        return {};
    juce::ValueTree child (type);
    parent.appendChild (child, nullptr);
    index.children[key (type)] = child;
    index.count = parent.getNumChildren();
    return child;
}

void DirectoryTree::removeNode (juce::ValueTree node) const
{
    auto parent = node.getParent();
    if (! node.isValid() || ! parent.isValid())
        return;
    parent.removeChild (node, nullptr);
    for (auto& index : indexes)
    {
        if (index.parent == parent)
        {
            index.children.erase (key (node.getType()));
            index.count = parent.getNumChildren();
        }
    }
}
} // namespace vdm
