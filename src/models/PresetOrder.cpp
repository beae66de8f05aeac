#include "PresetOrder.h"

namespace cvl
{
namespace
{
    bool isFolder (const juce::ValueTree& node)
    {
        return static_cast<int> (node[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType;
    }

    // The name shown, which the name handler sets a moment after a node arrives; until then the file
    // name stands in for it.
    juce::String shownName (const juce::ValueTree& node)
    {
        const auto name = node[vdm::NameUpdateHandler::Key].toString();
        return name.isNotEmpty() ? name : node.getType().toString();
    }
} // namespace

PresetOrder::PresetOrder (juce::ValueTree r, juce::ValueTree last)
    : root (std::move (r)), keptLast (std::move (last))
{
    root.addListener (this);
    markUnsorted (root);
}

PresetOrder::~PresetOrder()
{
    cancelPendingUpdate();
    root.removeListener (this);
}

bool PresetOrder::comesBefore (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (isFolder (a) != isFolder (b))
        return isFolder (a);
    if (const auto byName = shownName (a).compareNatural (shownName (b), false); byName != 0)
        return byName < 0;
    // Names that differ only in case or extension keep one fixed order.
    return a.getType().toString().compare (b.getType().toString()) < 0;
}

void PresetOrder::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) { markUnsorted (parent); }

void PresetOrder::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (property == vdm::DirectoryModel::TypeKey || property == vdm::NameUpdateHandler::Key)
        markUnsorted (node.getParent());
}

void PresetOrder::markUnsorted (const juce::ValueTree& folder)
{
    if (! folder.isValid())
        return;
    if (std::find (unsorted.begin(), unsorted.end(), folder) == unsorted.end())
        unsorted.push_back (folder);
    triggerAsyncUpdate();
}

void PresetOrder::sortPending()
{
    cancelPendingUpdate();
    // Sorting moves children, which tells this listener nothing it must act on.
    auto folders = std::exchange (unsorted, {});
    for (auto& folder : folders)
        sort (folder);
}

void PresetOrder::sort (juce::ValueTree folder) const
{
    const auto count = folder.getNumChildren();
    if (count > maxSortedEntries)
        return;
    std::vector<juce::ValueTree> order;
    order.reserve (static_cast<std::size_t> (count));
    for (const auto& child : folder)
        if (child != keptLast)
            order.push_back (child);
    std::stable_sort (order.begin(), order.end(), comesBefore);
    if (folder.indexOf (keptLast) >= 0)
        order.push_back (keptLast);

    // Each child is moved at most once, and a folder already in order is not touched.
    for (int i = 0; i < count; ++i)
        if (const auto& wanted = order[static_cast<std::size_t> (i)]; folder.getChild (i) != wanted)
            folder.moveChild (folder.indexOf (wanted), i, nullptr);
}
} // namespace cvl
