#pragma once
// The plain way to read a code list, for comparison with the streaming reader: the whole
// document parsed into a tree, then walked. It reads only documents the streaming reader has
// accepted (no entities), so it needs none of its guards.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "installer/xml.h"

namespace vx::test {

namespace detail {

inline void textStromu(const xmlNode* n, std::string& out) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            out += reinterpret_cast<const char*>(c->content);
        else if (c->type == XML_ELEMENT_NODE)
            textStromu(c, out);
    }
}

inline std::string nazevUzlu(const xmlNode* n) {
    std::string s;
    if (n->ns && n->ns->prefix) s = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
    return s + reinterpret_cast<const char*>(n->name);
}

}  // namespace detail

// The rows of a list as a tree gives them; nullopt when the parser refuses the document.
inline std::optional<instalator::XmlSeznam> ctiXmlStromem(std::span<const std::uint8_t> obsah,
                                                          const instalator::fs::path& soubor) {
    struct Uvolni {
        void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
    };
    std::unique_ptr<xmlDoc, Uvolni> doc(xmlReadMemory(
        reinterpret_cast<const char*>(obsah.data()), static_cast<int>(obsah.size()), soubor.string().c_str(), nullptr,
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES));
    if (!doc) return std::nullopt;
    const xmlNode* koren = xmlDocGetRootElement(doc.get());
    if (!koren) return std::nullopt;
    instalator::XmlSeznam s;
    s.soubor = soubor;
    for (const xmlNode* r = koren->children; r; r = r->next) {
        if (r->type != XML_ELEMENT_NODE) continue;
        instalator::XmlRadek radek;
        radek.radekSouboru = xmlGetLineNo(r);
        for (const xmlNode* h = r->children; h; h = h->next) {
            if (h->type != XML_ELEMENT_NODE) continue;
            instalator::XmlHodnota hod;
            hod.nazev = detail::nazevUzlu(h);
            detail::textStromu(h, hod.hodnota);
            radek.hodnoty.push_back(std::move(hod));
        }
        s.radky.push_back(std::move(radek));
    }
    return s;
}

// The first difference of two lists ("" when they are the same row for row, value for value,
// line for line).
inline std::string rozdilSeznamu(const instalator::XmlSeznam& a, const instalator::XmlSeznam& b) {
    if (a.radky.size() != b.radky.size())
        return "řádků " + std::to_string(a.radky.size()) + " proti " + std::to_string(b.radky.size());
    for (std::size_t i = 0; i < a.radky.size(); ++i) {
        const instalator::XmlRadek &x = a.radky[i], &y = b.radky[i];
        const std::string kde = "řádek č. " + std::to_string(i) + ": ";
        if (x.radekSouboru != y.radekSouboru)
            return kde + "na řádku souboru " + std::to_string(x.radekSouboru) + " proti " +
                   std::to_string(y.radekSouboru);
        if (x.hodnoty.size() != y.hodnoty.size()) return kde + "jiný počet hodnot";
        for (std::size_t k = 0; k < x.hodnoty.size(); ++k)
            if (x.hodnoty[k].nazev != y.hodnoty[k].nazev || x.hodnoty[k].hodnota != y.hodnoty[k].hodnota)
                return kde + x.hodnoty[k].nazev + "=„" + x.hodnoty[k].hodnota + "“ proti " + y.hodnoty[k].nazev + "=„" +
                       y.hodnoty[k].hodnota + "“";
    }
    return {};
}

}  // namespace vx::test
