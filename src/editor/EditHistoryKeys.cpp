/*
 * Maps command-Z to undo and command-Shift-Z or command-Y to redo; any press with Alt, or without
 * the command key, is left unhandled.
 */
#include "EditHistoryKeys.h"

namespace cvl
{
bool EditHistoryKeys::handle (const juce::KeyPress& key, exl::EditHistory& history)
{
    const auto modifiers = key.getModifiers();
    if (! modifiers.isCommandDown() || modifiers.isAltDown())
        return false;
    // Upper-cased so z and Z compare alike.
    const auto code =
        juce::CharacterFunctions::toUpperCase (static_cast<juce::juce_wchar> (key.getKeyCode()));
    if (code == 'Z' && ! modifiers.isShiftDown())
        history.undo();
    else if ((code == 'Z' && modifiers.isShiftDown()) || (code == 'Y' && ! modifiers.isShiftDown()))
        history.redo();
    else
        return false;
    return true;
}
} // namespace cvl
