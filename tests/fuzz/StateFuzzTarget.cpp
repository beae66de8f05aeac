/*
 * Defines the libFuzzer entry point, which loads each input into a new plugin processor as saved
 * state: first as the raw bytes, then as a fresh processor's saved state edited under the input's
 * control. Each load is timed in thread processor time against an optional limit. Audio blocks
 * follow, and their output must stay finite. A final check requires the state saved afterwards to
 * have one well-formed element per parameter and to read back to the same bytes. The first failed
 * check goes to the failure handler, which by default prints and aborts, and it ends the work on
 * that input.
 */
#include "StateFuzzTarget.h"

#include "processor/PluginProcessor.h"

#include <array>
#include <cmath>
#include <ctime>
#include <iostream>
#include <vector>

namespace cvl::fuzz
{
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int preparedBlockSize = 512;
    constexpr int channels = 2;
    // A full block, the smallest one, one longer than prepared (processed in pieces) and an odd one.
    constexpr std::array<int, 4> blockSizes{ preparedBlockSize, 1, 1000, 37 };
    constexpr float inputLevel = 0.5f;

    // Values that land on, just beside and far outside the normalised range, and texts that are numbers
    // only in part or not at all.
    constexpr std::array<const char*, 32> specialValues{
        "0",    "1",      "-1",     "2",        "0.5",   "-0",    "1e-45",   "1e-38",
        "1e38", "3.5e38", "1e39",   "-1e39",    "1e308", "1e309", "nan",     "-nan",
        "inf",  "-inf",   "",       "x",        "0x10",  "1e",    ".5",      "5.",
        "+1",   " 0.7",   "0.3abc", "0.999999", "1e-7",  "-1e-7", "1.00001", "99999999999999999999999"
    };

    // Default failure handler: writes the description to standard error, flushing it with endl
    // before abort ends the process.
    void printAndAbort (const std::string& description)
    {
        std::cerr << "state fuzz target: " << description << std::endl;
        std::abort();
    }

    // Zero, the starting value, turns the load-time check in Run::apply off; setStateTimeLimit
    // changes it.
    std::chrono::milliseconds stateTimeLimit{ 0 };

    // Processor time of this thread, so that a busy machine does not make a quick load look slow.
    double threadCpuMs()
    {
        timespec now{};
        ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        // Seconds and nanoseconds are combined into milliseconds; for example, 1 s and 500000 ns
        // give 1000.5.
        return static_cast<double> (now.tv_sec) * 1000.0 + static_cast<double> (now.tv_nsec) / 1.0e6;
    }

    FailureHandler& failureHandler()
    {
        // Held in a function-local static so that it exists on first use; setFailureHandler
        // replaces it in place.
        static FailureHandler handler = printAndAbort;
        return handler;
    }

    // One param element of a generated state: asUid writes the identifier under uid with a second
    // id beside it, and hasValue false drops the val attribute.
    struct Element
    {
        std::string id;
        std::string value;
        bool asUid = false;
        bool hasValue = true;
    };

    // The saved state as elements, so that edits work on identifiers and values and not on bytes.
    const std::vector<Element>& savedElements()
    {
        // Parsed once from the fresh processor's saved state and kept for the whole process,
        // taking every child element; if the text does not parse, the list stays empty and
        // editedSavedState yields an empty string.
        static const std::vector<Element> elements = []
        {
            std::vector<Element> result;
            const auto root =
                juce::XmlDocument::parse (juce::String::fromUTF8 (savedStateOfAFreshProcessor().c_str()));
            if (root != nullptr)
                for (const auto* param : root->getChildIterator())
                    result.push_back ({ param->getStringAttribute ("id").toStdString(),
                                        param->getStringAttribute ("val").toStdString() });
            return result;
        }();
        return elements;
    }

    // Reads the input as edits of three bytes each: two pick an element, the third what happens to it.
    std::string editedSavedState (const uint8_t* data, size_t size)
    {
        constexpr size_t maxEdits = 4096;
        // The list is copied, so the edits never change the shared one.
        auto elements = savedElements();
        if (elements.empty())
            return {};
        // Trailing bytes that do not fill a whole edit are ignored, and at most 4096 edits are
        // read, which is the first 12288 bytes.
        for (size_t edit = 0; edit < std::min (size / 3, maxEdits); ++edit)
        {
            const auto* bytes = data + edit * 3;
            // Two bytes form a 16-bit index taken modulo the current count, which changes as
            // elements are erased or added; for example, bytes 0x01 0x02 with 10 elements give 258
            // % 10 = 8.
            const auto index = (static_cast<size_t> (bytes[0]) << 8 | bytes[1]) % elements.size();
            // A value of 0 to 127 sets the normalised value what/127 (64 gives about 0.504), 128
            // to 191 a special text, 192 to 207 erases the element, 208 to 223 appends a duplicate
            // with value 1, 224 to 239 writes it as uid, and 240 to 255 drops its value.
            const auto what = bytes[2];
            auto& element = elements[index];
            if (what < 128)
                element.value =
                    exl::StateDocument::formatValue (static_cast<float> (what) / 127.0f).toStdString();
            else if (what < 192)
                element.value = specialValues[what % specialValues.size()];
            else if (what < 208)
                elements.erase (elements.begin() + static_cast<std::ptrdiff_t> (index));
            else if (what < 224)
                elements.push_back ({ element.id, "1" });
            else if (what < 240)
                element.asUid = true;
            else
                element.hasValue = false;
            // The loop stops once every element has been erased, because the modulo above would
            // then divide by zero.
            if (elements.empty())
                break;
        }

        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<state>\r\n";
        for (const auto& element : elements)
        {
            // As uid the real identifier must win over the id written beside it.
            text += element.asUid ? "  <param uid=\"" + element.id + "\" id=\"Mix\""
                                  : "  <param id=\"" + element.id + "\"";
            if (element.hasValue)
                text += " val=\"" + element.value + "\"";
            text += "/>\r\n";
        }
        return text + "</state>\r\n";
    }

    float inputSample (int channel, int sample)
    {
        // A decaying click every 997 samples over a slow sine, different per channel.
        const auto click = (sample % 997) < 4 ? 1.0f : 0.0f;
        const auto tone = std::sin (0.01f * static_cast<float> (sample) + static_cast<float> (channel));
        // Scaled so that a sample stays between -0.25 and 0.5.
        return inputLevel * 0.5f * (click + tone);
    }

    class Run
    {
    public:
        // The rate and block size are set before prepareToPlay; each fuzz input gets a new Run and
        // so a new processor.
        Run()
        {
            processor.setRateAndBufferSizeDetails (sampleRate, preparedBlockSize);
            processor.prepareToPlay (sampleRate, preparedBlockSize);
        }

        // False after the first failure, which has then been reported.
        bool apply (const void* bytes, int size, const char* what)
        {
            // Only the state load itself is timed; processing and the read-back check are not.
            const auto started = threadCpuMs();
            processor.setStateInformation (bytes, size);
            const auto took = threadCpuMs() - started;
            if (stateTimeLimit.count() > 0 && took > static_cast<double> (stateTimeLimit.count()))
                return fail (std::string ("loading the ") + what + " took " + std::to_string (took) +
                             " ms of processor time, more than " + std::to_string (stateTimeLimit.count()) +
                             " ms");
            // && stops at the first failing check, so at most one failure is reported per apply.
            return processFinitely (what) && stateReadsBackToItself (what);
        }

    private:
        bool fail (const std::string& description)
        {
            failureHandler() (description);
            return false;
        }

        bool processFinitely (const char* what)
        {
            // One empty MIDI buffer is reused for every block.
            juce::MidiBuffer midi;
            // samplesProcessed carries on across blocks and across both applies, so the test
            // signal continues without a jump; each apply processes 512 + 1 + 1000 + 37 = 1550
            // samples.
            for (const auto length : blockSizes)
            {
                juce::AudioBuffer<float> block (channels, length);
                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < length; ++i)
                        block.setSample (c, i, inputSample (c, samplesProcessed + i));
                processor.processBlock (block, midi);
                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < length; ++i)
                        if (! std::isfinite (block.getSample (c, i)))
                            return fail (std::string ("output not finite after the ") + what + " at sample " +
                                         std::to_string (samplesProcessed + i) + " of channel " +
                                         std::to_string (c));
                samplesProcessed += length;
            }
            return true;
        }

        bool stateReadsBackToItself (const char* what)
        {
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            const auto root = juce::XmlDocument::parse (saved.toString());
            if (root == nullptr || ! root->hasTagName ("state"))
                return fail (std::string ("saved state after the ") + what + " is not a state document");

            // The children must match the parameters one to one and in the order of
            // getParameterIdList; the count check comes first so the iterator cannot run past the
            // end.
            const auto ids = processor.getParameterIdList();
            if (root->getNumChildElements() != static_cast<int> (ids.size()))
                return fail (std::string ("saved state after the ") + what + " has " +
                             std::to_string (root->getNumChildElements()) + " elements for " +
                             std::to_string (ids.size()) + " parameters");
            auto id = ids.begin();
            for (const auto* param : root->getChildIterator())
            {
                // An empty val is checked separately from the finite test on its number.
                const auto value = param->getStringAttribute ("val");
                if (param->getStringAttribute ("id") != id->toString() ||
                    ! std::isfinite (param->getDoubleAttribute ("val")) || value.isEmpty())
                    return fail (std::string ("saved state after the ") + what + " has a bad element for " +
                                 id->toString().toStdString() + ": " + param->toString().toStdString());
                ++id;
            }

            // Loading the saved bytes and saving again must give identical bytes, so that saving
            // reaches a fixed point after one load.
            processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
            juce::MemoryBlock again;
            processor.getStateInformation (again);
            if (again != saved)
                return fail (std::string ("saved state after the ") + what + " does not read back to itself");
            return true;
        }

        CorvaneAudioProcessor processor;
        int samplesProcessed = 0;
    };
} // namespace

void setStateTimeLimit (std::chrono::milliseconds limit) { stateTimeLimit = limit; }

// A null handler restores the default print-and-abort handler.
void setFailureHandler (FailureHandler handler)
{
    failureHandler() = handler != nullptr ? std::move (handler) : FailureHandler (printAndAbort);
}

const std::string& savedStateOfAFreshProcessor()
{
    // Computed once per process from a processor that was never prepared, and shared with
    // savedElements.
    static const std::string text = []
    {
        CorvaneAudioProcessor processor;
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block.toString().toStdString();
    }();
    return text;
}
} // namespace cvl::fuzz

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Hosts never pass more than an int can count; larger inputs are cut.
    const auto rawSize = static_cast<int> (std::min<size_t> (size, static_cast<size_t> (INT32_MAX)));
    // A new Run per input, so no processor state carries over from one input to the next.
    cvl::fuzz::Run run;
    // A failure on the raw bytes skips the edited state, and the return value is 0 either way.
    if (! run.apply (data, rawSize, "raw bytes"))
        return 0;
    // The edits read the full size, not the int-capped one.
    const auto edited = cvl::fuzz::editedSavedState (data, size);
    run.apply (edited.data(), static_cast<int> (edited.size()), "edited saved state");
    return 0;
}
