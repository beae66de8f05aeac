namespace vdm
{
const juce::Identifier DirectoryModel::TypeKey{ "file_type" };
const juce::Identifier DirectoryModel::DirOpenKey{ "dir_open" };

void DirectoryModel::setRoot (const juce::File& root, const juce::FileFilter* scanFilter)
{
    filter = scanFilter;
    if (! tree.rootNode.isValid())
    {
        tree.rootPath = root.getFullPathName();
        tree.rootNode = juce::ValueTree (juce::Identifier (root.getFileName()));
    }
    handleAddUpdate (tree.rootNode, juce::File (tree.rootPath));
}

void DirectoryModel::initialize (const juce::File& root, const juce::FileFilter* scanFilter)
{
    setRoot (root, scanFilter);
    adopt (FolderScanner (*this).scan());
}

void DirectoryModel::adopt (juce::ValueTree scanned)
{
    auto adoption = beginAdoption (scanned);
    continueAdoption (adoption, std::numeric_limits<double>::infinity());
}

DirectoryModel::Adoption DirectoryModel::beginAdoption (juce::ValueTree scanned)
{
    Adoption adoption;
    if (! tree.rootNode.isValid())
        return adoption;
    tree.rootNode.setProperty (TypeKey, scanned[TypeKey], nullptr);
    adoption.steps.push_back ({ tree.rootNode, scanned });
    return adoption;
}

bool DirectoryModel::continueAdoption (Adoption& adoption, double deadlineMs)
{
    auto& steps = adoption.steps;
    for (std::size_t count = 1; ! steps.empty(); ++count)
    {
        if (count % 64 == 0 && juce::Time::getMillisecondCounterHiRes() > deadlineMs)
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
            // Before the other models' roots, which stay last.
            const auto foreign = step.live == tree.rootNode ? static_cast<int> (foreignChildren.size()) : 0;
            step.live.addChild (step.incoming[step.next++], step.live.getNumChildren() - foreign, nullptr);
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
    auto scanned = step.scanned;
    const auto key = [] (const juce::ValueTree& node)
    { return node.getType().getCharPointer().getAddress(); };
    std::unordered_map<const void*, juce::ValueTree> found;
    found.reserve (static_cast<std::size_t> (scanned.getNumChildren()));
    for (const auto& child : scanned)
        found.emplace (key (child), child);

    // Gone, turned from a file into a folder or back, or a duplicate: removed from the end, where a
    // removal moves the fewest children.
    std::unordered_map<const void*, juce::ValueTree> kept;
    for (auto i = live.getNumChildren(); --i >= 0;)
    {
        const auto child = live.getChild (i);
        if (std::find (foreignChildren.begin(), foreignChildren.end(), child) != foreignChildren.end())
            continue;
        const auto match = found.find (key (child));
        if (match == found.end() || match->second[TypeKey] != child[TypeKey] ||
            ! kept.emplace (key (child), child).second)
            live.removeChild (i, nullptr);
    }

    std::vector<juce::ValueTree> children (scanned.begin(), scanned.end());
    scanned.removeAllChildren (nullptr);
    for (auto& child : children)
    {
        if (const auto match = kept.find (key (child)); match != kept.end())
            nested.push_back ({ match->second, child });
        else
            step.incoming.push_back (child);
    }
}

void DirectoryModel::handleAddUpdate (juce::ValueTree node, juce::File file, bool isFolder) const
{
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
    SetDirOpen (node, ! static_cast<bool> (node.getProperty (DirOpenKey)));
}
} // namespace vdm
