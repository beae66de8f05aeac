#include "PresetModelSync.h"

#include "PresetModel.h"

namespace cvl
{
namespace
{
    void showMessageBox (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::WarningIcon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton (TRANS ("OK")),
                                      nullptr);
    }
} // namespace

PresetModelSync::PresetModelSync (juce::ValueTree r, exl::PluginProcessor& p, FailureReporter reporter)
    : root (std::move (r)), processor (p),
      reportFailure (reporter != nullptr ? std::move (reporter) : FailureReporter (showMessageBox))
{
    root.addListener (this);
    setSelectionModelValueTree (root);
}

PresetModelSync::~PresetModelSync() { root.removeListener (this); }

void PresetModelSync::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (property == PresetModel::RequestWriteToPath)
        save (node);
    else if (property == PresetModel::RequestLoadInit)
        loadInit (node);
    else if (property == vdm::PathUpdateHandler::Key)
        selectIfSaved (node);
}

void PresetModelSync::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    selectIfSaved (child);
}

void PresetModelSync::onTreeSelectionChanged (juce::ValueTree node)
{
    if (static_cast<int> (node[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType)
        return;
    if (! static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
        return;
    const auto path = node[vdm::PathUpdateHandler::Key].toString();
    if (path.isEmpty())
        return;
    // Bounded and never blocking: a FIFO or a link to a device named like a preset loads nothing.
    juce::MemoryBlock block;
    if (exl::BoundedFileReader::read (juce::File (path), block).failed())
        return;
    const exl::EditHistory::Transaction transaction (
        processor.getEditHistory(), "Load preset " + juce::File (path).getFileNameWithoutExtension());
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    root.setProperty (PresetModel::CurrentPresetName, juce::File (path).getFileNameWithoutExtension(),
                      nullptr);
}

void PresetModelSync::save (juce::ValueTree& node)
{
    const auto path = node[PresetModel::RequestWriteToPath].toString();
    if (path.isNotEmpty())
    {
        const juce::File file (path);
        // The user folder may have been deleted while the plug-in runs; saving brings it back.
        if (const auto folder = file.getParentDirectory(); ! folder.exists())
            folder.createDirectory();

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        // The old preset stays as it was unless the new one is completely on disk.
        const auto written = exl::AtomicFileWriter::replaceWithData (file, state.getData(), state.getSize());
        if (written.failed())
            reportFailure ("Failed to save preset.",
                           "Failed to save preset to path " + path + ": " + written.getErrorMessage());
        else
        {
            root.setProperty (PresetModel::CurrentPresetName, file.getFileNameWithoutExtension(), nullptr);
            savePath = file.getFullPathName();
        }
    }
    node.removeProperty (PresetModel::RequestWriteToPath, nullptr);
}

void PresetModelSync::loadInit (juce::ValueTree& node)
{
    const exl::EditHistory::Transaction transaction (processor.getEditHistory(), "Load init preset");
    for (const auto& id : processor.getParameterIdList())
        if (auto* parameter = processor.findParameter (id))
        {
            const auto value = parameter->getDefaultValue();
            parameter->beginChangeGesture();
            parameter->setValue (value);
            parameter->sendValueChangedMessageToListeners (value);
            parameter->endChangeGesture();
        }
    root.setProperty (PresetModel::CurrentPresetName, "init", nullptr);
    node.removeProperty (PresetModel::RequestLoadInit, nullptr);
}

void PresetModelSync::selectIfSaved (juce::ValueTree& node)
{
    if (savePath.isEmpty() || ! juce::File (savePath).existsAsFile())
        return;
    if (node[vdm::PathUpdateHandler::Key].toString() != savePath)
        return;
    savePath.clear();
    node.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr);
}
} // namespace cvl
