/*
 * Generates fuzz inputs from a seeded corpus: next copies a randomly chosen corpus entry, and
 * mutate applies one to eight randomly chosen edits to it and then cuts the result to the length
 * limit. Every random choice goes through below and position, which draw from the one seeded
 * engine, so the same seed, corpus and tokens give the same sequence of inputs. The generic byte
 * edits, splices and token substitutions share the corpus and the token list held by the object.
 * The structured edits draw from fixed tables of nesting tags, DTD prologues, invalid UTF-8 and
 * extreme numbers.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cvl::fuzz
{
namespace
{
    // mutate stacks 1 + below(8) edits, so each input gets one to eight.
    constexpr int maxStackedMutations = 8;
    // insertBytes adds 1 + below(16) random bytes, so one to sixteen.
    constexpr size_t maxInsertedBytes = 16;

    // Candidates for setByte, which picks from this table in half of its calls and takes a fully
    // random byte otherwise.
    constexpr std::array<uint8_t, 16> interestingBytes{ 0x00, 0x01, 0x7f, 0x80, 0xc0, 0xef, 0xfe, 0xff,
                                                        '<',  '>',  '"',  '/',  '&',  '=',  '\r', '\n' };

    // Replacement texts for substituteNumber, used in three calls of four; the other calls get a
    // random signed 64-bit integer.
    constexpr std::array<const char*, 28> numbers{
        "0",    "1",     "-1",    "0.5",   "2",        "1e38",     "3.4028235e38",
        "1e39", "-1e39", "1e-38", "1e-45", "1e-46",    "nan",      "inf",
        "-inf", "1e308", "1e309", "-0",    "0.999999", "1.000001", "99999999999999999999999999999999",
        ".5",   "5.",    "+1",    "1e",    "e5",       "-",        "0.0000000000000000000000000000001"
    };

    // Base token dictionary, copied into tokens by the constructor ahead of any extra tokens;
    // substituteToken and insertToken pick from the combined list.
    constexpr std::array<const char*, 38> xmlTokens{ "<",
                                                     ">",
                                                     "/>",
                                                     "</",
                                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                                     "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
                                                     "<state>",
                                                     "</state>",
                                                     "<param",
                                                     "<param id=\"Mix\" val=\"1\"/>",
                                                     "id=\"",
                                                     "uid=\"",
                                                     "val=\"",
                                                     "\"",
                                                     "'",
                                                     "=",
                                                     " ",
                                                     "\r\n",
                                                     "\n",
                                                     "<!--",
                                                     "-->",
                                                     "<![CDATA[",
                                                     "]]>",
                                                     "&amp;",
                                                     "&lt;",
                                                     "&#0;",
                                                     "&#x10FFFF;",
                                                     "&#xD800;",
                                                     "&#65;",
                                                     "&#99999999999;",
                                                     "<!DOCTYPE state [<!ENTITY e \"x\">]>",
                                                     "&e;",
                                                     "\xc3\xa9",
                                                     "\xff\xfe",
                                                     "\xef\xbb\xbf",
                                                     "\xed\xa0\x80",
                                                     "state",
                                                     "param" };

    // Widens the switch in mutate from nine generic cases to thirteen, so each of the four
    // structured edits in cases 9 to 12 has a 1/13 chance per step.
    constexpr size_t structuredMutations = 4;
    // Upper bound for nest in one call of four; the other calls add at most 64 levels.
    constexpr size_t maxNestingLevels = 40000;

    // Sequences no UTF-8 decoder may accept: a lone continuation byte, a lead byte without its
    // continuation, overlong forms, a surrogate, code points above U+10FFFF, bytes that never occur.
    constexpr std::array<const char*, 10> invalidUtf8{ "\x80",
                                                       "\xc3\x28",
                                                       "\xc0\xaf",
                                                       "\xe0\x80\xaf",
                                                       "\xed\xa0\x80",
                                                       "\xf4\x90\x80\x80",
                                                       "\xf8\x88\x80\x80\x80",
                                                       "\xfe",
                                                       "\xe2\x82",
                                                       "\xf0\x9f\x98" };

    // Prologues that declare a DTD: entity expansion (nested and external), attribute defaults, and
    // parameter entities.
    constexpr std::array<const char*, 6> doctypes{
        "<!DOCTYPE state [<!ENTITY a \"0.5\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;\">]>",
        "<!DOCTYPE state SYSTEM \"/dev/zero\">",
        "<!DOCTYPE state [<!ENTITY x SYSTEM \"file:///dev/urandom\">]>",
        "<!DOCTYPE state [<!ATTLIST param val CDATA \"1\">]>",
        "<!DOCTYPE state [<!ENTITY % p \"<!ENTITY q '1'>\"> %p;]>",
        "<!DOCTYPE state [<!ENTITY e \"&e;\">]>"
    };
    // Names that addDoctype puts in a value; the reference is picked independently of the DTD, so
    // it may name an entity that the chosen DTD does not declare.
    constexpr std::array<const char*, 4> entityReferences{ "&e;", "&x;", "&q;", "&d;" };

    // Bytes that may belong to a number once a digit has been found; only lowercase 'e' counts as
    // an exponent marker.
    bool isNumberByte (uint8_t c)
    {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e';
    }
} // namespace

// The corpus is moved in and maxLength becomes the limit that mutate enforces after all edits.
Mutator::Mutator (uint64_t seed, std::vector<Bytes> corpus, std::vector<std::string> extraTokens,
                  size_t maxLength)
    : random (seed), inputs (std::move (corpus)), tokens (xmlTokens.begin(), xmlTokens.end()),
      limit (maxLength)
{
    // An empty corpus gets one empty input, so next and splice always have an entry to index and
    // mutation then starts from nothing.
    if (inputs.empty())
        inputs.emplace_back();
    // Extra tokens come after the built-in ones, and every entry in the combined list is equally
    // likely to be picked.
    tokens.insert (tokens.end(), extraTokens.begin(), extraTokens.end());
}

// Returns a value in [0, bound) by taking the engine's draw modulo bound, and 0 when bound is 0 so
// that an empty range never divides by zero; for example, below(3) maps a draw of 10 to 1.
size_t Mutator::below (size_t bound) { return bound == 0 ? 0 : static_cast<size_t> (random() % bound); }

Mutator::Bytes Mutator::next()
{
    // The entry is copied, so mutation never changes the corpus, and splice always reads the
    // unmodified inputs.
    auto data = inputs[below (inputs.size())];
    mutate (data);
    return data;
}

void Mutator::mutate (Bytes& data)
{
    const auto count = 1 + below (maxStackedMutations);
    for (size_t i = 0; i < count; ++i)
    {
        switch (below (9 + structuredMutations))
        {
            case 9:
                nest (data);
                break;
            case 10:
                addDoctype (data);
                break;
            case 11:
                insertInvalidUtf8 (data);
                break;
            case 12:
                substituteExtremeNumber (data);
                break;
            case 0:
                flipBit (data);
                break;
            case 1:
                setByte (data);
                break;
            case 2:
                insertBytes (data);
                break;
            case 3:
                eraseBytes (data);
                break;
            case 4:
                duplicateRange (data);
                break;
            case 5:
                splice (data);
                break;
            case 6:
                substituteNumber (data);
                break;
            case 7:
                substituteToken (data);
                break;
            default:
                insertToken (data);
                break;
        }
    }
    // Edits such as nest, duplicateRange and substituteExtremeNumber can grow the data past limit,
    // so the result is cut here once all edits are done, which may split a token or a character at
    // the end.
    if (data.size() > limit)
        data.resize (limit);
}

void Mutator::flipBit (Bytes& data)
{
    // Flips one of the eight bits of a random byte; an empty input is left alone because there is
    // no byte to pick.
    if (! data.empty())
        data[below (data.size())] ^= static_cast<uint8_t> (1u << below (8));
}

void Mutator::setByte (Bytes& data)
{
    if (data.empty())
        return;
    // Half the time a byte from interestingBytes, otherwise the low eight bits of a fresh draw.
    data[below (data.size())] =
        below (2) == 0 ? interestingBytes[below (interestingBytes.size())] : static_cast<uint8_t> (random());
}

void Mutator::insertBytes (Bytes& data)
{
    // position can return data.size(), so the new bytes may also be appended at the end.
    const auto at = data.begin() + static_cast<std::ptrdiff_t> (position (data));
    const auto count = 1 + below (maxInsertedBytes);
    Bytes inserted (count);
    for (auto& byte : inserted)
        byte = static_cast<uint8_t> (random());
    data.insert (at, inserted.begin(), inserted.end());
}

void Mutator::eraseBytes (Bytes& data)
{
    if (data.empty())
        return;
    const auto from = below (data.size());
    // Mostly a few bytes, now and then a large part of the input.
    const auto count =
        1 + below (below (4) == 0 ? data.size() - from : std::min<size_t> (16, data.size() - from));
    // count is at most data.size() - from, because below returns less than its bound; for example,
    // size 10 and from 7 give a count of 1 to 3, and the min keeps the end iterator inside the
    // data.
    data.erase (data.begin() + static_cast<std::ptrdiff_t> (from),
                data.begin() + static_cast<std::ptrdiff_t> (std::min (data.size(), from + count)));
}

void Mutator::duplicateRange (Bytes& data)
{
    if (data.empty())
        return;
    const auto from = below (data.size());
    // count never exceeds the bytes left after from, so the copied range ends inside the data, and
    // at most 256 bytes are copied.
    const auto count = 1 + below (std::min<size_t> (256, data.size() - from));
    // The range is copied first because inserting into data invalidates iterators into it.
    const Bytes copy (data.begin() + static_cast<std::ptrdiff_t> (from),
                      data.begin() + static_cast<std::ptrdiff_t> (from + count));
    // Three calls of four insert one copy and the rest insert 1 to 64 copies, each at its own
    // random position; the loop stops once the data has reached limit, though the last insertion
    // may go past it.
    const auto repeats = below (4) == 0 ? 1 + below (64) : 1;
    for (size_t r = 0; r < repeats && data.size() < limit; ++r)
        data.insert (data.begin() + static_cast<std::ptrdiff_t> (position (data)), copy.begin(), copy.end());
}

void Mutator::splice (Bytes& data)
{
    // Any corpus entry can be picked, including the one this input came from; an empty entry
    // leaves data unchanged.
    const auto& other = inputs[below (inputs.size())];
    if (other.empty())
        return;
    const auto from = below (other.size());
    // count runs from 1 to the number of bytes from from to the end; only the insertion branch
    // uses it.
    const auto count = 1 + below (other.size() - from);
    const auto chunk = other.begin() + static_cast<std::ptrdiff_t> (from);
    // Half the time data is cut at a random position and the other entry's bytes from from to its
    // end are appended; otherwise count bytes starting at from are inserted at a random position
    // and all of data is kept.
    if (below (2) == 0)
    {
        // Cross over: this input's head with the other one's tail.
        data.resize (position (data));
        data.insert (data.end(), chunk, other.end());
    }
    else
        data.insert (data.begin() + static_cast<std::ptrdiff_t> (position (data)), chunk,
                     chunk + static_cast<std::ptrdiff_t> (count));
}

void Mutator::substituteNumber (Bytes& data)
{
    // The first number at or after a random place, replaced as a whole.
    auto start = position (data);
    // Scans forward from a random position to the first digit; with no digit after that position
    // the call does nothing, even if digits occur earlier.
    while (start < data.size() && ! (data[start] >= '0' && data[start] <= '9'))
        ++start;
    if (start >= data.size())
        return;
    // The span then widens both ways over number bytes: with val="-0.5" and a scan that lands on
    // the 0, start backs up to the minus sign and end stops at the closing quote, so -0.5 is
    // replaced as a whole.
    while (start > 0 && isNumberByte (data[start - 1]))
        --start;
    auto end = start;
    while (end < data.size() && isNumberByte (data[end]))
        ++end;
    const std::string number =
        below (4) == 0 ? std::to_string (static_cast<int64_t> (random())) : numbers[below (numbers.size())];
    data.erase (data.begin() + static_cast<std::ptrdiff_t> (start),
                data.begin() + static_cast<std::ptrdiff_t> (end));
    data.insert (data.begin() + static_cast<std::ptrdiff_t> (start), number.begin(), number.end());
}

void Mutator::substituteToken (Bytes& data)
{
    // The token to look for and its replacement are picked independently, so a token can be
    // replaced by itself.
    const auto& wanted = tokens[below (tokens.size())];
    const auto from = data.begin() + static_cast<std::ptrdiff_t> (position (data));
    // Only the first match at or after a random position counts; earlier matches are not searched.
    const auto found = std::search (from, data.end(), wanted.begin(), wanted.end());
    // A token that does not occur in the rest of the data is inserted at a random place instead of
    // replacing anything.
    if (found == data.end())
    {
        insertToken (data);
        return;
    }
    const auto& replacement = tokens[below (tokens.size())];
    // The offset is kept because erase invalidates found, and the replacement goes to the same
    // place.
    const auto at = found - data.begin();
    data.erase (found, found + static_cast<std::ptrdiff_t> (wanted.size()));
    data.insert (data.begin() + at, replacement.begin(), replacement.end());
}

void Mutator::insertToken (Bytes& data)
{
    const auto& token = tokens[below (tokens.size())];
    // The token goes before the byte at a random position, or at the end when position returns
    // data.size().
    data.insert (data.begin() + static_cast<std::ptrdiff_t> (position (data)), token.begin(), token.end());
}

void Mutator::nest (Bytes& data)
{
    // Wraps the rest of the input, from a random place on, in many levels of one element.
    const auto levels = 1 + below (below (4) == 0 ? maxNestingLevels : 64);
    // room is the free space below limit divided by 7, and count is the smaller of room and
    // levels, so an input already at or over limit gets no levels at all.
    const auto room = limit > data.size() ? (limit - data.size()) / 7 : 0;
    const auto count = std::min (levels, room);
    const auto at = static_cast<std::ptrdiff_t> (position (data));
    // The same tag is used for every level; close turns <param> into </param> by putting a slash
    // before the name.
    const std::string open = below (2) == 0 ? "<param>" : "<state>";
    const auto close = "</" + open.substr (1);
    // Both runs are built first, so data gets only two insertions however many levels there are.
    Bytes opening, closing;
    for (size_t i = 0; i < count; ++i)
    {
        opening.insert (opening.end(), open.begin(), open.end());
        closing.insert (closing.end(), close.begin(), close.end());
    }
    // The closing tags are appended before the openings are inserted, so the earlier offset at
    // still points where it was chosen, and all bytes from at on end up inside the levels.
    data.insert (data.end(), closing.begin(), closing.end());
    data.insert (data.begin() + at, opening.begin(), opening.end());
}

void Mutator::addDoctype (Bytes& data)
{
    // After the declaration when there is one, so that the prologue stays well-formed.
    const std::string declarationEnd = "?>";
    // std::search finds the first ?> anywhere in the data, not only in an XML declaration; without
    // one the doctype goes at offset 0, otherwise right after the two bytes.
    const auto found = std::search (data.begin(), data.end(), declarationEnd.begin(), declarationEnd.end());
    const auto at = found == data.end() ? 0 : (found - data.begin()) + 2;
    const std::string doctype = doctypes[below (doctypes.size())];
    data.insert (data.begin() + at, doctype.begin(), doctype.end());

    // And a reference to one of its entities in a value.
    const std::string value = "val=\"";
    // The search for val=" starts after the inserted doctype, so the doctype is never matched; the
    // reference goes right after the first such attribute opening, or at the very end when there
    // is none.
    const auto valueAt = std::search (data.begin() + at + static_cast<std::ptrdiff_t> (doctype.size()),
                                      data.end(), value.begin(), value.end());
    const std::string reference = entityReferences[below (entityReferences.size())];
    const auto referenceAt =
        valueAt == data.end() ? data.end() : valueAt + static_cast<std::ptrdiff_t> (value.size());
    data.insert (referenceAt, reference.begin(), reference.end());
}

void Mutator::insertInvalidUtf8 (Bytes& data)
{
    // The sequence is inserted whole, as raw bytes.
    const std::string sequence = invalidUtf8[below (invalidUtf8.size())];
    // At the very end now and then: a document cut in the middle of a character.
    const auto at = below (4) == 0 ? data.size() : position (data);
    data.insert (data.begin() + static_cast<std::ptrdiff_t> (at), sequence.begin(), sequence.end());
}

void Mutator::substituteExtremeNumber (Bytes& data)
{
    // A value's whole text replaced by a number far outside any range, or by many digits.
    // Appended piece by piece: GCC 12 warns wrongly about "text" + std::string temporaries.
    std::string number;
    // Each case has a one in five chance: exponents 0 to 99999 with either sign, a 1 followed by 1
    // to 20000 zeros, 0. followed by 1 to 20000 zeros and a 1 (two zeros give 0.001), or one of
    // eight fixed texts.
    switch (below (5))
    {
        case 0:
            number.append ("1e").append (std::to_string (random() % 100000));
            break;
        case 1:
            number.append ("-1e").append (std::to_string (random() % 100000));
            break;
        case 2:
            number.append ("1").append (1 + below (20000), '0');
            break;
        case 3:
            number.append ("0.").append (1 + below (20000), '0').append ("1");
            break;
        default:
            number = std::array<const char*, 8>{ "nan",      "-nan",   "inf",      "-inf",
                                                 "infinity", "1e-400", "0x1p9999", "NaN(123)" }[below (8)];
            break;
    }
    const std::string value = "val=\"";
    const auto from = data.begin() + static_cast<std::ptrdiff_t> (position (data));
    // Looks for val=" at or after a random position and, failing that, from the start, so any such
    // attribute in the data is found; without one the data is left as it is.
    auto start = std::search (from, data.end(), value.begin(), value.end());
    if (start == data.end())
        start = std::search (data.begin(), data.end(), value.begin(), value.end());
    if (start == data.end())
        return;
    start += static_cast<std::ptrdiff_t> (value.size());
    // The value runs to the next double quote, or to the end of the data when none follows; for
    // example, val="0.5" becomes val="1e400" and the quote is kept.
    const auto end = std::find (start, data.end(), static_cast<uint8_t> ('"'));
    // The offset is saved because erase invalidates start.
    const auto at = start - data.begin();
    data.erase (start, end);
    data.insert (data.begin() + at, number.begin(), number.end());
}
} // namespace cvl::fuzz
