#pragma once
// The font engine behind the page canvas: which real font stands for a family name, the
// measuring of texts, and the drawing of recorded pages onto a Qt painter or into a PDF.
//
// "Arial" and "Courier New", also with the suffix " CE", are drawn with their
// metric-compatible Liberation fonts (Liberation Sans, Liberation Mono); the " CE" names are
// resolved here because fontconfig would give them a font of other widths. Text is laid out
// without hinting and without kerning, so a width measured here is the width on paper and
// on the screen at any zoom.
#include <QFont>
#include <QString>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/tisk/platno.h"

class QPainter;

namespace vx::tisk {

// The four family names the documents use.
inline constexpr const char* kNazvyPisem[] = {"Arial", "Arial CE", "Courier New", "Courier New CE"};

// The real family that stands for a requested one ("Arial CE" -> "Liberation Sans");
// other names are returned unchanged.
QString nahradniRodina(const std::string& nazev);
// The Qt font of a canvas font: family by nahradniRodina (the requested name as a fallback),
// pixel size vyskaPisma in page units, style, no hinting, no kerning.
QFont qtPismo(const Pismo& p);
// The family the font engine really uses for a requested name (e.g. "Liberation Sans").
QString skutecnaRodina(const std::string& nazev);
// Whether the real family for a requested name is installed.
bool pismoDostupne(const std::string& nazev);

// Measures with Qt's font engine, the one that draws.
class QtMeridlo : public Meridlo {
public:
    int sirka(const Pismo& p, std::string_view text) override;

private:
    std::map<std::tuple<std::string, int, int, int, int>, QFont> fonty_;
};

// The measuring engine of the program (one for the whole run).
QtMeridlo& meridlo();

// Draws a recorded page on a painter whose coordinates are page units.
void vykresliStranku(QPainter& p, const Stranka& s);

// Writes pages [od, do] (1-based, inclusive) of a document as an A4 portrait PDF with the
// given title. Returns false when the file cannot be written.
bool zapisPdf(const Dokument& dokument, int od, int doStrany, const std::filesystem::path& soubor,
              const std::string& titulek);

}  // namespace vx::tisk
