#pragma once
// The page canvas the printed documents draw on. A page is A4 portrait in tenths of a
// millimetre: x to the right, y downward from the top edge of the sheet, and a text's
// position is the top-left corner of its cell. Font sizes are points at 96 pixels to the
// inch, so a font of size s is round(s * 96 / 72) units high.
//
// What is drawn is recorded as a list of drawing commands per page (Stranka); the preview
// replays the list on the screen and printing replays it into the print file, so the screen
// and the paper show the same drawing. Widths are measured by a Meridlo, which for the real
// program is the same font engine that draws (pisma.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::tisk {

enum class Roztec { Vychozi, Pevna, Promenna };  // pitch: default, fixed, variable

struct StylPisma {
    bool tucne = false;        // bold
    bool kurziva = false;      // italic
    bool podtrzene = false;    // underline
    bool preskrtnute = false;  // strikeout
    bool operator==(const StylPisma&) const = default;
};

struct Pismo {
    std::string nazev = "Arial";  // family name as the documents ask for it
    int velikost = 10;            // points
    StylPisma styl;
    Roztec roztec = Roztec::Vychozi;
    std::uint32_t barva = 0;  // 0xRRGGBB; documents always print black
    int bodyNaPalec = 96;     // resolution the size refers to
    bool operator==(const Pismo&) const = default;
};

// Height of a font of the given size in page units: round(velikost * bodyNaPalec / 72) in
// tenths of a millimetre at 96 pixels to the inch.
int vyskaPisma(const Pismo& p);

enum class StylPera { Plne, Carkovane, Teckovane, CarkaTecka, Zadne };

struct Pero {
    int sirka = 1;  // in page units; 0 is the thinnest line the device can draw
    StylPera styl = StylPera::Plne;
    bool operator==(const Pero&) const = default;
};

// Measures texts. Widths are in page units, rounded to whole units.
class Meridlo {
public:
    virtual ~Meridlo() = default;
    virtual int sirka(const Pismo& p, std::string_view text) = 0;
};

// The canvas interface of the layout: the current font and pen, text, measuring, lines and
// rectangles (outlines only: a rectangle never covers what was drawn before).
class TPlatno {
public:
    virtual ~TPlatno() = default;

    Pismo Font;
    Pero Pen;

    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;

    // Pen position for drawing paths.
    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    void LineTo(int x, int y) {
        Line(penX_, penY_, x, y);
        penX_ = x;
        penY_ = y;
    }
    int PenX() const { return penX_; }
    int PenY() const { return penY_; }

private:
    int penX_ = 0, penY_ = 0;
};

// ---- Recorded pages ----

inline constexpr int kSirkaStrany = 2100;  // A4 in tenths of a millimetre
inline constexpr int kVyskaStrany = 2970;

struct PrikazText {
    int x = 0, y = 0;
    std::string text;  // UTF-8
    Pismo pismo;
    bool operator==(const PrikazText&) const = default;
};
struct PrikazCara {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pero pero;
    bool operator==(const PrikazCara&) const = default;
};
struct PrikazObdelnik {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pero pero;
    bool operator==(const PrikazObdelnik&) const = default;
};
using Prikaz = std::variant<PrikazText, PrikazCara, PrikazObdelnik>;

struct Stranka {
    std::vector<Prikaz> prikazy;

    // The texts of the page in drawing order (for tests and checks).
    std::vector<const PrikazText*> texty() const;
    // The first text command whose text equals `text`; nullptr when there is none.
    const PrikazText* najdi(std::string_view text) const;
};

using Dokument = std::vector<Stranka>;

// A canvas that records onto a page. Measuring goes to the Meridlo.
class ZaznamovePlatno : public TPlatno {
public:
    explicit ZaznamovePlatno(Meridlo& meridlo) : meridlo_(&meridlo) {}

    // Later commands go to `s` (nullptr: they are dropped).
    void nastavStranku(Stranka* s) { stranka_ = s; }
    Stranka* stranka() const { return stranka_; }

    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;

private:
    Meridlo* meridlo_;
    Stranka* stranka_ = nullptr;
};

// A canvas that only measures; what is drawn on it is dropped.
class TMericiPlatno : public TPlatno {
public:
    explicit TMericiPlatno(Meridlo& meridlo) : meridlo_(&meridlo) {}
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view text) override;
    void Line(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}

private:
    Meridlo* meridlo_;
};

}  // namespace vx::tisk
