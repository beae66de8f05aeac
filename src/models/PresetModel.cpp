#include "PresetModel.h"

#include "FactoryPresetLocator.h"

namespace cvl
{
const juce::Identifier PresetModel::CurrentPresetName{ "current_preset_name" };
const juce::Identifier PresetModel::RequestWriteToPath{ "request_save_to_path" };
const juce::Identifier PresetModel::RequestLoadInit{ "request_load_init_preset" };
const juce::String PresetModel::PresetFileExtension{ ".corvane" };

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

    if (userFolder.getFullPathName() != factoryFolder.getFullPathName())
    {
        if (userFolder.getFullPathName().isEmpty() || ! userFolder.exists()) [[maybe_unused]]
            const auto created = userFolder.createDirectory();
        user.addUpdateHandler (&names);
        user.addUpdateHandler (&paths);
        user.setLeavesOutEmptyFolders (true);
        user.setRoot (userFolder, &presetFiles);
        sync.syncModel (user, &presetFiles);
        factory.appendForeignChild (user.getRootNode());
    }

    auto root = getRoot();
    selection.setValueTree (root);
    selection.addSelectionHandler ("single", &single);
    root.setProperty (vdm::SelectionModel::ModeKey, "single", nullptr);
    root.setProperty (CurrentPresetName, "init", nullptr);
    vdm::DirectoryModel::SetDirOpen (root, true);
    root.setProperty (vdm::SelectionModel::IsSelectedKey, true, nullptr);
}

PresetModel::~PresetModel()
{
    // Scans call the name and path handlers, which go before the sync does.
    sync.stop();
}

bool PresetModel::PresetFiles::isFileSuitable (const juce::File& file) const
{
    return file.getFileExtension() == PresetFileExtension;
}

bool PresetModel::isFileSuitable (const juce::File& file) const
{
    return presetFiles.isFileSuitable (file) &&
           vdm::describePath (file.getFullPathName().toStdString()).kind == vdm::FolderEntry::Kind::file;
}

bool PresetModel::isDirectorySuitable (const juce::File& folder) const
{
    const auto start = vdm::describePath (folder.getFullPathName().toStdString());
    if (start.kind != vdm::FolderEntry::Kind::folder)
        return false;
    std::set<vdm::FolderIdentity> visited{ { start.device, start.inode } };
    std::vector<std::string> toVisit{ folder.getFullPathName().toStdString() };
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
            if (entry.kind == vdm::FolderEntry::Kind::folder &&
                visited.insert ({ entry.device, entry.inode }).second)
                toVisit.push_back (path + entry.name);
        }
    }
    return false;
}
} // namespace cvl
