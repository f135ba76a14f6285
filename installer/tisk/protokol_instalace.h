#pragma once
// The installation protocol: a short printed record of what was installed, where, when and
// by whom, printed at the end of an installation when the settings ask for it. It is a page
// of plain lines in the printer font chosen at start (Courier New, 12 points), one printed
// line per line of text, sent straight to the printer as one job.
#include <string>
#include <vector>

#include "common/tisk/vxtisk.h"

namespace vx::instalator {

// Everything the protocol prints.
struct UdajeProtokoluInstalace {
    std::string titulekOkna = "Volba prezidenta republiky";  // the installer window's caption
    std::string nazevPisma = "Courier New";  // printer font chosen at start: "Courier New CE" or "Courier New"
    bool prebiraciMisto = false;             // take-over point (otherwise a precinct)
    std::string instalacniAdresar;           // as the installer shows it, with its trailing separator
    std::string datum;                       // "yyyymmdd"
    std::string cas;                         // "hh:mm"

    // Precinct.
    std::string cisloObce;  // "999999"
    std::string nazevObce;
    std::string cisloOkrsku;  // five digits

    // Take-over point.
    std::string okres;  // district code of the take-over point
    std::string cisloPM;
    std::string nazevPM;
    std::string stanice;    // two digits
    bool castecna = false;  // partial installation
    std::string instaluje;  // who installs
};

// "yyyymmdd" and "hh:mm" of a moment.
std::string DatumProtokolu(const tisk::Okamzik& o);
std::string CasProtokolu(const tisk::Okamzik& o);

// The printed lines, in order, each exactly as it is printed (leading spaces included).
std::vector<std::string> RadkyProtokoluInstalace(const UdajeProtokoluInstalace& u);

// Job title of the protocol.
inline constexpr const char* kTitulekUlohyInstalace = "Protokol o instalaci programu";
// Font size of the protocol in points, and its layout on the page (tenths of a millimetre).
inline constexpr int kVelikostProtokoluInstalace = 12;
inline constexpr int kLevyOkrajInstalace = 100;
inline constexpr int kHorniOkrajInstalace = 100;

// Draws the protocol as one document of the print target (ZacatekTisku .. KonecTisku) and
// returns what KonecTisku returned. The font suffix of `t` is ignored: the font is the one
// named in `u`.
bool SestavProtokolInstalace(tisk::VXTisk& t, const UdajeProtokoluInstalace& u);

struct VysledekTiskuInstalace {
    bool ok = false;
    std::string chyba;  // Czech, names the printer and what failed
    int idUlohy = 0;    // job number at the printer side, when known
};

// Prints the protocol on `tiskarna` (empty: the default printer of the printer side in use,
// tisk::tiskarny()) as one job titled kTitulekUlohyInstalace. An empty date or time of `u` is
// taken from `hodiny`. Needs a Qt GUI application (fonts); nothing is shown.
VysledekTiskuInstalace TiskProtokolu(const UdajeProtokoluInstalace& u, const std::string& tiskarna = {},
                                     const tisk::HodinyTisku& hodiny = tisk::systemoveHodinyTisku());

// Czech message when there is no printer to print the protocol on.
std::string ZpravaBezTiskarnyInstalace();

}  // namespace vx::instalator
