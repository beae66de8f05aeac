/*
 * Builds the preset tree from two directory models. The factory model's root is the tree's root,
 * and the user model's root node is appended to it as a foreign child marked with UserFolderKey,
 * which lets isUserPreset recognise user files by walking up their parents. Both models feed the
 * same name and path handlers and are kept in step by one sync. The root gets single selection, an
 * open state and "init" as its current preset name. The FileFilter methods decide which files
 * count as presets and which folders are worth showing.
 */
#include "PresetModel.h"

#include "FactoryPresetLocator.h"

namespace cvl
{
const juce::Identifier PresetModel::CurrentPresetName{ "current_preset_name" };
const juce::Identifier PresetModel::RequestWriteToPath{ "request_save_to_path" };
const juce::Identifier PresetModel::RequestLoadInit{ "request_load_init_preset" };
const juce::Identifier PresetModel::PresetModified{ "preset_modified" };
const juce::Identifier PresetModel::RequestRename{ "request_rename" };
const juce::Identifier PresetModel::RequestDelete{ "request_delete" };
const juce::Identifier PresetModel::UserFolderKey{ "user_folder" };
const juce::String PresetModel::PresetFileExtension{ ".corvane" };
const juce::String PresetModel::UnnamedPresetName{ "untitled" };

juce::String PresetModel::checkName (const juce::String& name)
{
    // A name made only of whitespace counts as empty.
    if (name.trim().isEmpty())
        return "Please enter a name.";
    // A file name has at most 255 bytes; the limit leaves room for the extension and any script.
    if (name.length() > maxNameLength || name.getNumBytesAsUTF8() > 2 * maxNameLength)
        return "Names can have at most " + juce::String (maxNameLength) + " characters.";
    // This also rules out "." and "..".
    if (name.startsWithChar ('.'))
        return "Names cannot start with \".\".";
    // Every character is checked: below 0x20 covers the control characters, and 0x7f is DEL.
    for (auto c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return "Names cannot contain \"/\", \"\\\" or control characters.";
    return {};
}

bool PresetModel::isUserPreset (const juce::ValueTree& node)
{
    // Folders never count, even inside the user folder.
    if (static_cast<int> (node[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType)
        return false;
    // Every ancestor is checked, so a file at any depth under the user root counts; a node with no
    // marked ancestor is not a user preset.
    for (auto parent = node.getParent(); parent.isValid(); parent = parent.getParent())
        if (static_cast<bool> (parent[UserFolderKey]))
            return true;
    return false;
}

juce::File PresetModel::getDefaultFactoryFolder() { return FactoryPresetLocator::locateForThisProcess(); }

juce::File PresetModel::getDefaultUserFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("vst3/presets/HalvikAudio/Corvane/User Presets");
}

PresetModel::PresetModel (const juce::File& factoryFolder, const juce::File& userFolder)
    : juce::FileFilter ("Corvane presets")
{
    factory.addUpdateHandler (&names);
    factory.addUpdateHandler (&paths);
    factory.setLeavesOutEmptyFolders (true);
    factory.setRoot (factoryFolder, &presetFiles);
    sync.syncModel (factory, &presetFiles);

    // When both paths are equal the user model is never rooted or appended, so no node carries
    // UserFolderKey and isUserPreset is false everywhere.
    if (userFolder.getFullPathName() != factoryFolder.getFullPathName())
    {
        // The result of createDirectory is ignored; the folder is set as root either way.
        if (userFolder.getFullPathName().isEmpty() || ! userFolder.exists()) [[maybe_unused]]
            const auto created = userFolder.createDirectory();
        user.addUpdateHandler (&names);
        user.addUpdateHandler (&paths);
        user.setLeavesOutEmptyFolders (true);
        user.setRoot (userFolder, &presetFiles);
        sync.syncModel (user, &presetFiles);
        auto userRoot = user.getRootNode();
        userRoot.setProperty (UserFolderKey, true, nullptr);
        // Appended after the user root is marked, so the mark is already in place when the subtree
        // joins the factory tree.
        factory.appendForeignChild (userRoot);
    }

    auto root = getRoot();
    selection.setValueTree (root);
    // The handler is registered under "single" before the mode property names it.
    selection.addSelectionHandler ("single", &single);
    root.setProperty (vdm::SelectionModel::ModeKey, "single", nullptr);
    root.setProperty (CurrentPresetName, "init", nullptr);
    vdm::DirectoryModel::SetDirOpen (root, true);
    root.setProperty (vdm::SelectionModel::IsSelectedKey, true, nullptr);
    // Created last, once the root is fully set up; the destructor resets it explicitly.
    order = std::make_unique<PresetOrder> (root, user.getRootNode());
}

PresetModel::~PresetModel()
{
    // Scans call the name and path handlers, which go before the sync does.
    sync.stop();
    order.reset();
}

bool PresetModel::PresetFiles::isFileSuitable (const juce::File& file) const
{
    // An exact string comparison, so an extension that differs only in case does not match.
    return file.getFileExtension() == PresetFileExtension;
}

bool PresetModel::isFileSuitable (const juce::File& file) const
{
    // The extension check alone would accept a folder or device named like a preset; the kind
    // check rules those out.
    return presetFiles.isFileSuitable (file) &&
           vdm::describePath (file.getFullPathName().toStdString()).kind == vdm::FolderEntry::Kind::file;
}

bool PresetModel::isDirectorySuitable (const juce::File& folder) const
{
    const auto start = vdm::describePath (folder.getFullPathName().toStdString());
    if (start.kind != vdm::FolderEntry::Kind::folder)
        return false;
    // Folders are identified by device and inode, so a link cycle or a folder reachable by two
    // paths is walked only once.
    std::set<vdm::FolderIdentity> visited{ { start.device, start.inode } };
    std::vector<std::string> toVisit{ folder.getFullPathName().toStdString() };
    // A depth-first walk with an explicit stack that stops at the first preset file found.
    while (! toVisit.empty())
    {
        const auto path = toVisit.back() + "/";
        toVisit.pop_back();
        for (const auto& entry : vdm::listFolder (path))
        {
            if (entry.kind == vdm::FolderEntry::Kind::file &&
                presetFiles.isFileSuitable (
                    juce::File (juce::String::fromUTF8 ((path + entry.name).c_str()))))
                return true;
            // insert(...).second is true only for the first visit of a folder.
            if (entry.kind == vdm::FolderEntry::Kind::folder &&
                visited.insert ({ entry.device, entry.inode }).second)
                toVisit.push_back (path + entry.name);
        }
    }
    return false;
}
} // namespace cvl
