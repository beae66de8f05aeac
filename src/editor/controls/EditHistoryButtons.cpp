/*
 * Draws and wires the header's undo, redo and A/B buttons. The two arrow buttons call the edit
 * history's undo and redo. The A/B button switches comparison sides on a left click, and its
 * right-click menu copies one side onto the other. The component listens to the history and the
 * comparison; each change re-enables the arrows, rewrites their tooltips and moves the lit letter
 * on the A/B button. Either source may be null, and then its buttons stay disabled and their
 * clicks do nothing. Tooltip texts go to the shared Tooltips store and, for the control under the
 * pointer, straight into the UI model's tooltip property.
 */
#include "EditHistoryButtons.h"

#include "editor/Colours.h"
#include "models/UiModel.h"

namespace cvl
{
namespace
{
    constexpr int buttonGap = 4;
    // Alpha factor for disabled arrows, the A/B frame and the inactive letter.
    constexpr float dimmedAlpha = 0.3f;
    constexpr float abFontHeight = 15.0f;
    const char* const abTooltip =
        "A/B compare: click to switch sides, right-click to copy one side to the other";
} // namespace

EditHistoryButtons::ArrowButton::ArrowButton (bool pointsLeft)
    : juce::Button (pointsLeft ? "Undo" : "Redo"), left (pointsLeft)
{
}

// A return arrow: a half circle on the right whose lower end points left (undo), or its mirror image
// (redo).
void EditHistoryButtons::ArrowButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    // Disabled takes precedence over highlighted, so a greyed arrow never brightens under the
    // pointer.
    auto colour = Colours::getTextColour (this);
    if (! isEnabled())
        colour = colour.withMultipliedAlpha (dimmedAlpha);
    else if (highlighted)
        colour = colour.brighter (0.4f);
    g.setColour (colour);

    // Geometry scales with the smaller side: a 24 by 24 button gives size 20, radius 6, a centre 2
    // px right of the middle and a head of 4.
    const auto bounds = getLocalBounds().toFloat().reduced (2.0f);
    const auto size = std::min (bounds.getWidth(), bounds.getHeight());
    const auto radius = size * 0.3f;
    const auto centre = bounds.getCentre().translated (size * 0.1f, 0.0f);
    const auto head = size * 0.2f;

    juce::Path arc;
    // The arc runs clockwise from 12 o'clock through 3 to 6 o'clock, drawing the right half
    // circle; the line then runs left along its bottom to where the head starts.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::pi, true);
    arc.lineTo (centre.x - radius * 0.8f, centre.y + radius);
    juce::Path arrow;
    // The triangle's tip lies one head length left of the line's end; its back is 1.2 heads to the
    // right and its height is two heads.
    const auto tipX = centre.x - radius * 0.8f - head;
    arrow.addTriangle (tipX, centre.y + radius, tipX + head * 1.2f, centre.y + radius - head,
                       tipX + head * 1.2f, centre.y + radius + head);
    if (! left)
    {
        // Redo mirrors both paths about the bounds' vertical centre line rather than the shifted
        // arc centre, so each arrow stays centred in its button.
        const auto mirror = juce::AffineTransform::scale (-1.0f, 1.0f, bounds.getCentreX(), centre.y);
        arc.applyTransform (mirror);
        arrow.applyTransform (mirror);
    }
    // The stroke is at least 1.5 px wide, so a small button still shows the arc.
    g.strokePath (arc, juce::PathStrokeType (std::max (1.5f, size * 0.1f)));
    g.fillPath (arrow);
}

EditHistoryButtons::AbButton::AbButton() : juce::Button ("A/B") {}

void EditHistoryButtons::AbButton::setActiveSide (exl::AbComparison::Side side)
{
    // Kept for paint, which lights the active letter; the button text takes the side's name as
    // well.
    active = side;
    setButtonText (exl::AbComparison::nameOf (side));
    repaint();
}

void EditHistoryButtons::AbButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    auto colour = Colours::getTextColour (this);
    if (highlighted)
        colour = colour.brighter (0.4f);
    const auto bounds = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (colour.withMultipliedAlpha (dimmedAlpha));
    g.drawRoundedRectangle (bounds, 3.0f, 1.0f);

    g.setFont (abFontHeight);
    auto halves = getLocalBounds();
    // The left half shows A and the right half B; the active side is drawn at full colour and the
    // other dimmed.
    const auto a = halves.removeFromLeft (halves.getWidth() / 2);
    const auto isA = active == exl::AbComparison::Side::A;
    g.setColour (isA ? colour : colour.withMultipliedAlpha (dimmedAlpha));
    g.drawText ("A", a, juce::Justification::centred);
    g.setColour (isA ? colour.withMultipliedAlpha (dimmedAlpha) : colour);
    g.drawText ("B", halves, juce::Justification::centred);
}

void EditHistoryButtons::AbButton::clicked (const juce::ModifierKeys& modifiers)
{
    // A popup-menu click belongs to the right-click ClickMenu, so only a plain click switches
    // sides, and only once a handler is set.
    if (modifiers.isPopupMenu() || ! onLeftClick)
        return;
    onLeftClick();
}

EditHistoryButtons::EditHistoryButtons (IComponentData& data, Tooltips& tooltipTexts)
    : history (data.getEditHistory()), comparison (data.getAbComparison()), tooltips (tooltipTexts),
      ui (data.getUiModel())
{
    setName ("EditHistoryButtons");
    undoButton.setName ("Undo");
    redoButton.setName ("Redo");
    abButton.setName ("AbCompare");
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    addAndMakeVisible (abButton);

    undoButton.onClick = [this]
    {
        if (history != nullptr)
            history->undo();
    };
    redoButton.onClick = [this]
    {
        if (history != nullptr)
            history->redo();
    };
    abButton.onLeftClick = [this]
    {
        if (comparison != nullptr)
            comparison->switchSides();
    };
    // Item ids match the MenuItem enum that performAbMenuItem switches on.
    abMenu.addItem (CopyAToB, "Copy A to B");
    abMenu.addItem (CopyBToA, "Copy B to A");
    abMenu.callback = [this] (int item) { performAbMenuItem (item); };
    abButton.setEnabled (comparison != nullptr);
    setTooltip (abButton, abTooltip);

    // Listeners are registered only on sources that exist; the destructor removes them under the
    // same checks.
    if (history != nullptr)
        history->addListener (*this);
    if (comparison != nullptr)
        comparison->addListener (*this);
    // Listeners report only later changes, so both handlers run once here to set the initial
    // enablement, tooltips and active side.
    editHistoryChanged();
    abComparisonChanged();
}

EditHistoryButtons::~EditHistoryButtons()
{
    if (comparison != nullptr)
        comparison->removeListener (*this);
    if (history != nullptr)
        history->removeListener (*this);
}

void EditHistoryButtons::resized()
{
    // Undo and redo side by side over the A/B button.
    auto area = getLocalBounds();
    // Splits the height into two rows around a gap: 60 px high gives a 28 px row, a 4 px gap and
    // 28 px for the A/B button. The top row is split across its width the same way.
    auto top = area.removeFromTop ((area.getHeight() - buttonGap) / 2);
    area.removeFromTop (buttonGap);
    undoButton.setBounds (top.removeFromLeft ((top.getWidth() - buttonGap) / 2));
    top.removeFromLeft (buttonGap);
    redoButton.setBounds (top);
    abButton.setBounds (area);
}

void EditHistoryButtons::performAbMenuItem (int item)
{
    // Unknown item ids fall through and change nothing.
    if (comparison == nullptr)
        return;
    using Side = exl::AbComparison::Side;
    if (item == CopyAToB)
        comparison->copy (Side::A, Side::B);
    else if (item == CopyBToA)
        comparison->copy (Side::B, Side::A);
}

void EditHistoryButtons::setTooltip (juce::Component& component, const juce::String& text)
{
    // The text is always stored, so a later hover picks up the new text.
    tooltips.set (component, text);
    // A text that changes under the pointer (after a click on the button) is shown at once.
    if (component.isMouseOver())
        ui.setProperty (UiModel::Tooltip, text, nullptr);
}

// The editor's typeface has no arrow glyph; the tooltip line spells it.
juce::String EditHistoryButtons::displayed (const juce::String& stepName)
{
    return stepName.replace (juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92")), "->");
}

void EditHistoryButtons::editHistoryChanged()
{
    // A null history counts as nothing to undo or redo, which also guards the name lookups below.
    const auto canUndo = history != nullptr && history->canUndo();
    const auto canRedo = history != nullptr && history->canRedo();
    undoButton.setEnabled (canUndo);
    redoButton.setEnabled (canRedo);
    setTooltip (undoButton,
                canUndo ? "Undo: " + displayed (history->getUndoName()) : juce::String ("Nothing to undo"));
    setTooltip (redoButton,
                canRedo ? "Redo: " + displayed (history->getRedoName()) : juce::String ("Nothing to redo"));
}

void EditHistoryButtons::abComparisonChanged()
{
    // Without a comparison the button keeps side A, its initial value, and stays disabled.
    if (comparison != nullptr)
        abButton.setActiveSide (comparison->getActiveSide());
}
} // namespace cvl
