#include "StateFuzzTarget.h"

#include "processor/PluginProcessor.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// Every input in the corpus, including those a fuzzing run once found, goes through the fuzz target.
TEST (StateFuzzCorpus, EveryCorpusInputPassesTheTarget)
{
    const juce::File folder (CORVANE_FUZZ_CORPUS_DIR);
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.sort();
    ASSERT_TRUE (folder.getChildFile ("saved-state.xml").existsAsFile());

    std::vector<std::string> failures;
    cvl::fuzz::setFailureHandler ([&failures] (const std::string& description)
                                  { failures.push_back (description); });
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        juce::MemoryBlock block;
        ASSERT_TRUE (file.loadFileAsData (block));
        failures.clear();
        LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (block.getData()), block.getSize());
        EXPECT_TRUE (failures.empty()) << (failures.empty() ? "" : failures.front());
    }
    cvl::fuzz::setFailureHandler (nullptr);
}

// The inputs named "refused-" once hung, crashed or flooded the parser; now each is refused as a whole
// and changes no value of a fresh processor.
TEST (StateFuzzCorpus, RefusedDocumentsChangeNothing)
{
    const juce::File folder (CORVANE_FUZZ_CORPUS_DIR);
    auto files = folder.findChildFiles (juce::File::findFiles, false, "refused-*");
    files.sort();
    ASSERT_GE (files.size(), 3);
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        juce::MemoryBlock block;
        ASSERT_TRUE (file.loadFileAsData (block));
        CorvaneAudioProcessor processor;
        juce::MemoryBlock before, after;
        processor.getStateInformation (before);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        processor.getStateInformation (after);
        EXPECT_EQ (after, before);
    }
}
