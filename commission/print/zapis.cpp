/*
 * Lays out the two-page record of voting and its result on a VXTisk. Page 1 carries the title,
 * voting hours, events, complaints and the identification and count boxes; page 2 carries the
 * candidates table, the check numbers and the section III signatures, and each sheet is closed by
 * PaticeZapisu. SestavZapis first lays page 2 out on a measuring-only target through
 * PocetListuZapisu, so that each footer can print its sheet number over the total. TiskZapisu sets
 * the stamp and title, then builds once for a preview, or once per direct copy with the target's
 * direct flag on, and optionally once more for a preview. The helpers share the VXTisk's current
 * line RadekY, font, pen and SirkaTecky, so each section starts where the one before it left off.
 */
#include "commission/print/zapis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commission/checks/kontroly.h"

namespace vx::tisk {

namespace {

// The smallest size a date is shrunk to so that it fits over its dots.
constexpr int kNejmensiVelikost = 10;

// The line below which no further pair of signatures is started on a page.
int mezPodpisu(const VXTisk& t) { return t.Dolni - 7 * t.OkrajPaticky; }

int sirka(VXTisk& t, std::string_view text) { return t.P().TextWidth(text); }

// Width as printed bold: every other style flag of the current font is cleared and only bold is
// set, measured through VXTisk.
int sirkaTucne(VXTisk& t, std::string_view text) {
    Pismo f = t.P().Font;
    f.styl = StylPisma{};
    f.styl.tucne = true;
    return t.SirkaTextu(text, f);
}

void nastavVelikost(VXTisk& t, int velikost) { t.P().Font.velikost = velikost; }

void pero(VXTisk& t, int sirkaPera) {
    t.P().Pen.styl = StylPera::Plne;
    t.P().Pen.sirka = sirkaPera;
}

// Only "B" counts as yes; any other value, the empty one included, counts as no.
bool jeAno(const std::string& znacka) { return znacka == "B"; }

std::string tecky(int n) { return Opakuj(".", n); }

// The number of dots TeckyMezi gives for a gap.
int pocetTecekMezi(VXTisk& t, int x1, int x2) { return static_cast<int>(t.TeckyMezi(x1, x2).size()); }

// A value raised over its dots; an empty value prints nothing.
void hodnota(VXTisk& t, int x, int dy, const std::string& text, std::string_view styl) {
    const std::string h = OrezZprava(text);
    if (!h.empty()) t.TiskStylem(0, x, dy, h, styl);
}

// A text right-aligned to end at x on the current line.
void vpravo(VXTisk& t, int konec, const std::string& text) { t.TiskTextu(0, konec - sirka(t, text), 0, text); }

// A long free-text value over fill-in lines: its first line from x1 on the current line, the
// rest from the left edge, each over a further dotted line that `dalsiRadek(i)` draws in the
// body size (i = 1, 2, ...). The value is printed in `velikost`, or in MalaVelikost when in
// `velikost` it would need more than its own line and one more; whatever still does not fit
// continues on further dotted lines, so that no part is cut at the right edge. Returns the
// number of lines the value took (1 also for an empty value).
template <typename Radek>
int DlouhaHodnota(VXTisk& t, const std::string& text, int x1, int velikost, std::string_view styl, int dyPrvni,
                  int dyDalsi, Radek dalsiRadek) {
    const int L = t.Levy, R = t.Pravy;
    // The body size, restored for the dotted lines and again on return.
    const int zakladni = t.P().Font.velikost;
    // Splits at size v with the value's style set, because the style changes the widths; the style
    // is cleared again before returning.
    auto rozdel = [&](int v) {
        nastavVelikost(t, v);
        t.NastavStyl(styl);
        auto radky = t.RozdelDoRadku(text, x1, L, R);
        t.NastavStyl({});
        return radky;
    };
    int v = velikost;
    std::vector<std::string> radky = rozdel(v);
    // A split of more than two lines is redone once at MalaVelikost, but only when that is
    // smaller. That result is kept even if it still needs more lines.
    if (radky.size() > 2 && v > MalaVelikost) radky = rozdel(v = MalaVelikost);
    for (std::size_t i = 0; i < radky.size(); ++i) {
        // Each further line first has its dotted line drawn by dalsiRadek in the body size. The
        // callers' dalsiRadek moves to a new line with its own line feed, and the piece is then
        // printed over it at size v.
        if (i > 0) {
            nastavVelikost(t, zakladni);
            dalsiRadek(i);
        }
        nastavVelikost(t, v);
        // An empty piece prints nothing, but its dotted line stays.
        if (!radky[i].empty()) t.TiskStylem(0, i == 0 ? x1 : L, i == 0 ? dyPrvni : dyDalsi, radky[i], styl);
    }
    nastavVelikost(t, zakladni);
    // An empty text splits into no lines yet still counts as one, the line it sits on.
    return std::max(1, static_cast<int>(radky.size()));
}

// ---- Page 1 ----

void TitulAIdentifikace(VXTisk& t, const VstupZapisu& v, bool zvl) {
    const int L = t.Levy, R = t.Pravy;
    nastavVelikost(t, NadpisVelikost);
    t.NastavFont("Arial");
    // The page body starts 100 below the top margin.
    t.RadekY = t.Horni + 100;
    // The title keeps between L + 100 and the right edge: the longer one of T/1b a size smaller.
    const char* titul = zvl ? "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE ZVLÁŠTNÍM VOLEBNÍM OKRSKU"
                            : "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE VOLEBNÍM OKRSKU";
    // Shrinks one size at a time while the bold title is wider than its room, stopping at
    // ZakladniVelikost.
    for (int v = NadpisVelikost; v > ZakladniVelikost && sirkaTucne(t, titul) > R - L - 100;) nastavVelikost(t, --v);
    t.TiskNaStred(0, L + 100, R, titul, "B", 0);
    nastavVelikost(t, NadpisVelikost);
    // The mark of the form 50 before the right edge, or nearer to it when wider than that.
    const char* znacka = zvl ? "T/1b" : "T/1a";
    t.TiskStylem(2, R - std::max(50, sirkaTucne(t, znacka)), 0, znacka, "B");

    nastavVelikost(t, ZakladniVelikost);
    t.NastavStyl({});
    // The width of one dot in the body font; later code turns gaps into dot counts with it.
    t.SirkaTecky = sirka(t, ".");

    // First line: precinct number and municipality (T/1b: the embassy's town).
    std::string s = zvl ? "Ve zvláštním volebním okrsku č.  ....." : "Ve volebním okrsku č.  .....";
    // w1 is where the precinct number goes and w2 where the name goes, each being the width of the
    // text before it.
    int w1 = sirka(t, s);
    s += zvl ? ".......... na zastupitelském úřadu v (město a stát) ...."
             : ".......... v obci (městysu, městě, městské části, městském obvodu) ....";
    int w2 = sirka(t, s);
    t.TiskStylem(2, L, 0, t.DoplnDo(s, ".", t.PocetTecek(L + w2, R), L, R), " ");
    t.TiskStylem(0, L + w1, -12, CisloZprava(v.Vysledek.Okrsek, 5), "B");

    // The name over the rest of the line, measured in the bold it is printed in; what does not
    // fit before the right edge goes to the start of the next line.
    std::string nazev = OrezZprava(v.Stanice.Nazev);
    // For T/1b the town is followed by a comma and a blank, so the country can follow it on the
    // next line.
    if (zvl) nazev += ", ";
    t.NastavStyl("B");
    const std::vector<std::string> casti = t.RozdelDoRadku(nazev, L + w2, L, R);
    t.NastavStyl({});
    std::string zbytek;
    // Every piece after the first joins into one text for the next line, however many pieces the
    // split gave.
    for (std::size_t i = 1; i < casti.size(); ++i) zbytek += casti[i];
    if (!casti.empty() && !casti[0].empty()) t.TiskStylem(0, L + w2, -12, casti[0], "B");

    const std::string t3 = "......... kole volby   ";
    const std::string t4 = "PREZIDENTA REPUBLIKY.";
    // The round is printed as its number followed by a dot, for example "1.".
    const std::string kolo = std::to_string(v.Vysledek.Kolo) + ".";
    if (!zvl) {
        s = tecky(60) + "  okres  ......";
        w1 = sirka(t, s);
        const std::string u = " proběhlo ve dnech";
        w2 = sirka(t, u);
        // The dots stop where " proběhlo ve dnech" begins.
        t.TiskStylem(1, L, 0, t.DoplnDo(s, ".", t.PocetTecek(L + w1, R - w2) + 15, L, R - w2), " ");
        hodnota(t, L, -12, zbytek, "B");
        t.TiskStylem(0, R - w2, 0, u, " ");
        hodnota(t, L + w1, -12, v.Stanice.NazevOkresu, "B");
        const std::string t2 = tecky(60) + "hlasování v ";
        w1 = sirka(t, t2);
        t.TiskStylem(1, L, 0, t2, " ");
        hodnota(t, L, -12, v.DnyVoleb, "B");
    } else {
        s = tecky(45) + tecky(70) + " proběhlo ve dnech  ..";
        w2 = sirka(t, s);
        // The room left after the text, divided by the dot width, plus 12. For example, a room of
        // 200 with 8-unit dots gives 25 + 12 = 37 dots. A zero dot width gives no extra dots
        // instead of a division by zero.
        const int dalsi = t.SirkaTecky > 0 ? (R - L - w2) / t.SirkaTecky + 12 : 0;
        t.TiskTextu(1, L, 0, t.DoplnDo(s, ".", dalsi, L, R));
        // The rest of a long precinct name starts the line and the country follows it.
        hodnota(t, L, -12, zbytek, "B");
        // The country starts after the rest of the name plus a bold blank, or 10 into the line
        // when the name fitted on the first line.
        const int xZeme = zbytek.empty() ? L + 10 : L + sirkaTucne(t, OrezZprava(zbytek) + " ");
        hodnota(t, xZeme, -12, v.Stanice.NazevOkresu, "B");
        // The days go 50 units after the end of this line's text.
        hodnota(t, L + w2 + 50, -12, v.DnyVoleb, "B");
        const std::string t2 = "hlasování v ....";
        w1 = sirka(t, t2);
        t.TiskStylem(1, L, 0, t2, " ");
    }
    // t3 and t4 follow the last line's text on the same line, and the round number is placed 10
    // into the dots of t3.
    w2 = sirka(t, t3);
    t.TiskStylem(0, L + w1, 0, t3, " ");
    t.TiskStylem(0, L + w1 + w2, 0, t4, "B");
    t.TiskStylem(0, L + w1 + 10, -12, kolo, "B");
}

void HodinyHlasovani(VXTisk& t, const VstupZapisu& v) {
    const int L = t.Levy, R = t.Pravy;
    const THlasovani& h = v.Hlasovani;
    const std::string konec = ".................... hodin.";
    const std::string radky[4] = {
        "Předseda komise zahájil hlasování první den volby v ", "Předseda komise ukončil hlasování první den volby v ",
        "Předseda komise zahájil hlasování druhý den voleb v ", "Předseda komise ukončil hlasování druhý den voleb v "};
    const std::string* casy[4] = {&h.Zahajeno1, &h.Ukonceno1, &h.Zahajeno2, &h.Ukonceno2};
    // One offset, taken from the first line, places all four times: 200 back from that line's end,
    // inside its dots.
    const int x1 = sirka(t, radky[0] + konec) - 200;
    t.TiskNaStred(3, L, R, "I.", "B", 0);
    for (int i = 0; i < 4; ++i) {
        // Two line feeds before the first line and one before each of the others.
        t.TiskStylem(i == 0 ? 2 : 1, L, 0, radky[i] + konec, " ");
        hodnota(t, L + x1, -12, *casy[i], " ");
    }
}

// One of the blocks "start postponed", "voting extended", "voting interrupted".
struct Udalost {
    const char* uvod;
    // Line feeds before the block's first line.
    int odradkovani;
    // a is printed first and b second; the one that does not apply is struck through.
    const char* a;
    const char* b;
    // The four pieces after the choices; their running widths place the date, the two further
    // values and the reason.
    const char* p[4];
    // The answer mark; "B" selects b, the event happened.
    const std::string* znacka;
    const std::string* datum;
    const std::string* hodnota2;
    const std::string* hodnota3;
    const std::string* duvod;
    int k1;  // correction of the dot count of the first line
    // Vertical offset of the date and the two values.
    int yHodnot;
    // Offsets of the reason on its first line and on its continuation lines.
    int yDuvodu1, yDuvodu2;
};

void BlokUdalosti(VXTisk& t, const Udalost& u) {
    const int L = t.Levy, R = t.Pravy;
    const bool ano = jeAno(*u.znacka);

    int w1 = sirka(t, u.uvod);
    t.TiskTextu(u.odradkovani, L, 0, u.uvod);
    // Style "-" strikes through: a is struck when the mark is yes, b otherwise.
    t.TiskStylem(0, L + w1, 0, u.a, ano ? "-" : " ");
    // "*)" follows one dot width after the choice.
    t.TiskStylem(0, L + w1 + sirka(t, u.a) + t.SirkaTecky, 0, "*)", " ");
    w1 += sirka(t, std::string(u.a) + " *) ");
    t.TiskStylem(0, L + w1, 0, u.b, ano ? " " : "-");
    t.TiskStylem(0, L + w1 + sirka(t, u.b) + t.SirkaTecky, 0, "*)", " ");
    w1 += sirka(t, std::string(u.b) + " *) ");

    std::string s = u.p[0];
    const int w2 = sirka(t, s);
    s += u.p[1];
    const int w3 = sirka(t, s);
    s += u.p[2];
    const int w4 = sirka(t, s);
    s += u.p[3];
    const int w5 = sirka(t, s);
    t.TiskStylem(0, L + w1, 0, t.DoplnDo(s, ".", t.PocetTecek(L + w3 + w5, R) + u.k1, L + w1, R), " ");

    auto teckovanyRadek = [&] { t.TiskTextu(1, L, 0, t.DoplnDo("", ".", t.PocetTecek(L, R), L, R)); };
    // Without the event only one empty dotted line follows, the line where the reason would go.
    if (!ano) {
        teckovanyRadek();
        return;
    }

    const int zakladni = t.P().Font.velikost;
    const std::string datum = OrezZprava(*u.datum);
    const int xData = L + w1 + w2 + t.SirkaTecky;
    // A date longer than 12 characters starts at MalaVelikost and shrinks one size at a time until
    // it ends before its dots end, stopping at kNejmensiVelikost.
    if (pocetZnaku(datum) > 12) {
        // A long date in the small size, and one still wider than its dots smaller still, so
        // that it does not run into the value after them.
        const std::string_view p2 = u.p[1];
        // Only the leading dots of p[1] count toward the end, not the text after them.
        const int konecTecek = L + w1 + w2 + sirka(t, p2.substr(0, p2.find_first_not_of('.')));
        int velikost = MalaVelikost;
        nastavVelikost(t, velikost);
        while (velikost > kNejmensiVelikost && xData + sirka(t, datum) > konecTecek) nastavVelikost(t, --velikost);
    }
    hodnota(t, xData, u.yHodnot, datum, " ");
    nastavVelikost(t, zakladni);
    hodnota(t, L + w1 + w3, u.yHodnot, *u.hodnota2, " ");
    hodnota(t, L + w1 + w4, u.yHodnot, *u.hodnota3, " ");

    // The reason after "z důvodu" and over the dotted line below (and further ones if needed).
    const std::string duvod = OrezZprava(*u.duvod);
    // Reasons under 161 characters use PaticeVelikost, longer ones MalaVelikost.
    const int velikost = pocetZnaku(duvod) < 161 ? PaticeVelikost : MalaVelikost;
    // When the reason took only its first line, one empty dotted line is still drawn, so each
    // block ends with at least one full dotted line below the sentence.
    if (DlouhaHodnota(t, duvod, L + w1 + w5, velikost, " ", u.yDuvodu1, u.yDuvodu2,
                      [&](std::size_t) { teckovanyRadek(); }) == 1)
        teckovanyRadek();
}

void PrubehHlasovani(VXTisk& t, const VstupZapisu& v) {
    const THlasovani& h = v.Hlasovani;
    t.SirkaTecky = sirka(t, ".");
    // The three blocks share one layout and differ only in texts, fields and small offsets; the
    // third block raises its values 16 instead of 12.
    const Udalost bloky[3] = {
        {"Zahájení hlasování   ",
         2,
         "nebylo",
         "bylo",
         {"odročeno dne ", "...................... o ", "..... hodin ", "..... minut z důvodu ."},
         &h.Odroceno,
         &h.OdrocenoD,
         &h.OdrocenoH,
         &h.OdrocenoM,
         &h.DuvodOdroc,
         -10,
         -12,
         -12,
         -12},
        {"Doba hlasování    ",
         1,
         "nebyla",
         "byla",
         {"prodloužena dne ", "...................... o ", "..... hodin ", "..... minut z důvodu ."},
         &h.Prodlouzeno,
         &h.ProdlouzD,
         &h.ProdlouzH,
         &h.ProdlouzM,
         &h.DuvodProdl,
         -1,
         -12,
         -12,
         -16},
        {"Hlasování   ",
         1,
         "nebylo",
         "bylo",
         {"přerušeno dne ", "...................... na dobu od ", "......... do ", "......... hodin z důvodu ."},
         &h.Preruseno,
         &h.PrerusD,
         &h.PrerusOd,
         &h.PrerusDo,
         &h.DuvodPrer,
         22,
         -16,
         -16,
         -16},
    };
    for (const Udalost& u : bloky) BlokUdalosti(t, u);
}

void StiznostiASchranka(VXTisk& t, const VstupZapisu& v, bool zvl) {
    const int L = t.Levy, R = t.Pravy;
    const THlasovani& h = v.Hlasovani;
    // The sentence ends at the right edge; when its end does not fit there even with single
    // blanks (T/1b), the gap after the lead-in gives way, down to one blank, and then the one
    // after the first mark, down to one blank as well. A leading blank of the end stays: the
    // mark " *)" before it is drawn 20 units further on than its width is counted.
    const std::string zaver = zvl ? "  zvláštní okrskové volební komisi podány stížnosti nebo"
                                  : "  okrskové   volební   komisi  podány  stížnosti  nebo";
    std::string uvod, konec;
    int w1 = 0, w1c = 0, w1cc = 0;
    // Tries one spacing: builds the lead-in with mezerUvodu blanks and measures where each choice
    // and mark ends. It then spreads the end of the sentence from there to R and succeeds when
    // that fits and kept its leading blank.
    const auto zkus = [&](int mezerUvodu, int mezerZaZnackou) {
        uvod = "Při hlasování a zjišťování výsledků hlasování" + Opakuj(" ", mezerUvodu);
        w1 = sirka(t, uvod);
        w1c = w1 + sirka(t, "nebyly") + sirka(t, "  *)" + Opakuj(" ", mezerZaZnackou));
        w1cc = w1c + sirka(t, "byly") + sirka(t, " *)  ");
        konec = t.RozlozDo(zaver, L + w1cc, R);
        return L + w1cc + sirka(t, konec) <= R && konec.starts_with(" ");
    };
    bool vejde = false;
    // First the lead-in gap shrinks from 6 blanks to 1, with 3 blanks after the mark, and then
    // that gap shrinks from 2 to 1. If nothing fits, the last try (1, 1) is printed as it is.
    for (int m = 6; m >= 1 && !vejde; --m) vejde = zkus(m, 3);
    for (int m = 2; m >= 1 && !vejde; --m) vejde = zkus(1, m);
    t.TiskTextu(2, L, 0, uvod);
    // "B" strikes "nebyly" and "N" strikes "byly"; any other value strikes neither.
    t.TiskStylem(0, L + w1, 0, "nebyly", h.Stiznosti == "B" ? "-" : " ");
    t.TiskStylem(0, L + w1 + sirka(t, "nebyly") + 20, 0, " *)     ", " ");
    t.TiskStylem(0, L + w1c, 0, "byly", h.Stiznosti == "N" ? "-" : " ");
    t.TiskStylem(0, L + w1c + sirka(t, "byly") + 20, 0, " *)  ", " ");
    t.TiskTextu(0, L + w1cc, 0, konec);
    t.TiskTextu(1, L, 0,
                t.RozlozDo("oznámení.   Jejich   stručný   obsah,   přijatá   usnesení   a   jejich   stručné  "
                           "zdůvodnění  jsou   uvedeny   v   příloze    na",
                           L, R));
    t.TiskTextu(1, L, 0, "...................   listech.");
    // With complaints the sheet count goes over the dots, and with "N" a bold "---"; for any other
    // value the dots stay empty.
    if (h.Stiznosti == "B")
        hodnota(t, L + 50, -12, h.StizListu, " ");
    else if (h.Stiznosti == "N")
        t.TiskStylem(0, L + 50, -12, "---", "B");

    // For T/1b the sentence about the portable ballot box is left out.
    if (zvl) return;
    const bool pouzita = h.Schranka == "B";
    int w = sirka(t, "Ve volebním okrsku  ");
    t.TiskTextu(2, L, 0, "Ve volebním okrsku  ");
    t.TiskStylem(0, L + w, 0, "nebyla", pouzita ? "-" : " ");
    w += sirka(t, "nebyla ");
    t.TiskStylem(0, L + w, 0, " *) ", " ");
    w += sirka(t, " *) ");
    t.TiskStylem(0, L + w, 0, "byla", pouzita ? " " : "-");
    w += sirka(t, "byla ");
    t.TiskStylem(0, L + w, 0, " *) ", " ");
    w += sirka(t, " *) ");
    t.TiskTextu(0, L + w, 0, "použita přenosná volební schránka.");
}

void SouhrnyOddiluII(VXTisk& t, const VstupZapisu& v, bool zvl) {
    const int L = t.Levy, R = t.Pravy;
    const TVysledek& r = v.Vysledek;
    t.TiskNaStred(3, L, R, "II.", "B", 0);
    t.TiskTextu(2, L, 0, "Byly zjištěny výsledky hlasování uvedené v tomto oddílu:");
    t.TiskTextu(2, L, 0, "");

    // The identification box.
    pero(t, 3);
    // Top of the box, 10 above the current baseline.
    int horni = t.RadekY - 10;
    // "**)" above the right end of the box, at the latest ending at the edge
    nastavVelikost(t, VelikostHvezdicek);
    const int wHvezdicek = sirka(t, "**)");
    t.Hvezdicky(R - std::max(15, wHvezdicek), t.RadekY - 35, 2);
    vpravo(t, R - 350, "Obec");
    vpravo(t, R - 120, "Okrsek");
    vpravo(t, R - 20, "KČ1");
    t.TiskTextu(1, L, 0, zvl ? "Identifikace zvláštního volebního okrsku" : "Identifikace volebního okrsku");
    vpravo(t, R - 350, CisloZprava(r.Obec, 10));
    vpravo(t, R - 120, CisloZprava(r.Okrsek, 5));
    vpravo(t, R - 20, CisloZprava(r.T1KC_1, 10));
    // The box is 700 wide and 120 high. The thick frame from 50 down holds the values, and the
    // thin lines at R-340 and R-100 separate the three columns labelled above.
    t.P().Rectangle(R - 700, horni, R, horni + 120);
    pero(t, 8);
    t.P().Rectangle(R - 700, horni + 50, R, horni + 120);
    pero(t, 3);
    t.P().Line(R - 340, horni, R - 340, horni + 120);
    t.P().Line(R - 100, horni, R - 100, horni + 120);

    // The column of count boxes.
    const int vyska = t.VyskaRadku;
    // The count rows use a line height of 55, so boxes drawn from horni to horni+55 meet row to
    // row; the old height is restored after the loop.
    t.VyskaRadku = 55;
    const struct {
        const char* popis;
        const char* popisZvl;
        std::int64_t hodnota;
    } radky[6] = {
        {"Kolo volby", nullptr, r.Kolo},
        {"Počet osob zapsaných do výpisů ze stálého a zvláštního seznamu voličů celkem",
         "Počet osob zapsaných do výpisu ze zvláštního seznamu vedeného zastupitelským úřadem", r.ZapsOsoby},
        {"Počet voličů, kterým byly vydány úřední obálky", nullptr, r.VydObalky},
        {"Počet odevzdaných úředních obálek", nullptr, r.OdevzdObalky},
        {"Počet platných hlasů ve volebním okrsku celkem", "Počet platných hlasů ve zvláštním volebním okrsku celkem",
         r.PlatneHlasy},
        {"Kontrolní číslo 2", nullptr, r.T1KC_2},
    };
    for (int i = 0; i < 6; ++i) {
        t.TiskTextu(i == 0 ? 3 : 1, L, 0, zvl && radky[i].popisZvl ? radky[i].popisZvl : radky[i].popis);
        horni = t.RadekY - 10;
        TPlatno& p = t.P();
        // Row 0 draws the thick right edge 330 down, six rows of 55, and the thick box around the
        // round. Rows 1 and 5 widen the thick frame to R-300, and rows 2 to 4 draw only the thick
        // left edge at R-250. Row 5 closes the bottom, and each earlier row gets a thin line under
        // it.
        if (i == 0) {
            pero(t, 8);
            p.MoveTo(R, horni + 330);
            p.LineTo(R, horni);
            p.LineTo(R - 100, horni);
            p.LineTo(R - 100, horni + 55);
            p.LineTo(R - 250, horni + 55);
            pero(t, 3);
            p.Line(R - 150, horni + 55, R, horni + 55);
        } else if (i == 1) {
            pero(t, 8);
            p.MoveTo(R - 250, horni);
            p.LineTo(R - 300, horni);
            p.LineTo(R - 300, horni + 55);
            p.LineTo(R - 250, horni + 55);
            pero(t, 3);
            p.Line(R - 300, horni + 55, R, horni + 55);
        } else if (i < 5) {
            pero(t, 8);
            p.Line(R - 250, horni, R - 250, horni + 55);
            pero(t, 3);
            p.Line(R - 250, horni + 55, R, horni + 55);
        } else {
            pero(t, 8);
            p.MoveTo(R - 250, horni);
            p.LineTo(R - 300, horni);
            p.LineTo(R - 300, horni + 55);
            p.LineTo(R, horni + 55);
            pero(t, 3);
        }
        // Each value is right-aligned 20 before the right edge.
        vpravo(t, R - 20, std::to_string(radky[i].hodnota));
    }
    t.VyskaRadku = vyska;

    t.TiskTextu(3, L, 0, "    nehodící se škrtněte");
    t.Hvezdicky(L, t.RadekY, 1);
    t.TiskTextu(1, L, 0, "    KČ1 ... kontrolní číslo 1");
    t.Hvezdicky(L, t.RadekY, 2);
}

// ---- Page 2 ----

// The name of a candidate in its column: whole, shortened to the initial of the given name,
// or on two lines in a smaller size.
void JmenoKandidata(VXTisk& t, const TKandidat& k, int x, int sirkaSloupce, int okraj, bool styl) {
    const std::string jmeno = OrezZprava(k.Jmeno);
    const std::string prijmeni = OrezZprava(k.Prijmeni);
    const std::string cele = jmeno + " " + prijmeni;
    auto tisk = [&](const std::string& s) {
        if (styl)
            t.TiskStylem(0, x, 0, s, " ");
        else
            t.TiskTextu(0, x, 0, s);
    };
    // Tries three forms in order, each needing okraj units of room. First comes the full name,
    // then the initial and surname, for example "J. Novák". Last comes the given name and surname
    // on two lines in a size from zaokrouhliNaSude of three times the size and 5, never below 12.
    if (sirka(t, cele) + okraj <= sirkaSloupce) {
        tisk(cele);
        return;
    }
    const std::string kratke = prvniZnaky(jmeno, 1) + ". " + prijmeni;
    if (sirka(t, kratke) + okraj <= sirkaSloupce) {
        tisk(kratke);
        return;
    }
    const int velikost = t.P().Font.velikost;
    nastavVelikost(t, std::max(12, static_cast<int>(zaokrouhliNaSude(3LL * velikost, 5))));
    // The two lines sit 8 above and 15 below the row's baseline; the size is restored afterwards.
    t.TiskStylem(0, x, -8, jmeno, " ");
    t.TiskStylem(0, x, 15, prijmeni, " ");
    nastavVelikost(t, velikost);
}

bool prazdnyKandidat(const VstupZapisu& v, int k) {
    // A position beyond the given count or outside 1..kPocetKandidatu is a blank row, as is a
    // candidate whose given name begins with "-".
    if (k > v.PocetKandidatu || k < 1 || k > kPocetKandidatu) return true;
    return v.Kandidati[static_cast<std::size_t>(k - 1)].Jmeno.starts_with("-");
}

std::int64_t hlasy(const VstupZapisu& v, int k) {
    // Positions outside the table count as 0 votes.
    return k >= 1 && k <= kPocetKandidatu ? v.Vysledek.Hlasy[static_cast<std::size_t>(k - 1)] : 0;
}

void TabulkaKandidatu(VXTisk& t, const VstupZapisu& v) {
    const int L = t.Levy, R = t.Pravy;
    // The width is split into 40 units: 2 for the number, 11 for the name, 3 for the votes and 4
    // for the product, on each half. For example, R-L = 1700 gives u = 42 and a name column 462
    // wide; index 0 of the widths is unused.
    const int u = (R - L) / 40;
    const int sirky[9] = {0, 2 * u, 11 * u, 3 * u, 4 * u, 2 * u, 11 * u, 3 * u, 4 * u};
    for (int i = 1; i <= 8; ++i) t.SirkySloupcu[static_cast<std::size_t>(i)] = sirky[i];
    int X[8];
    X[0] = L;
    // X[j] is the left edge of column j+1, so X[4] starts the right half.
    for (int j = 1; j < 8; ++j) X[j] = X[j - 1] + t.SirkySloupcu[static_cast<std::size_t>(j)];
    const int horni = t.RadekY - 10;

    HlavickaTabulky(t);
    t.NastavFont("Arial");
    // The blank line for a hand-written name ends at the edge of the name column.
    const std::string prazdnyVlevo = t.DoplnDo("", "_", 38, X[1] + 10, X[2]);
    const std::string prazdnyVpravo = t.DoplnDo("", "_", 38, X[5] + 15, X[6]);
    // Eleven rows, with position i on the left and i + 11 on the right, 22 positions in all.
    for (int i = 1; i <= 11; ++i) {
        int k = i;
        t.TiskTextu(1, L, 0, CisloZprava(k, 3) + ".");
        if (prazdnyKandidat(v, k)) {
            t.TiskTextu(0, X[1] + 10, -17, prazdnyVlevo);
        } else {
            JmenoKandidata(t, v.Kandidati[static_cast<std::size_t>(k - 1)], X[1] + 10, t.SirkySloupcu[2], 10, true);
            const std::string h = CisloZprava(hlasy(v, k), 6);
            t.TiskStylem(0, X[3] - 15 - sirkaTucne(t, h), 0, h, "B");
            // The product column shows votes times the candidate's number, for example 120 votes
            // for number 3 give 360.
            vpravo(t, X[4] - 15, CisloZprava(hlasy(v, k) * k, 8));
        }

        k = i + 11;
        t.TiskTextu(0, X[4] + 5, 0, CisloZprava(k, 3) + ".");
        if (prazdnyKandidat(v, k)) {
            t.TiskTextu(0, X[5] + 15, -17, prazdnyVpravo);
        } else {
            JmenoKandidata(t, v.Kandidati[static_cast<std::size_t>(k - 1)], X[5] + 15, t.SirkySloupcu[6], 0, false);
            const std::string h = CisloZprava(hlasy(v, k), 6);
            // 15 before the thick line of the box, as in the left half: five digits keep a gap
            t.TiskStylem(0, X[7] - 15 - sirkaTucne(t, h), 0, h, "B");
            vpravo(t, X[7] + t.SirkySloupcu[8] - 10, CisloZprava(hlasy(v, k) * k, 8));
        }
    }
    t.NastavFont("Arial");
    // The grid is drawn after the text, from the top saved before the headings.
    MrizkaTabulky(t, 10, horni);
    // Half a footer margin of space after the table.
    t.RadekY += t.OkrajPaticky / 2;
}

void KontrolniCisla(VXTisk& t, const VstupZapisu& v) {
    const int L = t.Levy, R = t.Pravy;
    const struct {
        int odradkovani;
        const char* popis;
        std::int64_t hodnota;
        int znaku;
        int sirkaBoxu;
    } radky[3] = {
        {1, "Kontrolní číslo 3 (součet násobků ve sloupcích 4 a 8)", v.Vysledek.T1KC_3, 10, 400},
        {2, "Kontrolní číslo 4 (součet kontrolních čísel 2 a 3)", v.Vysledek.T1KC_4, 10, 400},
        {2, "Poslední číslo kandidáta, který získal platné hlasy", v.Vysledek.PoslKand, 3, 100},
    };
    for (const auto& r : radky) {
        t.TiskTextu(r.odradkovani, L, 0, r.popis);
        vpravo(t, R - 20, CisloZprava(r.hodnota, r.znaku));
        // Each box is drawn around the line just printed, from 10 above its baseline and one line
        // high; it is 400 wide for check numbers and 100 for the candidate number.
        const int b = t.RadekY - 10;
        pero(t, 8);
        t.P().Rectangle(R - r.sirkaBoxu, b, R, b + t.VyskaRadku);
        pero(t, 3);
    }
}

void NovaStranaPodpisu(VXTisk& t, const VstupZapisu& v) {
    DalsiListZapisu(t, v);
    t.TiskNaStred(2, t.Levy, t.Pravy, "III. - pokračování", "B", 0);
}

void OddilIII(VXTisk& t, const VstupZapisu& v, bool zvl) {
    const int L = t.Levy, R = t.Pravy;
    const THlasovani& h = v.Hlasovani;
    auto teckovanyRadek = [&](int odradkovani, int tecek) {
        t.TiskTextu(odradkovani, L, 0, t.DoplnDo("", ".", tecek, L, R));
    };

    t.NastavStyl("B");
    // 17 units of extra space before the section heading.
    t.RadekY += 17;
    t.TiskNaStred(1, L, R, "III.", "B", 0);
    t.SirkaTecky = sirka(t, ".");

    // The sentences that the form spreads with runs of blanks end at the right edge.
    std::string s = "Z celkového počtu ";
    int w1 = sirka(t, s);
    s += t.RozlozDo(zvl ? "...................  členů    zvláštní    okrskové   volební    komise    je   v   době   "
                          "vyhotovení    zápisu   přítomno"
                        : "............................  členů    okrskové    volební    komise    je    v    době    "
                          "vyhotovení    zápisu     přítomno",
                    L + w1, R);
    t.TiskTextu(1, L, 0, s);
    // The number present goes two dots into the line's dots, and the majority count on the next
    // line three dots in.
    if (const std::string c = OrezZprava(h.ClenuOVKC); !c.empty()) t.TiskTextu(0, L + w1 + 2 * t.SirkaTecky, -12, c);
    t.TiskTextu(1, L, 0, ".............. , tj. nadpoloviční většina.");
    if (const std::string c = OrezZprava(h.ClenuOVKP); !c.empty()) t.TiskTextu(0, L + 3 * t.SirkaTecky, -12, c);

    s = "Dále byli přítomni: ....";
    w1 = sirka(t, s);
    t.TiskTextu(1, L, 0, t.DoplnDo(s, ".", t.PocetTecek(L + w1, R) + 6, L, R));
    DlouhaHodnota(t, h.Ostatni, L + w1, PaticeVelikost, "B", -14, -14,
                  [&](std::size_t) { teckovanyRadek(1, t.PocetTecek(L, R) + 6); });

    t.RadekY += 20;
    t.TiskTextu(
        1, L, 0,
        t.RozlozDo(zvl ? "Zápis  byl  přečten  za  účasti  nadpoloviční  většiny  členů  zvláštní  okrskové  "
                         "volební  komise  a  schválen  nadpoloviční"
                       : "Zápis    byl    přečten   za   účasti    nadpoloviční    většiny    členů   okrskové   "
                         "volební   komise  a  schválen   nadpoloviční",
                   L, R));
    t.TiskTextu(1, L, 0, "většinou  přítomných  členů  komise.");

    if (!zvl) {
        t.RadekY += 20;
        t.TiskTextu(
            1, L, 0,
            t.RozlozDo("Člen    okrskové    volební    komise    pověřený    předáním    zápisu    KVAZU    na    "
                       "územně",
                       L, R));
        s = "příslušném pracovišti a k opravám případných chyb v zápisu na místě: ......";
        w1 = sirka(t, s);
        t.TiskTextu(1, L, 0, t.DoplnDo(s, ".", pocetTecekMezi(t, L + w1, R - 20), L, R));
        // The first continuation line leaves one line free above it.
        const int radku = DlouhaHodnota(t, OrezZprava(h.PoverPred), L + w1, PaticeVelikost, "B", -16, -16,
                                        [&](std::size_t i) { teckovanyRadek(i == 1 ? 2 : 1, t.PocetTecek(L, R)); });
        // The caption goes under the dots: 100 blanks in when the name took more lines, otherwise
        // centred under the dots after the text.
        if (radku > 1)
            t.TiskTextu(1, L, -12, Opakuj(" ", 100) + "jméno a příjmení");
        else
            t.TiskNaStred(1, L + w1, R, "jméno a příjmení", " ", -12);
    }

    s = "Hodina, den, měsíc a rok vyhotovení zápisu:  ";
    w1 = sirka(t, s);
    t.RadekY += 20;
    t.TiskTextu(1, L, 0, t.DoplnDo(s, ".", pocetTecekMezi(t, L + w1, R - 50), L, R));
    // The print time and date, 15 units into the dots.
    t.TiskStylem(0, L + w1 + 15, -12, t.CasTisku + " hod., " + t.DatumTisku, "B");

    s = "Jméno, příjmení a podpis zapisovatele:  ";
    w1 = sirka(t, s) + 20;
    t.RadekY += 20;
    t.TiskStylem(1, L, 0, t.DoplnDo(s, ".", pocetTecekMezi(t, L + w1, R - 40), L, R), " ");
    hodnota(t, L + w1, -12, h.Zapisovat, "B");

    // Signatures of the other members, two to a line, the first beside the heading.
    t.RadekY += 20;
    t.TiskTextu(1, L, 0, "Jména, příjmení a podpisy ostatních členů komise:");
    // q is a quarter of the width, so right-hand signatures start halfway across.
    const int q = (R - L) / 4;
    for (std::size_t i = 0; i < v.Komise.size(); ++i) {
        // Even entries go on the right half of the current line and odd ones on a new line at the
        // left. The first signature therefore shares the heading's line.
        const bool pravy = i % 2 == 0;
        const int x = pravy ? L + 2 * q : L;
        // Each signature keeps to its half of the line; a name wider than its half is printed
        // smaller rather than run into the neighbour's signature or past the edge.
        const int konec = pravy ? R : L + 2 * q - t.SirkaTecky;
        t.TiskStylem(pravy ? 0 : 2, x, 0, t.DoplnDo("", ".", 90, x, konec), " ");
        const std::string jmeno = OrezZprava(v.Komise[i]);
        const int zakladni = t.P().Font.velikost;
        if (sirkaTucne(t, jmeno) > konec - x) nastavVelikost(t, MalaVelikost);
        hodnota(t, x, -12, jmeno, "B");
        nastavVelikost(t, zakladni);
        // A new page starts only after a right-hand signature, so a pair is never split, and only
        // when more signatures follow.
        if (pravy && i + 1 < v.Komise.size() && mezPodpisu(t) < t.RadekY) NovaStranaPodpisu(t, v);
    }
    // After the list, a line already past the limit moves the closing lines to a new page.
    if (mezPodpisu(t) < t.RadekY) NovaStranaPodpisu(t, v);

    s = "Zápis odmítl podepsat (jméno, příjmení a podpis): ..";
    w1 = sirka(t, s);
    t.TiskTextu(2, L, 0, t.DoplnDo(s, ".", t.PocetTecek(L + w1, R) + 4, L, R));
    t.TiskTextu(1, L, 0, "Důvody odmítnutí jsou uvedeny v samostatné příloze k zápisu.");
}

// ---- Counting the pages ----

// A print target that only measures: what is drawn on it is dropped.
class PocitadloStran : public CilTisku {
public:
    // The direct flag copies the real job's, so layout that asks for it takes the same path while
    // counting.
    PocitadloStran(Meridlo& m, bool primy) : platno_(m), primy_(primy) {}
    void ZacatekTisku() override {}
    TPlatno& VratCanvas() override {
        platno_.Font = Pismo{};
        platno_.Pen = Pero{};
        return platno_;
    }
    bool KonecTisku() override { return true; }
    void NastavTitulekUlohy(const std::string&) override {}
    bool PrimyTisk() const override { return primy_; }

private:
    TMericiPlatno platno_;
    bool primy_;
};

// Measures through the layout it serves, so that the count uses the very same widths.
class MeridloVrstvy : public Meridlo {
public:
    explicit MeridloVrstvy(VXTisk& t) : t_(&t) {}
    int sirka(const Pismo& p, std::string_view text) override { return t_->SirkaTextu(text, p); }

private:
    VXTisk* t_;
};

}  // namespace

bool zvlastniZapis(const TStanice& stanice) { return stanice.Obec == "999997"; }

VstupZapisu vstupZapisu(const TZaznamyOkrsku& k, int PocetKandidatu, const std::string& DnyVoleb) {
    return VstupZapisu{k.Vysledek,     k.Hlasovani, k.Stanice,      k.Kandidati,
                       PocetKandidatu, k.Komise,    k.ProtokolChyb, DnyVoleb};
}

// Formats the seal as a whole number right-aligned in 12 characters and groups characters 2-3, 4-7
// and 8-11. For example, 1234567890 becomes "  1234567890" and then "12 3456 7890". An offset past
// the end yields an empty group.
std::string KodPeceti(double Pecet) {
    char b[64];
    std::snprintf(b, sizeof b, "%12.0f", Pecet);
    const std::string s = b;
    auto cast = [&](std::size_t od, std::size_t n) { return od < s.size() ? s.substr(od, n) : std::string(); };
    return cast(2, 2) + " " + cast(4, 4) + " " + cast(8, 4);
}

void PaticeZapisu(VXTisk& t, const VstupZapisu& v) {
    const int L = t.Levy, R = t.Pravy;
    nastavVelikost(t, PaticeVelikost);
    t.NastavStyl({});
    // The body font's name is kept and restored at the end, so the footer leaves the body font
    // unchanged.
    const std::string pismo = t.P().Font.nazev;
    t.NastavFont("Arial");

    const std::string kod = KodPeceti(v.Vysledek.Pecet);
    // For example, sheet 1 of 2 gives " Strana: 1/2 " followed by the prefix.
    t.TextPaticky = " Strana: " + std::to_string(t.CisloListu) + "/" + std::to_string(t.PredchoziStrana) + " " +
                    t.Predpona;
    const std::string okrsek = std::to_string(v.Vysledek.Obec) + " - " + std::to_string(v.Vysledek.Okrsek) + " - ";
    const int w1 = sirka(t, t.TextPaticky);
    // The code's bold width plus a 20-unit gap to the page number.
    const int w2 = sirkaTucne(t, orez(kod)) + 20;
    const int w3 = sirka(t, okrsek) + 10;
    const int w4 = sirka(t, t.RazitkoTisku);
    // The footer line sits OkrajPaticky above the bottom; the stamp sits on the bottom line
    // itself, right-aligned.
    const int y = t.Dolni - t.OkrajPaticky;
    t.TiskTextu(0, R - w1, y, t.TextPaticky);
    // The code is placed by the width of its digits; a seal of fewer than ten digits leaves
    // blanks in front, which are not drawn so that the code keeps its gap to the page number.
    t.NastavStyl("B");
    t.TiskTextu(0, R - w1 - w2, y, orez(kod));
    t.NastavStyl({});
    t.TiskTextu(0, R - w1 - w2 - w3, y, okrsek);
    t.TiskTextu(0, R - w4, t.Dolni, t.RazitkoTisku);

    // The error list is printed once per build, on the first footer drawn. SestavZapis resets the
    // flag, and PocetListuZapisu sets it so that counting draws none.
    if (!t.SeznamChybVytisten) {
        std::string seznam;
        const TChybProt& p = v.ProtokolChyb;
        for (std::size_t i = 0; i < p.Count(); ++i) {
            const int c = p.VratChybu(i).Chyba;
            // Only errors 6 to 11 and 91 to 98 are listed, for example "Chyby č.: 7, 93". The
            // trailing ", " is cut, and the list goes below the bottom line.
            if ((c >= 6 && c <= 11) || (c >= 91 && c <= 98)) seznam += std::to_string(c) + ", ";
        }
        if (!seznam.empty())
            t.TiskTextu(0, L, t.Dolni + t.OkrajPaticky, "Chyby č.: " + seznam.substr(0, seznam.size() - 2));
        t.SeznamChybVytisten = true;
    }
    t.NastavFont(pismo);
}

void DalsiListZapisu(VXTisk& t, const VstupZapisu& v) {
    // Closes the current sheet with its own footer before starting the next, then begins the new
    // sheet's body 100 below the top.
    PaticeZapisu(t, v);
    t.NovaStrana();
    ++t.CisloListu;
    t.SledovatKonec = true;
    nastavVelikost(t, ZakladniVelikost);
    t.NastavFont("Arial");
    t.RadekY = t.Horni + 100;
}

void HlavickaTabulky(VXTisk& t) {
    const int L = t.Levy, R = t.Pravy;
    int X[9];
    X[0] = L;
    for (int j = 1; j <= 8; ++j) X[j] = X[j - 1] + t.SirkySloupcu[static_cast<std::size_t>(j)];
    X[8] = R;  // the last column runs to the right edge
    auto sloupec = [&](int radky, int j, const char* text, int dy) {
        t.TiskNaStred(radky, X[j - 1], X[j], text, " ", dy);
    };
    const int velikost = t.P().Font.velikost;
    // Headings are four sizes smaller than the footer; the body size is restored at the end.
    nastavVelikost(t, PaticeVelikost - 4);
    sloupec(0, 1, "Čís.", 0);
    sloupec(0, 5, "Čís.", 0);
    sloupec(0, 2, "Jméno a příjmení", 20);
    sloupec(0, 6, "Jméno a příjmení", 20);
    sloupec(0, 3, "Počet", 0);
    sloupec(0, 7, "Počet", 0);
    sloupec(0, 4, "Násobek", 0);
    sloupec(0, 8, "Násobek", 0);
    // The "kand." heading moves to the next line; every later call stays on that line.
    sloupec(1, 1, "kand.", 0);
    sloupec(0, 5, "kand.", 0);
    sloupec(0, 3, "hlasů", 0);
    sloupec(0, 7, "hlasů", 0);
    sloupec(0, 4, "sl.1 x sl.3", 0);
    sloupec(0, 8, "sl.5 x sl.7", 0);
    for (int j = 1; j <= 8; ++j) {
        char b[16];
        std::snprintf(b, sizeof b, "sl.%d", j);
        // The column numbers sl.1 to sl.8 start a third heading line.
        sloupec(j == 1 ? 1 : 0, j, b, 0);
    }
    nastavVelikost(t, velikost);
}

void MrizkaTabulky(VXTisk& t, int n, int horni) {
    const int L = t.Levy, R = t.Pravy;
    // The height is fixed at 14 rows, 11 candidate rows plus 3 heading rows, whatever n is.
    const int H = (11 + 3) * t.VyskaRadku;
    int X[8];
    X[0] = L;
    for (int j = 1; j < 8; ++j) X[j] = X[j - 1] + t.SirkySloupcu[static_cast<std::size_t>(j)];
    TPlatno& p = t.P();
    pero(t, 3);
    p.Rectangle(L, horni, R, horni + H);
    // Horizontal lines from g = 2 down. For example, n = 10 gives lines at rows 2 to 13, none
    // between the first two heading lines.
    for (int g = 2; g <= n + 3; ++g) p.Line(R, horni + g * t.VyskaRadku, L, horni + g * t.VyskaRadku);
    for (int j = 1; j < 8; ++j) p.Line(X[j], horni, X[j], horni + H);
    pero(t, 8);
    // Thick boxes around both vote columns, from below the headings to the bottom.
    p.Rectangle(X[2], horni + 3 * t.VyskaRadku, X[3], horni + H);
    p.Rectangle(X[6], horni + 3 * t.VyskaRadku, X[7], horni + H);
    pero(t, 3);
}

void ZapisPrvniStrana(VXTisk& t, const VstupZapisu& v, const ParametryZapisu& par) {
    TitulAIdentifikace(t, v, par.Zvlastni);
    HodinyHlasovani(t, v);
    PrubehHlasovani(t, v);
    StiznostiASchranka(t, v, par.Zvlastni);
    SouhrnyOddiluII(t, v, par.Zvlastni);
}

void ZapisDruhaStrana(VXTisk& t, const VstupZapisu& v, const ParametryZapisu& par) {
    const int L = t.Levy, R = t.Pravy;
    t.NastavFont("Arial");
    t.RadekY = t.Horni + 100;
    nastavVelikost(t, ZakladniVelikost);
    t.NastavStyl("B");
    const std::string nadpis = "II. - pokračování";
    const int w = sirka(t, nadpis);
    t.TiskTextu(0, L + (R - L - w) / 2, 0, nadpis);
    t.NastavStyl({});

    pero(t, 3);
    t.TiskTextu(1, L, 0,
                "Počet platných hlasů odevzdaných pro jednotlivé kandidáty v pořadí podle vylosovaného čísla:");
    t.TiskTextu(1, L, 0, "");
    TabulkaKandidatu(t, v);
    KontrolniCisla(t, v);
    OddilIII(t, v, par.Zvlastni);
}

int PocetListuZapisu(VXTisk& t, const VstupZapisu& v, const ParametryZapisu& par) {
    // Lay page 2 out once without drawing and count the pages it really takes.
    MeridloVrstvy meridlo(t);
    PocitadloStran cil(meridlo, t.PrimyTisk());
    // The clock asks the real job's clock. The copied date, time, stamp and font settings then
    // give the same texts and widths as the real build.
    VXTisk s(cil, meridlo, [&t] { return t.Ted(); });
    s.PripravTisk();
    s.PriponaFontu = t.PriponaFontu;
    s.OdstranitHacky = t.OdstranitHacky;
    s.DatumTisku = t.DatumTisku;
    s.CasTisku = t.CasTisku;
    s.RazitkoTisku = t.RazitkoTisku;
    // Starts at sheet 2 as the real build does. Each DalsiListZapisu raises CisloListu, so its
    // final value is the number of sheets.
    s.PredchoziStrana = 2;
    s.SeznamChybVytisten = true;
    s.CisloListu = 2;
    s.ZacatekTisku();
    s.NovaStrana();
    ZapisDruhaStrana(s, v, par);
    return s.CisloListu;
}

bool SestavZapis(VXTisk& t, const VstupZapisu& v, const ParametryZapisu& par) {
    t.OdstranitHacky = !par.SHacky;
    t.Strana = 1;
    t.ZacatekTisku();
    t.NovaStrana();
    // The total is taken after the first page is begun and before anything is drawn on it, so
    // every footer can show it.
    t.PredchoziStrana = PocetListuZapisu(t, v, par);
    t.SledovatKonec = false;
    t.CisloListu = 1;
    t.SeznamChybVytisten = false;
    ZapisPrvniStrana(t, v, par);
    PaticeZapisu(t, v);
    t.NovaStrana();
    t.CisloListu = 2;
    ZapisDruhaStrana(t, v, par);
    PaticeZapisu(t, v);
    return t.KonecTisku();
}

bool TiskZapisu(VXTisk& t, CilZapisu& cil, const VstupZapisu& v, const ParametryZapisu& par) {
    t.PripravTisk();
    t.PriponaFontu = v.Stanice.PriponaFontu;
    const Okamzik ted = t.Ted();
    char cas[32];
    // The stamp's time includes milliseconds, in the form hours:minutes:seconds,milliseconds.
    std::snprintf(cas, sizeof cas, "%02d:%02d:%02d,%03d", ted.hodina, ted.minuta, ted.sekunda, ted.milisekunda);
    t.RazitkoTisku = datumText(ted) + " " + cas;
    t.TitulekUlohy(kTitulekUlohyZapisu);
    // A copy count below two, zero and negative included, prints one copy.
    const int kopie = par.Kopie < 2 ? 1 : par.Kopie;

    bool ok = true;
    // Preview only: one build, and then the preview is shown. Nothing goes to the printer, and the
    // result is true.
    if (par.Nahled) {
        SestavZapis(t, v, par);
        t.UvolniMericiPlatno();
        cil.ZobrazNahled();
        return ok;
    }
    // Each copy is a full build with direct printing switched on for that copy only; the first
    // failing build stops any further copies.
    for (int i = 0; i < kopie && ok; ++i) {
        cil.NastavPrimyTisk(true);
        ok = SestavZapis(t, v, par);
        cil.NastavPrimyTisk(false);
    }
    // A preview after printing is a fresh build with direct printing off, and the call returns the
    // printing result.
    if (par.NahledPoTisku) {
        SestavZapis(t, v, par);
        t.UvolniMericiPlatno();
        cil.ZobrazNahled();
        return ok;
    }
    t.UvolniMericiPlatno();
    return ok;
}

}  // namespace vx::tisk
