/*
 * Keeps a value tree that mirrors a folder in step with scans. setRoot makes the root node once,
 * and adoption merges a detached ScannedNode tree into the live one. Adoption is a stack of steps,
 * one per live node whose children are being reconciled. matchChildren pairs live and scanned
 * children by node type and file_type, removes the unpaired live children, queues the unpaired
 * scanned ones for appending, and pushes a step for each pair that has something below it.
 * continueAdoption works the stack until it is empty or a deadline passes, so the merge can be
 * resumed across messages. Foreign children, other models' roots, stay at the end of the root and
 * are never matched or removed.
 */
namespace vdm
{
const juce::Identifier DirectoryModel::TypeKey{ "file_type" };
const juce::Identifier DirectoryModel::DirOpenKey{ "dir_open" };

void DirectoryModel::setRoot (const juce::File& root, const juce::FileFilter* scanFilter)
{
    filter = scanFilter;
    // A later call keeps the first root's path and node; it only replaces the filter and runs the
    // add handlers on the root again.
    if (! tree.rootNode.isValid())
    {
        tree.rootPath = root.getFullPathName();
        // The root node's type is the folder's own name.
        tree.rootNode = juce::ValueTree (juce::Identifier (root.getFileName()));
    }
    handleAddUpdate (tree.rootNode, juce::File (tree.rootPath));
}

void DirectoryModel::initialize (const juce::File& root, const juce::FileFilter* scanFilter)
{
    setRoot (root, scanFilter);
    adopt (FolderScanner (*this).scan());
}

void DirectoryModel::adopt (ScannedNode scanned)
{
    auto adoption = beginAdoption (std::move (scanned));
    // Nothing exceeds an infinite deadline, so this runs the whole adoption in one call.
    continueAdoption (adoption, std::numeric_limits<double>::infinity());
}

DirectoryModel::Adoption DirectoryModel::beginAdoption (ScannedNode scanned)
{
    Adoption adoption;
    if (! tree.rootNode.isValid())
        return adoption;
    // The root's file_type comes from the scan; its scanned children become the first, still
    // unmatched, step.
    tree.rootNode.setProperty (TypeKey, scanned.node[TypeKey], nullptr);
    adoption.steps.push_back ({ tree.rootNode, std::move (scanned.children) });
    return adoption;
}

bool DirectoryModel::continueAdoption (Adoption& adoption, double deadlineMs)
{
    auto& steps = adoption.steps;
    for (std::size_t count = 1; ! steps.empty(); ++count)
    {
        // Matching a folder takes as long as listing its children: the clock is read before each.
        if ((count % 64 == 0 || ! steps.back().matched) &&
            juce::Time::getMillisecondCounterHiRes() > deadlineMs)
            return false;
        if (! steps.back().matched)
        {
            std::vector<Adoption::Step> nested;
            matchChildren (steps.back(), nested);
            for (auto& step : nested)
                steps.push_back (std::move (step));
            continue;
        }
        auto& step = steps.back();
        if (step.next < step.incoming.size())
        {
            auto& child = step.incoming[step.next++];
            // Before the other models' roots, which stay last.
            const auto foreign = step.live == tree.rootNode ? static_cast<int> (foreignChildren.size()) : 0;
            step.live.addChild (child.node, step.live.getNumChildren() - foreign, nullptr);
            if (! child.children.empty())
            {
                // The new node came from the scan and has no live children yet, so its step is
                // already matched and all its scanned children are incoming. Pushing can
                // reallocate steps, which is why step is not touched afterwards.
                Adoption::Step below{ child.node, {}, true, std::move (child.children) };
                steps.push_back (std::move (below)); // step is not used after this
            }
            continue;
        }
        steps.pop_back();
    }
    tree.forgetIndex();
    return true;
}

void DirectoryModel::appendForeignChild (juce::ValueTree node)
{
    foreignChildren.push_back (node);
    tree.rootNode.appendChild (node, nullptr);
}

void DirectoryModel::matchChildren (Adoption::Step& step, std::vector<Adoption::Step>& nested) const
{
    step.matched = true;
    auto live = step.live;
    // Indexed on the live side, which a first scan or a flood of new files leaves the smaller.
    const auto key = [] (const juce::ValueTree& node)
    { return node.getType().getCharPointer().getAddress(); };
    struct Live
    {
        juce::ValueTree node;
        bool found = false;
    };
    std::unordered_map<const void*, Live> byType;
    byType.reserve (static_cast<std::size_t> (live.getNumChildren()));
    for (const auto& child : live)
        if (std::find (foreignChildren.begin(), foreignChildren.end(), child) == foreignChildren.end())
            byType.emplace (key (child), Live{ child });

    step.incoming.reserve (step.scanned.size());
    for (auto& child : step.scanned)
    {
        const auto match = byType.find (key (child.node));
        // A scanned child is new when no live child has its name, when that live child was already
        // paired with an earlier duplicate, or when its file_type changed.
        if (match == byType.end() || match->second.found ||
            match->second.node[TypeKey] != child.node[TypeKey])
        {
            step.incoming.push_back (std::move (child));
            continue;
        }
        match->second.found = true;
        // A file's node has nothing below it to match.
        const auto& node = match->second.node;
        // Nested steps start unmatched, since the live folder's children still have to be paired
        // with the scanned ones.
        if (static_cast<int> (node[TypeKey]) == folderType || node.getNumChildren() > 0)
            nested.push_back ({ node, std::move (child.children) });
    }
    step.scanned.clear();

    // Gone, turned from a file into a folder or back, or a duplicate: removed from the end, where a
    // removal moves the fewest children.
    for (auto i = live.getNumChildren(); --i >= 0;)
    {
        const auto child = live.getChild (i);
        const auto match = byType.find (key (child));
        // Foreign children are not in the map and are skipped; a live child goes if it was left
        // unpaired or is not the one kept for its name.
        if (match != byType.end() && (! match->second.found || match->second.node != child))
            live.removeChild (i, nullptr);
    }
}

void DirectoryModel::handleAddUpdate (juce::ValueTree node, juce::File file, bool isFolder) const
{
    // file_type is set before the handlers run, so they can read it.
    node.setProperty (TypeKey, isFolder ? folderType : otherType, nullptr);
    for (auto* handler : handlers)
        handler->onAdd (node, file);
}

void DirectoryModel::handleAddUpdate (juce::ValueTree node, juce::File file) const
{
    handleAddUpdate (node, file, file.isDirectory());
}

void DirectoryModel::handleModifyUpdate (juce::ValueTree node, juce::File file) const
{
    for (auto* handler : handlers)
        handler->onModify (node, file);
}

bool DirectoryModel::IsDirOpen (juce::ValueTree node)
{
    // A node that is not a folder never reports open, whatever dir_open holds.
    return static_cast<int> (node.getProperty (TypeKey)) == folderType &&
           static_cast<bool> (node.getProperty (DirOpenKey));
}

void DirectoryModel::SetDirOpen (juce::ValueTree node, bool open)
{
    if (static_cast<int> (node.getProperty (TypeKey)) == folderType)
        node.setProperty (DirOpenKey, open, nullptr);
}

void DirectoryModel::ToggleIsDirOpen (juce::ValueTree node)
{
    // A missing dir_open reads as false, so the first toggle opens the folder.
    SetDirOpen (node, ! static_cast<bool> (node.getProperty (DirOpenKey)));
}
} // namespace vdm
