#pragma once

#include "editor/IComponentData.h"
#include "editor/controls/ModulationSlider.h"
#include "editor/controls/TextButton.h"

#include <exl_gui/exl_gui.h>

#include <functional>

namespace cvl
{
// The amount of one modulation curve the overlay picked: its knob (drag, wheel, double-click, menu), its
// name, and a button that removes the assignment. Tells its owner when the amount changes, so that the
// curve follows. Message thread.
class ModulationAmountEditor : public juce::Component
{
public:
    static constexpr int width = 150;
    static constexpr int height = 70;
    static constexpr int pad = 6;
    static constexpr int knobSize = 36;

    ModulationAmountEditor (IComponentData& data, const juce::Identifier& amountId, const juce::String& title,
                            std::function<void()> changed);

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] ModulationSlider& getKnob() noexcept { return knob; }
    [[nodiscard]] juce::Button& getRemoveButton() noexcept { return removeButton; }

private:
    ModulationSlider knob;
    juce::Label caption;
    TextButton removeButton;
    juce::RangedAudioParameter* amount;
    exl::ValueTreeCallbacks callbacks;

    JUCE_DECLARE_NON_COPYABLE (ModulationAmountEditor)
};
} // namespace cvl
