/*
 * Turns a press and drag on a modulator's component into a drag-and-drop whose description is the
 * modulator name behind a fixed prefix; modulatorOf strips the prefix again where the drop lands.
 * The source's mouse events arrive through a listener that is registered in the constructor and
 * removed in the destructor, so the source must outlive this object.
 */
#include "ModulatorDragSource.h"

#include "editor/Colours.h"
#include "editor/overlay/ModulationsOverlay.h"

namespace cvl
{
namespace
{
    const juce::String descriptionPrefix{ "CorvaneModulator:" };
}

ModulatorDragSource::ModulatorDragSource (juce::Component& sourceComponent, juce::String modulatorName)
    : source (sourceComponent), modulator (std::move (modulatorName))
{
    source.addMouseListener (this, false);
}

ModulatorDragSource::~ModulatorDragSource() { source.removeMouseListener (this); }

juce::var ModulatorDragSource::describe (const juce::String& modulatorName)
{
    return descriptionPrefix + modulatorName;
}

juce::String ModulatorDragSource::modulatorOf (const juce::var& description)
{
    const auto text = description.toString();
    // Text without the prefix, including any var that is not such a string, gives an empty name.
    return text.startsWith (descriptionPrefix) ? text.fromFirstOccurrenceOf (descriptionPrefix, false, false)
                                               : juce::String();
}

void ModulatorDragSource::mouseDrag (const juce::MouseEvent& event)
{
    // Only the left button counts, and only after 4 px of travel from the press.
    if (event.mods.isLeftButtonDown() && event.getDistanceFromDragStart() >= dragThreshold)
        startDrag (event);
}

bool ModulatorDragSource::startDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&source);
    // No drag starts without a container, while another drag runs, or from a disabled source. The
    // result reports whether the container took the drag.
    if (container == nullptr || container->isDragAndDropActive() || ! source.isEnabled())
        return false;
    // The image hangs above and left of the pointer (its corner under it), so the knob below can still
    // show whether it takes the drop.
    const juce::Point<int> imageOffset{ -imageSize, -imageSize };
    container->startDragging (describe (modulator), &source, juce::ScaledImage (createImage()), false,
                              &imageOffset);
    return container->isDragAndDropActive();
}

juce::Image ModulatorDragSource::createImage() const
{
    // The overlay's labelled point, so the user sees which modulator travels.
    juce::Image image (juce::Image::ARGB, imageSize, imageSize, true);
    juce::Graphics g (image);
    const auto disc = image.getBounds().toFloat().reduced (1.0f);
    g.setColour (Colours::get (&source, Colours::Text));
    g.fillEllipse (disc);
    g.setColour (Colours::get (&source, Colours::Background));
    g.drawText (ModulationsOverlay::shortLabel (modulator), disc, juce::Justification::centred, true);
    return image;
}
} // namespace cvl
