#include "installer/sada.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <memory>

#include "common/chyby_io.h"
#include "installer/instalace.h"
#include "common/nastaveni.h"
#include "installer/obsah_sady.h"
#include "installer/pravidla.h"
#include "common/pristupy.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "common/zapecet.h"

namespace vx::instalator {

namespace {

// 1 January 2023, 12:00: every entry gets this time so the archive depends only on the files.
// Given as the DOS date and time the archive stores, not as a time_t, which libzip would turn
// into the local time of the machine that builds the kit.
constexpr zip_uint16_t kDatumPolozek = (2023 - 1980) << 9 | 1 << 5 | 1;
constexpr zip_uint16_t kCasPolozek = 12 << 11;

bool zacinaPrefixem(const std::string& jmeno) {
    return jmeno.size() > kPrefix.size() && malymi(jmeno.substr(0, kPrefix.size())) == malymi(kPrefix);
}

std::string chybaZip(zip_t* z) { return z ? zip_strerror(z) : "archiv nelze vytvořit"; }

}  // namespace

void ZapisZip(const fs::path& archiv, const std::vector<std::pair<std::string, fs::path>>& polozky) {
    std::error_code ec;
    fs::remove(archiv, ec);
    // The contents must live until the archive is written by zip_close.
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> drzene;
    int chyba = 0;
    zip_t* z = zip_open(archiv.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
    if (!z) throw ChybaIO(archiv, "archiv nelze vytvořit");
    try {
        for (const auto& [jmeno, soubor] : polozky) {
            // The content is read now, so that a file that cannot be read names itself.
            auto obsah = std::make_unique<std::vector<std::uint8_t>>(nactiSoubor(soubor));
            zip_source_t* zdroj = zip_source_buffer(z, obsah->empty() ? nullptr : obsah->data(), obsah->size(), 0);
            if (!zdroj) throw ChybaIO(archiv, chybaZip(z));
            const zip_int64_t i = zip_file_add(z, jmeno.c_str(), zdroj, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (i < 0) {
                zip_source_free(zdroj);
                throw ChybaIO(archiv, chybaZip(z));
            }
            struct stat st {};
            const mode_t prava = ::stat(soubor.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) ? 0755 : 0644;
            const auto idx = static_cast<zip_uint64_t>(i);
            if (zip_file_set_external_attributes(z, idx, 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFREG | prava) << 16) != 0 ||
                zip_file_set_dostime(z, idx, kCasPolozek, kDatumPolozek, 0) != 0)
                throw ChybaIO(archiv, chybaZip(z));
            drzene.push_back(std::move(obsah));
        }
        if (zip_close(z) != 0) throw ChybaIO(archiv, chybaZip(z));
    } catch (...) {
        zip_discard(z);
        throw;
    }
}

Sada SestavSadu(const VolbySady& v) {
    Sada sada;
    vytvorSlozky(v.cil);

    // The installer with what it brings beside itself, and the key settings it reads.
    kopirujSoubor(v.instalator, v.cil / std::string(kSouborInstalatoru));
    const fs::path uInstalatoru = v.instalator.parent_path();
    if (existuje(uInstalatoru, kSlozkaKnihoven)) {
        const fs::path z = najdi(uInstalatoru, kSlozkaKnihoven);
        for (const auto& s : SouboryVeSlozce(z)) {
            const fs::path na = v.cil / std::string(kSlozkaKnihoven) / s;
            vytvorSlozky(na.parent_path());
            kopirujSoubor(z / s, na);
        }
    }
    if (existuje(uInstalatoru, kQtConf)) kopirujSoubor(najdi(uInstalatoru, kQtConf), v.cil / std::string(kQtConf));
    kopirujSoubor(v.klice, v.cil / std::string(kSouborKlicu));
    if (!v.pokyny.empty()) kopirujSoubor(v.pokyny, v.cil / std::string(kSouborPokynu));

    // The archive: programs, key settings, help pages.
    std::vector<std::pair<std::string, fs::path>> polozky;
    for (const auto& p : v.programy) polozky.emplace_back(p.filename().string(), p);
    polozky.emplace_back(std::string(kSouborKlicu), v.klice);
    if (!v.napoveda.empty())
        for (const auto& s : SouboryVeSlozce(v.napoveda)) polozky.emplace_back("napoveda/" + s, v.napoveda / s);
    sada.archiv = v.cil / NazevArchivu(v.prebiraciMisto);
    ZapisZip(sada.archiv, polozky);

    // The code lists: those of the prefix sealed as packages, the others as they are.
    const KlicBlowfish klic = nactiKlic(v.klice, v.prebiraciMisto ? Klic::CiselnikuPM : Klic::CiselnikuOkrsku);
    std::vector<fs::path> seznamy;
    std::error_code ec;
    for (fs::directory_iterator it(v.ciselniky, ec), konec; !ec && it != konec; it.increment(ec))
        if (it->is_regular_file() && malymi(it->path().extension().string()) == ".xml") seznamy.push_back(it->path());
    if (ec) throw ChybaIO(v.ciselniky, "složku číselníků nelze přečíst (" + popisChyby(ec.value()) + ")");
    std::sort(seznamy.begin(), seznamy.end());
    for (const auto& s : seznamy) {
        const std::string jmeno = s.filename().string();
        if (!zacinaPrefixem(jmeno)) {
            kopirujSoubor(s, v.cil / jmeno);
            sada.registry.push_back(jmeno);
            continue;
        }
        std::string kmen = s.stem().string();
        // A take-over point is told by its number at the end of its candidate packages.
        const std::string m = malymi(kmen);
        if (v.prebiraciMisto && !v.cisloPM.empty() && (m.starts_with("vxrk1") || m.starts_with("vxrk2")))
            kmen += "K" + v.cisloPM;
        const std::string balicek = kmen + ".kxml";
        const auto obsah = nactiSoubor(s);
        zapisBezpecne(v.cil / balicek, zapecet(obsah, klic));
        sada.registry.push_back(balicek);
    }

    // The settings file.
    const auto delka = fs::file_size(sada.archiv);
    std::string ini = "[Instalace]\r\n";
    ini += std::string("Misto=") + (v.prebiraciMisto ? "PrebiraciMisto" : "Okrsek") + "\r\n";
    ini += std::string("demo=") + (v.demo ? "A" : "N") + "\r\n";
    ini += std::string("Log=") + (v.log ? "A" : "N") + "\r\n";
    ini += "DelkaArchivu=" + std::to_string(delka) + "\r\n";
    ini += "MD5Prog=" + (v.programy.empty() ? std::string() : md5Souboru(v.programy.front())) + "\r\n";
    ini += std::string("Protokol=") + (v.protokol ? "A" : "N") + "\r\n";
    ini += "[Registry]\r\n";
    for (std::size_t i = 0; i < sada.registry.size(); ++i) ini += std::to_string(i) + "=" + sada.registry[i] + "\r\n";
    sada.nastaveni = v.cil / std::string(kSouborNastaveniSady);
    zapisBezpecne(sada.nastaveni, ini);
    if (v.seznam) ZapisSeznamSady(v.cil);
    return sada;
}

}  // namespace vx::instalator
