#include "xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <climits>
#include <memory>
#include <mutex>

#include "soubory.h"

namespace vx {

ChybaCiselniku::ChybaCiselniku(const fs::path& soubor, const std::string& zprava)
    : std::runtime_error(zprava), soubor_(soubor) {}

namespace {

const std::string kPrazdny;

std::string jmenoSouboru(const fs::path& soubor) {
    const std::string j = soubor.filename().string();
    return j.empty() ? soubor.string() : j;
}

// Set on the parser context as soon as the document declares an entity. The declaration is
// not registered and the parser builds nothing more, so no reference can be expanded.
struct Straz {
    bool entita = false;
};

void odmitniEntitu(void* ctx) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (auto* s = static_cast<Straz*>(ctxt->_private)) s->entita = true;
    ctxt->disableSAX = 1;
}

void entitaDeklarovana(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    odmitniEntitu(ctx);
}

void neparsovanaEntita(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
    odmitniEntitu(ctx);
}

struct UvolniKontext {
    void operator()(xmlParserCtxtPtr c) const { xmlFreeParserCtxt(c); }
};
struct UvolniDokument {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};

std::string nazevPrvku(const xmlNode* n) {
    std::string s;
    if (n->ns && n->ns->prefix) {
        s = reinterpret_cast<const char*>(n->ns->prefix);
        s += ':';
    }
    s += reinterpret_cast<const char*>(n->name);
    return s;
}

// Text of an element: its text and CDATA descendants in order. Entity references cannot
// occur once declarations are refused; should one slip through, it is refused too rather
// than expanded.
void sberText(const xmlNode* n, std::string& out, bool& odkaz) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        switch (c->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (c->content) out += reinterpret_cast<const char*>(c->content);
            break;
        case XML_ELEMENT_NODE:
            sberText(c, out, odkaz);
            break;
        case XML_ENTITY_REF_NODE:
        case XML_ENTITY_NODE:
            odkaz = true;
            break;
        default:
            break;
        }
    }
}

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

std::int64_t XmlSeznam::cislo(const XmlRadek& radek, std::string_view nazev, std::int64_t min,
                              std::int64_t max) const {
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

XmlSeznam ctiXml(const fs::path& soubor) {
    const std::vector<std::uint8_t> obsah = nactiSoubor(soubor);
    return ctiXml(obsah, soubor);
}

XmlSeznam ctiXml(std::span<const std::uint8_t> obsah, const fs::path& soubor) {
    static std::once_flag init;
    std::call_once(init, [] { xmlInitParser(); });

    const std::string jmeno = jmenoSouboru(soubor);
    if (obsah.size() > static_cast<std::size_t>(INT_MAX))
        throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ je příliš velký");

    std::unique_ptr<xmlParserCtxt, UvolniKontext> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ nelze číst: nedostatek paměti");
    Straz straz;
    ctxt->_private = &straz;
    ctxt->sax->entityDecl = entitaDeklarovana;
    ctxt->sax->unparsedEntityDecl = neparsovanaEntita;

    // No NOENT (references stay references), no DTDLOAD/DTDATTR/DTDVALID (nothing outside
    // the document is read), NONET, and the parser's default size limits (no HUGE).
    const int volby = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    const std::string url = soubor.string();
    std::unique_ptr<xmlDoc, UvolniDokument> doc(
        xmlCtxtReadMemory(ctxt.get(), reinterpret_cast<const char*>(obsah.data()), static_cast<int>(obsah.size()),
                          url.c_str(), nullptr, volby));

    if (straz.entita)
        throw ChybaCiselniku(soubor, "Číselník „" + jmeno +
                                         "“ deklaruje entity (DTD); takový soubor se z bezpečnostních důvodů "
                                         "nepřijímá");
    if (!doc || !ctxt->wellFormed) {
        long radek = 0;
        const std::string detail = popisChybyParseru(ctxt.get(), radek);
        std::string zprava = "Číselník „" + jmeno + "“ není platný soubor XML";
        if (radek > 0) zprava += " (řádek " + std::to_string(radek) + ")";
        if (!detail.empty()) zprava += ": " + detail;
        throw ChybaCiselniku(soubor, zprava);
    }
    const xmlNode* koren = xmlDocGetRootElement(doc.get());
    if (!koren) throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ neobsahuje žádný prvek");

    XmlSeznam s;
    s.soubor = soubor;
    for (const xmlNode* r = koren->children; r; r = r->next) {
        if (r->type == XML_ENTITY_REF_NODE)
            throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“ obsahuje odkaz na entitu; nepřijímá se");
        if (r->type != XML_ELEMENT_NODE) continue;
        XmlRadek radek;
        radek.radekSouboru = static_cast<long>(xmlGetLineNo(r));
        for (const xmlNode* h = r->children; h; h = h->next) {
            if (h->type == XML_ENTITY_REF_NODE)
                throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“, řádek " + std::to_string(radek.radekSouboru) +
                                                 ": odkaz na entitu se nepřijímá");
            if (h->type != XML_ELEMENT_NODE) continue;
            XmlHodnota hod;
            hod.nazev = nazevPrvku(h);
            bool odkaz = false;
            sberText(h, hod.hodnota, odkaz);
            if (odkaz)
                throw ChybaCiselniku(soubor, "Číselník „" + jmeno + "“, řádek " +
                                                 std::to_string(static_cast<long>(xmlGetLineNo(h))) +
                                                 ": odkaz na entitu v prvku " + hod.nazev + " se nepřijímá");
            radek.hodnoty.push_back(std::move(hod));
        }
        s.radky.push_back(std::move(radek));
    }
    return s;
}

}  // namespace vx
