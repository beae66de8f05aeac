// The plug-in formats' only link to our code: the processor, made with the editor library's editor.
#include "editor/EditorFactory.h"
#include "processor/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvaneAudioProcessor (&cvl::createEditor);
}
