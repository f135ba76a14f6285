/*
 * Creates a small installation of the commission program for tests. vytvor makes the program
 * folder and one precinct folder under data, writes the municipality, candidate, special-precinct
 * and voter lists through zapisSeznam, the error catalogue from katalog and a copy of the key
 * settings, then the precinct's station record and an empty voting record. Volby chooses an
 * ordinary precinct of municipality 529303 or a special one under 999997, the round and the name.
 */
#include "tests/podpora/instalace_ukazky.h"

#include <vector>

#include "common/cischyb.h"
#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/soubory.h"
#include "common/stanice.h"

namespace vx::ukazka {

namespace fs = std::filesystem;

namespace {

// Encodes each record with zakoduj and appends its bytes in list order, so the file holds the
// records back to back; an empty list gives an empty buffer, which is still written.
template <typename Z, typename F>
void zapisSeznam(const fs::path& p, const std::vector<Z>& zaznamy, F zakoduj) {
    std::vector<std::uint8_t> b;
    for (const auto& z : zaznamy) {
        const auto r = zakoduj(z);
        b.insert(b.end(), r.begin(), r.end());
    }
    zapisBezpecne(p, b);
}

// Short texts of the errors that the checks report (fictional wording for the demo).
const std::vector<TChybaInfo>& katalog() {
    // Built once, on the first call, and returned by reference. The numbers are not contiguous (21
    // jumps to 39, then 62–64, 70–71 and 91–98), and each entry carries a one-letter class C, P or
    // U.
    static const std::vector<TChybaInfo> k = {
        {1, "C", "Obec není v číselníku obcí"},
        {2, "C", "Okrsek není v číselníku okrsků"},
        {3, "C", "Chybné kontrolní číslo 1"},
        {4, "C", "Chybné číslo kola volby"},
        {5, "P", "Vydaných obálek je více než zapsaných voličů"},
        {6, "P", "Odevzdaných obálek je více než vydaných"},
        {7, "P", "Platných hlasů je více než odevzdaných obálek"},
        {8, "P", "Počet zapsaných voličů je nulový"},
        {9, "P", "Počet vydaných obálek je nulový"},
        {10, "P", "Počet odevzdaných obálek je nulový"},
        {11, "P", "Počet platných hlasů je nulový"},
        {12, "C", "Chybné kontrolní číslo 2"},
        {13, "C", "Kandidát má více hlasů než je platných hlasů"},
        {14, "C", "Součet hlasů kandidátů nesouhlasí s platnými hlasy"},
        {15, "C", "Hlasy kandidáta mimo kandidátní listinu"},
        {16, "C", "Chybné kontrolní číslo 3"},
        {17, "C", "Chybné kontrolní číslo 4"},
        {18, "C", "Chybné číslo posledního kandidáta"},
        {19, "C", "Poslední kandidát je mimo kandidátní listinu"},
        {20, "C", "Hlasy pro kandidáta, který nekandiduje"},
        {21, "C", "Hlasy pro kandidáta, který do 2. kola nepostoupil"},
        {39, "C", "Nesprávné údaje o členech komise"},
        {62, "C", "Chybí datum výpočtu"},
        {63, "C", "Chybí čas výpočtu"},
        {64, "C", "Chybný původ záznamu"},
        {70, "C", "Chybný kontrolní součet"},
        {71, "C", "Chybná pečeť záznamu"},
        {91, "U", "Nízká volební účast"},
        {92, "U", "Neobvykle vysoká účast"},
        {93, "U", "Neobvyklý počet zapsaných voličů"},
        {94, "U", "Mnoho neplatných hlasů"},
        {95, "U", "Mnoho neodevzdaných obálek"},
        {96, "U", "Počet voličů se liší od seznamu"},
        {97, "U", "Velmi nízká volební účast"},
        {98, "U", "Kandidát nezískal žádný hlas"},
    };
    return k;
}

}  // namespace

std::string vytvor(const fs::path& program, const fs::path& klice, const Volby& v) {
    fs::create_directories(program);
    const std::string obec = v.zvlastni ? "999997" : "529303";
    const std::string nazev = !v.nazev.empty() ? v.nazev : (v.zvlastni ? "Lublaň" : "Dolní Lhota");
    // The folder name is the precinct number, a dot, and 05 or 99 by the kind of precinct: the
    // default okrsek 2 gives "2.05" for an ordinary precinct and "2.99" for a special one.
    const std::string slozka = std::to_string(v.okrsek) + "." + (v.zvlastni ? "99" : "05");
    const fs::path precinct = program / "data" / slozka;
    fs::create_directories(precinct);

    const std::vector<TObec> obce = {
        {"529303", "Dolní Lhota", "1", "3", "CZ05", "Hradec Králové"},
        {"529311", "Horní Ves", "1", "1", "CZ05", "Hradec Králové"},
        {"999997", "Zahraničí", "1", "120", "CZ99", "Zahraničí"},
    };
    std::vector<TKandidat> kandidati;
    const char* jmena[][2] = {{"Adéla", "Zelená"},   {"Bořivoj", "Kamenný"}, {"Cecílie", "Modrá"},
                              {"Dalibor", "Horák"},  {"Eliška", "Bílková"},  {"František", "Lesní"},
                              {"Gabriela", "Polní"}, {"Hynek", "Vodička"},   {"Irena", "Skalová"}};
    for (int i = 0; i < 9; ++i) {
        // In round 1 every candidate stands. In any other round only the second and fifth (i equal
        // to 1 and 4) keep their names, and the rest get 15 and 20 dashes in place of first name
        // and surname.
        const bool stoji = v.kolo == "1" || i == 1 || i == 4;
        kandidati.push_back({(i < 9 ? " " : "") + std::to_string(i + 1), stoji ? jmena[i][0] : std::string(15, '-'),
                             stoji ? jmena[i][1] : std::string(20, '-')});
    }
    zapisSeznam(program / "OKRSKY.RCD", obce, zakodujObec);
    zapisSeznam(precinct / "OKRSKY.RCD", obce, zakodujObec);
    zapisSeznam(precinct / "KANDIDAT.RCD", kandidati, zakodujKandidata);
    // The second special precinct always carries the chosen or default name. It takes the chosen
    // precinct number only for a special installation and otherwise stays precinct 2.
    zapisSeznam(program / "RZVO.RCD",
                std::vector<TZvlOkrsek>{{"999997", 1, "Vídeň", "Rakousko"},
                                        {"999997", v.zvlastni ? v.okrsek : 2, nazev, "Slovinsko"}},
                zakodujZvlOkrsek);
    zapisSeznam(
        program / "VXRVOK.RCD",
        std::vector<TVolici>{{"529303", 1, 812}, {"529303", 2, 640}, {"529303", 3, 455}, {"999997", v.okrsek, 120}},
        zakodujVolice);
    zapisChybaInfo(program / "CISCHYB.RCD", katalog());
    // overwrite_existing lets vytvor run again into an already populated program folder without
    // failing on the copy.
    fs::copy_file(klice, program / "KLICE.INI", fs::copy_options::overwrite_existing);

    TStanice s;
    s.Stanice = "00";
    s.CisloPM = "000";
    s.Nazev = nazev;
    s.Obec = obec;
    s.Okrsek = v.okrsek;
    s.Okres = v.zvlastni ? "CZ99" : "CZ05";
    s.NazevOkresu = v.zvlastni ? "Slovinsko" : "Hradec Králové";
    s.Kolo = koloZTextu(v.kolo);
    s.KodSystemu = "10";
    ZapisStanici(precinct / "STANICE.RCD", s);
    UlozHlasovani(Adresare{program, precinct, precinct}, THlasovani{});
    return slozka;
}

}  // namespace vx::ukazka
