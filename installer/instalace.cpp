#include "installer/instalace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/chyby_io.h"
#include "common/hlasovani.h"
#include "installer/maska.h"
#include "common/pady.h"
#include "common/nastaveni.h"
#include "installer/obsah_sady.h"
#include "installer/plocha.h"
#include "installer/prevod.h"
#include "common/pristupy.h"
#include "common/rozbalzip.h"
#include "installer/shell.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "common/vysledek.h"
#include "installer/xml.h"
#include "common/zapecet.h"

namespace vx::instalator {

namespace {

void zobraz(const Instalace& ins, std::string_view text) {
    if (ins.zpravy.zprava) ins.zpravy.zprava(text);
}

void stav(const Instalace& ins, std::string_view text) {
    if (ins.zpravy.stav) ins.zpravy.stav(text);
}

fs::path souborKlicuSady(const Instalace& ins) { return souborKlicu(ins.adresarInstalatoru); }

TMonitor zaznamMonitoru(const Instalace& ins, std::string akce, const std::string& kdo, std::string predmet) {
    const std::tm t = ins.hodiny();
    return TMonitor{std::move(akce), Datum(t), Cas(t), kdo, std::move(predmet)};
}

// "Instaluji..." off, the protocol, setup.log, "Konec instalace" (and `dodatek` after it),
// the working folder.
void dokonci(Instalace& ins, const UdajeProtokolu& protokol, const std::string& dodatek = {}) {
    stav(ins, "");
    if (ins.nastaveni.tisknoutProtokol() && ins.tiskProtokolu) ins.tiskProtokolu(protokol);
    std::string text;
    for (const auto& r : ins.log) text += r + "\r\n";
    zapisBezpecne(najdi(ins.ProgramovyAdresar(), kSouborLogu), do1250(text));
    zobraz(ins, dodatek.empty() ? std::string(kZpravaKonec) : std::string(kZpravaKonec) + "\n\n" + dodatek);
    if (!ins.nastaveni.logovani()) SmazAdresar(ins.PracovniSlozka());
}

UdajeProtokolu zakladProtokolu(const Instalace& ins) {
    UdajeProtokolu p;
    p.prebiraciMisto = ins.prebiraciMisto();
    p.titulekOkna = std::string(kTitulekOkna);
    p.pismo = ins.pismo.nazev;
    p.priponaPisma = ins.pismo.pripona;
    p.instalacniAdresar = ins.instalacniAdresar.string();
    if (!p.instalacniAdresar.empty() && p.instalacniAdresar.back() != '/') p.instalacniAdresar += '/';
    const std::tm t = ins.hodiny();
    p.datum = Datum(t);
    p.cas = CasHM(t);
    return p;
}

void vytvorOdkazy(const Instalace& ins, const fs::path& cil, std::string_view argument, const std::string& nazev) {
    const fs::path nabidka = SlozkaNabidky(ins.slozkaProgramu);
    vytvorSlozky(nabidka);
    VytvorOdkaz(cil, argument, nabidka / nazev, "");
    VytvorOdkaz(cil, argument, ins.slozkaPlochy / nazev, "");
    OznacDuveryhodny(SouborOdkazu(ins.slozkaPlochy / nazev));  // a double-click then starts it
    VytvorOdkaz(ins.instalacniAdresar / std::string(kOdinstalator), "", nabidka / std::string(kOdkazOdinstalatoru), "");
}

// The archive delivers its programs as plain files; they are made runnable in the working
// folder, so that each installed copy has its permissions before it takes its name.
void spustitelny(const fs::path& soubor) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(soubor, ec))) return;
    nastavPrava(soubor, kPravaProgramu);
}

// Whether the precinct folder holds a result file of the commission.
bool maVysledek(const fs::path& okrsek) {
    std::error_code ec;
    for (fs::directory_iterator it(okrsek, ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_regular_file(ec2) && jeNazevVysledku(it->path().filename().string())) return true;
    }
    return false;
}

// Moves the precinct folder aside beside itself under a dated name; the new name.
fs::path odlozOkrsek(const Instalace& ins, const fs::path& okrsek) {
    const std::tm t = ins.hodiny();
    std::string cas = Cas(t);
    cas.erase(std::remove(cas.begin(), cas.end(), ':'), cas.end());
    const std::string zaklad = okrsek.filename().string() + ".zaloha-" + Datum(t) + "-" + cas;
    fs::path zaloha = okrsek.parent_path() / zaklad;
    for (int i = 2; existuje(okrsek.parent_path(), zaloha.filename().string()); ++i)
        zaloha = okrsek.parent_path() / (zaklad + "-" + std::to_string(i));
    try {
        prejmenuj(okrsek, zaloha);
    } catch (const ChybaIO& e) {
        throw ChybaIO(okrsek,
                      "složku okrsku s pořízenými daty nelze odložit do „" + zaloha.string() + "“ (" +
                          (e.kod() ? popisChyby(e.kod()) : e.pricina()) +
                          "); instalace se zastavila a data zůstala beze změny",
                      e.kod());
    }
    return zaloha;
}

// The files the installation takes from the kit, those that are there: the settings, the
// keys, the archive and what "Registry" names.
std::vector<fs::path> souboryInstalace(const Instalace& ins) {
    std::vector<fs::path> v;
    std::error_code ec;
    auto pridej = [&](const fs::path& p) {
        if (!p.empty() && fs::is_regular_file(p, ec)) v.push_back(p);
    };
    pridej(ins.nastaveni.soubor);
    pridej(souborKlicuSady(ins));
    pridej(najdi(ins.adresarInstalatoru, NazevArchivu(ins.prebiraciMisto())));
    for (const auto& maska : ins.nastaveni.Registry)
        if (const auto f = najdiPrvni(ins.adresarInstalatoru, maska)) pridej(*f);
    const fs::path& zdroj = ins.adresarInstalatoru;
    pridej(najdi(zdroj, kQtConf));
    if (!zdroj.empty() && existuje(zdroj, kSlozkaKnihoven))
        for (const auto& s : SouboryVeSlozce(najdi(zdroj, kSlozkaKnihoven))) pridej(najdi(zdroj, kSlozkaKnihoven) / s);
    return v;
}

// What the programs of a kit assembled the release way bring beside the installer (their
// libraries, plugins and fonts, and qt.conf) goes beside the installed programs and beside
// the uninstaller copy, with the batch of copies into that folder.
void kopirujPribalene(const Instalace& ins, const fs::path& kam, DavkaZapisu& davka) {
    const fs::path& zdroj = ins.adresarInstalatoru;
    std::error_code ec;
    if (zdroj.empty() || fs::equivalent(zdroj, kam, ec)) return;
    if (existuje(zdroj, kSlozkaKnihoven))
        davka.kopirujStrom(najdi(zdroj, kSlozkaKnihoven), najdi(kam, kSlozkaKnihoven));
    if (existuje(zdroj, kQtConf)) davka.kopiruj(najdi(zdroj, kQtConf), najdi(kam, kQtConf));
}

void pripravAdresar(const fs::path& program) {
    vytvorSlozky(program);
    vytvorSlozky(najdi(program, "Data"));
    vytvorSlozky(najdi(program, "Export"));
}

// Runs a part of the installation keeping a record of what it adds. When it fails, what the
// installation added so far goes again with the working folder, and the failure says so.
template <typename F>
auto sVracenim(Instalace& ins, F&& prace) {
    try {
        const ZaznamPridaneho zaznam(ins.pridano);
        return prace();
    } catch (const std::exception& e) {
        stav(ins, "");
        vratPridane(ins.pridano);
        SmazAdresar(ins.PracovniSlozka());
        const auto* io = dynamic_cast<const ChybaIO*>(&e);
        if (io && jePlno(io->kod()))
            throw ChybaInstalace("Na disku není dost místa pro instalaci (" + io->soubor().string() +
                                 ").\n\nCo instalace do té doby přidala, bylo odstraněno. Uvolněte místo na disku "
                                 "a spusťte instalaci znovu.");
        throw ChybaInstalace(std::string(e.what()) +
                             "\n\nInstalace se nedokončila; co do té doby přidala, bylo odstraněno. Po odstranění "
                             "příčiny spusťte instalaci znovu.");
    }
}

}  // namespace

std::string NazevArchivu(bool prebiraciMisto) {
    return std::string(kPrefix) + (prebiraciMisto ? "archiv.compress" : "archvo.compress");
}

fs::path Instalace::PracovniSlozka() const { return najdi(instalacniAdresar, kPracovniSlozka); }

fs::path Instalace::ProgramovyAdresar() const {
    return najdi(instalacniAdresar, NazevAdresare(prebiraciMisto(), kolo));
}

std::optional<std::string> KontrolaSady(const Instalace& ins) {
    if (const auto zprava = KontrolaSeznamuSady(ins.adresarInstalatoru, souboryInstalace(ins))) return zprava;
    if (!ins.nastaveni.chyba.empty()) return ins.nastaveni.chyba;

    const std::string nazevArchivu = NazevArchivu(ins.prebiraciMisto());
    const fs::path archiv = najdi(ins.adresarInstalatoru, nazevArchivu);
    std::error_code ec;
    if (!fs::is_regular_file(archiv, ec)) return std::string(kZpravaChybiArchiv);
    std::int64_t ocekavana = -1;
    const auto velikost = fs::file_size(archiv, ec);
    if (ec || !celeCislo(ins.nastaveni.DelkaArchivu, ocekavana, 0) || static_cast<std::uint64_t>(ocekavana) != velikost)
        return std::string(kZpravaDelkaArchivu);

    for (const auto& maska : ins.nastaveni.Registry)
        if (!najdiPrvni(ins.adresarInstalatoru, maska)) return std::string(kZpravaRegistry);

    const std::string oArchivu = "Archiv „" + nazevArchivu + "“ ";
    const auto polozky = ObsahZipu(archiv);
    if (!polozky) return oArchivu + "je poškozený nebo obsahuje nepřípustné položky";
    std::uint64_t celkem = 0;
    bool program = false;
    const std::string_view jmenoProgramu = ins.prebiraciMisto() ? kProgramPM : kProgramOkrsku;
    for (const PolozkaZipu& p : *polozky) {
        constexpr auto kNejvic = std::numeric_limits<std::uint64_t>::max();
        celkem = p.velikost > kNejvic - celkem ? kNejvic : celkem + p.velikost;
        std::string_view jmeno = p.jmeno;
        while (jmeno.starts_with("./")) jmeno.remove_prefix(2);
        program = program || malymi(jmeno) == malymi(jmenoProgramu);
    }
    if (celkem > kNejvetsiRozbaleni)
        return oArchivu + "by se rozbalil do " + std::to_string(celkem >> 20) + " MiB, víc než dovolených " +
               std::to_string(kNejvetsiRozbaleni >> 20) + " MiB; je poškozený nebo podvržený";
    if (!program) return oArchivu + "neobsahuje program „" + std::string(jmenoProgramu) + "“; nic nebylo nainstalováno";
    return std::nullopt;
}

std::optional<XmlSeznam> CiselnikSady(const Instalace& ins, std::string_view soubor) {
    const std::string jmenoSeznamu = malymi(soubor);
    const std::string jmenoBalicku = malymi(fs::path(std::string(soubor)).stem().string() + ".kxml");
    const std::string maskaBalicku = std::string(kPrefix) + "*.kxml";
    std::optional<fs::path> prosty;
    for (const auto& maska : ins.nastaveni.Registry) {
        const auto f = najdiPrvni(ins.adresarInstalatoru, maska);
        if (!f) continue;
        const std::string jmeno = f->filename().string();
        if (malymi(jmeno) == jmenoBalicku && odpovidaMasce(jmeno, maskaBalicku)) {
            const KlicBlowfish klic = nactiKlic(souborKlicuSady(ins),
                                                ins.prebiraciMisto() ? Klic::CiselnikuPM : Klic::CiselnikuOkrsku);
            // Both kept: the preparation of the working folder unpacks the same package next,
            // the conversion reads the same list.
            const auto obsah = otevriSoubor(*f, klic, true);
            XmlSeznam seznam = ctiXml(obsah, *f);
            ponechejSeznam(seznam, obsah);
            return seznam;
        }
        if (malymi(jmeno) == jmenoSeznamu) prosty = *f;
    }
    if (prosty) return ctiXml(*prosty);
    return std::nullopt;
}

namespace {

// The preparation itself; a stop message when it cannot go on.
std::optional<std::string> pripravTemp(Instalace& ins) {
    // The install directory, when this is its first installation.
    vytvorSlozky(ins.instalacniAdresar);

    // 1. The working folder: its files go, its subfolders stay.
    const fs::path temp = ins.PracovniSlozka();
    std::error_code ec;
    if (fs::is_directory(temp, ec)) {
        for (fs::directory_iterator it(temp, ec), konec; !ec && it != konec; it.increment(ec)) {
            std::error_code ec2;
            if (it->is_symlink(ec2) || !it->is_directory(ec2)) smazMezisoubor(it->path());
        }
    } else {
        vytvorSlozky(temp);
    }

    // 2. The archive, and 4. the files the settings name (KontrolaSady found every one). The
    // working folder is a copy of the kit for the time of the installation: nothing in it
    // waits for the disk.
    const std::string nazevArchivu = NazevArchivu(ins.prebiraciMisto());
    const fs::path kopieArchivu = temp / nazevArchivu;
    kopirujSoubor(najdi(ins.adresarInstalatoru, nazevArchivu), kopieArchivu, 0, Trvalost::Zadna);
    for (const auto& maska : ins.nastaveni.Registry) {
        const auto soubor = najdiPrvni(ins.adresarInstalatoru, maska);
        if (!soubor) return std::string(kZpravaRegistry);
        kopirujSoubor(*soubor, temp / soubor->filename(), 0, Trvalost::Zadna);
    }

    // 5. Unpacking. An archive that cannot be unpacked whole (damaged, or with an entry that
    // would land outside the working folder) stops the installation rather than leaving a
    // program directory without its program; a file that cannot be written (a full disk)
    // is told as such.
    ChybaRozbaleni chyba;
    const bool rozbaleno = RozbalZip(kopieArchivu, temp, &chyba);
    smazMezisoubor(kopieArchivu);
    if (!rozbaleno && chyba.kod != 0) throw chybaVolani(chyba.soubor, "soubor nelze rozbalit", chyba.kod);
    if (!rozbaleno) return "Archiv „" + nazevArchivu + "“ je poškozený nebo obsahuje nepřípustné položky";
    for (const std::string_view program : {kProgramOkrsku, std::string_view("vxpecet"), kProgramPM})
        spustitelny(najdi(temp, program));

    // 6. The code-list packages.
    const std::string maskaBalicku = std::string(kPrefix) + "*.kxml";
    if (najdiPrvni(temp, maskaBalicku)) {
        const KlicBlowfish klic = nactiKlic(souborKlicuSady(ins),
                                            ins.prebiraciMisto() ? Klic::CiselnikuPM : Klic::CiselnikuOkrsku);
        const fs::path comp = temp / std::string(kSouborDataComp);
        while (const auto balicek = najdiPrvni(temp, maskaBalicku)) {
            fs::path xml = *balicek;
            xml.replace_extension(".xml");
            zapisMezisoubor(xml, otevriSoubor(*balicek, klic));
            if (!smazMezisoubor(*balicek)) throw chybaVolani(*balicek, "balíček nelze po otevření smazat", errno);
        }
        smazMezisoubor(comp);
    }

    // 7. The uninstaller beside the installations and in the kit folder, copied over the one
    // there (a power cut never leaves the installations without it). Kits are handed out on
    // read-only media: a copy there that cannot be made is only logged.
    auto umisti = [&](const fs::path& kam) { kopirujSoubor(ins.programInstalatoru, najdi(kam, kOdinstalator)); };
    {
        // The uninstaller last: it cannot start without what it brings, whose folders the
        // batch flushes before the install directory.
        DavkaZapisu davka;
        kopirujPribalene(ins, ins.instalacniAdresar, davka);
        davka.kopiruj(ins.programInstalatoru, najdi(ins.instalacniAdresar, kOdinstalator));
        davka.dokonci();
    }
    try {
        umisti(ins.adresarInstalatoru);
    } catch (const ChybaIO& e) {
        ins.Loguj(std::string("Kopie odinstalátoru do složky instalátoru nebyla vytvořena: ") + e.what());
    }
    return std::nullopt;
}

}  // namespace

bool PripravTemp(Instalace& ins) {
    if (const auto zprava = KontrolaSady(ins)) {
        zobraz(ins, *zprava);
        return false;
    }
    const auto zastaveni = sVracenim(ins, [&] { return pripravTemp(ins); });
    if (!zastaveni) return true;
    vratPridane(ins.pridano);
    SmazAdresar(ins.PracovniSlozka());
    zobraz(ins, *zastaveni);
    return false;
}

namespace {

void instalujOkrsek(Instalace& ins, const UdajeOkrsku& udaje) {
    stav(ins, kInstaluji);
    const fs::path program = ins.ProgramovyAdresar();
    const fs::path temp = ins.PracovniSlozka();

    pripravAdresar(program);
    // The folder is named after the precinct and its municipality's district, the same at
    // every installation. The precinct's folders already there, whatever they are called
    // (an earlier version named the first installation's without the district), are its
    // own: what the commission typed is never deleted, an empty one goes.
    const SeznamHodnot coco = SeznamHodnot::nacti(najdi(temp, kSouborCoco));
    const std::string argument = NazevSlozkyOkrsku(udaje.okrsek, ObvodZCoco(coco));
    const fs::path data = najdi(program, "Data");
    std::string dodatek;
    for (const fs::path& drivejsi : SlozkyOkrsku(data, udaje.okrsek)) {
        if (!maVysledek(drivejsi)) {
            SmazAdresar(drivejsi);
            continue;
        }
        const fs::path zaloha = odlozOkrsek(ins, drivejsi);
        dodatek += (dodatek.empty() ? "" : "\n") +
                   std::string(
                       "Data, která komise okrsku již pořídila, byla před novou instalací přesunuta do složky „") +
                   zaloha.string() + "“.";
        ins.Loguj("Dřívější složka okrsku přesunuta do " + zaloha.string());
    }
    const fs::path okrsek = data / argument;
    vytvorSlozky(okrsek);

    DavkaZapisu kopie;
    kopie.kopirujStrom(temp, program);
    kopirujPribalene(ins, program, kopie);
    kopie.dokonci();
    vytvorOdkazy(ins, najdi(program, kProgramOkrsku), argument, NazevOdkazu(ins.kolo, udaje.okrsek));

    PrevedChyby(program);

    TStanice s;
    NajdiOkres(temp, program, false, s);
    s.Stanice = "00";
    s.CisloPM = "000";
    s.Nazev = udaje.nazevObce;
    s.Obec = udaje.obec;
    std::int64_t cislo = 0;
    celeCislo(udaje.okrsek, cislo, 0, 99999);
    s.Okrsek = static_cast<std::int32_t>(cislo);
    s.Kolo = koloZTextu(ins.kolo);
    s.PriponaFontu = ins.pismo.pripona;
    s.KodSystemu = ins.kodSystemu;
    // The precinct folder's files in one batch: the station record as the conversion of the
    // lists completes it (a precinct abroad takes its name from them).
    PrevedCiselniky(program, s);
    DavkaZapisu okrskove;
    okrskove.zapis(okrsek / std::string(kSouborHlasovani), std::vector<std::uint8_t>(kVelikostHlasovani, 0));
    okrskove.zapis(okrsek / std::string(kSouborStanice), zakodujStanici(s));
    for (const char* jmeno : {"KANDIDAT.RCD", "OKRSKY.RCD"}) okrskove.kopiruj(najdi(program, jmeno), okrsek / jmeno);
    okrskove.dokonci();

    UdajeProtokolu p = zakladProtokolu(ins);
    p.obec = udaje.obec;
    p.nazevObce = udaje.nazevObce;
    p.okrsek = udaje.okrsek;
    dokonci(ins, p, dodatek);
}

void instalujPM(Instalace& ins, const UdajePM& udaje) {
    stav(ins, kInstaluji);
    const fs::path program = ins.ProgramovyAdresar();
    const fs::path temp = ins.PracovniSlozka();
    const fs::path klice = souborKlicuSady(ins);

    if (udaje.castecna) {
        PridejMonitor(program, zaznamMonitoru(ins, "91", udaje.instaluje, ""));
        const fs::path stanice = najdi(program, kSouborStanice);
        std::vector<std::uint8_t> b = nactiSoubor(stanice);
        if (b.size() < kVelikostStanice) throw ChybaIO(stanice, "soubor je kratší než jeden záznam stanice");
        vx::zapisText(std::span(b).subspan(93, 33), 32, ins.nastaveni.MD5Prog);
        zapisBezpecne(stanice, b);
        DavkaZapisu kopie;
        kopirujPribalene(ins, program, kopie);
        kopie.kopiruj(najdi(temp, kProgramPM), najdi(program, kProgramPM));
        kopie.dokonci();
    } else {
        std::error_code ec;
        if (fs::is_directory(program, ec) && existuje(program, kSouborPM)) {
            // Everything but "pm.txt" goes. The file itself is never deleted and written back:
            // the installation stopped in between would lose it with the take-over point's
            // number, name and municipality.
            const fs::path pm = najdi(program, kSouborPM);
            std::vector<fs::path> polozky;
            for (fs::directory_iterator it(program, ec), konec; !ec && it != konec; it.increment(ec))
                if (it->path() != pm) polozky.push_back(it->path());
            if (ec) throw chybaVolani(program, "složku nelze přečíst", ec.value());
            for (const auto& p : polozky) SmazAdresar(p);
        }
        pripravAdresar(program);
        DavkaZapisu kopie;
        kopie.kopirujStrom(temp, program);
        kopirujPribalene(ins, program, kopie);
        kopie.dokonci();
        vytvorOdkazy(ins, najdi(program, kProgramPM), "", NazevOdkazu(ins.kolo, ""));

        // The administrator account; the password itself is never stored.
        const KlicBlowfish klicSeznamu = nactiKlic(klice, Klic::Seznamu);
        TPristup spravce;
        spravce.Jmeno = std::string(kSpravce);
        spravce.Heslo = HashHesla(udaje.heslo, nactiSul(klice));
        spravce.Uroven = "2";
        spravce.Novy = "0";
        spravce.Blok = "0";
        std::string seznam;
        NactiPristupy(program, klicSeznamu, seznam);
        UlozPristup(program, klicSeznamu, spravce, seznam);
        // A monitor log anew with its two records, written whole.
        std::vector<std::uint8_t> monitor;
        for (const TMonitor& m : {zaznamMonitoru(ins, "90", udaje.instaluje, ""),
                                  zaznamMonitoru(ins, "31", udaje.instaluje, std::string(kSpravce))}) {
            const auto b = zakodujMonitor(m);
            monitor.insert(monitor.end(), b.begin(), b.end());
        }
        zapisBezpecne(najdi(program, kSouborMonitor), monitor);

        PrevedAkce(program);
        PrevedChyby(program);

        TStanice s;
        NajdiOkres(temp, program, true, s);
        if (existuje(program, kSouborStanice)) {
            s = dekodujStanici(nactiSoubor(najdi(program, kSouborStanice)));
        } else {
            s.Stanice = udaje.stanice;
            s.CisloPM = udaje.cisloPM;
            s.Nazev = udaje.nazevPM;
            s.Obec = udaje.obecPM;
            s.Kolo = koloZTextu(ins.kolo);
            s.MD5Prog = ins.nastaveni.MD5Prog;
            s.MD5Pristupy = md5Souboru(najdi(program, "PRISTUPY.T"));
            s.PriponaFontu = ins.pismo.pripona;
            s.KodSystemu = ins.kodSystemu;
            ZapisStanici(program / std::string(kSouborStanice), s);
        }
        std::string prazdny;
        NactiSeznam(program, klicSeznamu, prazdny);
        PrevedCiselniky(program, s);
    }

    UdajeProtokolu p = zakladProtokolu(ins);
    p.okres = udaje.okres;
    p.cisloPM = udaje.cisloPM;
    p.nazevPM = udaje.nazevPM;
    p.stanice = udaje.stanice;
    p.instaluje = udaje.instaluje;
    p.castecna = udaje.castecna;
    dokonci(ins, p);
}

}  // namespace

void ZrusPripravu(Instalace& ins) {
    if (ins.pridano.empty()) return;
    vratPridane(ins.pridano);
    SmazAdresar(ins.PracovniSlozka());
}

void Instaluj(Instalace& ins, const UdajeOkrsku& udaje) {
    sVracenim(ins, [&] { instalujOkrsek(ins, udaje); });
}

void Instaluj(Instalace& ins, const UdajePM& udaje) {
    sVracenim(ins, [&] { instalujPM(ins, udaje); });
}

}  // namespace vx::instalator
