/*
 * Mirrors a ValueTree with a tree of Nodes, each holding its subtree and a row component made by
 * createTreeViewItem. resized lays the rows out from the top down, indenting the children of open
 * folders, and gives the descendants of closed folders empty bounds. The ValueTree listener
 * callbacks keep the Node tree in step. Each one finds the parent's Node by following the chain of
 * types from the root, then inserts, erases or moves a child, and lays everything out again.
 */
namespace vdm
{
void TreeView::Node::initialize (juce::ValueTree node, const RowFactory& factory)
{
    tree = std::move (node);
    children.clear();
    row = factory (tree);
    // A null row ends the recursion, so the node keeps no children and nothing below it is shown
    // or tracked.
    if (row == nullptr)
        return;
    children.resize (static_cast<std::size_t> (tree.getNumChildren()));
    for (int i = 0; i < tree.getNumChildren(); ++i)
        children[static_cast<std::size_t> (i)].initialize (tree.getChild (i), factory);
}

void TreeView::Node::setBounds (juce::Rectangle<int>& rect, int indentWidth, int rowGap, int heightOfRow)
{
    if (row != nullptr)
    {
        // Rows are clipped to the space that is left, so near the bottom they grow shorter and
        // then reach zero height.
        const auto height = std::min (rect.getHeight(), heightOfRow);
        row->setBounds (rect.getX(), rect.getY(), rect.getWidth(), height);
        rect.removeFromTop (height);
    }
    rect.removeFromTop (std::min (rect.getHeight(), rowGap));

    if (DirectoryModel::IsDirOpen (tree))
    {
        // Only what was taken goes back, so a rectangle narrower than the indent keeps its width.
        const auto taken = std::min (rect.getWidth(), indentWidth);
        rect.removeFromLeft (taken);
        for (auto& child : children)
            child.setBounds (rect, indentWidth, rowGap, heightOfRow);
        rect.setLeft (rect.getX() - taken);
    }
    else
    {
        for (auto& child : children)
        {
            // Descendants of a closed folder get an empty rectangle, so their rows shrink to zero
            // size but are kept.
            juce::Rectangle<int> empty;
            child.setBounds (empty, indentWidth, rowGap, heightOfRow);
        }
    }
}

int TreeView::Node::getHeight (int heightOfRow, int rowGap) const
{
    // Every node counts one row and one gap; with rowHeight 20 and gap 2, an open folder with two
    // closed children gives 22 + 22 + 22 = 66.
    auto height = heightOfRow + rowGap;
    if (DirectoryModel::IsDirOpen (tree))
        for (const auto& child : children)
            height += child.getHeight (heightOfRow, rowGap);
    return height;
}

int TreeView::getContentHeight() const
{
    if (showRoot || DirectoryModel::IsDirOpen (root.tree))
        return root.getHeight (rowHeight, gap);
    // With the root hidden and closed, the height is one row slot plus the heights of the root's
    // children.
    auto height = rowHeight + gap;
    for (const auto& child : root.children)
        height += child.getHeight (rowHeight, gap);
    return height;
}

TreeView::TreeView() = default;

TreeView::~TreeView() { listened.removeListener (this); }

std::unique_ptr<juce::Component> TreeView::makeRow (juce::ValueTree node)
{
    auto row = createTreeViewItem (std::move (node));
    if (row != nullptr)
        addAndMakeVisible (*row);
    return row;
}

void TreeView::setValueTree (juce::ValueTree tree)
{
    listened.removeListener (this);
    root.initialize (tree, [this] (juce::ValueTree node) { return makeRow (std::move (node)); });
    listened = tree;
    // The listener is moved off the old tree before rebuilding; a listener on the root also hears
    // changes anywhere below it.
    listened.addListener (this);
    resized();
}

TreeView::Node* TreeView::getNode (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! root.tree.isValid())
        return nullptr;
    // Types name files and folders, unique among siblings, so the path of types finds the node.
    std::vector<juce::Identifier> types;
    // Types are collected from the leaf up, so the last one is the root's; for root/A/B they are
    // [B, A, root].
    for (auto node = tree; node.isValid(); node = node.getParent())
        types.push_back (node.getType());
    if (types.back() != root.tree.getType())
        return nullptr;

    auto* node = &root;
    // The root's own type is skipped, so the walk goes from the root down through A and then B.
    for (auto type = std::next (types.rbegin()); type != types.rend(); ++type)
    {
        const auto found =
            std::find_if (node->children.begin(), node->children.end(),
                          [&type] (const Node& child) { return child.tree.getType() == *type; });
        if (found == node->children.end())
            return nullptr;
        node = &*found;
    }
    return node;
}

void TreeView::resized()
{
    auto rect = getLocalBounds();
    if (showRoot)
    {
        root.setBounds (rect, indent, gap, rowHeight);
        return;
    }
    // A hidden root's row gets zero size, and its children are laid out from the top without
    // indent.
    if (root.row != nullptr)
        root.row->setBounds (0, 0, 0, 0);
    for (auto& child : root.children)
        child.setBounds (rect, indent, gap, rowHeight);
}

void TreeView::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // A parent without a row shows no children, so a child added below it stays without a node too.
    if (auto* node = getNode (parent); node != nullptr && node->row != nullptr)
    {
        Node added;
        added.tree = child;
        added.row = makeRow (child);
        // If the child is not in the parent, indexOf gives -1, which the clamp turns into 0; an
        // index past the Node's children lands at the end.
        const auto index = std::clamp (parent.indexOf (child), 0, static_cast<int> (node->children.size()));
        node->children.insert (node->children.begin() + index, std::move (added));
    }
    resized();
}

void TreeView::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    // The index is checked against the Node's children, since a parent without a row keeps none.
    if (auto* node = getNode (parent);
        node != nullptr && index >= 0 && index < static_cast<int> (node->children.size()))
        node->children.erase (node->children.begin() + index);
    resized();
}

void TreeView::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex)
{
    if (auto* node = getNode (parent); node != nullptr)
    {
        auto& children = node->children;
        const auto size = static_cast<int> (children.size());
        // Indices that are equal or out of range leave the order as it is.
        if (oldIndex >= 0 && oldIndex < size && newIndex >= 0 && newIndex < size && oldIndex != newIndex)
        {
            auto moved = std::move (children[static_cast<std::size_t> (oldIndex)]);
            children.erase (children.begin() + oldIndex);
            children.insert (children.begin() + newIndex, std::move (moved));
        }
    }
    resized();
}

void TreeView::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Only the open state changes the layout; other property changes are ignored here.
    if (property == DirectoryModel::DirOpenKey)
        resized();
}
} // namespace vdm
