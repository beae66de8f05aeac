#pragma once

#include "ModulationCurveMap.h"
#include "editor/IComponentData.h"

#include <exl_gui/exl_gui.h>

#include <memory>
#include <optional>

namespace cvl
{
class ModulationAmountEditor;

// Covers the editor and draws a curve from every modulator's on-screen source to every control it
// modulates. Sources and controls announce themselves through component properties; the maps are
// rebuilt whenever the overlay is placed in the editor. A click on a curve picks it and opens a small
// editor of its amount (turn it, or remove the assignment); a click anywhere else closes the overlay's
// popup. Message thread.
class ModulationsOverlay : public juce::Component
{
public:
    static const juce::Identifier ModulatorProperty;
    static const juce::Identifier ParameterProperty;
    static constexpr float sag = 100.0f;
    static constexpr float labelledPointSize = 25.0f;
    static constexpr float plainPointSize = 10.0f;
    static constexpr float haloGrowth = 40.0f;
    // How close to a curve, in pixels, a click picks it.
    static constexpr float pickDistance = 8.0f;

    ModulationsOverlay (IComponentData& data, exl::IPopupHandle& popup);
    ~ModulationsOverlay() override;

    static void setModulator (juce::Component& component, PolyModulatorId id);
    static void setModulator (juce::Component& component, MonoModulatorId id);
    // The modulator's name with only the characters of "LMV0123456789XY" kept: "Lfo1" gives "L1".
    [[nodiscard]] static juce::String shortLabel (const juce::String& modulatorName);

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paintPoint (juce::Graphics& g, juce::Point<float> p, const juce::String& label) const;

    // P and Q in the overlay's coordinates.
    using Curve = ModulationCurveMap::Curve;
    // The curves a paint would draw now.
    [[nodiscard]] std::vector<Curve> getCurves() const;
    // Walks the editor again; parentHierarchyChanged does it on placement.
    void rebuild();

    // The curve nearest to a point in the overlay's coordinates, if one passes within pickDistance.
    [[nodiscard]] std::optional<Curve> curveAt (juce::Point<float> position) const;
    // Picks a curve and opens its amount editor near a point; an empty modulator picks none.
    void select (const Curve& curve, juce::Point<float> near);
    void clearSelection();
    [[nodiscard]] bool hasSelection() const noexcept { return selected.has_value(); }
    // The picked curve's amount editor, while one is picked.
    [[nodiscard]] juce::Component* getAmountEditor() const noexcept;

private:
    [[nodiscard]] static juce::Path curvePath (const Curve& curve);

    IComponentData& data;
    exl::IPopupHandle& popup;
    ModulationCurveMap curveMap;
    std::optional<Curve> selected;
    std::unique_ptr<ModulationAmountEditor> amountEditor;

    JUCE_DECLARE_NON_COPYABLE (ModulationsOverlay)
};
} // namespace cvl
