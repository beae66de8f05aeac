#pragma once

#include <exl_processor/exl_processor.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace cvl
{
// The undo and redo keys: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo. Message thread.
struct EditHistoryKeys
{
    // Whether the key is one of them. The keys are taken even when there is nothing to undo, so that
    // they do not reach the host.
    static bool handle (const juce::KeyPress& key, exl::EditHistory& history);
};
} // namespace cvl
