/*
 * Tests the layout and bookkeeping of vdm::TreeView. It makes one row component per node and
 * stacks rows in visible order with a fixed row height, gap and indent per depth. Rows of nodes
 * inside closed folders get zero size. NamedRows lets each row be found by its node's type.
 * Further tests check that rows follow added, removed and moved nodes, that a node without a row
 * hides its subtree, and that item and key listeners react only to what they follow.
 */
#include "SelectionKeyFixture.h"

#include <vdm_ui/vdm_ui.h>

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

juce::ValueTree entry (const char* type, bool folder, bool open = false)
{
    juce::ValueTree node{ type };
    // DirOpenKey is only set for open folders, so a closed folder carries no such property at all.
    node.setProperty (vdm::DirectoryModel::TypeKey,
                      folder ? vdm::DirectoryModel::folderType : vdm::DirectoryModel::otherType, nullptr);
    if (open)
        node.setProperty (vdm::DirectoryModel::DirOpenKey, true, nullptr);
    return node;
}

// root (open): a, b (open: b1, b2), c (closed: c1), d
juce::ValueTree sampleTree()
{
    auto root = entry ("root", true, true);
    root.appendChild (entry ("a", false), nullptr);
    auto b = entry ("b", true, true);
    b.appendChild (entry ("b1", false), nullptr);
    b.appendChild (entry ("b2", false), nullptr);
    root.appendChild (b, nullptr);
    auto c = entry ("c", true);
    c.appendChild (entry ("c1", false), nullptr);
    root.appendChild (c, nullptr);
    root.appendChild (entry ("d", false), nullptr);
    return root;
}

// Rows named after their node; nodes marked "hidden" get no row.
struct NamedRows : vdm::TreeView
{
    std::unique_ptr<juce::Component> createTreeViewItem (juce::ValueTree node) override
    {
        // A null row is how a node, and with it its whole subtree, is left out of the view.
        if (static_cast<bool> (node["hidden"]))
            return nullptr;
        return std::make_unique<juce::Component> (node.getType().toString());
    }

    R rowBounds (const char* name) const
    {
        for (auto* child : getChildren())
            if (child->getName() == name)
                return child->getBounds();
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    juce::Component* row (const char* name) const
    {
        for (auto* child : getChildren())
            if (child->getName() == name)
                return child;
        return nullptr;
    }
};

TEST (TreeView, RowsStackByDepthAndClosedFoldersCollapseToZeroSize)
{
    auto tree = sampleTree();
    NamedRows view;
    view.setValueTree (tree);
    view.setBounds (0, 0, 200, 400);

    struct Case
    {
        const char* name;
        R bounds;
    };
    // Rows are 20 high with a gap of 2, so each step down is 22. Depth two is indented 15, e.g. b1
    // at x 15 with width 200 - 15 = 185. The hidden root and c1 inside closed c get empty bounds.
    const Case hiddenRoot[] = {
        { "root", R (0, 0, 0, 0) },    { "a", R (0, 0, 200, 20) },    { "b", R (0, 22, 200, 20) },
        { "b1", R (15, 44, 185, 20) }, { "b2", R (15, 66, 185, 20) }, { "c", R (0, 88, 200, 20) },
        { "c1", R (0, 0, 0, 0) },      { "d", R (0, 110, 200, 20) },
    };
    for (const auto& c : hiddenRoot)
        EXPECT_EQ (view.rowBounds (c.name), c.bounds) << c.name;
    EXPECT_EQ (view.getNumChildComponents(), 8);
    // The hidden root counts too: (row + gap) x (visible rows + 1).
    EXPECT_EQ (view.getRootNode().getHeight (20, 2), 22 * 7);

    view.setShowRoot (true);
    view.resized();
    // With the root shown every row moves one step down and one indent right: a at (15, 22), b1 at
    // (30, 66), d after six rows at 6 × 22 = 132.
    const Case shownRoot[] = {
        { "root", R (0, 0, 200, 20) },
        { "a", R (15, 22, 185, 20) },
        { "b1", R (30, 66, 170, 20) },
        { "d", R (15, 132, 185, 20) },
    };
    for (const auto& c : shownRoot)
        EXPECT_EQ (view.rowBounds (c.name), c.bounds) << c.name;

    // A hidden root shows its children even when it is not an open folder, and they count.
    view.setShowRoot (false);
    EXPECT_EQ (view.getContentHeight(), 22 * 7);
    vdm::DirectoryModel::SetDirOpen (tree, false);
    // Closing the root cuts its own height to one step, but with the root hidden the view still
    // lays out and counts its children, so content height and d's place stay the same.
    EXPECT_EQ (view.getRootNode().getHeight (20, 2), 22);
    EXPECT_EQ (view.getContentHeight(), 22 * 7);
    EXPECT_EQ (view.rowBounds ("d"), R (0, 110, 200, 20));
    view.setShowRoot (true);
    view.resized();
    // Shown and closed, the root is the only row: content 22, and its children collapse to empty.
    EXPECT_EQ (view.getContentHeight(), 22);
    EXPECT_EQ (view.rowBounds ("a"), R (0, 0, 0, 0));
    vdm::DirectoryModel::SetDirOpen (tree, true);

    // A short view cuts rows off at its bottom instead of overlapping them.
    view.setShowRoot (false);
    view.setBounds (0, 0, 200, 30);
    // In a 30-high view b starts at 22 and keeps only 30 - 22 = 8 of its height; b1, which would
    // start at 44, sits at the bottom edge 30 with height 0.
    EXPECT_EQ (view.rowBounds ("b"), R (0, 22, 200, 8));
    EXPECT_EQ (view.rowBounds ("b1"), R (15, 30, 185, 0));
}

TEST (TreeView, OpeningAndClosingAFolderKeepsItsRows)
{
    auto tree = sampleTree();
    NamedRows view;
    view.setValueTree (tree);
    view.setBounds (0, 0, 200, 400);
    auto* b1 = view.row ("b1");

    // Child 1 is b; closing it moves c up to 44 and leaves hidden root, a, b, c and d: five steps.
    vdm::DirectoryModel::SetDirOpen (tree.getChild (1), false);
    EXPECT_EQ (view.row ("b1"), b1) << "closing does not delete rows";
    EXPECT_EQ (view.rowBounds ("b1"), R (0, 0, 0, 0));
    EXPECT_EQ (view.rowBounds ("c"), R (0, 44, 200, 20));
    EXPECT_EQ (view.getRootNode().getHeight (20, 2), 22 * 5);

    vdm::DirectoryModel::SetDirOpen (tree.getChild (1), true);
    EXPECT_EQ (view.rowBounds ("b1"), R (15, 44, 185, 20));
    vdm::DirectoryModel::SetDirOpen (tree.getChild (2), true);
    // With both open, c1 follows a, b, b1, b2 and c: 5 × 22 = 110.
    EXPECT_EQ (view.rowBounds ("c1"), R (15, 110, 185, 20));

    // Other properties do not lay the list out.
    view.row ("a")->setBounds (1, 1, 1, 1);
    tree.getChild (0).setProperty ("name", "renamed", nullptr);
    EXPECT_EQ (view.rowBounds ("a"), R (1, 1, 1, 1));
}

TEST (TreeView, RowsFollowNodesAddedRemovedAndMoved)
{
    auto tree = sampleTree();
    NamedRows view;
    view.setValueTree (tree);
    view.setBounds (0, 0, 200, 400);

    // Added in the middle of the root, and inside a closed folder (zero size until it opens).
    tree.addChild (entry ("new", false), 1, nullptr);
    EXPECT_EQ (view.rowBounds ("new"), R (0, 22, 200, 20));
    EXPECT_EQ (view.rowBounds ("b"), R (0, 44, 200, 20));
    auto c = tree.getChildWithName ("c");
    c.appendChild (entry ("c2", false), nullptr);
    EXPECT_EQ (view.rowBounds ("c2"), R (0, 0, 0, 0));
    vdm::DirectoryModel::SetDirOpen (c, true);
    // Once c opens, c2 follows a, new, b, b1, b2, c and c1: 7 × 22 = 154, indented 15.
    EXPECT_EQ (view.rowBounds ("c2"), R (15, 154, 185, 20));

    // Removing a folder deletes its row and every row below it.
    tree.removeChild (tree.getChildWithName ("b"), nullptr);
    EXPECT_EQ (view.row ("b"), nullptr);
    EXPECT_EQ (view.row ("b1"), nullptr);
    EXPECT_EQ (view.row ("b2"), nullptr);
    EXPECT_EQ (view.rowBounds ("c"), R (0, 44, 200, 20));

    // Moving follows the tree's order: d to the top.
    tree.moveChild (tree.indexOf (tree.getChildWithName ("d")), 0, nullptr);
    EXPECT_EQ (view.rowBounds ("d"), R (0, 0, 200, 20));
    EXPECT_EQ (view.rowBounds ("a"), R (0, 22, 200, 20));

    // getNode finds the view's node for a tree node together with the row it owns, and null for a
    // node outside this tree.
    ASSERT_NE (view.getNode (c.getChildWithName ("c2")), nullptr);
    EXPECT_EQ (view.getNode (c.getChildWithName ("c2"))->row.get(), view.row ("c2"));
    EXPECT_EQ (view.getNode (tree)->row.get(), view.row ("root"));
    EXPECT_EQ (view.getNode (entry ("elsewhere", false)), nullptr);
}

TEST (TreeView, NodesWithoutARowHideTheirSubtree)
{
    auto tree = sampleTree();
    auto b = tree.getChildWithName ("b");
    b.setProperty ("hidden", true, nullptr);
    NamedRows view;
    view.setValueTree (tree);
    view.setBounds (0, 0, 200, 400);

    EXPECT_EQ (view.row ("b"), nullptr);
    EXPECT_EQ (view.row ("b1"), nullptr);
    // The node for b exists but holds no child nodes, so b1 and b2 get none.
    EXPECT_EQ (view.getNode (b)->children.size(), 0u);
    // A child added later below such a node stays without a row as well.
    b.appendChild (entry ("b3", false), nullptr);
    EXPECT_EQ (view.row ("b3"), nullptr);
    // The rowless open folder still keeps its gap: c sits below a's row and the two gaps.
    EXPECT_EQ (view.rowBounds ("c"), R (0, 24, 200, 20));
}

// Logs the two flag changes a TreeViewItemListener reports for the node it was built with.
struct FlagLog : vdm::TreeViewItemListener
{
    using vdm::TreeViewItemListener::TreeViewItemListener;
    void onItemSelectedChanged (bool selected) override
    {
        log.add ("selected " + juce::String (static_cast<int> (selected)));
    }
    void onItemIsDirOpenChanged (bool open) override
    {
        log.add ("open " + juce::String (static_cast<int> (open)));
    }
    juce::StringArray log;
};

TEST (TreeViewItemListener, FollowsOnlyItsOwnNodesFlags)
{
    auto tree = sampleTree();
    auto b = tree.getChildWithName ("b");
    FlagLog listener (b);

    // Of these six changes only three touch b's own selection or open flag; the name change, the
    // child's selection and the root's open flag are ignored.
    b.setProperty (vdm::SelectionModel::IsSelectedKey, true, nullptr);
    b.setProperty (vdm::DirectoryModel::DirOpenKey, false, nullptr);
    b.setProperty ("name", "other", nullptr);
    b.getChild (0).setProperty (vdm::SelectionModel::IsSelectedKey, true, nullptr);
    tree.setProperty (vdm::DirectoryModel::DirOpenKey, false, nullptr);
    b.setProperty (vdm::SelectionModel::IsSelectedKey, false, nullptr);

    EXPECT_EQ (listener.log.joinIntoString (", "), "selected 1, open 0, selected 0");
}
} // namespace

TEST (TreeViewSelectorKeyListener, HandlesOnlyArrowKeysAndStepsOverTheRoot)
{
    vdm::test::KeyFixture k;
    vdm::TreeViewSelectorKeyListener listener;
    listener.setValueTree (k.root);
    EXPECT_FALSE (listener.keyPressed (juce::KeyPress ('a'), nullptr));
    EXPECT_TRUE (listener.keyPressed (juce::KeyPress (juce::KeyPress::upKey), nullptr)); // root: on to f
    EXPECT_TRUE (static_cast<bool> (k.f["is_selected"]));
    EXPECT_TRUE (listener.keyPressed (juce::KeyPress (juce::KeyPress::downKey), nullptr));
    EXPECT_TRUE (static_cast<bool> (k.g["is_selected"]));
    // Past g the listener wraps to f and skips the root, whereas the selector's own keyDown lands
    // on the root.
    EXPECT_TRUE (listener.keyPressed (juce::KeyPress (juce::KeyPress::downKey), nullptr)); // past the end
    EXPECT_TRUE (static_cast<bool> (k.f["is_selected"]));
    EXPECT_FALSE (static_cast<bool> (k.root["is_selected"]));
}
