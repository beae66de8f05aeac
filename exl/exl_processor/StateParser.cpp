/*
 * Runs expat over the whole document in one call, with callbacks that write into a ParseState
 * passed as user data. The start handler counts depth, takes the root's preset attribute and
 * collects the "param" elements at the second level. The end handler stops the parser once the
 * root closes. A DOCTYPE or entity declaration refuses the document. parseDocument keeps the
 * result only if the root closed and the parse ended either normally or through that stop.
 */
#include <cstring>
#include <expat.h>
#include <memory>
#include <type_traits>

namespace exl
{
namespace
{
    // The root is level 1 and its children level 2; a "param" element at any deeper level is not
    // read.
    constexpr int paramDepth = 2;

    struct ParseState
    {
        XML_Parser parser = nullptr;
        StateParser::Document document;
        int depth = 0;
        bool refused = false;
        bool rootClosed = false;

        // A stop after the root also reports XML_ERROR_ABORTED, so this flag is what tells a
        // refusal apart from it.
        void refuse()
        {
            refused = true;
            XML_StopParser (parser, XML_FALSE);
        }
    };

    ParseState& stateOf (void* userData) { return *static_cast<ParseState*> (userData); }

    void XMLCALL onStartElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& state = stateOf (userData);
        // The depth is raised before the check, so an element at level 65 is the first one
        // refused.
        if (++state.depth > StateParser::maxDepth)
        {
            state.refuse();
            return;
        }
        if (state.depth == 1)
        {
            // Expat passes the attributes as name, value pairs that end with a null name.
            for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
                if (std::strcmp (attribute[0], "preset") == 0)
                    state.document.presetName = juce::String::fromUTF8 (attribute[1]);
            return;
        }
        if (state.depth != paramDepth || std::strcmp (name, "param") != 0)
            return;

        StateParser::Param param;
        std::optional<juce::String> id, uid;
        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
        {
            const auto* key = attribute[0];
            const auto value = juce::String::fromUTF8 (attribute[1]);
            if (std::strcmp (key, "id") == 0)
                id = value;
            else if (std::strcmp (key, "uid") == 0)
                uid = value;
            else if (std::strcmp (key, "val") == 0)
                param.value = value;
        }
        // "uid" wins over "id"; with neither, the identifier is empty, and StateDocument::read
        // skips the entry.
        param.identifier = uid.value_or (id.value_or (juce::String()));
        state.document.params.push_back (std::move (param));
    }

    void XMLCALL onEndElement (void* userData, const XML_Char*)
    {
        auto& state = stateOf (userData);
        // Depth 0 means this was the root's end tag.
        if (--state.depth == 0)
        {
            // Whatever follows the root is not read, as the state format always did.
            state.rootClosed = true;
            XML_StopParser (state.parser, XML_FALSE);
        }
    }

    void XMLCALL onDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        stateOf (userData).refuse();
    }

    void XMLCALL onEntityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                      const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        stateOf (userData).refuse();
    }

    struct ParserDeleter
    {
        void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
    };
} // namespace

std::optional<std::vector<StateParser::Param>> StateParser::parse (std::string_view utf8)
{
    auto document = parseDocument (utf8);
    if (! document.has_value())
        return std::nullopt;
    // The preset name is dropped here; only the parameters are returned.
    return std::move (document->params);
}

std::optional<StateParser::Document> StateParser::parseDocument (std::string_view utf8)
{
    // Empty input is refused as well as input that is too large; the size limit also keeps the int
    // cast in the XML_Parse call in range.
    if (utf8.empty() || utf8.size() > maxDocumentBytes)
        return std::nullopt;

    // The encoding is fixed: a declaration that names another one does not change how bytes are read.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));
    if (parser == nullptr)
        return std::nullopt;

    ParseState state;
    state.parser = parser.get();
    XML_SetUserData (parser.get(), &state);
    XML_SetElementHandler (parser.get(), onStartElement, onEndElement);
    XML_SetStartDoctypeDeclHandler (parser.get(), onDoctype);
    XML_SetEntityDeclHandler (parser.get(), onEntityDeclaration);
    // External parameter entities are never loaded.
    XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // XML_TRUE marks this buffer as the last one, so a root that is still open at the end is
    // reported as an error.
    const auto status = XML_Parse (parser.get(), utf8.data(), static_cast<int> (utf8.size()), XML_TRUE);
    // Stopping the parser at the root's end makes XML_Parse fail with XML_ERROR_ABORTED; that
    // failure counts as success only when the root did close.
    const auto stoppedAfterRoot = status == XML_STATUS_ERROR &&
                                  XML_GetErrorCode (parser.get()) == XML_ERROR_ABORTED && state.rootClosed;
    if (state.refused || ! (status == XML_STATUS_OK || stoppedAfterRoot) || ! state.rootClosed)
        return std::nullopt;
    return std::move (state.document);
}
} // namespace exl
