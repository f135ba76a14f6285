#pragma once
// The layout unit of the printed documents: the layout state of a print job, measuring,
// the text helpers, dot leaders, line breaks, font selection and the output primitives that
// advance the current line and watch for the end of the page.
//
// Everything here draws on the abstract page canvas (platno.h) and asks a print target
// (the preview window, or a recorder in tests) for the canvases of new pages.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/tisk/platno.h"

namespace vx::tisk {

// Font sizes in points.
inline constexpr int ZakladniVelikost = 24;   // body text of the record
inline constexpr int PaticeVelikost = 26;     // footers, protocol of checks, long values
inline constexpr int NadpisVelikost = 32;     // titles
inline constexpr int MalaVelikost = 16;       // long dates and reasons in the record
inline constexpr int VelikostHvezdicek = 15;  // footnote markers

// ---- Clock ----

struct Okamzik {
    int rok = 0, mesic = 0, den = 0;
    int hodina = 0, minuta = 0, sekunda = 0, milisekunda = 0;
};
using HodinyTisku = std::function<Okamzik()>;
HodinyTisku systemoveHodinyTisku();  // local time

std::string datumText(const Okamzik& o);  // "dd.mm.yyyy"
std::string casText(const Okamzik& o);    // "hh:mm"

// ---- Print target ----

// What the layout needs from the preview window.
class CilTisku {
public:
    virtual ~CilTisku() = default;
    // A document starts: the page count is reset.
    virtual void ZacatekTisku() = 0;
    // The canvas of a new page: the first call of a document begins it, every later call adds
    // a page. The canvas starts each page with the default font and pen.
    virtual TPlatno& VratCanvas() = 0;
    // Ends the document. With direct printing the pages go to the printer now as one job;
    // false when that job failed (the user has been told).
    virtual bool KonecTisku() = 0;
    // Title of the print job ("ZAPIS", "VYPIS", "VXTEST.pdf").
    virtual void NastavTitulekUlohy(const std::string& titulek) = 0;
    // Whether the pages of the next document go straight to the printer.
    virtual bool PrimyTisk() const = 0;
};

// ---- Text helpers ----

// Number of characters of a UTF-8 text.
std::size_t pocetZnaku(std::string_view text);
// The first n characters, and what follows them.
std::string prvniZnaky(std::string_view text, std::size_t n);
std::string zbytekPo(std::string_view text, std::size_t n);
// Without leading and trailing spaces.
std::string orez(std::string_view text);

// The text repeated n times; empty for n <= 0.
std::string Opakuj(std::string_view text, int n);
// The number right-aligned in n characters; a longer number keeps its last n characters.
std::string CisloZprava(std::int64_t cislo, int n);
// Without trailing spaces (only the space character counts).
std::string OrezZprava(std::string_view text);
// The plain letter for a Czech letter with diacritics; other characters unchanged.
std::string ZnakBezHacku(char32_t znak);
// Every character through ZnakBezHacku when `odstranit` is on; otherwise unchanged.
std::string TextBezHacku(std::string_view text, bool odstranit);

// round(citatel / jmenovatel) to the nearest whole number, halves to even (jmenovatel > 0).
std::int64_t zaokrouhliNaSude(std::int64_t citatel, std::int64_t jmenovatel);

// ---- Layout state ----

struct TiskovyStav {
    int Levy = 200;
    int Pravy = 1900;
    int Horni = 0;
    int VyskaRadku = 50;
    int Dolni = 2700;
    int OkrajPaticky = 35;
    int Posun = 0;
    int RadekY = 0;
    int Strana = 1;
    int PredchoziStrana = 1;
    int CisloListu = 0;
    bool SledovatKonec = false;
    bool OdstranitHacky = false;
    int SirkaTecky = 0;
    std::array<int, 9> SirkySloupcu{};  // used 1 .. 8
    std::string Predpona = "VX";
    std::string VerzeTextu = "3.0211.22";
    std::string DatumTisku;
    std::string CasTisku;
    std::string RazitkoTisku;
    std::string TextPaticky;
    bool SeznamChybVytisten = false;
    TPlatno* Platno = nullptr;
    std::unique_ptr<TMericiPlatno> MericiPlatno;
};

// The layout unit. One per print target; each document entry calls PripravTisk first.
class VXTisk : public TiskovyStav {
public:
    VXTisk(CilTisku& cil, Meridlo& meridlo, HodinyTisku hodiny = systemoveHodinyTisku());

    // Suffix of the printing font names from the station record: empty or " CE".
    std::string PriponaFontu;

    // Resets the layout state, creates the measuring canvas, captures date and time.
    void PripravTisk();
    // Frees the measuring canvas at the end of a job.
    void UvolniMericiPlatno() { MericiPlatno.reset(); }
    // Width of a text in a font (in page units), measured on the measuring canvas.
    int SirkaTextu(std::string_view text, const Pismo& font);
    // Now, as the clock gives it.
    Okamzik Ted() const { return hodiny_(); }

    std::string TextBezHacku(std::string_view text) const { return vx::tisk::TextBezHacku(text, OdstranitHacky); }

    // Dot leaders for a gap from x1 to x2, in the current font of the canvas.
    int PocetTecek(int x1, int x2);
    std::string TeckyMezi(int x1, int x2);
    // Where to break a value that is too long for the room from x1 to x2; 0 when it fits or
    // no break is found.
    int MistoZlomu(std::string_view text, int x1, int x2);
    // A value split into lines that each end at or before x2: the first line starts at x1,
    // every further one at xDalsi. A line breaks after the last space, "-", ".", ":" or ";"
    // that still fits (a space may stand just past the edge: it is not drawn), inside a word
    // only when the word alone is wider than the line; a first
    // line too short for the first word stays empty and the value begins on the next one.
    // Trailing spaces are dropped; an empty value gives no line. Measured in the current font.
    std::vector<std::string> RozdelDoRadku(std::string_view text, int x1, int xDalsi, int x2);
    // `text` followed by up to `pocet` copies of `vypln` (dots of a fill-in line): as many as
    // fit when the text is drawn at x and must end at or before x2. Measured in the current font.
    std::string DoplnDo(std::string_view text, std::string_view vypln, int pocet, int x, int x2);
    // A sentence that the form spreads over its line with runs of blanks, spread from x to x2:
    // its words in order, the blanks between them shared out as evenly as whole blanks go, so
    // that it ends as near to x2 as it can without passing it; its leading blanks stay while
    // they fit. A sentence too long even with single blanks and no leading ones comes back so,
    // and passes x2. Measured in the current font.
    std::string RozlozDo(std::string_view text, int x, int x2);

    // Selects the font family of the canvas ("Arial", "Courier New", "Courier").
    void NastavFont(std::string_view jmeno);
    // n asterisks and ")" in size 15 at (x, y); the size then goes back to ZakladniVelikost.
    void Hvezdicky(int x, int y, int n);
    // Sets the canvas font style from the first character of `styl`.
    void NastavStyl(std::string_view styl);

    // The output primitives. `radky` is the line advance (negative counts as 0).
    void TiskTextu(int radky, int x, int y, std::string_view text);
    void TiskStylem(int radky, int x, int dy, std::string_view text, std::string_view styl);
    void TiskNaStred(int radky, int x1, int x2, std::string_view text, std::string_view styl, int dy);

    // The print target.
    void ZacatekTisku() { cil_->ZacatekTisku(); }
    void NovaStrana() { Platno = &cil_->VratCanvas(); }  // Platno = VratCanvas
    bool KonecTisku() { return cil_->KonecTisku(); }
    void TitulekUlohy(const std::string& t) { cil_->NastavTitulekUlohy(t); }
    bool PrimyTisk() const { return cil_->PrimyTisk(); }

    TPlatno& P() { return *Platno; }

private:
    void Odradkuj(int radky);

    CilTisku* cil_;
    Meridlo* meridlo_;
    HodinyTisku hodiny_;
};

}  // namespace vx::tisk
