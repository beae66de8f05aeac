/*
 * Draws a choice parameter's text in a bracket, or as a tab for effect slots, and opens a popup
 * menu of its choices below itself on a left click. A parameter-model callback keeps the shown
 * text in step with the parameter value. The menu is built from the parameter or from a tree of
 * choices and closes itself on its own left click.
 */
#include "DropDownButton.h"

#include "Colours.h"

namespace cvl
{
namespace
{
    constexpr float cornerRadius = 5.0f;
    constexpr juce::uint8 hoverAlpha = 0x40;
    constexpr juce::uint8 tabAlpha = 0x1a;
    constexpr int textInset = 2;
    constexpr float bracketStart = 0.8f;
    constexpr float unavailableAlpha = 0.35f;
} // namespace

// Read from each child of a choice tree; a child where it is true leaves its option button
// disabled.
const juce::Identifier DropDownButton::Menu::UnavailableProperty{ "ChoiceUnavailable" };

DropDownButton::DropDownButton (IComponentData& data, const juce::Identifier& parameterId)
    : callbacks (data.getParameterModel()), parameter (data.getParameter (parameterId))
{
    // Converts the parameter's value to its display text, capped at the choice model's maximum
    // length; with no parameter the text stays as it was but the button still repaints.
    callbacks.addCallback (
        parameterId,
        [this] (juce::var value)
        {
            if (parameter != nullptr)
                shownText = parameter->getText (static_cast<float> (value),
                                                exl::ChoiceParameterModel::maximumTextLength);
            repaint();
        },
        true);
    clickListener.onClick = [this] (const juce::ModifierKeys& mods)
    {
        if (mods.isLeftButtonDown())
            openMenu();
    };
}

DropDownButton::~DropDownButton() = default;

void DropDownButton::openMenu()
{
    // Returns without opening when no host is found, a menu is already open or there is no
    // parameter.
    if (! popup.findHost (*this) || popup.isValid() || parameter == nullptr)
        return;
    popup.create();
    auto menu = std::make_unique<Menu> (parameter);
    // The option button has requested its choice before this runs; then the menu goes.
    menu->clickListener.onClick = [this] (const juce::ModifierKeys& mods)
    {
        if (mods.isLeftButtonDown())
            popup.destroy();
    };
    // Height grows by itemPitch per choice plus one margin: three choices give 3 × 41 + 6 = 129
    // pixels. The width never drops below minimumMenuWidth, 200.
    const auto height = menu->getNumButtons() * itemPitch + menuMargin;
    popup.setSize (std::max (minimumMenuWidth, getWidth()), height);
    popup.setRelativeComponent (*this, true);
    popup.setAlignment (exl::PopupAlignment::Below);
    popup.setContentComponent (std::move (menu));
    popup.show();
}

void DropDownButton::paint (juce::Graphics& g)
{
    // The text is highlighted for as long as the menu stays open.
    const auto colour =
        popup.isValid() ? Colours::get (this, Colours::TextHighlighted) : Colours::getTextColour (this);
    internalPaint (g, shownText, colour);
}

void DropDownButton::internalPaint (juce::Graphics& g, const juce::String& text, juce::Colour colour)
{
    g.setColour (colour);
    paint (g, getLocalBounds(), text);
}

ShownText DropDownButton::lineFor (juce::Rectangle<int> bounds, const juce::String& text)
{
    // Inset by textInset on each side: a 100 by 30 button gives a 96 by 26 text area at (2, 2),
    // and the text is fitted to that width.
    const auto inner = bounds.reduced (textInset).toFloat();
    return { text, TextFit::fitDefault (text, inner.getWidth()), inner };
}

ShownText DropDownButton::textLine() const { return lineFor (getLocalBounds(), shownText); }

// The effect slot's tab fits its text to the full button width, without the inset or the bracket.
ShownText EffectSlotDropDownButton::textLine() const
{
    const auto area = getLocalBounds().toFloat();
    return { getShownText(), TextFit::fitDefault (getShownText(), area.getWidth()), area };
}

std::vector<ShownText> DropDownButton::getShownTexts() const { return { textLine() }; }

// Draws the text in the current colour, then an open bracket along the bottom of the inset area
// whose sides rise from bracketStart of the height: for a 26-pixel inner height at y 2 the sides
// run from y 22.8 to 28.
void DropDownButton::paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& text)
{
    const auto line = lineFor (bounds, text);
    const auto inner = line.area;
    TextFit::draw (g, line, juce::Justification::centred);
    const auto x = inner.getX();
    const auto y = inner.getY();
    const auto w = inner.getWidth();
    const auto h = inner.getHeight();
    juce::Path bracket;
    bracket.startNewSubPath (x, y + bracketStart * h);
    bracket.lineTo (x, y + h);
    bracket.lineTo (x + w, y + h);
    bracket.lineTo (x + w, y + bracketStart * h);
    g.strokePath (bracket, juce::PathStrokeType (1.0f));
}

void EffectSlotDropDownButton::internalPaint (juce::Graphics& g, const juce::String& text,
                                              juce::Colour colour)
{
    const auto height = static_cast<float> (getHeight());
    // Only the rounded top half lies inside the button: a tab.
    g.setColour (colour.withAlpha (tabAlpha));
    // The rectangle is twice the button's height with a corner radius of half that height, so a
    // 20-pixel button draws a 40-pixel rectangle with 10-pixel corners and the clipped lower half
    // leaves straight sides at the bottom edge.
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (getWidth()), 2.0f * height, height / 2.0f);
    g.setColour (colour);
    TextFit::draw (
        g, { text, TextFit::fitDefault (text, static_cast<float> (getWidth())), getLocalBounds().toFloat() },
        juce::Justification::centred);
}

// Only this constructor marks choices unavailable; the loop stops at whichever runs out first, the
// buttons or the tree's children.
DropDownButton::Menu::Menu (juce::ValueTree choices)
{
    setGap (menuMargin);
    setMargin (menuMargin);
    buildButtonComponents (choices);
    // The option buttons ignore clicks while disabled.
    for (int i = 0; i < getNumButtons() && i < choices.getNumChildren(); ++i)
        getButton (i)->setEnabled (! static_cast<bool> (choices.getChild (i)[UnavailableProperty]));
}

DropDownButton::Menu::Menu (juce::RangedAudioParameter* parameterToShow)
    : exl::ChoiceSelector (parameterToShow)
{
    setGap (menuMargin);
    setMargin (menuMargin);
}

void DropDownButton::Menu::paintBackground (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    Colours::paintPopupBackground (g, this, bounds, cornerRadius);
}

void DropDownButton::Menu::paintSelectorButton (juce::Graphics& g, juce::Rectangle<float> bounds,
                                                const juce::String& text, bool hovered, bool selected)
{
    // Finds the button whose name equals text; if that button is disabled, the colour is dimmed to
    // unavailableAlpha and the hover fill is suppressed.
    auto colour = Colours::get (this, selected ? Colours::TextHighlighted : Colours::Text);
    // The painter is told the text, not the button; texts are unique within a menu.
    for (int i = 0; i < getNumButtons(); ++i)
        if (const auto* button = getButton (i); button->getName() == text && ! button->isEnabled())
        {
            colour = colour.withMultipliedAlpha (unavailableAlpha);
            hovered = false;
        }
    if (hovered)
    {
        g.setColour (colour.withAlpha (hoverAlpha));
        g.fillRect (bounds);
    }
    g.setColour (colour);
    // The selected choice gets a 1-pixel outline drawn over its hover fill, if any.
    if (selected)
        g.drawRect (bounds, 1.0f);
    TextFit::draw (g, { text, TextFit::fitDefault (text, bounds.getWidth()), bounds },
                   juce::Justification::centred);
}
} // namespace cvl
