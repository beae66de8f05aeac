/*
 * Draws the modulation curves over the editor and turns clicks on them into a selection with an
 * amount editor. When rebuild walks the top-level component, curveMap finds the tagged sources and
 * controls; getCurves, paint and curveAt all read the curves from it in the overlay's coordinates.
 * select keeps the picked curve in selected and owns one ModulationAmountEditor child. rebuild and
 * clearSelection drop both together, so the editor never outlives its curve's selection. mouseDown
 * picks a curve, unpicks one, or closes the popup, in that order of preference.
 */
#include "ModulationsOverlay.h"

#include "ModulationAmountEditor.h"
#include "editor/Colours.h"
#include "parameters/ParameterId.h"

namespace cvl
{
// Property keys under which components are tagged; setModulator writes the modulator's name string
// under ModulatorProperty.
const juce::Identifier ModulationsOverlay::ModulatorProperty{ "ModulationsOverlayModulator" };
const juce::Identifier ModulationsOverlay::ParameterProperty{ "ModulationsOverlayParameter" };

namespace
{
    // Alpha of the two black shading strokes laid over every curve.
    constexpr juce::uint8 shadeAlpha = 0x1a;
} // namespace

ModulationsOverlay::ModulationsOverlay (IComponentData& componentData, exl::IPopupHandle& popupHandle)
    : data (componentData), popup (popupHandle), curveMap (componentData)
{
    setName ("Modulations Overlay");
}

ModulationsOverlay::~ModulationsOverlay() = default;

void ModulationsOverlay::setModulator (juce::Component& component, PolyModulatorId id)
{
    component.getProperties().set (ModulatorProperty, PolyModulators::nameString (id));
}

void ModulationsOverlay::setModulator (juce::Component& component, MonoModulatorId id)
{
    component.getProperties().set (ModulatorProperty, MonoModulators::nameString (id));
}

juce::String ModulationsOverlay::shortLabel (const juce::String& modulatorName)
{
    return modulatorName.retainCharacters ("LMV0123456789XY");
}

// Only placement rebuilds; removal from a parent leaves the maps as they were.
void ModulationsOverlay::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr)
        rebuild();
}

void ModulationsOverlay::rebuild()
{
    // The walk starts at the top-level component, so sources and controls anywhere in the window
    // are found, not just the overlay's siblings.
    curveMap.rebuild (getTopLevelComponent(), this);
    // Selection is matched by modulator and parameter, not by position, so a curve that only moved
    // stays picked.
    if (selected)
    {
        // A removed assignment takes its amount editor with it.
        const auto curves = getCurves();
        const auto stillThere = std::any_of (curves.begin(), curves.end(),
                                             [this] (const Curve& curve) {
                                                 return curve.modulator == selected->modulator &&
                                                        curve.parameter == selected->parameter;
                                             });
        if (! stillThere)
        {
            selected.reset();
            amountEditor.reset();
        }
    }
    repaint();
}

std::vector<ModulationsOverlay::Curve> ModulationsOverlay::getCurves() const
{
    return curveMap.getCurves (*this);
}

void ModulationsOverlay::paint (juce::Graphics& g)
{
    const auto text = Colours::get (this, Colours::Text);
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::mitered;
    const auto curves = getCurves();
    // The highlight is stroked first at 5 px, then the 2 px text line, then 6 px and 4 px
    // translucent black strokes over both. The highlight therefore shows only as a rim past the
    // shading.
    for (const auto& curve : curves)
    {
        const auto path = curvePath (curve);
        if (selected && selected->modulator == curve.modulator && selected->parameter == curve.parameter)
        {
            // The picked curve stands out under the others' shading.
            g.setColour (Colours::get (this, Colours::TextHighlighted));
            g.strokePath (path, juce::PathStrokeType (5.0f, joint, juce::PathStrokeType::butt));
        }
        g.setColour (text);
        g.strokePath (path, juce::PathStrokeType (2.0f, joint, juce::PathStrokeType::butt));
        g.setColour (juce::Colours::black.withAlpha (shadeAlpha));
        g.strokePath (path, juce::PathStrokeType (6.0f, joint, juce::PathStrokeType::butt));
        g.strokePath (path, juce::PathStrokeType (4.0f, joint, juce::PathStrokeType::butt));
    }
    // Points are drawn in a second pass so that every disc sits above every curve, including
    // curves painted later.
    for (const auto& curve : curves)
    {
        paintPoint (g, curve.control, {});
        paintPoint (g, curve.source, shortLabel (curve.modulator));
    }
}

void ModulationsOverlay::paintPoint (juce::Graphics& g, juce::Point<float> p, const juce::String& label) const
{
    // Only source points carry a label, so they get the larger disc: 25 px against 10 px.
    const auto d = label.isNotEmpty() ? labelledPointSize : plainPointSize;
    const auto halo = juce::Rectangle<float> (d + haloGrowth, d + haloGrowth).withCentre (p);
    // The radial gradient fades from black at the centre to transparent at d·√2/2. For d = 25 that
    // is about 17.7 px, so most of the 65 px halo ellipse stays clear.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black, p, juce::Colours::transparentBlack,
                                             { p.x + d * juce::MathConstants<float>::sqrt2 / 2.0f, p.y },
                                             true));
    g.fillEllipse (halo);
    const auto disc = juce::Rectangle<float> (d, d).withCentre (p);
    g.setColour (Colours::get (this, Colours::Text));
    g.fillEllipse (disc);
    if (label.isNotEmpty())
    {
        g.setColour (Colours::get (this, Colours::Background));
        g.drawText (label, disc, juce::Justification::centred, true);
    }
}

juce::Path ModulationsOverlay::curvePath (const Curve& curve)
{
    juce::Path path;
    path.startNewSubPath (curve.control);
    // The quadratic's control point sits midway in x and sag pixels below the lower end, since y
    // grows downward, so each curve hangs below both ends. For example, control (100, 50) and
    // source (300, 200) give the control point (200, 300).
    path.quadraticTo ((curve.control.x + curve.source.x) / 2.0f,
                      std::max (curve.control.y, curve.source.y) + sag, curve.source.x, curve.source.y);
    return path;
}

std::optional<ModulationsOverlay::Curve> ModulationsOverlay::curveAt (juce::Point<float> position) const
{
    std::optional<Curve> nearest;
    // Starts at pickDistance, so nothing farther than 8 px is returned. The <= lets a later curve
    // at an equal distance win the tie.
    auto best = pickDistance;
    for (const auto& curve : getCurves())
    {
        juce::Point<float> onCurve;
        curvePath (curve).getNearestPoint (position, onCurve);
        if (const auto distance = onCurve.getDistanceFrom (position); distance <= best)
        {
            best = distance;
            nearest = curve;
        }
    }
    return nearest;
}

void ModulationsOverlay::select (const Curve& curve, juce::Point<float> near)
{
    selected = curve;
    // The amount's parameter keeps the target's name and modClass but carries the curve's
    // modulator. This addresses the assignment between the two rather than the target itself.
    const auto parameter = ParameterId::fromString (curve.parameter);
    const auto amountId = ParameterId{ parameter.name, parameter.modClass, curve.modulator }.toIdentifier();
    const auto title = shortLabel (curve.modulator) + " > " + ParameterId::toDisplayString (parameter.name);
    // Assigning a new editor destroys the previous one, so at most one amount editor exists.
    amountEditor = std::make_unique<ModulationAmountEditor> (data, amountId, title,
                                                             [safe = juce::Component::SafePointer (this)]
                                                             {
                                                                 // Deferred: the editor may be what removed
                                                                 // the assignment, from its own button.
                                                                 juce::MessageManager::callAsync (
                                                                     [safe]
                                                                     {
                                                                         // The SafePointer lets a rebuild queued just before
                                                                         // the overlay was deleted do nothing.
                                                                         if (safe != nullptr)
                                                                             safe->rebuild();
                                                                     });
                                                             });
    addAndMakeVisible (*amountEditor);
    // The editor opens pickDistance pixels right of the click, then is pushed inside the overlay
    // so that it stays fully visible near the edges.
    const auto bounds =
        juce::Rectangle<int> (ModulationAmountEditor::width, ModulationAmountEditor::height)
            .withPosition (near.toInt() + juce::Point<int> (static_cast<int> (pickDistance), 0));
    amountEditor->setBounds (bounds.constrainedWithin (getLocalBounds()));
    repaint();
}

void ModulationsOverlay::clearSelection()
{
    selected.reset();
    amountEditor.reset();
    repaint();
}

juce::Component* ModulationsOverlay::getAmountEditor() const noexcept { return amountEditor.get(); }

void ModulationsOverlay::mouseDown (const juce::MouseEvent& event)
{
    // A curve hit takes priority even while another curve is picked, so clicking a second curve
    // moves the selection directly.
    if (const auto curve = curveAt (event.position))
    {
        select (*curve, event.position);
        return;
    }
    if (selected)
    {
        // A click beside the picked curve puts the amount away before it closes the overlay.
        clearSelection();
        return;
    }
    // Reached only when no curve was hit and nothing was picked.
    popup.destroy();
}
} // namespace cvl
