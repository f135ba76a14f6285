/*
 * Builds the installation protocol as a list of fixed-width text lines and prints it as a single
 * job. TiskProtokolu first picks the printer, either the given name or the printer side's default,
 * and checks that it is listed. It then fills a missing date or time from the clock and drives a
 * VXTisk over a PrimaUloha target through SestavProtokolInstalace. That function places the lines
 * one line height apart, starting at the top margin of one page. PrimaUloha records the pages and,
 * in KonecTisku, writes them to a PDF in a temporary directory that it hands to tisk::tiskarny().
 * Failures come back as Czech text in the chyba fields.
 */
#include "installer/tisk/protokol_instalace.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "common/tisk/pisma.h"
#include "common/tisk/tiskarna.h"

namespace vx::instalator {

namespace {

// Zero-pads to at least two digits, so 9 gives "09". A value of three or more digits prints in
// full, because %02d only sets a minimum width.
std::string dvema(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Courier New of 12 points at its true size on paper: the page unit is a tenth of a
// millimetre, so the size refers to 254 units to the inch.
constexpr int kJednotekNaPalec = 254;
// One printed line is the height of a character cell of the font with its leading,
// 1.133 times the font size (48 units for 12 points).
constexpr int kVyskaRadkuInstalace = 48;

// The print target of a direct job: the pages are recorded and, at the end, printed as one
// job on the given printer.
class PrimaUloha : public tisk::CilTisku {
public:
    PrimaUloha(std::string tiskarna, tisk::Meridlo& m) : tiskarna_(std::move(tiskarna)), platno_(m) {}

    // Starting a document drops the pages of any earlier one, so a reused target prints only the
    // pages of the new document.
    void ZacatekTisku() override { stranky_.clear(); }
    // Each request for a canvas adds a new recorded page and points the canvas at it. Font and pen
    // go back to their defaults, so nothing set on the previous page carries over.
    tisk::TPlatno& VratCanvas() override {
        stranky_.emplace_back();
        platno_.nastavStranku(&stranky_.back());
        platno_.Font = tisk::Pismo{};
        platno_.Pen = tisk::Pero{};
        return platno_;
    }
    bool KonecTisku() override {
        platno_.nastavStranku(nullptr);
        // QTemporaryDir deletes its directory, and with it the PDF, when slozka goes out of scope
        // at the end of this method. The printer side must therefore have taken the file by the
        // time tiskni returns.
        QTemporaryDir slozka;
        const std::filesystem::path soubor = std::filesystem::path(slozka.path().toStdString()) / "protokol.pdf";
        const int stran = static_cast<int>(stranky_.size());
        // An unusable temporary directory and a failed PDF write give the same message, and in
        // both cases nothing reaches the printer.
        if (!slozka.isValid() || !tisk::zapisPdf(stranky_, 1, stran, soubor, titulek_)) {
            chyba = "Tiskový soubor protokolu o instalaci nelze vytvořit (dočasná složka není zapisovatelná).";
            return false;
        }
        // The job asks for one copy of all recorded pages.
        const tisk::VysledekTisku r = tisk::tiskarny().tiskni(tisk::UlohaTisku{tiskarna_, titulek_, 1, soubor, stran});
        // The printer side's own error text is passed on unchanged.
        if (!r.ok) {
            chyba = r.chyba;
            return false;
        }
        idUlohy = r.idUlohy;
        return true;
    }
    void NastavTitulekUlohy(const std::string& t) override { titulek_ = t; }
    bool PrimyTisk() const override { return true; }

    // TiskProtokolu reads these after KonecTisku. chyba stays empty when false came from somewhere
    // other than this target.
    std::string chyba;
    int idUlohy = 0;

private:
    std::string tiskarna_;
    std::string titulek_;
    tisk::ZaznamovePlatno platno_;
    tisk::Dokument stranky_;
};

}  // namespace

// Eight digits with no separators: year, month, day.
std::string DatumProtokolu(const tisk::Okamzik& o) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d%02d%02d", o.rok, o.mesic, o.den);
    return b;
}

// Gives hh:mm with zero padding and drops seconds and milliseconds, so 23:59:59.999 gives "23:59".
std::string CasProtokolu(const tisk::Okamzik& o) { return dvema(o.hodina) + ":" + dvema(o.minuta); }

// Every protocol starts with seven lines: three empty lines, the title, its underline of equal
// length, an empty line and the program line. Item labels are padded to 26 characters so the
// colons line up. A precinct adds five lines and a take-over point adds eight.
std::vector<std::string> RadkyProtokoluInstalace(const UdajeProtokoluInstalace& u) {
    std::vector<std::string> r = {
        "",
        "",
        "",
        "                    Protokol o instalaci programu",
        "                    -----------------------------",
        "",
        "          Program         : " + u.titulekOkna + " -",
    };
    // The directory and date lines appear in both branches but at different positions, so they are
    // built once here.
    const std::string adresar = "          Adresář         : " + u.instalacniAdresar;
    const std::string datum = "          Instalováno dne : " + u.datum + " v " + u.cas;
    if (!u.prebiraciMisto) {
        r.push_back("                            Pořízení výsledků okrskovými volebními komisemi");
        r.push_back("          Obec            : " + u.cisloObce + " - " + u.nazevObce);
        r.push_back("          Okrsek          : " + u.cisloOkrsku);
        r.push_back(adresar);
        r.push_back(datum);
    } else {
        r.push_back("                            Pořízení dat okrsků na přebíracím místě");
        r.push_back("          Okres           : " + u.okres);
        r.push_back("          Číslo a název PM: " + u.cisloPM + " " + u.nazevPM);
        r.push_back("          Stanice         : " + u.stanice);
        r.push_back(u.castecna ? "          Typ instalace   : Částečná" : "          Typ instalace   : Úplná");
        r.push_back(adresar);
        r.push_back(datum);
        r.push_back("          Instaloval      : " + u.instaluje);
    }
    return r;
}

// The font is set after NovaStrana because a target such as PrimaUloha resets the font whenever it
// hands out a page. Every font setting comes from u and constants, so a font suffix set on t never
// reaches the text.
bool SestavProtokolInstalace(tisk::VXTisk& t, const UdajeProtokoluInstalace& u) {
    t.PripravTisk();
    t.TitulekUlohy(kTitulekUlohyInstalace);
    t.ZacatekTisku();
    t.NovaStrana();
    tisk::Pismo& f = t.P().Font;
    f.nazev = u.nazevPisma;
    f.velikost = kVelikostProtokoluInstalace;
    // Points are scaled at 254 units to the inch, so 12 points come to 42 units, which is 4.2 mm.
    f.bodyNaPalec = kJednotekNaPalec;
    f.roztec = tisk::Roztec::Pevna;
    f.styl = {};
    f.barva = 0;
    t.VyskaRadku = kVyskaRadkuInstalace;
    // Line k, counted from 0, lands at 100 + 48*k. The last line of a take-over point (k=14) lands
    // at 772.
    t.RadekY = kHorniOkrajInstalace;
    // The first line stays at the top margin; every later line steps down first.
    bool prvni = true;
    for (const std::string& radek : RadkyProtokoluInstalace(u)) {
        // Each line of text is one printed line; an empty line only moves down.
        if (!prvni) t.RadekY += t.VyskaRadku;
        prvni = false;
        if (!radek.empty()) t.TiskTextu(0, kLevyOkrajInstalace, 0, radek);
    }
    t.UvolniMericiPlatno();
    return t.KonecTisku();
}

std::string ZpravaBezTiskarnyInstalace() {
    return "Protokol o instalaci nelze vytisknout: není k dispozici žádná tiskárna.";
}

VysledekTiskuInstalace TiskProtokolu(const UdajeProtokoluInstalace& u, const std::string& tiskarna,
                                     const tisk::HodinyTisku& hodiny) {
    VysledekTiskuInstalace v;
    tisk::Tiskarny& strana = tisk::tiskarny();
    // An empty name falls back to the default printer. If the default is also empty, there is no
    // printer at all.
    const std::string jmeno = tiskarna.empty() ? strana.vychozi() : tiskarna;
    if (jmeno.empty()) {
        v.chyba = ZpravaBezTiskarnyInstalace();
        return v;
    }
    // Whether given or defaulted, the name must be in the printer side's list, or nothing is sent.
    const auto seznam = strana.seznam();
    if (std::find(seznam.begin(), seznam.end(), jmeno) == seznam.end()) {
        v.chyba = "Protokol o instalaci nelze vytisknout: tiskárna „" + jmeno + "“ není v systému k dispozici.";
        return v;
    }
    // Works on a copy so the caller's empty fields stay empty. The clock is read once, so the date
    // and time come from the same moment.
    UdajeProtokoluInstalace udaje = u;
    if (udaje.datum.empty() || udaje.cas.empty()) {
        const tisk::Okamzik ted = hodiny();
        if (udaje.datum.empty()) udaje.datum = DatumProtokolu(ted);
        if (udaje.cas.empty()) udaje.cas = CasProtokolu(ted);
    }
    PrimaUloha cil(jmeno, tisk::meridlo());
    tisk::VXTisk t(cil, tisk::meridlo(), hodiny);
    if (!SestavProtokolInstalace(t, udaje)) {
        // A failure inside the target leaves its own text in cil.chyba. Any other false result
        // gets the general message.
        v.chyba = cil.chyba.empty() ? "Protokol o instalaci se nepodařilo vytisknout." : cil.chyba;
        return v;
    }
    v.ok = true;
    v.idUlohy = cil.idUlohy;
    return v;
}

}  // namespace vx::instalator
