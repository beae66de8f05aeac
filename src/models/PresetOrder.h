#pragma once

#include <vdm_directory/vdm_directory.h>

namespace cvl
{
// Keeps the children of every folder of the preset tree in the order a browser shows them: folders
// first, then presets, each by name in natural order ("Preset 2" before "Preset 10", case ignored).
// A node marked as kept last (the user folder, appended to the factory root) stays last. New nodes are
// put in place shortly after they arrive, so that a scan adding many nodes sorts each folder once per
// message instead of once per node. A folder of more entries than maxSortedEntries keeps the order the
// disk lists them in: sorting it would hold the message thread for longer than a frame. Message thread.
class PresetOrder final : private juce::ValueTree::Listener, private juce::AsyncUpdater
{
public:
    static constexpr int maxSortedEntries = 2000;

    explicit PresetOrder (juce::ValueTree root, juce::ValueTree keptLast = {});
    ~PresetOrder() override;

    // True when a comes before b among siblings.
    [[nodiscard]] static bool comesBefore (const juce::ValueTree& a, const juce::ValueTree& b);

    // Sorts the folders that changed now, instead of at the next message.
    void sortPending();

private:
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void handleAsyncUpdate() override { sortPending(); }
    void markUnsorted (const juce::ValueTree& folder);
    void sort (juce::ValueTree folder) const;

    juce::ValueTree root, keptLast;
    std::vector<juce::ValueTree> unsorted;

    JUCE_DECLARE_NON_COPYABLE (PresetOrder)
};
} // namespace cvl
