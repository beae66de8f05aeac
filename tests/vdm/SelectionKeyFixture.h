/*
 * Builds a small tree shared by the selection and key tests: the root open and folder f closed,
 * with file_type 1 for folders and 2 for files. It adds a selection model with only the single
 * mode registered and a selector bound to the same root. While f is closed the visible order is
 * root, f, g.
 */
#pragma once

#include <vdm_directory/vdm_directory.h>

namespace vdm::test
{
// root (open): f (closed: f1, f2), g; single selection, and a selector over the tree.
struct KeyFixture
{
    juce::ValueTree root{ "root" };
    juce::ValueTree f{ "f" };
    juce::ValueTree f1{ "f1" };
    juce::ValueTree f2{ "f2" };
    juce::ValueTree g{ "g" };
    vdm::SelectionModel model;
    vdm::SingleSelectionHandler single;
    vdm::TreeViewSelector selector;

    KeyFixture()
    {
        for (auto* node : { &root, &f })
            node->setProperty ("file_type", 1, nullptr);
        for (auto* node : { &f1, &f2, &g })
            node->setProperty ("file_type", 2, nullptr);
        f.appendChild (f1, nullptr);
        f.appendChild (f2, nullptr);
        root.appendChild (f, nullptr);
        root.appendChild (g, nullptr);
        root.setProperty ("dir_open", true, nullptr);
        model.setValueTree (root);
        model.addSelectionHandler ("single", &single);
        root.setProperty ("selection_mode", "single", nullptr);
        selector.setValueTree (root);
    }
};
} // namespace vdm::test
