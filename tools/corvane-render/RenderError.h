#pragma once

#include <juce_core/juce_core.h>

namespace cvl::render
{
// Thrown for input the renderer refuses or output it cannot write; the message is one line naming the
// file and the reason.
struct RenderError
{
    juce::String message;
};
} // namespace cvl::render
