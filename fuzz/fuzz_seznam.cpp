// The name=value lists of the installer, "coco.txt" and "pm.txt". The first byte chooses:
//   0  the rest is such a list as it lies on the disk (an earlier installation's "pm.txt"):
//      read, written and read again it is the same list;
//   1  the rest is the municipality code list "vxcoco.xml": the municipality of its first
//      row is looked up and its precinct range checked, which saves "coco.txt";
//   2  the rest is the take-over point list "cispm.xml": the take-over point of the package
//      name is looked up, which saves "pm.txt".
// Whatever the lookups save reads back name by name and value by value as the list they
// built (each value as windows-1250 can hold it), or the lookup refuses the list.
#include "installer/seznam_hodnot.h"
#include "installer/vyhledani.h"
#include "installer/xml.h"
#include "common/text1250.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::instalator;
using namespace vx::fuzz;

namespace {

// A text as it comes back from a file in windows-1250.
std::string pres1250(std::string_view s) { return z1250(do1250(s)); }

void stejnyPoUlozeni(const SeznamHodnot& s, const fs::path& soubor, const char* co) {
    const SeznamHodnot zpet = SeznamHodnot::nacti(soubor);
    const auto& a = s.polozky();
    const auto& b = zpet.polozky();
    std::string popis = std::string(co) + ": zapsáno " + std::to_string(a.size()) + " řádků, přečteno " +
                        std::to_string(b.size());
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (pres1250(a[i].nazev) != b[i].nazev || pres1250(a[i].hodnota) != b[i].hodnota) {
            popis += "; řádek " + std::to_string(i) + ": " + ukaz(a[i].nazev) + "=" + ukaz(a[i].hodnota) +
                     " se přečetl jako " + ukaz(b[i].nazev) + "=" + ukaz(b[i].hodnota);
            VX_PLATI(false, popis);
        }
    VX_PLATI(a.size() == b.size(), popis);
}

void seznamZDisku(const fs::path& p, std::string_view obsah) {
    const fs::path soubor = p / std::string(kSouborPM);
    zapis(soubor, obsah);
    const SeznamHodnot s = SeznamHodnot::nacti(soubor);
    const fs::path znovu = p / "znovu.txt";
    s.uloz(znovu);
    VX_PLATI(SeznamHodnot::nacti(znovu) == s, "seznam " + ukaz(obsah) + " se po uložení přečetl jinak");
}

void coco(const fs::path& p, std::string_view xml) {
    zapis(p / std::string(kSouborObciXml), xml);
    std::string obec;
    try {
        const XmlSeznam s = ctiXml(jakoBajty(xml), "vxcoco.xml");
        if (s.radky.empty()) return;
        obec = s.radky.front().hodnota("OBEC");
    } catch (const ChybaCiselniku&) {
        return;
    }
    const NalezenaObec nalezena = NajdiObecVeSlozce(p, obec);
    if (!nalezena.hlaseni.ok()) return;
    const std::string okrsek = nalezena.coco.hodnota("MINOKRSEK1");
    const OverenyOkrsek overeny = OverAUlozOkrsek(p, nalezena.coco, okrsek);
    if (!overeny.hlaseni.ok()) return;
    stejnyPoUlozeni(nalezena.coco, p / std::string(kSouborCoco), "coco.txt");
}

void pm(const fs::path& p, std::string_view xml) {
    const fs::path instalator = p / "sada";
    fs::create_directory(instalator);
    zapis(instalator / "VX1K001.kxml", "");
    const fs::path pracovni = p / "temp";
    fs::create_directory(pracovni);
    zapis(pracovni / std::string(kSouborPMXml), xml);
    const NalezenePM nalezene = NajdiPrebiraciMisto(instalator, "VX", "1", pracovni, "01");
    if (!nalezene.hlaseni.ok()) return;
    VX_PLATI(nalezene.cisloPM == "001", "číslo přebíracího místa " + ukaz(nalezene.cisloPM));
    VX_PLATI(nalezene.pm.polozky().back() == (SeznamHodnot::Polozka{"STANICE", "01"}), "pm.txt nekončí stanicí");
    stejnyPoUlozeni(nalezene.pm, pracovni / std::string(kSouborPM), "pm.txt");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    const fs::path& p = cista();
    const std::string_view zbytek = jakoText({data + 1, velikost - 1});
    switch (data[0] % 3) {
    case 0: seznamZDisku(p, zbytek); break;
    case 1: coco(p, zbytek); break;
    case 2: pm(p, zbytek); break;
    }
    return 0;
}
