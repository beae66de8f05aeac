#pragma once

#include "CorvaneEditor.h"
#include "EditorModels.h"
#include "EditorZoom.h"

#include <exl_gui/exl_gui.h>

class CorvaneAudioProcessor;

// The editor window: a thin shell that carries the editor's models (the IComponentData every component
// is given), hosts every popup, holds the main editor as its only child, sizes the window from the UI
// model and zooms it. While it exists the processor publishes its modulator values. Message thread only.
class CorvaneAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public exl::PopupHost,
                                          public juce::DragAndDropContainer,
                                          public cvl::EditorModels
{
public:
    explicit CorvaneAudioProcessorEditor (CorvaneAudioProcessor& processor);
    ~CorvaneAudioProcessorEditor() override;

    void resized() override;
    // The host's scale; the window is zoomed by host scale times the user's "Scale".
    void setScaleFactor (float newScale) override;
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, whichever component of the editor has the focus.
    bool keyPressed (const juce::KeyPress& key) override;

    [[nodiscard]] cvl::CorvaneEditor& getMainComponent() noexcept { return *mainComponent; }
    [[nodiscard]] cvl::EditorZoom& getZoom() noexcept { return zoom; }
    [[nodiscard]] float getAppliedScale() const noexcept { return zoom.getAppliedScale(); }

private:
    void updateSize();

    CorvaneAudioProcessor& corvaneProcessor;
    // The shell's own colour table, so that two open editors keep their own themes.
    juce::LookAndFeel_V4 lookAndFeel;
    cvl::EditorZoom zoom;
    std::unique_ptr<cvl::CorvaneEditor> mainComponent;
    std::unique_ptr<exl::ValueTreeCallbacks> uiCallbacks;
    bool lfoEditorExpanded = true;
    bool transformEditorExpanded = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneAudioProcessorEditor)
};
