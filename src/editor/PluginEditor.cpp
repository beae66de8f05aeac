/*
 * Wires the editor shell. The constructor counts itself open on the processor, creates the main
 * component over its own IComponentData, and registers UI-model callbacks. Expanding or collapsing
 * an editor band resizes the window, and a Scale change rezooms it. Only after the callbacks exist
 * does it sync with stored settings and start following the screen. The destructor undoes these
 * steps so that popups and children go before the models and look-and-feel they use.
 */
#include "PluginEditor.h"

#include "Colours.h"
#include "EditHistoryKeys.h"
#include "EditorLayout.h"
#include "processor/PluginProcessor.h"

CorvaneAudioProcessorEditor::CorvaneAudioProcessorEditor (CorvaneAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), exl::PopupHost (static_cast<juce::Component&> (*this)),
      cvl::EditorModels (processorToEdit, cvl::EditorZoom::defaultZoom()), corvaneProcessor (processorToEdit),
      zoom (*this, getUiModel())
{
    setLookAndFeel (&lookAndFeel);
    // Clicking anywhere in the editor gives it the keyboard, for the undo and redo keys.
    setWantsKeyboardFocus (true);
    // The count is raised here and lowered in the destructor, so it stays balanced for each
    // window.
    ++corvaneProcessor.getOpenEditorCount();
    cvl::Colours::set (lookAndFeel, cvl::Colours::Type::Terminal,
                       juce::Colour (cvl::Colours::DefaultFrontPlate));

    mainComponent = std::make_unique<cvl::CorvaneEditor> (static_cast<cvl::IComponentData&> (*this));
    addAndMakeVisible (*mainComponent);

    uiCallbacks = std::make_unique<exl::ValueTreeCallbacks> (getUiModel());
    uiCallbacks->addCallback (
        cvl::UiModel::TransformEditorExpanded,
        [this] (juce::var value)
        {
            transformEditorExpanded = static_cast<bool> (value);
            updateSize();
        },
        true);
    uiCallbacks->addCallback (
        cvl::UiModel::LfoEditorExpanded,
        [this] (juce::var value)
        {
            lfoEditorExpanded = static_cast<bool> (value);
            updateSize();
        },
        true);
    uiCallbacks->addCallback (
        cvl::UiModel::Scale,
        [this] (juce::var value) { zoom.setUserScale (static_cast<float> (static_cast<double> (value))); },
        true);

    syncWithStoredSettings();
    zoom.followScreen();
}

CorvaneAudioProcessorEditor::~CorvaneAudioProcessorEditor()
{
    --corvaneProcessor.getOpenEditorCount();
    // Watching stops first so that no move during teardown refits a window whose parts are being
    // destroyed.
    zoom.stopFollowingScreen();
    // Popup contents see the models and the look-and-feel; they go before them.
    closeAllPopups();
    uiCallbacks.reset();
    mainComponent.reset();
    setLookAndFeel (nullptr);
}

void CorvaneAudioProcessorEditor::updateSize()
{
    // With the LFO band expanded and the transform band collapsed this gives 657 + 82 = 739.
    const auto height = cvl::EditorLayout::heightFor (lfoEditorExpanded, transformEditorExpanded);
    // The zoom learns the new height before setBounds, since the resize can set off a fit that
    // checks that height.
    zoom.setEditorHeight (height);
    setBounds (getX(), getY(), cvl::EditorLayout::width, height);
    // The fit follows the new size and can select a smaller step when the taller window no longer
    // fits the display.
    zoom.fitToScreen();
}

void CorvaneAudioProcessorEditor::setScaleFactor (float newScale) { zoom.setHostScale (newScale); }

void CorvaneAudioProcessorEditor::resized()
{
    if (mainComponent != nullptr)
        mainComponent->setBounds (getLocalBounds());
    layoutPopups();
}

bool CorvaneAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    return cvl::EditHistoryKeys::handle (key, corvaneProcessor.getEditHistory());
}
