#pragma once

#include "SliderLabel.h"
#include "editor/IComponentData.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvl
{
// The value label shown in a non-effect knob's modulation popup, on its own rounded backing.
class SliderLabelPopup : public juce::Component
{
public:
    static constexpr int bottomGap = 10;

    SliderLabelPopup (IComponentData& data, const juce::Identifier& identifier);

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] SliderLabel& getLabel() noexcept { return label; }

private:
    // The label's rounded backing; the gap below it stays clear.
    [[nodiscard]] juce::Rectangle<int> getBackingArea() const;

    SliderLabel label;

    JUCE_DECLARE_NON_COPYABLE (SliderLabelPopup)
};
} // namespace cvl
