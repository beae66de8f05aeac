/*
 * Builds a detached scanned tree by a depth-first walk of listFolder results. Each kept node is
 * passed to the model's update handler, and one set tracks real folder identities across the whole
 * walk.
 */
namespace vdm
{
namespace
{
    std::string join (const std::string& folder, const std::string& name)
    {
        // For /a/ or /a with b, both give /a/b.
        return ! folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
    }

    juce::File fileAt (const std::string& path) { return juce::File (juce::String::fromUTF8 (path.c_str())); }
} // namespace

ScannedNode FolderScanner::scan() const
{
    const juce::File root (model.getRootPath());
    ScannedNode scanned{ juce::ValueTree (juce::Identifier (root.getFileName())), {} };
    auto& node = scanned.node;
    const auto path = root.getFullPathName().toStdString();
    const auto rootEntry = describePath (path);
    model.handleAddUpdate (node, root, rootEntry.kind == FolderEntry::Kind::folder);
    if (rootEntry.kind == FolderEntry::Kind::folder)
    {
        // Seeded with the root's identity so a link back to the root is skipped.
        std::set<FolderIdentity> visited{ { rootEntry.device, rootEntry.inode } };
        scanFolder (path, scanned, visited);
    }
    return scanned;
}

void FolderScanner::scanFolder (const std::string& path, ScannedNode& folder,
                                std::set<FolderIdentity>& visited) const
{
    const auto* filter = model.getFilter();
    for (const auto& entry : listFolder (path))
    {
        if (entry.kind == FolderEntry::Kind::other)
            continue;
        const auto childPath = join (path, entry.name);
        const auto file = fileAt (childPath);
        const auto isFolder = entry.kind == FolderEntry::Kind::folder;
        // A folder is marked visited before the filter is asked, so a second path to a rejected
        // folder is skipped as well.
        if (isFolder && ! visited.insert ({ entry.device, entry.inode }).second)
            continue;
        if (filter != nullptr &&
            ! (isFolder ? filter->isDirectorySuitable (file) : filter->isFileSuitable (file)))
            continue;

        ScannedNode child{ juce::ValueTree (juce::Identifier (file.getFileName())), {} };
        if (isFolder)
        {
            // Children come first so that emptiness, counted after filtering, decides whether the
            // folder is kept.
            scanFolder (childPath, child, visited);
            if (child.children.empty() && model.leavesOutEmptyFolders())
                continue;
        }
        model.handleAddUpdate (child.node, file, isFolder);
        folder.children.push_back (std::move (child));
    }
}
} // namespace vdm
