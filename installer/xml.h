#pragma once
// Reading the XML code lists of the election. Every list has the same shape: the document
// element holds one element per row, each row one element per value. The lists come from
// outside, so the reader is hardened: no network, no external entities or DTD loading, and
// a document that declares entities is refused before any of them could be expanded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx::instalator {

namespace fs = std::filesystem;

// A code list that cannot be used: missing, malformed, hostile, or with a value that is not
// what the conversion needs. The message is Czech and names the file.
class ChybaCiselniku : public std::runtime_error {
public:
    ChybaCiselniku(const fs::path& soubor, const std::string& zprava);
    const fs::path& soubor() const { return soubor_; }

private:
    fs::path soubor_;
};

struct XmlHodnota {
    std::string nazev;    // element name exactly as in the document
    std::string hodnota;  // its text, UTF-8
};

struct XmlRadek {
    std::vector<XmlHodnota> hodnoty;  // in document order
    long radekSouboru = 0;            // line of the row element, for messages

    // Text of the first value element of that name (matched exactly); "" when missing.
    const std::string& hodnota(std::string_view nazev) const;
    // Whether the row has such an element.
    bool ma(std::string_view nazev) const;
};

struct XmlSeznam {
    fs::path soubor;  // names the list in messages
    std::vector<XmlRadek> radky;

    // The value as a whole number: optional blanks around an optional sign and decimal
    // digits. ChybaCiselniku naming the file, the line and the element otherwise, also for
    // a missing element and for a number outside [min, max].
    std::int64_t cislo(const XmlRadek& radek, std::string_view nazev,
                       std::int64_t min = std::numeric_limits<std::int32_t>::min(),
                       std::int64_t max = std::numeric_limits<std::int32_t>::max()) const;
};

// Reads a list from a file. ChybaIO when the file cannot be read; ChybaCiselniku when it is
// not well-formed XML, declares entities, or has no document element.
XmlSeznam ctiXml(const fs::path& soubor);
// The same from bytes already in memory (an opened package); `soubor` names it in messages.
XmlSeznam ctiXml(std::span<const std::uint8_t> obsah, const fs::path& soubor);

// Reads a list row by row without keeping it: `naRadek` gets each row as its element ends
// (one object, filled anew for every row). The failures are those of ctiXml, and they come
// first: what `naRadek` throws (it gets no more rows after that) is passed on only once the
// whole document has been read and found a usable list.
void projdiXml(const fs::path& soubor, const std::function<void(const XmlRadek&)>& naRadek);
void projdiXml(std::span<const std::uint8_t> obsah, const fs::path& soubor,
               const std::function<void(const XmlRadek&)>& naRadek);

// Keeps a list just read from `obsah` for the next projdiXml of a file with the same bytes,
// which then walks the kept rows instead of parsing it again (the municipality list that the
// installer checks the options against, and then converts); that reading takes it.
void ponechejSeznam(const XmlSeznam& seznam, std::span<const std::uint8_t> obsah);

// A whole number from a text as above; false when it is not one or lies outside the range.
bool celeCislo(std::string_view text, std::int64_t& vysledek,
               std::int64_t min = std::numeric_limits<std::int64_t>::min(),
               std::int64_t max = std::numeric_limits<std::int64_t>::max());

}  // namespace vx::instalator
