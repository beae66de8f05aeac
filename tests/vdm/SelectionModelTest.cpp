/*
 * Tests how the selection model turns request_selection flags on tree nodes into is_selected
 * changes under single selection, and what a listener is told and in what order. It also tests how
 * TreeViewSelector walks the visible nodes with arrow keys. The Recorder logs each change as the
 * node's type followed by + or -, so a whole sequence compares as one string.
 */
#include "SelectionKeyFixture.h"

#include <vdm_directory/vdm_directory.h>

#include <gtest/gtest.h>

namespace
{
struct Recorder final : vdm::SelectionModelListener
{
    void onTreeSelectionChanged (juce::ValueTree node) override
    {
        // The sign is read from is_selected at the moment of the call, so each entry shows the
        // flag's value after that change.
        events.add (node.getType().toString() + (static_cast<bool> (node["is_selected"]) ? "+" : "-"));
    }
    juce::StringArray events;
};

struct SelectionFixture
{
    juce::ValueTree root{ "root" };
    juce::ValueTree folder{ "folder" };
    juce::ValueTree a{ "a" };
    juce::ValueTree b{ "b" };
    vdm::SelectionModel model;
    vdm::SingleSelectionHandler single;
    Recorder recorder;

    SelectionFixture()
    {
        folder.appendChild (a, nullptr);
        root.appendChild (folder, nullptr);
        root.appendChild (b, nullptr);
        model.setValueTree (root);
        model.addSelectionHandler ("single", &single);
        root.setProperty ("selection_mode", "single", nullptr);
        // The root is marked selected before the recorder attaches, yet the first test expects
        // root+ already in its log.
        root.setProperty ("is_selected", true, nullptr);
        recorder.setSelectionModelValueTree (root);
    }
    // The registered handler consumes this flag, as the first test checks by its removal.
    static void request (juce::ValueTree node) { node.setProperty ("request_selection", true, nullptr); }
};
} // namespace

TEST (SelectionModel, SingleModeKeepsExactlyOneSelectedNodeAndReportsTheOldOneFirst)
{
    SelectionFixture f;
    EXPECT_EQ (f.recorder.events.joinIntoString (" "), "root+");
    SelectionFixture::request (f.a);
    SelectionFixture::request (f.b);
    // Each request reports the old node's deselection before the new one's selection: root- a+,
    // then a- b+.
    EXPECT_EQ (f.recorder.events.joinIntoString (" "), "root+ root- a+ a- b+");
    EXPECT_FALSE (f.b.hasProperty ("request_selection"));
    ASSERT_EQ (f.model.getSelectedNodes().size(), 1u);
    EXPECT_EQ (f.model.getSelectedNodes().front(), f.b);
}

TEST (SelectionModel, RequestingTheSelectedNodeDeselectsAndSelectsItAgain)
{
    SelectionFixture f;
    SelectionFixture::request (f.a);
    f.recorder.events.clear();
    SelectionFixture::request (f.a);
    EXPECT_EQ (f.recorder.events.joinIntoString (" "), "a- a+");
}

TEST (SelectionModel, RequestWithoutARegisteredModeStaysUnhandled)
{
    juce::ValueTree root ("root");
    vdm::SelectionModel model;
    model.setValueTree (root);
    // No handler is registered under multiple, so the flag stays and nothing is selected.
    root.setProperty ("selection_mode", "multiple", nullptr);
    root.setProperty ("request_selection", true, nullptr);
    EXPECT_TRUE (root.hasProperty ("request_selection"));
    EXPECT_FALSE (root.hasProperty ("is_selected"));
}

TEST (SelectionModel, RemovingAFolderReportsItsSelectedNodeAsDeselected)
{
    SelectionFixture f;
    SelectionFixture::request (f.a);
    f.recorder.events.clear();
    // Removing the folder also reports its selected child a as deselected and clears a's flag.
    f.root.removeChild (f.folder, nullptr);
    EXPECT_EQ (f.recorder.events.joinIntoString (" "), "a-");
    EXPECT_FALSE (static_cast<bool> (f.a["is_selected"]));
}

TEST (TreeViewSelector, ArrowKeysWalkTheVisibleNodes)
{
    vdm::test::KeyFixture k;
    EXPECT_TRUE (static_cast<bool> (k.root["is_selected"])); // nothing selected: the root is asked for

    // While f is closed the walk is root, f, g; once f opens, f1 and f2 come between f and g.
    k.selector.keyDown();
    EXPECT_EQ (k.selector.getCurrent(), k.f);
    EXPECT_TRUE (static_cast<bool> (k.f["is_selected"]));
    k.selector.keyDown(); // f is closed: on to g
    EXPECT_EQ (k.selector.getCurrent(), k.g);
    k.selector.keyUp();
    EXPECT_EQ (k.selector.getCurrent(), k.f);

    k.selector.keyRight(); // opens f, selection unchanged
    EXPECT_TRUE (static_cast<bool> (k.f["dir_open"]));
    EXPECT_EQ (k.selector.getCurrent(), k.f);
    k.selector.keyDown();
    EXPECT_EQ (k.selector.getCurrent(), k.f1);
    k.selector.keyRight(); // a file: next sibling
    EXPECT_EQ (k.selector.getCurrent(), k.f2);
    k.selector.keyDown(); // climbs out of f
    EXPECT_EQ (k.selector.getCurrent(), k.g);
    k.selector.keyUp(); // into the open folder's last child
    EXPECT_EQ (k.selector.getCurrent(), k.f2);
    k.selector.keyLeft(); // a file: to its parent
    EXPECT_EQ (k.selector.getCurrent(), k.f);
    k.selector.keyLeft(); // an open folder: closes it
    EXPECT_FALSE (static_cast<bool> (k.f["dir_open"]));
    EXPECT_EQ (k.selector.getCurrent(), k.f);

    k.selector.keyDown();
    k.selector.keyDown(); // past the last visible node: the root
    EXPECT_EQ (k.selector.getCurrent(), k.root);
    EXPECT_TRUE (static_cast<bool> (k.root["is_selected"]));
    EXPECT_EQ (k.model.getSelectedNodes().size(), 1u);
}
