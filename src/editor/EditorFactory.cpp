/*
 * Creates the plug-in editor for a processor; the caller owns the returned object.
 */
#include "EditorFactory.h"

#include "PluginEditor.h"

namespace cvl
{
juce::AudioProcessorEditor* createEditor (CorvaneAudioProcessor& processor)
{
    return new CorvaneAudioProcessorEditor (processor);
}
} // namespace cvl
