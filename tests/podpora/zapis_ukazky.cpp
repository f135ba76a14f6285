/*
 * Builds sample minutes (UkazkaZapisu) for the print tests: an ordinary precinct, a special
 * precinct abroad in round 2, and a maximum variant that starts from either and stretches text
 * fields to fixed lengths and counts to large values. Each builder fills the station, the
 * candidates via kandidati, the results, the voting record, the commission and the error protocol.
 * It calls prepocitejUkazku after the results so that derived numbers are recomputed. naDelku
 * produces the long texts, and parametry gives the print settings.
 */
#include "tests/podpora/zapis_ukazky.h"

#include "commission/checks/prepocet.h"
#include "tests/podpora/protokol_ukazky.h"

namespace vx::tisk {

namespace {

// Clears every candidate slot first so that no name from an earlier fill remains. It then fills at
// most as many slots as Kandidati holds, numbering them 1, 2, … through CisloZprava with 2 as its
// second argument, and sets PocetKandidatu to the number of names passed.
void kandidati(UkazkaZapisu& u, const std::vector<std::pair<std::string, std::string>>& jmena) {
    for (auto& k : u.k.Kandidati) k = TKandidat{};
    for (std::size_t i = 0; i < jmena.size() && i < u.k.Kandidati.size(); ++i) {
        TKandidat& k = u.k.Kandidati[i];
        k.CKand = CisloZprava(static_cast<std::int64_t>(i + 1), 2);
        k.Jmeno = jmena[i].first;
        k.Prijmeni = jmena[i].second;
    }
    u.PocetKandidatu = static_cast<int>(jmena.size());
}

}  // namespace

// The print settings are preview after printing, one copy and SHacky on, plus the special-precinct
// form when zvlastniZapis says the station is one.
ParametryZapisu UkazkaZapisu::parametry() const {
    ParametryZapisu p;
    p.NahledPoTisku = true;
    p.Kopie = 1;
    p.SHacky = true;
    p.Zvlastni = zvlastniZapis(k.Stanice);
    return p;
}

// Recomputes the check number, then runs ProcDopoctiT1 with a fixed clock and a function returning
// 4711 for any argument, so repeated builds give identical derived values.
void prepocitejUkazku(UkazkaZapisu& u) {
    PrepocitejKC(u.k.Vysledek);
    ProcDopoctiT1(
        u.k.Vysledek, u.k.Stanice, [] { return DatumCas{2023, 1, 14, 14, 5, 9}; }, [](std::int32_t) { return 4711; });
}

std::unique_ptr<UkazkaZapisu> ukazkaZapisuOkrsku() {
    auto u = std::make_unique<UkazkaZapisu>();
    TZaznamyOkrsku& k = u->k;
    naplnStaniciUkazky(k.Stanice);
    u->DnyVoleb = kUkazkaDnyVoleb;

    kandidati(*u, {{"Alois", "Vondráček"},
                   {"Božena", "Hrubá"},
                   {"Cyril", "Pospíšil"},
                   {"Dana", "Kučerová"},
                   {"Emil", "Zedník"},
                   {"Františka", "Malá"},
                   {"Gustav Adolf Maria", "Křižanovský-Šternberský z Lichtenburku"},
                   {"Hana", "Veselá"},
                   {"Ivo", "Šimek"}});
    TVysledek& v = k.Vysledek;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    // The figures agree with each other: the votes 45+210+12+137+88+301+9+40+27 sum to 869, equal
    // to PlatneHlasy, and 876 issued ≥ 874 returned ≥ 869 valid.
    v.ZapsOsoby = 1234;
    v.VydObalky = 876;
    v.OdevzdObalky = 874;
    v.PlatneHlasy = 869;
    const int hlasy[] = {45, 210, 12, 137, 88, 301, 9, 40, 27};
    for (std::size_t i = 0; i < std::size(hlasy); ++i) v.Hlasy[i] = hlasy[i];
    prepocitejUkazku(*u);

    THlasovani& h = k.Hlasovani;
    h.DatumVoleb = "13.01.2023";
    h.Zahajeno1 = "14:00";
    h.Ukonceno1 = "22:00";
    h.Zahajeno2 = "08:00";
    h.Ukonceno2 = "14:00";
    h.Odroceno = "B";
    h.OdrocenoD = "13.01.2023";
    h.OdrocenoH = "14";
    h.OdrocenoM = "30";
    h.DuvodOdroc = "výpadek elektrického proudu v budově";
    h.Prodlouzeno = "N";
    h.Preruseno = "B";
    h.PrerusD = "14.01.2023";
    h.PrerusOd = "10:15";
    h.PrerusDo = "10:45";
    h.DuvodPrer =
        "evakuace budovy po ohlášení podezřelého zavazadla, volební dokumenty po celou dobu pod dohledem "
        "předsedy komise";
    h.Stiznosti = "B";
    h.StizListu = "2";
    h.Schranka = "B";
    h.ClenuOVKC = "9";
    h.ClenuOVKP = "7";
    h.Ostatni = "Ing. Jana Procházková a Mgr. Petr Dvořák, pozorovatelé Státní volební komise, Tomáš Kratochvíl";
    h.PoverPred = "Marie Nováková";
    h.Zapisovat = "Lucie Černá";
    k.Komise = {"Jan Novák", "Petra Svobodová", "Karel Dvořák", "Eva Černá", "Josef Procházka", "Věra Kučerová"};

    k.CiselnikChyb = TCisChyb({
        {6, "P", "Nebyly vydány žádné úřední obálky"},
        {12, "C", "Chybné kontrolní číslo 2"},
        {91, "U", "Neobvykle vysoká volební účast"},
    });
    // The protocol lists exactly the three catalogue codes, each without a parameter.
    k.ProtokolChyb.Clear();
    k.ProtokolChyb.PridejChybu(6);
    k.ProtokolChyb.PridejChybu(12);
    k.ProtokolChyb.PridejChybu(91);
    return u;
}

std::unique_ptr<UkazkaZapisu> ukazkaZapisuZvlastni() {
    auto u = std::make_unique<UkazkaZapisu>();
    TZaznamyOkrsku& k = u->k;
    k.Stanice.Stanice = "00";
    k.Stanice.CisloPM = "999";
    k.Stanice.Nazev = "Vídeň";
    k.Stanice.Obec = "999997";
    k.Stanice.Okrsek = 7;
    k.Stanice.Okres = "";
    k.Stanice.NazevOkresu = "Rakouská republika";
    k.Stanice.Kolo = KoloVoleb::Druhe;
    k.Stanice.KodSystemu = "18";
    u->DnyVoleb = "27.01. - 28.01.2023";

    // Only candidates 2 and 6 stand in this round and the others are "-". Their votes, 145 + 167 =
    // 312, match PlatneHlasy.
    kandidati(*u, {{"-", "-"},
                   {"Božena", "Hrubá"},
                   {"-", "-"},
                   {"-", "-"},
                   {"-", "-"},
                   {"Františka", "Malá"},
                   {"-", "-"},
                   {"-", "-"},
                   {"-", "-"}});
    TVysledek& v = k.Vysledek;
    v.Obec = 999997;
    v.Okrsek = 7;
    v.Kolo = 2;
    v.ZapsOsoby = 412;
    v.VydObalky = 318;
    v.OdevzdObalky = 318;
    v.PlatneHlasy = 312;
    v.Hlasy[1] = 145;
    v.Hlasy[5] = 167;
    prepocitejUkazku(*u);

    THlasovani& h = k.Hlasovani;
    h.DatumVoleb = "27.01.2023";
    h.Zahajeno1 = "14:00";
    h.Ukonceno1 = "22:00";
    h.Zahajeno2 = "08:00";
    h.Ukonceno2 = "14:00";
    h.Odroceno = "N";
    h.Prodlouzeno = "B";
    h.ProdlouzD = "28.01.2023";
    h.ProdlouzH = "14";
    h.ProdlouzM = "20";
    h.DuvodProdl = "fronta voličů před zastupitelským úřadem";
    h.Preruseno = "N";
    h.Stiznosti = "N";
    h.Schranka = "";
    h.ClenuOVKC = "15";
    h.ClenuOVKP = "13";
    h.Ostatni = "";
    h.PoverPred = "";
    h.Zapisovat = "Kateřina Dostálová";
    k.Komise = {"Adam Bartoš",      "Barbora Horáková", "Ctibor Jelínek",   "Dagmar Kolářová",
                "Eduard Marek",     "Filip Navrátil",   "Gabriela Pokorná", "Hynek Růžička",
                "Ilona Sedláčková", "Jakub Toman",      "Klára Urbanová",   "Ladislav Vávra"};
    // The special sample has an empty error protocol.
    k.ProtokolChyb.Clear();
    return u;
}

// Repeats text until it is longer than n characters as counted by pocetZnaku, keeps the first n
// through prvniZnaky, and turns a trailing space into a dot so a cut never ends blank. For
// example, the 23-character date text below is appended twice (46) and cut back to itself.
std::string naDelku(std::string_view text, std::size_t n) {
    std::string s;
    while (pocetZnaku(s) < n + 1) s += text;
    s = prvniZnaky(s, n);
    if (!s.empty() && s.back() == ' ') s.back() = '.';
    return s;
}

std::unique_ptr<UkazkaZapisu> ukazkaZapisuMaximum(bool zvlastni) {
    // Starts from the full ordinary or special sample, so every field not overwritten below keeps
    // that sample's value.
    auto u = zvlastni ? ukazkaZapisuZvlastni() : ukazkaZapisuOkrsku();
    TZaznamyOkrsku& k = u->k;
    k.Stanice.Nazev = zvlastni ? naDelku("Generální konzulát České republiky v Ho Či Minově Městě", 40)
                               : naDelku("Brandýs nad Labem-Stará Boleslav-Popovice", 40);
    k.Stanice.NazevOkresu = zvlastni ? naDelku("Spojené státy mexické, Ciudad", 25)
                                     : naDelku("Frýdek-Místek, Moravskoslezsko", 25);
    // The precinct number is set in both the station and the result so that the two agree.
    k.Stanice.Okrsek = 99999;
    k.Vysledek.Okrsek = 99999;

    std::vector<std::pair<std::string, std::string>> jmena;
    for (int i = 1; i <= kPocetKandidatu; ++i)
        jmena.emplace_back(naDelku("Maximilián Bartoloměj Kryštof Václav " + std::to_string(i) + " ", 40),
                           naDelku("Wolkenstein-Šternberk z Lichtenburku " + std::to_string(i) + " ", 40));
    kandidati(*u, jmena);
    TVysledek& v = k.Vysledek;
    v.ZapsOsoby = 999999;
    v.VydObalky = 99999;
    v.OdevzdObalky = 99999;
    v.PlatneHlasy = 0;
    // Votes fall by 1111 per candidate from 99999 (99999, 98888, 97777, …), and PlatneHlasy is
    // their running sum, which keeps valid votes equal to the candidates' total.
    for (int i = 0; i < kPocetKandidatu; ++i) {
        v.Hlasy[static_cast<std::size_t>(i)] = 99999 - 1111 * i;
        v.PlatneHlasy += v.Hlasy[static_cast<std::size_t>(i)];
    }
    prepocitejUkazku(*u);

    THlasovani& h = k.Hlasovani;
    const std::string datum = naDelku("v pátek 13. ledna 2023.", 23);
    // The voting hours stay as the base sample has them.
    h.Odroceno = h.Prodlouzeno = h.Preruseno = "B";
    h.OdrocenoD = h.ProdlouzD = h.PrerusD = datum;
    h.OdrocenoH = h.ProdlouzH = "23";
    h.OdrocenoM = h.ProdlouzM = "59";
    h.PrerusOd = "10:15";
    h.PrerusDo = "23:59";
    h.DuvodOdroc = naDelku(
        "výpadek elektrického proudu v celé budově školy, čekání na příjezd pohotovosti distributora "
        "elektřiny a na náhradní osvětlení volební místnosti; ",
        200);
    h.DuvodProdl = naDelku(
        "dlouhá fronta voličů před volební místností po uzavření silnice kvůli dopravní nehodě, "
        "voliči čekající v budově mohli hlasovat; ",
        200);
    h.DuvodPrer = naDelku(
        "evakuace budovy po ohlášení podezřelého zavazadla, volební dokumenty a schránka po celou "
        "dobu pod dohledem předsedy a dvou členů komise; ",
        200);
    h.Stiznosti = "B";
    h.StizListu = "99";
    h.Schranka = "B";
    h.ClenuOVKC = "99";
    h.ClenuOVKP = "99";
    h.Ostatni = naDelku(
        "Ing. Jana Procházková-Wünschová a Mgr. Petr Dvořák, pozorovatelé Státní volební komise; "
        "Tomáš Kratochvíl, tlumočník; ",
        200);
    h.PoverPred = naDelku(
        "Marie Nováková-Procházková, místopředsedkyně okrskové volební komise, s ní "
        "Bohumil Wünsch, člen komise; ",
        200);
    h.Zapisovat = naDelku("Lucie Černá-Wolkensteinová, zapisovatelka ", 35);
    k.Komise.clear();
    // The commission gets forty members, each name padded out to 50 characters.
    for (int i = 1; i <= 40; ++i)
        k.Komise.push_back(naDelku("Wenceslav Maximilián Procházka-Wünsch " + std::to_string(i) + " ", 50));

    std::vector<TChybaInfo> chyby;
    // Codes below 90 get class P and the rest U. Every catalogue entry is also added to the
    // protocol, giving 14 errors without parameters.
    for (int c : {6, 7, 8, 9, 10, 11, 91, 92, 93, 94, 95, 96, 97, 98})
        chyby.push_back({c, c < 90 ? "P" : "U", "Chyba č. " + std::to_string(c)});
    k.CiselnikChyb = TCisChyb(chyby);
    k.ProtokolChyb.Clear();
    for (const auto& c : chyby) k.ProtokolChyb.PridejChybu(c.Chyba);
    return u;
}

}  // namespace vx::tisk
