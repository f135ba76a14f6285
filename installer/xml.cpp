#include "installer/xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <exception>
#include <functional>
#include <climits>
#include <memory>
#include <mutex>

#include "common/soubory.h"

namespace vx::instalator {

ChybaCiselniku::ChybaCiselniku(const fs::path& soubor, const std::string& zprava)
    : std::runtime_error(zprava), soubor_(soubor) {}

namespace {

const std::string kPrazdny;

std::string jmenoSouboru(const fs::path& soubor) {
    const std::string j = soubor.filename().string();
    return j.empty() ? soubor.string() : j;
}

// What the reading of one document keeps while the parser calls back: the row being read
// and the first reason to refuse the document.
struct Cteni {
    const std::function<void(const XmlRadek&)>* naRadek = nullptr;
    bool entita = false;    // an entity declared: the parser was stopped
    bool koren = false;     // the document element began
    int hloubka = 0;        // 1: the document element, 2: a row, 3: a value, more: inside a value
    long radekHodnoty = 0;  // line of the value element being read
    XmlRadek radek;
    std::string odkaz;         // the message for an entity reference, the first one
    std::exception_ptr chyba;  // what naRadek threw first; no row is handed on after it
};

Cteni& cteni(void* ctx) { return *static_cast<Cteni*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

long radekParseru(void* ctx) {
    const auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    return ctxt->input ? static_cast<long>(ctxt->input->line) : 0;
}

// Set as soon as the document declares an entity. The declaration is not registered and the
// parser calls nothing more, so no reference can be expanded.
void odmitniEntitu(void* ctx) {
    cteni(ctx).entita = true;
    static_cast<xmlParserCtxtPtr>(ctx)->disableSAX = 1;
}

void entitaDeklarovana(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) { odmitniEntitu(ctx); }

void neparsovanaEntita(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
    odmitniEntitu(ctx);
}

// The name of an element as the document spells it: "prefix:name" or "name".
void nazevPrvku(std::string& s, const xmlChar* jmeno, const xmlChar* prefix) {
    s.clear();
    if (prefix) {
        s = reinterpret_cast<const char*>(prefix);
        s += ':';
    }
    s += reinterpret_cast<const char*>(jmeno);
}

void zacatekPrvku(void* ctx, const xmlChar* jmeno, const xmlChar* prefix, const xmlChar*, int, const xmlChar**, int,
                  int, const xmlChar**) {
    Cteni& c = cteni(ctx);
    ++c.hloubka;
    if (c.hloubka == 1) {
        c.koren = true;
    } else if (c.hloubka == 2) {
        c.radek.hodnoty.clear();
        c.radek.radekSouboru = radekParseru(ctx);
    } else if (c.hloubka == 3) {
        c.radekHodnoty = radekParseru(ctx);
        nazevPrvku(c.radek.hodnoty.emplace_back().nazev, jmeno, prefix);
    }
}

void konecPrvku(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    Cteni& c = cteni(ctx);
    if (c.hloubka == 2 && !c.chyba && c.odkaz.empty() && c.naRadek && *c.naRadek) {
        try {
            (*c.naRadek)(c.radek);
        } catch (...) {
            c.chyba = std::current_exception();
        }
    }
    --c.hloubka;
}

// Text and CDATA: a value's text is all of it inside the value element, also inside elements
// nested in it; text between rows or between values carries no meaning.
void text(void* ctx, const xmlChar* t, int delka) {
    Cteni& c = cteni(ctx);
    if (c.hloubka >= 3 && !c.radek.hodnoty.empty())
        c.radek.hodnoty.back().hodnota.append(reinterpret_cast<const char*>(t), static_cast<std::size_t>(delka));
}

// An entity reference cannot occur once declarations are refused; should one slip through
// (an undeclared entity of a document with an external subset that is never read), the
// document is refused rather than read without it.
void odkazNaEntitu(void* ctx, const xmlChar*) {
    Cteni& c = cteni(ctx);
    if (!c.odkaz.empty() || c.hloubka < 1) return;
    c.odkaz = c.hloubka == 1   ? "obsahuje odkaz na entitu; nepřijímá se"
              : c.hloubka == 2 ? "řádek " + std::to_string(c.radek.radekSouboru) + ": odkaz na entitu se nepřijímá"
                               : "řádek " + std::to_string(c.radekHodnoty) + ": odkaz na entitu v prvku " +
                                     c.radek.hodnoty.back().nazev + " se nepřijímá";
}

struct UvolniKontext {
    void operator()(xmlParserCtxtPtr c) const {
        if (c->myDoc) xmlFreeDoc(c->myDoc);
        c->myDoc = nullptr;
        xmlFreeParserCtxt(c);
    }
};

std::string popisChybyParseru(xmlParserCtxtPtr ctxt, long& radek) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    radek = e ? e->line : 0;
    std::string m = (e && e->message) ? e->message : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

}  // namespace

const std::string& XmlRadek::hodnota(std::string_view nazev) const {
    for (const auto& h : hodnoty)
        if (h.nazev == nazev) return h.hodnota;
    return kPrazdny;
}

bool XmlRadek::ma(std::string_view nazev) const {
    for (const auto& h : hodnoty)
        if (h.nazev == nazev) return true;
    return false;
}

bool celeCislo(std::string_view text, std::int64_t& vysledek, std::int64_t min, std::int64_t max) {
    auto bila = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && bila(text.front())) text.remove_prefix(1);
    while (!text.empty() && bila(text.back())) text.remove_suffix(1);
    bool zaporne = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        zaporne = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    std::uint64_t u = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), u);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    constexpr std::uint64_t kMez = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::int64_t v = 0;
    if (zaporne) {
        if (u > kMez + 1) return false;
        v = u == kMez + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(u);
    } else {
        if (u > kMez) return false;
        v = static_cast<std::int64_t>(u);
    }
    if (v < min || v > max) return false;
    vysledek = v;
    return true;
}

std::int64_t XmlSeznam::cislo(const XmlRadek& radek, std::string_view nazev, std::int64_t min, std::int64_t max) const {
    const std::string& text = radek.hodnota(nazev);
    std::int64_t v = 0;
    if (celeCislo(text, v, min, max)) return v;
    std::int64_t tmp = 0;
    const bool mimoRozsah = celeCislo(text, tmp);
    std::string zprava = "Číselník „" + jmenoSouboru(soubor) + "“, řádek " + std::to_string(radek.radekSouboru) +
                         ": prvek " + std::string(nazev) + " „" + text + "“ ";
    if (!radek.ma(nazev))
        zprava = "Číselník „" + jmenoSouboru(soubor) + "“, řádek " + std::to_string(radek.radekSouboru) +
                 ": chybí prvek " + std::string(nazev) + ", který musí obsahovat celé číslo";
    else if (mimoRozsah)
        zprava += "je mimo povolený rozsah " + std::to_string(min) + " až " + std::to_string(max);
    else
        zprava += "není celé číslo";
    throw ChybaCiselniku(soubor, zprava);
}

namespace {

struct Ponechany {
    std::vector<std::uint8_t> obsah;
    std::vector<XmlRadek> radky;
    bool platny = false;
};

Ponechany& ponechany() {
    thread_local Ponechany p;
    return p;
}

}  // namespace

void ponechejSeznam(const XmlSeznam& seznam, std::span<const std::uint8_t> obsah) {
    Ponechany& p = ponechany();
    p.obsah.assign(obsah.begin(), obsah.end());
    p.radky = seznam.radky;
    p.platny = true;
}

void projdiXml(const fs::path& soubor, const std::function<void(const XmlRadek&)>& naRadek) {
    const std::vector<std::uint8_t> obsah = nactiSoubor(soubor);
    Ponechany& p = ponechany();
    if (p.platny && p.obsah == obsah) {
        // The same document, read whole a moment ago: well-formed, its rows as they stand.
        const std::vector<XmlRadek> radky = std::move(p.radky);
        p = Ponechany{};
        for (const XmlRadek& r : radky) naRadek(r);
        return;
    }
    projdiXml(obsah, soubor, naRadek);
}

void projdiXml(std::span<const std::uint8_t> obsah, const fs::path& soubor,
               const std::function<void(const XmlRadek&)>& naRadek) {
    static std::once_flag init;
    std::call_once(init, [] { xmlInitParser(); });

    const std::string jmeno = jmenoSouboru(soubor);
    if (obsah.size() > static_cast<std::size_t>(INT_MAX))
        throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ je příliš velký");

    std::unique_ptr<xmlParserCtxt, UvolniKontext> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ nelze číst: nedostatek paměti");
    Cteni c;
    c.naRadek = &naRadek;
    ctxt->_private = &c;
    // No tree: the rows are handed on as their elements end. The parser's own handling of
    // the document type stays (it needs it for the predefined entities and the checks).
    xmlSAXHandler* sax = ctxt->sax;
    sax->entityDecl = entitaDeklarovana;
    sax->unparsedEntityDecl = neparsovanaEntita;
    sax->startElementNs = zacatekPrvku;
    sax->endElementNs = konecPrvku;
    sax->characters = text;
    sax->ignorableWhitespace = text;
    sax->cdataBlock = text;
    sax->reference = odkazNaEntitu;
    sax->comment = nullptr;
    sax->processingInstruction = nullptr;

    // No NOENT (references stay references), no DTDLOAD/DTDATTR/DTDVALID (nothing outside
    // the document is read), NONET, and the parser's default size limits (no HUGE).
    const int volby = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    const std::string url = soubor.string();
    // The document the parser returns is empty of rows; only whether it returned one counts.
    const xmlDocPtr doc = xmlCtxtReadMemory(ctxt.get(), reinterpret_cast<const char*>(obsah.data()),
                                            static_cast<int>(obsah.size()), url.c_str(), nullptr, volby);
    const bool precten = doc != nullptr;
    if (doc) xmlFreeDoc(doc);

    if (c.entita)
        throw ChybaCiselniku(soubor, "Číselník „" + jmeno +
                                         "“ deklaruje entity (DTD); takový soubor se z bezpečnostních důvodů "
                                         "nepřijímá");
    if (!precten || !ctxt->wellFormed) {
        long radek = 0;
        const std::string detail = popisChybyParseru(ctxt.get(), radek);
        std::string zprava = "Číselník „" + jmeno + "“ není platný soubor XML";
        if (radek > 0) zprava += " (řádek " + std::to_string(radek) + ")";
        if (!detail.empty()) zprava += ": " + detail;
        throw ChybaCiselniku(soubor, zprava);
    }
    if (!c.koren) throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ neobsahuje žádný prvek");
    if (!c.odkaz.empty()) {
        const bool radek = c.odkaz.starts_with("řádek");
        throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“" + (radek ? ", " : " ") + c.odkaz);
    }
    if (c.chyba) std::rethrow_exception(c.chyba);
}

XmlSeznam ctiXml(const fs::path& soubor) {
    const std::vector<std::uint8_t> obsah = nactiSoubor(soubor);
    return ctiXml(obsah, soubor);
}

XmlSeznam ctiXml(std::span<const std::uint8_t> obsah, const fs::path& soubor) {
    XmlSeznam s;
    s.soubor = soubor;
    projdiXml(obsah, soubor, [&](const XmlRadek& r) { s.radky.push_back(r); });
    return s;
}

}  // namespace vx::instalator
