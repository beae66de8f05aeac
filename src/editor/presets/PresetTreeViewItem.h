#pragma once

#include "PresetDialogs.h"

#include <vdm_ui/vdm_ui.h>

// One row of the preset popup: a folder's arrow in the square at its left end and the node's name
// beside it. A click on the arrow opens or closes the folder; a click elsewhere asks for the node to be
// selected; a right click on a user preset offers to rename or delete it. The highlight shows whether
// the node is selected. Message thread.
class PresetTreeViewItem : public juce::Component,
                           public vdm::TreeViewItemListener,
                           private juce::ValueTree::Listener
{
public:
    enum MenuItem
    {
        renameItem = 1,
        deleteItem
    };

    explicit PresetTreeViewItem (juce::ValueTree node,
                                 const cvl::PresetDialogs& dialogs = cvl::PresetDialogs::standard());
    ~PresetTreeViewItem() override;

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    void onItemSelectedChanged (bool selected) override;
    void onItemIsDirOpenChanged (bool open) override;

    [[nodiscard]] const juce::ValueTree& getNode() const noexcept { return node; }
    [[nodiscard]] bool isSelected() const noexcept { return selected; }

    // The row's right-click menu: rename and delete for a user preset, empty for anything else, since
    // factory presets are read-only.
    [[nodiscard]] juce::PopupMenu createMenu() const;
    // Asks the user for what the item needs (a new name, a confirmation) and sends the request.
    void runMenuItem (int item) const;

private:
    [[nodiscard]] bool isFolder() const;

    juce::ValueTree node;
    const cvl::PresetDialogs& dialogs;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE (PresetTreeViewItem)
};
