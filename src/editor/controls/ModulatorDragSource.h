#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvl
{
// Lets the user drag a modulator (a macro, an LFO, a vector space's X or Y) from its place in the
// editor onto a control it can modulate. The drag runs in the nearest drag-and-drop container above
// the source; the modulated knobs take the drop. Message thread.
class ModulatorDragSource : private juce::MouseListener
{
public:
    // Movement, in pixels, before a press on the source becomes a drag.
    static constexpr int dragThreshold = 4;
    static constexpr int imageSize = 25;

    ModulatorDragSource (juce::Component& source, juce::String modulatorName);
    ~ModulatorDragSource() override;

    // The drag's description for a modulator, and back: empty for a drag that carries no modulator.
    [[nodiscard]] static juce::var describe (const juce::String& modulatorName);
    [[nodiscard]] static juce::String modulatorOf (const juce::var& description);

    [[nodiscard]] const juce::String& getModulator() const noexcept { return modulator; }
    // Starts the drag as a pointer moved far enough with the left button held would.
    bool startDrag (const juce::MouseEvent& event);

private:
    void mouseDrag (const juce::MouseEvent& event) override;
    [[nodiscard]] juce::Image createImage() const;

    juce::Component& source;
    juce::String modulator;

    JUCE_DECLARE_NON_COPYABLE (ModulatorDragSource)
};
} // namespace cvl
