/*
 * Tests the plugin's XML state document through a minimal stereo processor whose only parameters
 * are the ids handed to its constructor. Tests go through the processor's read and write helpers
 * or call setStateInformation and getStateInformation directly; the parser alone is tested through
 * StateParser::parse. Most cases first set every parameter to `untouched`, so a value the document
 * did not apply stays at 0.25 and stands apart from one set to 0 or 1. The tests pin the written
 * format, the order of parameters and the handling of malformed, hostile and cut-off bytes, as
 * well as the preset name that can ride on the root element.
 */
#include <exl_processor/exl_processor.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
// Processor with no audio work, so that only the state code and the parameter registry are
// exercised.
class StateProcessor final : public exl::PluginProcessor
{
public:
    // Each id becomes an internal parameter over 0 to 1 with a default of 0 and empty text, parse
    // and change functions.
    explicit StateProcessor (const std::vector<juce::String>& ids)
        : exl::PluginProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        for (const auto& id : ids)
            addInternalParameter (std::make_unique<exl::Parameter> (
                juce::Identifier (id), id, "", "", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
                exl::TextFunction(), exl::ParseFunction(), exl::ChangeCallback(), 1));
    }
    const juce::String getName() const override { return "State"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using AudioProcessor::processBlock;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    // Looks the parameter up by identifier and returns its normalised value; the tests only pass
    // ids given to the constructor.
    float value (const char* id) const { return findParameter (juce::Identifier (id))->getValue(); }
    // Sets every registered parameter, which lets a test tell which values a read left alone.
    void setAll (float value)
    {
        for (auto* parameter : getParameterRegistry().getOrderedParameters())
            parameter->setValue (value);
    }
    // getNumBytesAsUTF8 leaves out the terminating zero, so the size alone tells the reader where
    // the document ends.
    void read (const juce::String& text)
    {
        setStateInformation (text.toRawUTF8(), static_cast<int> (text.getNumBytesAsUTF8()));
    }
    // The block starts empty, so the returned text is exactly the document that was written.
    juce::String write()
    {
        juce::MemoryBlock block;
        getStateInformation (block);
        return block.toString();
    }
};

// A value that no test document sets, used as the marker for a parameter that was not changed.
constexpr float untouched = 0.25f;
} // namespace

// The values cover zero, a tiny number, repeating fractions and 1. The tolerance is relative, so 0
// must come back exactly; 5/6 is written as 0.833333, an error of about 3.3e-7 against a tolerance
// of about 4.2e-6.
TEST (StateDocument, RoundTripKeepsSixSignificantDigitsOfEveryValue)
{
    const std::vector<juce::String> ids{ "Bypass", "Mix", "Tiny", "Third", "Five_Sixths", "One" };
    const std::vector<float> values{ 0.0f, 0.9f, 1.0e-7f, 1.0f / 3.0f, 5.0f / 6.0f, 1.0f };
    StateProcessor source (ids), target (ids);
    for (std::size_t i = 0; i < ids.size(); ++i)
        source.findParameter (juce::Identifier (ids[i]))->setValue (values[i]);

    const auto text = source.write();
    // The header, the blank line and the lines between elements all end in CRLF.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<state>\r\n"));
    EXPECT_TRUE (text.contains ("\r\n  <param id=\"Five_Sixths\" val=\"0.833333\"/>\r\n"));
    EXPECT_TRUE (text.contains ("<param id=\"Mix\" val=\"0.9\"/>"));
    EXPECT_TRUE (text.contains ("<param id=\"One\" val=\"1\"/>"));
    EXPECT_TRUE (text.contains ("<param id=\"Bypass\" val=\"0\"/>"));
    EXPECT_TRUE (text.contains ("<param id=\"Tiny\" val=\"1e-07\"/>"));
    // Only id is written, although reading also accepts uid.
    EXPECT_FALSE (text.contains ("uid"));

    target.setAll (untouched);
    target.read (text);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_NEAR (target.value (ids[i].toRawUTF8()), values[i], std::abs (values[i]) * 5.0e-6f) << ids[i];
}

// Ordering is by code point, so "Z_upper" (0x5A) comes before "a_lower" (0x61), a shorter id that
// is a prefix comes before its longer sibling, and '0' sorts before '1'.
TEST (StateDocument, ParametersAreWrittenInCodePointOrderOfTheirIdentifiers)
{
    StateProcessor processor ({ "AllpassCutoff1_Effect", "AllpassCutoff0_Effect_VectorSpace1X",
                                "AllpassCutoff0_Effect", "a_lower", "Z_upper" });
    const auto text = processor.write();
    const auto document = juce::parseXML (text);
    ASSERT_NE (document, nullptr);
    juce::StringArray order;
    // Collects the id of each direct child of the root, in document order.
    for (const auto* element : document->getChildIterator())
        order.add (element->getStringAttribute ("id"));
    EXPECT_EQ (
        order.joinIntoString (","),
        "AllpassCutoff0_Effect,AllpassCutoff0_Effect_VectorSpace1X,AllpassCutoff1_Effect,Z_upper,a_lower");
}

TEST (StateDocument, ReadingAppliesWhatTheDocumentNamesAndNothingElse)
{
    struct Case
    {
        const char* label;
        const char* document;
        float bypass;
        float mix;
    };
    // Each row gives the expected Bypass and Mix values; "Other" must stay untouched in every row.
    // In the first row uid names Bypass, so Bypass becomes 1 and Mix keeps its value; in the
    // clamping row 3.4e38 for Bypass is clamped to 1.
    const Case cases[] = {
        { "uid takes precedence over id", "<state><param uid=\"Bypass\" id=\"Mix\" val=\"1\"/></state>", 1.0f,
          untouched },
        { "missing val reads as 0", "<state><param id=\"Mix\"/></state>", untouched, 0.0f },
        { "a single element", "<state><param id=\"Mix\" val=\"0.5\"/></state>", untouched, 0.5f },
        { "another root name", "<preset><param id=\"Mix\" val=\"0.5\"/></preset>", untouched, 0.5f },
        { "LF line ends",
          "<?xml version=\"1.0\"?>\n\n<state>\n  <param id=\"Mix\" val=\"0.75\"/>\n</state>\n", untouched,
          0.75f },
        { "the later duplicate wins",
          "<state><param id=\"Mix\" val=\"0.1\"/><param id=\"Mix\" val=\"0.2\"/></state>", untouched, 0.2f },
        { "above the range is clamped", "<state><param id=\"Mix\" val=\"1.5\"/></state>", untouched, 1.0f },
        { "below the range is clamped",
          "<state><param id=\"Mix\" val=\"-1\"/><param id=\"Bypass\" val=\"3.4e38\"/></state>", 1.0f, 0.0f },
        { "text after the root is not read",
          "<state><param id=\"Mix\" val=\"0.5\"/></state><state><param id=\"Mix\" val=\"1\"/></state>",
          untouched, 0.5f },
        { "character references in values", "<state><param id=\"Mix\" val=\"&#48;.5\"/></state>", untouched,
          0.5f },
        { "a leading number is read", "<state><param id=\"Mix\" val=\"0.5dB\"/></state>", untouched, 0.5f },
        { "text without a number reads as 0", "<state><param id=\"Mix\" val=\"loud\"/></state>", untouched,
          0.0f },
        { "other elements and unknown ids are skipped",
          "<state><value id=\"Mix\" val=\"1\"/><param id=\"Nope\" val=\"1\"/><param val=\"1\"/></state>",
          untouched, untouched },
        { "nan leaves the value", "<state><param id=\"Mix\" val=\"nan\"/></state>", untouched, untouched },
        { "inf leaves the value",
          "<state><param id=\"Mix\" val=\"inf\"/><param id=\"Bypass\" val=\"-inf\"/></state>", untouched,
          untouched },
        { "an overflowing number leaves the value", "<state><param id=\"Mix\" val=\"1e999\"/></state>",
          untouched, untouched },
        { "text that is not XML", "this is not a state", untouched, untouched },
        { "a cut-off document", "<state><param id=\"Mix\" val=", untouched, untouched },
        { "empty text", "", untouched, untouched },
    };
    // A fresh processor for each case, so a value applied by one case cannot leak into the next.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE (entry.label);
        StateProcessor processor ({ "Bypass", "Mix", "Other" });
        processor.setAll (untouched);
        processor.read (entry.document);
        EXPECT_FLOAT_EQ (processor.value ("Bypass"), entry.bypass);
        EXPECT_FLOAT_EQ (processor.value ("Mix"), entry.mix);
        EXPECT_FLOAT_EQ (processor.value ("Other"), untouched);
    }
}

// setStateInformation gets the pointer and size exactly as a host might pass them. The buffer
// holds two documents separated by a zero byte, so reading past that byte would set Mix to 1
// instead of 0.5.
TEST (StateDocument, BytesAreTakenAsHostsPassThem)
{
    const char document[] =
        "<state><param id=\"Mix\" val=\"0.5\"/></state>\0<state><param id=\"Mix\" val=\"1\"/></state>";
    struct Case
    {
        const char* label;
        const void* data;
        int size;
        float mix;
    };
    // Starts with a zero byte, so nothing in front of the document can be read.
    const char zeroFirst[] = "\0<state><param id=\"Mix\" val=\"0.5\"/></state>";
    // With a size of -1 reading stops at the first zero byte and applies only the first document.
    // A size of 20 cuts inside the first element, so nothing changes.
    const Case cases[] = {
        { "a null pointer", nullptr, 100, untouched },
        { "a size of 0", document, 0, untouched },
        { "a first byte of zero", zeroFirst, static_cast<int> (sizeof (zeroFirst)), untouched },
        { "a negative size runs to the zero byte", document, -1, 0.5f },
        { "a size that cuts the document", document, 20, untouched },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE (entry.label);
        StateProcessor processor ({ "Mix" });
        processor.setAll (untouched);
        processor.setStateInformation (entry.data, entry.size);
        EXPECT_FLOAT_EQ (processor.value ("Mix"), entry.mix);
    }
}

// Counts value notifications and gesture changes separately: a read must report the new value
// exactly once and open no gesture.
TEST (StateDocument, ReadingNotifiesListenersWithoutAGesture)
{
    struct Listener final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
        void parameterGestureChanged (int, bool) override { ++gestures; }
        std::vector<float> values;
        int gestures = 0;
    } listener;

    StateProcessor processor ({ "Mix" });
    processor.findParameter ("Mix")->addListener (&listener);
    processor.read ("<state><param id=\"Mix\" val=\"0.5\"/></state>");
    processor.findParameter ("Mix")->removeListener (&listener);
    EXPECT_EQ (listener.values, std::vector<float>{ 0.5f });
    EXPECT_EQ (listener.gestures, 0);
}

// The block already holds six bytes; saving must keep them and put the document after them, ending
// in CRLF.
TEST (StateDocument, SavingAppendsToTheBytesAlreadyInTheBlock)
{
    StateProcessor processor ({ "Mix" });
    juce::MemoryBlock block ("prefix", 6);
    processor.getStateInformation (block);
    const auto text = block.toString();
    EXPECT_TRUE (text.startsWith ("prefix<?xml"));
    EXPECT_TRUE (text.endsWith ("</state>\r\n"));
}

// Random edits of a valid document. Whatever the reader accepts or refuses, no parameter may end
// up NaN or infinite.
TEST (StateDocument, FuzzedDocumentsNeverLeaveAValueThatIsNotFinite)
{
    StateProcessor source ({ "Bypass", "Mix", "Other" });
    source.setAll (0.5f);
    const auto valid = source.write();
    // The explicit count of 49 keeps the embedded zero byte and the characters after it in the
    // alphabet.
    const juce::String alphabet ("<>/=\" \0xmlparamstatevaliduid0123456789.-+eEinfa&;", 49);

    // A fixed seed makes every run fuzz the same 2000 documents.
    std::mt19937 random (20261211);
    for (int round = 0; round < 2000; ++round)
    {
        auto text = valid;
        const auto edits = 1 + static_cast<int> (random() % 8);
        for (int e = 0; e < edits; ++e)
        {
            // The position may equal the length, so an insertion can land at the end; a deletion
            // there removes nothing.
            const auto position = static_cast<int> (random() % static_cast<unsigned> (text.length() + 1));
            const auto character = juce::String::charToString (
                alphabet[static_cast<int> (random() % static_cast<unsigned> (alphabet.length()))]);
            // Each edit inserts, deletes or replaces one character, chosen with equal odds.
            switch (random() % 3)
            {
                case 0:
                    text = text.substring (0, position) + character + text.substring (position);
                    break;
                case 1:
                    text = text.substring (0, position) + text.substring (position + 1);
                    break;
                default:
                    text = text.substring (0, position) + character + text.substring (position + 1);
                    break;
            }
        }
        // The target is not preset, so its parameters start from the default of 0.
        StateProcessor target ({ "Bypass", "Mix", "Other" });
        target.read (text);
        for (const auto* id : { "Bypass", "Mix", "Other" })
            ASSERT_TRUE (std::isfinite (target.value (id))) << text;
    }
}

// Documents that once hung, crashed or flooded the parser: each is refused as a whole and changes nothing.
TEST (StateDocument, HostileDocumentsAreRefusedAndChangeNothing)
{
    // Wraps one param element in the given number of <a> elements.
    const auto nested = [] (int levels)
    {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += "<a>";
        text += "<param id=\"Mix\" val=\"1\"/>";
        for (int i = 0; i < levels; ++i)
            text += "</a>";
        return text;
    };
    // Ten nested entities, each ten times the one below, so &a9; would expand to 10^9 copies of
    // "0.5", about 3 GB of text.
    const auto entities = []
    {
        std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE state [\n<!ENTITY a0 \"0.5\">\n";
        for (int i = 1; i < 10; ++i)
        {
            std::string body;
            for (int k = 0; k < 10; ++k)
                body += "&a" + std::to_string (i - 1) + ";";
            text += "<!ENTITY a" + std::to_string (i) + " \"" + body + "\">\n";
        }
        return text + "]>\n<state><param id=\"Mix\" val=\"&a9;\"/></state>";
    };
    // Keeps adding elements until the text is larger than the parser's byte limit; the closing tag
    // then makes it larger still.
    const auto oversized = []
    {
        std::string text = "<state><param id=\"Mix\" val=\"1\"/>";
        while (text.size() <= exl::StateParser::maxDocumentBytes)
            text += "<param id=\"Other\" val=\"1\"/>\n";
        return text + "</state>";
    };

    struct Case
    {
        const char* what;
        std::string document;
    };
    // The two nesting cases and the final check pin the depth boundary: maxDepth wrappers are
    // refused and maxDepth - 1 are accepted.
    const Case cases[] = {
        { "nine bytes ending in invalid UTF-8", std::string ("<p d=\"Y\xc3\x28", 9) },
        { "invalid UTF-8 in a value", "<state><param id=\"Mix\" val=\"1\xc3\x28\"/></state>" },
        { "an overlong UTF-8 form", "<state><param id=\"Mix\" val=\"1\xc0\xae\"/></state>" },
        { "30,000 levels of nesting", nested (30000) },
        { "nesting past the limit", nested (exl::StateParser::maxDepth) },
        { "entities declared in an internal DTD", entities() },
        { "a DTD alone",
          "<!DOCTYPE state [<!ELEMENT state ANY>]><state><param id=\"Mix\" val=\"1\"/></state>" },
        { "an external DTD",
          "<!DOCTYPE state SYSTEM \"/dev/zero\"><state><param id=\"Mix\" val=\"1\"/></state>" },
        { "a document above the size limit", oversized() },
        { "an unclosed root", "<state><param id=\"Mix\" val=\"1\"/>" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StateProcessor processor ({ "Bypass", "Mix", "Other" });
        processor.setAll (untouched);
        // The parser must refuse the document, and a refused document must leave every parameter
        // unchanged.
        EXPECT_FALSE (exl::StateParser::parse (c.document).has_value());
        processor.setStateInformation (c.document.data(), static_cast<int> (c.document.size()));
        for (const auto* id : { "Bypass", "Mix", "Other" })
            EXPECT_FLOAT_EQ (processor.value (id), untouched) << id;
    }

    // Just inside the nesting limit a document is read.
    EXPECT_TRUE (exl::StateParser::parse (nested (exl::StateParser::maxDepth - 1)).has_value());
}

// With no origin provider the root carries no preset attribute, and before any restore there is no
// origin to take.
TEST (StateDocument, APresetNameTravelsInAnOptionalRootAttributeThatOldReadersIgnore)
{
    StateProcessor processor ({ "a", "b" });
    processor.setAll (0.5f);
    EXPECT_FALSE (processor.write().contains ("preset=")) << "nothing names a preset";
    EXPECT_FALSE (processor.takeRestoredStateOrigin().has_value()) << "nothing restored yet";

    // The name holds characters that must be escaped: & becomes &amp; and " becomes &quot; inside
    // the attribute.
    processor.setStateOriginProvider ([] { return juce::String ("Wide & \"Warm\""); });
    const auto named = processor.write();
    EXPECT_TRUE (named.contains ("<state preset=\"Wide &amp; &quot;Warm&quot;\">")) << named;
    // The attribute adds no entries, so parse still yields the two parameters.
    EXPECT_EQ (exl::StateParser::parse (named.toStdString())->size(), 2u) << "the parameters as before";
    processor.setStateOriginProvider (nullptr);

    // The name comes back once per restore; a document without it restores with an empty name.
    processor.setAll (untouched);
    // A restore stores the name once; the first take returns it and the second finds nothing.
    processor.read (named);
    EXPECT_FLOAT_EQ (processor.value ("a"), 0.5f);
    EXPECT_EQ (processor.takeRestoredStateOrigin(), juce::String ("Wide & \"Warm\""));
    EXPECT_FALSE (processor.takeRestoredStateOrigin().has_value());
    // A document without the attribute, and even text that is not a state at all, leaves an empty
    // name rather than no name.
    processor.read ("<state><param id=\"a\" val=\"0.75\"/></state>");
    EXPECT_FLOAT_EQ (processor.value ("a"), 0.75f);
    EXPECT_EQ (processor.takeRestoredStateOrigin(), juce::String());
    processor.read ("not a state");
    EXPECT_EQ (processor.takeRestoredStateOrigin(), juce::String());
}
