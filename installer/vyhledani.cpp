/*
 * Looks values up in XML code lists read by ctiXml, and reports every expected failure as a
 * Hlaseni that tells the caller to go on, correct the field or end the program, instead of
 * throwing. The municipality row found by NajdiObec becomes the coco list that OverAUlozOkrsek
 * checks against its precinct range and saves, so the municipality lookup must come first.
 * NajdiPrebiraciMisto takes the point number from a package file name and saves the pm list.
 * NajdiOkres reads one of those saved lists back, so it runs after them, and it alone throws
 * instead of reporting.
 */
#include "installer/vyhledani.h"

#include <optional>

#include "common/chyby_io.h"
#include "installer/maska.h"
#include "common/soubory.h"
#include "installer/xml.h"

namespace vx::instalator {

namespace {

Hlaseni konec(std::string zprava) { return {Dusledek::UkoncitProgram, std::move(zprava)}; }
Hlaseni oprava(std::string_view zprava) { return {Dusledek::OpravitPole, std::string(zprava)}; }

// Left-pads with '0' up to sirka and leaves longer texts as they are: "12" at width 5 gives
// "00012", "7" at width 3 gives "007", "123456" at width 5 stays.
std::string doplnNulami(std::string_view text, std::size_t sirka) {
    std::string s(text);
    if (s.size() < sirka) s.insert(0, sirka - s.size(), '0');
    return s;
}

// The first control character of a text (a line break, a tab, …), when there is one.
std::optional<int> ridiciZnak(std::string_view t) {
    for (const char c : t) {
        // The cast keeps bytes of 0x80 and above, such as the UTF-8 bytes of accented letters,
        // from turning negative and being taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return u;
    }
    return std::nullopt;
}

// The row as a name=value list. Its values become lines of "coco.txt" / "pm.txt": a value
// with a control character (a line break would make a line of its own) is a damaged list.
SeznamHodnot seznamZRadku(const XmlSeznam& seznam, const XmlRadek& r) {
    SeznamHodnot s;
    for (const auto& h : r.hodnoty) {
        if (const auto znak = ridiciZnak(h.hodnota))
            throw ChybaCiselniku(seznam.soubor, "Číselník „" + seznam.soubor.filename().string() +
                                                    "“ je poškozený: řádek " + std::to_string(r.radekSouboru) +
                                                    ", hodnota " + h.nazev + " obsahuje řídicí znak (kód " +
                                                    std::to_string(*znak) + ")");
        s.pridej(h.nazev, h.hodnota);
    }
    return s;
}

}  // namespace

NalezenaObec NajdiObec(const XmlSeznam& obce, std::string_view cisloObce) {
    NalezenaObec v;
    try {
        for (const auto& r : obce.radky) {
            // An exact text match with no zero padding, so "12" does not find a row whose OBEC is
            // "012". A row without OBEC reads as empty and matches only an empty code.
            if (r.hodnota("OBEC") != cisloObce) continue;
            v.nazevObce = r.hodnota("NAZEVOBCE");
            v.coco = seznamZRadku(obce, r);
            return v;
        }
    } catch (const std::runtime_error& e) {  // ChybaCiselniku
        v.hlaseni = konec(e.what());
        return v;
    }
    // Reached when no row matched, which includes a list with no rows.
    v.hlaseni = oprava(kZpravaChybneCisloObce);
    return v;
}

NalezenaObec NajdiObecVeSlozce(const fs::path& pracovniSlozka, std::string_view cisloObce) {
    NalezenaObec v;
    if (!existuje(pracovniSlozka, kSouborObciXml)) {
        v.hlaseni = konec(std::string(kZpravaNenalezenCiselnikObci));
        return v;
    }
    try {
        return NajdiObec(ctiXml(najdi(pracovniSlozka, kSouborObciXml)), cisloObce);
    } catch (const std::runtime_error& e) {  // ChybaIO, ChybaCiselniku
        v.hlaseni = konec(e.what());
        return v;
    }
}

OverenyOkrsek OverOkrsek(const SeznamHodnot& coco, std::string_view cisloOkrsku) {
    OverenyOkrsek v;
    // Padding comes first, so okrsek is filled in even when an error is reported.
    v.okrsek = doplnNulami(cisloOkrsku, 5);

    const int iMin = coco.index("MINOKRSEK1");
    const auto& p = coco.polozky();
    // The maximum is taken by position, as the entry right after MINOKRSEK1, not by name. A
    // missing MINOKRSEK1, or one that is the last entry, ends the program.
    if (iMin < 0 || static_cast<std::size_t>(iMin) + 1 >= p.size()) {
        v.hlaseni = konec("Číselník obcí neuvádí u obce rozsah okrsků (MINOKRSEK1, MAXOKRSEK1)");
        return v;
    }
    const auto& pMin = p[static_cast<std::size_t>(iMin)];
    const auto& pMax = p[static_cast<std::size_t>(iMin) + 1];
    std::int64_t min = 0, max = 0, okrsek = 0;
    if (!celeCislo(pMin.hodnota, min) || !celeCislo(pMax.hodnota, max)) {
        v.hlaseni = konec("Číselník obcí uvádí u obce rozsah okrsků „" + pMin.hodnota + "“ až „" + pMax.hodnota +
                          "“, který není číselný");
        return v;
    }
    // With the range 1 to 20, "12" becomes "00012", reads as 12 and passes. "25" is out of range.
    // "-3" becomes "000-3", which is no number because the sign is not first. Both ask for a
    // correction.
    if (!celeCislo(v.okrsek, okrsek) || okrsek < min || okrsek > max) v.hlaseni = oprava(kZpravaChybneCisloOkrsku);
    return v;
}

OverenyOkrsek OverAUlozOkrsek(const fs::path& pracovniSlozka, const SeznamHodnot& coco, std::string_view cisloOkrsku) {
    OverenyOkrsek v = OverOkrsek(coco, cisloOkrsku);
    // The list is written only when the precinct passed the check.
    if (!v.hlaseni.ok()) return v;
    try {
        // Only ChybaIO becomes an ending here; any other exception reaches the caller.
        coco.uloz(najdi(pracovniSlozka, kSouborCoco));
    } catch (const ChybaIO& e) {
        v.hlaseni = konec(e.what());
    }
    return v;
}

std::string MaskaBalickuPM(std::string_view prefix, std::string_view kolo) {
    // For example, prefix "P" and round "2" give "P*2K*.kxml".
    return std::string(prefix) + "*" + std::string(kolo) + "K*.kxml";
}

std::string CisloPMZBalicku(std::string_view jmeno) {
    constexpr std::size_t kPripona = 5;  // ".kxml"
    // A name shorter than eight characters loses only its last five characters, or everything when
    // it is shorter than five: "ab.kxml" gives "ab".
    if (jmeno.size() < kPripona + 3)
        return std::string(jmeno.substr(0, jmeno.size() - std::min(jmeno.size(), kPripona)));
    // "abc123.kxml" has 11 characters, so this takes 3 characters from position 3, which is "123".
    return std::string(jmeno.substr(jmeno.size() - kPripona - 3, 3));
}

NalezenePM NajdiPrebiraciMisto(const fs::path& adresarInstalatoru, std::string_view prefix, std::string_view kolo,
                               const fs::path& pracovniSlozka, std::string_view stanice) {
    NalezenePM v;
    const auto balicek = najdiPrvni(adresarInstalatoru, MaskaBalickuPM(prefix, kolo));
    if (!balicek) {
        v.hlaseni = konec(std::string(kZpravaNenalezenKxml));
        return v;
    }
    v.cisloPM = CisloPMZBalicku(balicek->filename().string());

    if (!existuje(pracovniSlozka, kSouborPMXml)) {
        v.hlaseni = konec(std::string(kZpravaNenalezenCiselnikPM));
        return v;
    }
    try {
        const XmlSeznam pm = ctiXml(najdi(pracovniSlozka, kSouborPMXml));
        for (const auto& r : pm.radky) {
            // Only CPOU is padded, so CPOU "7" matches the number "007". A number shorter than
            // three characters never matches, because padded values have at least three.
            if (doplnNulami(r.hodnota("CPOU"), 3) != v.cisloPM) continue;
            v.nalezeno = true;
            v.nazevPM = r.hodnota("NAZEVPOU");
            v.okres = r.hodnota("OKRES");
            v.obecPM = r.hodnota("OBECPOU");
            v.pm = seznamZRadku(pm, r);
            // The first matching row wins here, unlike NajdiOkres.
            break;
        }
        // STANICE is added after the row's values and also when no row matched. The list is then
        // saved anyway, because a missing take-over point is no error.
        v.pm.pridej("STANICE", std::string(stanice));
        v.pm.uloz(najdi(pracovniSlozka, kSouborPM));
    } catch (const std::runtime_error& e) {  // ChybaIO, ChybaCiselniku
        v.hlaseni = konec(e.what());
    }
    return v;
}

void NajdiOkres(const fs::path& pracovniSlozka, const fs::path& programovyAdresar, bool prebiraciMisto,
                TStanice& stanice) {
    SeznamHodnot seznam;
    if (!prebiraciMisto) {
        // This is the "coco.txt" that OverAUlozOkrsek writes. A missing or unreadable list throws
        // to the caller.
        seznam = SeznamHodnot::nacti(najdi(pracovniSlozka, kSouborCoco));
    } else if (existuje(programovyAdresar, kSouborPM)) {
        // The program directory keeps "pm.txt" of an earlier installation; its lines replace
        // those of the working folder, which then need not exist at all.
        seznam = SeznamHodnot::nacti(najdi(programovyAdresar, kSouborPM));
    } else {
        seznam = SeznamHodnot::nacti(najdi(pracovniSlozka, kSouborPM));
    }
    const std::string kod = seznam.hodnota("OKRES");

    if (!existuje(pracovniSlozka, kSouborOkresuXml))
        throw ChybaCiselniku(najdi(pracovniSlozka, kSouborOkresuXml),
                             "Nenalezen číselník okresů „" + std::string(kSouborOkresuXml) + "“ ve složce „" +
                                 pracovniSlozka.string() + "“");
    const XmlSeznam okresy = ctiXml(najdi(pracovniSlozka, kSouborOkresuXml));
    for (const auto& r : okresy.radky) {
        // NUMNUTS is compared exactly, with no padding. The loop does not stop, so each later
        // match overwrites the fields.
        if (r.hodnota("NUMNUTS") != kod) continue;
        stanice.Okres = r.hodnota("NUMNUTS");
        stanice.NazevOkresu = r.hodnota("NAZEVNUTS");
    }
}

}  // namespace vx::instalator
