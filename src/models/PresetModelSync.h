#pragma once

#include "PresetBaseline.h"

#include <exl_events/exl_events.h>
#include <exl_processor/exl_processor.h>
#include <vdm_directory/vdm_directory.h>

namespace cvl
{
// Carries out what clients write into the preset tree: loads a file node when it becomes selected,
// saves the state on "request_save_to_path", resets every parameter on "request_load_init_preset",
// renames and deletes user presets on "request_rename" and "request_delete". It also keeps
// "preset_modified" on the root, true once any parameter differs from the preset last loaded or saved,
// and names a state the host restored after the preset it came from. Message thread, except the
// processor's calls for the state's preset name.
class PresetModelSync final : public juce::ValueTree::Listener,
                              public vdm::SelectionModelListener,
                              private exl::ClockTimer
{
public:
    // Tells the user why a save failed; by default an asynchronous message box.
    using FailureReporter = std::function<void (const juce::String& title, const juce::String& message)>;
    // The reporter used when none is given: an asynchronous warning box with an OK button.
    static void showMessageBox (const juce::String& title, const juce::String& message);

    // How often the parameters are compared with the loaded preset, and a host's restore is looked for.
    static constexpr int checkIntervalMs = 100;

    PresetModelSync (juce::ValueTree root, exl::PluginProcessor& processor, FailureReporter reporter = {});
    ~PresetModelSync() override;

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void onTreeSelectionChanged (juce::ValueTree node) override;

    // What the timer does: takes a state the host restored, and updates "preset_modified".
    void checkForChanges();

private:
    void timerCallback() override { checkForChanges(); }
    void save (juce::ValueTree& node);
    void loadInit (juce::ValueTree& node);
    void rename (juce::ValueTree& node);
    void remove (juce::ValueTree& node);
    void selectIfSaved (juce::ValueTree& node);
    // Selects, without loading it, the first preset of that name, now or when it appears.
    void selectQuietlyByName (const juce::String& name);
    void selectQuietly (juce::ValueTree node);
    // The current values become those of the named preset.
    void setBaseline (const juce::String& name);

    juce::ValueTree root;
    exl::PluginProcessor& processor;
    juce::String savePath;
    // A renamed current preset is selected again under its new path without loading it, which would
    // throw away changes made since it was loaded.
    juce::String quietSelectionPath;
    // A restored state's preset, selected once the folder scan lists it, so that next and previous go on
    // from there.
    juce::String pendingSelectionName;
    FailureReporter reportFailure;
    PresetBaseline baseline;
};
} // namespace cvl
