/*
 * Connects the preset tree with the processor's state. Requests arrive as properties set on tree
 * nodes (write path, init, rename, delete); valueTreePropertyChanged dispatches them, and each
 * handler removes its request property. Selecting a file node loads it in onTreeSelectionChanged.
 * A PresetBaseline records what the last load or save left behind, so that checkForChanges can set
 * PresetModified, and the processor asks it for the state's origin while writing state. Selections
 * the sync makes itself are marked in quietSelectionPath so they do not reload the file, and a
 * name not yet in the tree waits in pendingSelectionName until selectIfSaved sees its node arrive.
 */
#include "PresetModelSync.h"

#include "PresetModel.h"

#include <cerrno>
#include <unistd.h>

namespace cvl
{
namespace
{
    bool isFolder (const juce::ValueTree& node)
    {
        return static_cast<int> (node[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType;
    }

    bool isPresetNamed (const juce::ValueTree& node, const juce::String& name)
    {
        // A node without a path does not count yet, even when its name matches.
        return ! isFolder (node) && node[vdm::NameUpdateHandler::Key].toString() == name &&
               node[vdm::PathUpdateHandler::Key].toString().isNotEmpty();
    }

    // Depth-first in tree order. Because the user folder's node is the root's last child, a
    // factory preset wins over a user preset with the same name.
    juce::ValueTree findPresetNamed (const juce::ValueTree& node, const juce::String& name)
    {
        for (const auto& child : node)
        {
            if (isPresetNamed (child, name))
                return child;
            if (auto found = findPresetNamed (child, name); found.isValid())
                return found;
        }
        return {};
    }
} // namespace

void PresetModelSync::showMessageBox (const juce::String& title, const juce::String& message)
{
    // The default reporter: an asynchronous warning box with no callback.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (title)
                                      .withMessage (message)
                                      .withButton (TRANS ("OK")),
                                  nullptr);
}

PresetModelSync::PresetModelSync (juce::ValueTree r, exl::PluginProcessor& p, FailureReporter reporter)
    : root (std::move (r)), processor (p),
      reportFailure (reporter != nullptr ? std::move (reporter) : FailureReporter (showMessageBox)),
      baseline (p)
{
    // The name already on the root becomes the baseline; checkForChanges then replaces it if a
    // restored state names its own origin.
    setBaseline (root[PresetModel::CurrentPresetName].toString());
    // A state the host restored before the model existed names the preset it came from.
    checkForChanges();
    // The lambda captures this; the destructor clears it before the object goes away.
    processor.setStateOriginProvider ([this] { return baseline.originOfCurrentState(); });
    root.addListener (this);
    setSelectionModelValueTree (root);
    startTimer (checkIntervalMs);
}

PresetModelSync::~PresetModelSync()
{
    // The timer and the origin provider are shut off first, so no later callback reaches the
    // baseline during destruction.
    stopTimer();
    processor.setStateOriginProvider (nullptr);
    root.removeListener (this);
}

void PresetModelSync::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (property == PresetModel::RequestWriteToPath)
        save (node);
    else if (property == PresetModel::RequestLoadInit)
        loadInit (node);
    else if (property == PresetModel::RequestRename)
        rename (node);
    else if (property == PresetModel::RequestDelete)
        remove (node);
    else if (property == vdm::PathUpdateHandler::Key)
        selectIfSaved (node);
}

// A node added by a scan may be the saved or pending preset waiting to be selected.
void PresetModelSync::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    selectIfSaved (child);
}

void PresetModelSync::selectQuietlyByName (const juce::String& name)
{
    pendingSelectionName.clear();
    // These names stand for no file, so they are never looked up, and any older pending name is
    // dropped.
    if (name.isEmpty() || name == "init" || name == PresetModel::UnnamedPresetName)
        return;
    if (auto node = findPresetNamed (root, name); node.isValid())
        selectQuietly (node);
    else
        pendingSelectionName = name;
}

void PresetModelSync::selectQuietly (juce::ValueTree node)
{
    pendingSelectionName.clear();
    quietSelectionPath = node[vdm::PathUpdateHandler::Key].toString();
    // An already selected node produces no selection change that would consume the mark, so the
    // mark is cleared at once; otherwise a later real click on that node would be ignored.
    if (static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
        quietSelectionPath.clear();
    else
        node.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr);
}

void PresetModelSync::onTreeSelectionChanged (juce::ValueTree node)
{
    if (isFolder (node))
        return;
    if (! static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
        return;
    const auto path = node[vdm::PathUpdateHandler::Key].toString();
    if (path.isEmpty())
        return;
    // A quiet selection is consumed exactly once and loads nothing.
    if (path == quietSelectionPath)
    {
        quietSelectionPath.clear();
        return;
    }
    // Bounded and never blocking: a FIFO or a link to a device named like a preset loads nothing.
    juce::MemoryBlock block;
    // A failed read leaves the current state and baseline untouched, with no message.
    if (exl::BoundedFileReader::read (juce::File (path), block).failed())
        return;
    // The transaction makes the whole load one undo step, named after the file.
    const exl::EditHistory::Transaction transaction (
        processor.getEditHistory(), "Load preset " + juce::File (path).getFileNameWithoutExtension());
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    // A preset file's own name is the one that counts, not one it may carry inside.
    [[maybe_unused]] const auto origin = processor.takeRestoredStateOrigin();
    pendingSelectionName.clear();
    const auto name = juce::File (path).getFileNameWithoutExtension();
    // The baseline is taken after the state is applied, so it snapshots the loaded preset's
    // values.
    setBaseline (name);
    root.setProperty (PresetModel::CurrentPresetName, name, nullptr);
}

void PresetModelSync::save (juce::ValueTree& node)
{
    const auto path = node[PresetModel::RequestWriteToPath].toString();
    // Removing the property at the end fires this handler again with an empty path, which only
    // reaches the removal.
    if (path.isNotEmpty())
    {
        const juce::File file (path);
        juce::MemoryBlock state;
        // Only the file's stem is validated; the folder part of the path is not.
        const auto problem = PresetModel::checkName (file.getFileNameWithoutExtension());
        if (problem.isNotEmpty())
            reportFailure ("Failed to save preset.", problem);
        else
        {
            // The user folder may have been deleted while the plug-in runs; saving brings it back.
            if (const auto folder = file.getParentDirectory(); ! folder.exists())
                folder.createDirectory();

            // The file holds the state as it will be once saved: unchanged from the preset it becomes.
            baseline.setWritingPresetName (file.getFileNameWithoutExtension());
            processor.getStateInformation (state);
            // Cleared straight after, so a later host save does not name this preset after the
            // state has changed.
            baseline.setWritingPresetName ({});
            // The old preset stays as it was unless the new one is completely on disk.
            const auto written =
                exl::AtomicFileWriter::replaceWithData (file, state.getData(), state.getSize());
            if (written.failed())
                reportFailure ("Failed to save preset.",
                               "Failed to save preset to path " + path + ": " + written.getErrorMessage());
            else
            {
                setBaseline (file.getFileNameWithoutExtension());
                root.setProperty (PresetModel::CurrentPresetName, file.getFileNameWithoutExtension(),
                                  nullptr);
                // Remembered so that selectIfSaved selects the new file's node when a scan adds
                // it.
                savePath = file.getFullPathName();
                pendingSelectionName.clear();
            }
        }
    }
    // The request is removed on every path, failures included.
    node.removeProperty (PresetModel::RequestWriteToPath, nullptr);
}

void PresetModelSync::loadInit (juce::ValueTree& node)
{
    // One transaction around every reset, so init is a single undo step.
    const exl::EditHistory::Transaction transaction (processor.getEditHistory(), "Load init preset");
    for (const auto& id : baseline.getParameterIds())
        if (auto* parameter = processor.findParameter (id))
        {
            const auto value = parameter->getDefaultValue();
            parameter->beginChangeGesture();
            parameter->setValue (value);
            parameter->sendValueChangedMessageToListeners (value);
            parameter->endChangeGesture();
        }
    // The baseline is taken after all defaults are set, so init counts as unmodified.
    setBaseline ("init");
    pendingSelectionName.clear();
    root.setProperty (PresetModel::CurrentPresetName, "init", nullptr);
    node.removeProperty (PresetModel::RequestLoadInit, nullptr);
}

void PresetModelSync::rename (juce::ValueTree& node)
{
    const auto name = node[PresetModel::RequestRename].toString();
    // Removing the request below fires this handler again; the empty name makes that call return.
    if (name.isEmpty())
        return;
    node.removeProperty (PresetModel::RequestRename, nullptr);

    static const juce::String failed{ "Cannot rename preset." };
    if (! PresetModel::isUserPreset (node))
    {
        reportFailure (failed, "Factory presets are read-only.");
        return;
    }
    if (const auto problem = PresetModel::checkName (name); problem.isNotEmpty())
    {
        reportFailure (failed, problem);
        return;
    }
    const juce::File file (node[vdm::PathUpdateHandler::Key].toString());
    const auto target = file.getSiblingFile (name + PresetModel::PresetFileExtension);
    // Renaming to the current name does nothing and reports nothing.
    if (target == file)
        return;
    if (target.exists())
    {
        reportFailure (failed, "A preset with this name already exists.");
        return;
    }
    if (const auto renamed = exl::AtomicFileWriter::renameWithoutReplacing (file, target); renamed.failed())
    {
        reportFailure (failed, renamed.getErrorMessage());
        return;
    }
    // Only a selected preset carries the current name. Its new path is marked quiet, so when the
    // renamed node appears it is reselected without reloading, and the baseline keeps its values
    // under the new name.
    if (static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
    {
        quietSelectionPath = target.getFullPathName();
        baseline.rename (name);
        root.setProperty (PresetModel::CurrentPresetName, name, nullptr);
    }
}

void PresetModelSync::remove (juce::ValueTree& node)
{
    // Removing the request below fires this handler again; the missing property makes that call
    // return.
    if (! node.hasProperty (PresetModel::RequestDelete))
        return;
    node.removeProperty (PresetModel::RequestDelete, nullptr);

    static const juce::String failed{ "Cannot delete preset." };
    if (! PresetModel::isUserPreset (node))
    {
        reportFailure (failed, "Factory presets are read-only.");
        return;
    }
    const juce::File file (node[vdm::PathUpdateHandler::Key].toString());
    // A file that is already gone (ENOENT) counts as deleted and is not reported.
    if (::unlink (file.getFullPathName().toRawUTF8()) != 0 && errno != ENOENT)
        reportFailure (failed, exl::describeSystemError (errno));
}

void PresetModelSync::selectIfSaved (juce::ValueTree& node)
{
    const auto path = node[vdm::PathUpdateHandler::Key].toString();
    if (path.isEmpty())
        return;
    // A pending name takes precedence over the quiet and saved paths.
    if (pendingSelectionName.isNotEmpty() && isPresetNamed (node, pendingSelectionName))
    {
        selectQuietly (node);
        return;
    }
    // The saved path counts only while the file exists, and it is cleared once matched so later
    // re-adds of that node are not reselected.
    if (path == quietSelectionPath || (path == savePath && juce::File (savePath).existsAsFile()))
    {
        if (path == savePath)
            savePath.clear();
        node.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr);
    }
}

void PresetModelSync::checkForChanges()
{
    // A restored state that names an empty origin is shown as unnamed; otherwise its named preset
    // becomes the baseline and is selected quietly. The modified check is skipped because the
    // baseline was just taken.
    if (const auto origin = processor.takeRestoredStateOrigin(); origin.has_value())
    {
        const auto name = origin->isNotEmpty() ? *origin : PresetModel::UnnamedPresetName;
        setBaseline (name);
        root.setProperty (PresetModel::CurrentPresetName, name, nullptr);
        selectQuietlyByName (name);
        return;
    }
    // Otherwise the flag follows a fresh comparison with the baseline.
    root.setProperty (PresetModel::PresetModified, baseline.isModified(), nullptr);
}

void PresetModelSync::setBaseline (const juce::String& name)
{
    baseline.set (name);
    // A new baseline always matches the current values, so the state is unmodified.
    root.setProperty (PresetModel::PresetModified, false, nullptr);
}
} // namespace cvl
