#pragma once
// The test page: the printer and system in use, which of the printing fonts the printer side
// offers, arrows that must reach the right margin, corner marks of the printable area and a
// contact form for a failed test.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/tisk/vxtisk.h"

namespace vx::tisk {

inline constexpr const char* kTitulekUlohyZkusebni = "VXTEST.pdf";

// Version numbers of the running system as a Windows system reports them. On Linux there
// are none (all zero, not NT); `servisniBalicek` then carries the kernel's name and release.
struct VerzeSystemu {
    int major = 0;
    int minor = 0;
    bool nt = false;
    std::string servisniBalicek;  // the service-pack text the system reports
};

// Everything the test page shows besides the layout state.
struct VstupZkusebniStrany {
    std::string DnyVoleb;      // e.g. "13.01. - 14.01.2023"
    std::string KodSystemu;    // of the station record: "16", "17", "18", "99"
    std::string PriponaFontu;  // of the station record
    std::string nazevSystemu;  // NazevSystemu(); empty when unknown
    VerzeSystemu verze;
    std::string tiskarna;                  // the printer of the job
    std::vector<std::string> seznamFontu;  // SeznamFontu(...): one line a family drawn
    std::string rodinaArial;               // the family really drawn for "Arial" (empty: not told)
    std::string rodinaCourier;             // the family really drawn for "Courier New"
    int bodyNaPalecOkna = 96;              // the preview window's pixels per inch, width and height
    int sirkaOkna = 0;
    int vyskaOkna = 0;
    std::string emailPodpory;  // where scanned failed tests are sent
};

// Product name of the running system from the release information of the operating
// system ("/etc/os-release", else "/usr/lib/os-release"): PRETTY_NAME, else NAME and
// VERSION; empty when there is none.
std::string NazevSystemu();
std::string nazevZOsRelease(const std::filesystem::path& soubor);
// The running system's version (uname on Linux).
VerzeSystemu verzeSystemu();

// The name derived from Windows version numbers; every matching rule overwrites the
// previous result; empty when none matches.
std::string NazevZVerze(const VerzeSystemu& v, std::string_view KodSystemu);
// The value of the row "Systém": the product name, or the derived name, a space and the
// service-pack text.
std::string TextSystemu(const std::string& nazevProduktu, const VerzeSystemu& v, std::string_view KodSystemu);

// What the font engine has for a requested family: whether its stand-in is installed, and the
// family it really draws with (empty when it cannot tell).
struct NalezenePismo {
    bool nalezeno = false;
    std::string rodina;
};
// The fonts row: the requested families "Arial", "Arial CE", "Courier New", "Courier New CE"
// grouped by what they are drawn with, a line a group: "Arial, Arial CE → Liberation Sans",
// or, when the stand-in is missing, "Courier New, Courier New CE → chybí, tiskne se DejaVu
// Sans Mono", so that a machine without the fonts shows it.
std::vector<std::string> SeznamFontu(const std::function<NalezenePismo(const std::string&)>& pismo);

// The support address from the setting "EmailPodpory" in section [Tisk] of "VUVIDURE.INI"
// in the program directory (name looked up without regard to case); kEmailPodpory when the
// file or the setting is missing.
inline constexpr const char* kSouborNastaveniTisku = "VUVIDURE.INI";
inline constexpr const char* kEmailPodpory = "podpora@volby.cz";
std::string EmailPodpory(const std::filesystem::path& programovyAdresar);

// Draws the page.
void ObsahZkusebniStrany(VXTisk& t, const VstupZkusebniStrany& vstup);

// The whole job without showing anything: PripravTisk, the job title, the document, and the
// measuring canvas freed. The caller shows the preview.
void PripravZkusebniStranu(VXTisk& t, const VstupZkusebniStrany& vstup, bool SHacky);

}  // namespace vx::tisk
