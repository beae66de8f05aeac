#pragma once

#include "PresetOrder.h"

#include <vdm_directory/vdm_directory.h>

namespace cvl
{
// The preset tree: the factory folder's tree with the user folder's tree as its root's last child,
// kept in step with the disk, with single selection. Message thread.
class PresetModel final : public juce::FileFilter
{
public:
    static const juce::Identifier CurrentPresetName;  // "current_preset_name"
    static const juce::Identifier RequestWriteToPath; // "request_save_to_path"
    static const juce::Identifier RequestLoadInit;    // "request_load_init_preset"
    static const juce::Identifier PresetModified;     // "preset_modified": a parameter changed since the load
    static const juce::Identifier RequestRename;      // "request_rename": new name, on a user preset's node
    static const juce::Identifier RequestDelete;      // "request_delete": any value, on a user preset's node
    static const juce::Identifier UserFolderKey;      // "user_folder": marks the user folder's node
    static const juce::String PresetFileExtension;    // ".corvane"
    // Shown for a restored state that is not unchanged from a known preset.
    static const juce::String UnnamedPresetName; // "untitled"
    static constexpr int maxNameLength = 100;

    // Why a preset cannot have this name (without extension), in a few words; empty when it can.
    [[nodiscard]] static juce::String checkName (const juce::String& name);
    // True for a file node below the user folder's node: the only presets that may be renamed or deleted.
    [[nodiscard]] static bool isUserPreset (const juce::ValueTree& node);

    [[nodiscard]] static juce::File getDefaultFactoryFolder();
    [[nodiscard]] static juce::File getDefaultUserFolder();

    // Creates the user folder when it is missing. The folders are scanned on a thread of their own and
    // appear in the tree when the scan is done.
    PresetModel (const juce::File& factoryFolder, const juce::File& userFolder);
    ~PresetModel() override;

    // True once both folders have been scanned.
    [[nodiscard]] bool isScanned() const noexcept { return sync.isScanned(); }

    [[nodiscard]] juce::ValueTree getRoot() const { return factory.getRootNode(); }

    // A regular file, or a link to one, named with the preset extension; nothing else may be opened.
    bool isFileSuitable (const juce::File& file) const override;
    // True when the folder holds a preset file at any depth, each real folder looked into once.
    bool isDirectorySuitable (const juce::File& folder) const override;

private:
    // What the folder scans and the watch list: preset files in any folder. The scans leave out folders
    // without presets themselves, in one walk, instead of asking isDirectorySuitable of every folder,
    // which walks everything below it again. Called from the scanning thread.
    struct PresetFiles final : juce::FileFilter
    {
        PresetFiles() : juce::FileFilter ("Corvane preset files") {}
        bool isFileSuitable (const juce::File& file) const override;
        bool isDirectorySuitable (const juce::File&) const override { return true; }
    };

    PresetFiles presetFiles;
    vdm::DirectoryModel factory;
    vdm::DirectoryModel user;
    vdm::DirectoryModelSync sync;
    vdm::NameUpdateHandler names;
    vdm::PathUpdateHandler paths;
    vdm::SelectionModel selection;
    vdm::SingleSelectionHandler single;
    std::unique_ptr<PresetOrder> order;
};
} // namespace cvl
