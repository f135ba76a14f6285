// The installation protocol: its lines, their places on the page, and the print job.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/tisk/pisma.h"
#include "common/tisk/tests/cups.h"
#include "common/tisk/tiskarna.h"
#include "installer/tisk/protokol_instalace.h"

using namespace vx::instalator;
namespace tisk = vx::tisk;
namespace fs = std::filesystem;

namespace {

// Every character is 10 units wide.
class PevneMeridlo : public tisk::Meridlo {
public:
    // A fixed width makes recorded x positions independent of real fonts. Width counts characters,
    // not bytes, so a two-byte letter such as "ř" is also 10 units.
    int sirka(const tisk::Pismo&, std::string_view text) override {
        return 10 * static_cast<int>(tisk::pocetZnaku(text));
    }
};

// Keeps the pages of the last document.
class ZaznamCile : public tisk::CilTisku {
public:
    explicit ZaznamCile(tisk::Meridlo& m) : platno(m) {}
    // zacatku and koncu count documents, so a test can check that each build opens and closes
    // exactly one.
    void ZacatekTisku() override {
        ++zacatku;
        stranky.clear();
    }
    // Unlike PrimaUloha, this resets only the font for each page; the pen keeps its state.
    tisk::TPlatno& VratCanvas() override {
        stranky.emplace_back();
        platno.nastavStranku(&stranky.back());
        platno.Font = tisk::Pismo{};
        return platno;
    }
    // This always succeeds, so a true result from SestavProtokolInstalace here shows only that
    // drawing finished.
    bool KonecTisku() override {
        ++koncu;
        platno.nastavStranku(nullptr);
        return true;
    }
    void NastavTitulekUlohy(const std::string& t) override { titulek = t; }
    bool PrimyTisk() const override { return true; }

    tisk::ZaznamovePlatno platno;
    tisk::Dokument stranky;
    int zacatku = 0, koncu = 0;
    std::string titulek;
};

// Date and time are formatted from one fixed moment, so the expected lines can be written out
// literally.
UdajeProtokoluInstalace okrsek() {
    UdajeProtokoluInstalace u;
    u.instalacniAdresar = "/home/komise/Davor/";
    u.datum = DatumProtokolu({2023, 1, 13, 9, 5, 0, 0});
    u.cas = CasProtokolu({2023, 1, 13, 9, 5, 0, 0});
    u.cisloObce = "999999";
    u.nazevObce = "Demoobec Lhota";
    u.cisloOkrsku = "00015";
    return u;
}

// Built from the precinct record, so the directory, date and time lines match in both kinds. The
// precinct fields stay filled but are not printed for a take-over point.
UdajeProtokoluInstalace prebiraciMisto(bool castecna) {
    UdajeProtokoluInstalace u = okrsek();
    u.prebiraciMisto = true;
    u.okres = "3702";
    u.cisloPM = "042";
    u.nazevPM = "Brno-venkov";
    u.stanice = "07";
    u.castecna = castecna;
    u.instaluje = "Novák";
    return u;
}

// The seven lines every protocol starts with, using the default window caption.
const std::vector<std::string> kZahlavi = {
    "",
    "",
    "",
    "                    Protokol o instalaci programu",
    "                    -----------------------------",
    "",
    "          Program         : Volba prezidenta republiky -",
};

// a is taken by value, so the shared header is never changed.
std::vector<std::string> spoj(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ProtokolInstalace, DatumACasOsmiAPetZnaku) {
    EXPECT_EQ(DatumProtokolu({2023, 1, 13, 9, 5, 0, 0}), "20230113");
    EXPECT_EQ(CasProtokolu({2023, 1, 13, 9, 5, 0, 0}), "09:05");
    EXPECT_EQ(CasProtokolu({2023, 12, 31, 23, 59, 59, 999}), "23:59");
}

TEST(ProtokolInstalace, RadkyOkrskuAPrebirakihoMista) {
    struct Pripad {
        const char* nazev;
        UdajeProtokoluInstalace udaje;
        std::vector<std::string> radky;
    };
    const std::vector<Pripad> pripady = {
        {"okrsek", okrsek(),
         spoj(kZahlavi,
              {"                            Pořízení výsledků okrskovými volebními komisemi",
               "          Obec            : 999999 - Demoobec Lhota", "          Okrsek          : 00015",
               "          Adresář         : /home/komise/Davor/", "          Instalováno dne : 20230113 v 09:05"})},
        {"úplná instalace PM", prebiraciMisto(false),
         spoj(kZahlavi, {"                            Pořízení dat okrsků na přebíracím místě",
                         "          Okres           : 3702", "          Číslo a název PM: 042 Brno-venkov",
                         "          Stanice         : 07", "          Typ instalace   : Úplná",
                         "          Adresář         : /home/komise/Davor/",
                         "          Instalováno dne : 20230113 v 09:05", "          Instaloval      : Novák"})},
        {"částečná instalace PM", prebiraciMisto(true),
         spoj(kZahlavi, {"                            Pořízení dat okrsků na přebíracím místě",
                         "          Okres           : 3702", "          Číslo a název PM: 042 Brno-venkov",
                         "          Stanice         : 07", "          Typ instalace   : Částečná",
                         "          Adresář         : /home/komise/Davor/",
                         "          Instalováno dne : 20230113 v 09:05", "          Instaloval      : Novák"})},
    };
    // Whole line lists are compared, so a change of padding, wording or order in any line fails
    // here.
    for (const auto& p : pripady) EXPECT_EQ(RadkyProtokoluInstalace(p.udaje), p.radky) << p.nazev;
}

// The colon of every item label stands in one column.
TEST(ProtokolInstalace, DvojteckyPodSebou) {
    for (const auto& u : {okrsek(), prebiraciMisto(true)}) {
        for (const auto& r : RadkyProtokoluInstalace(u)) {
            // Item lines start with exactly ten spaces and have text at column 10. Title lines
            // start with 20 or 28 spaces and are skipped, and so are empty lines.
            if (r.rfind("          ", 0) != 0 || r.size() <= 28 || r[10] == ' ') continue;
            // Everything before ": " must be 26 characters: ten spaces plus a label padded to 16,
            // such as "Obec" plus twelve spaces.
            EXPECT_EQ(tisk::pocetZnaku(r.substr(0, r.find(": "))), 26u) << r;
        }
    }
}

TEST(ProtokolInstalace, NaStranceRadekZaRadkem) {
    PevneMeridlo m;
    ZaznamCile cil(m);
    // The same VXTisk and target serve both fonts, so the second pass also checks that a new
    // document drops the previous page.
    tisk::VXTisk t(cil, m);
    t.PriponaFontu = " CE";  // the protocol's font is the one chosen at start, not the station's
    for (const std::string pismo : {"Courier New CE", "Courier New"}) {
        UdajeProtokoluInstalace u = okrsek();
        u.nazevPisma = pismo;
        ASSERT_TRUE(SestavProtokolInstalace(t, u));
        EXPECT_EQ(cil.titulek, "Protokol o instalaci programu");
        ASSERT_EQ(cil.stranky.size(), 1u);
        const auto radky = RadkyProtokoluInstalace(u);
        std::vector<tisk::PrikazText> ocekavane;
        for (std::size_t i = 0; i < radky.size(); ++i) {
            if (radky[i].empty()) continue;
            tisk::PrikazText p;
            p.x = kLevyOkrajInstalace;
            // Line i sits at 100 + 48*i even when earlier lines are empty, so the title at i=3 is
            // at 244.
            p.y = kHorniOkrajInstalace + 48 * static_cast<int>(i);
            p.text = radky[i];
            p.pismo.nazev = pismo;
            p.pismo.velikost = 12;
            p.pismo.bodyNaPalec = 254;
            p.pismo.roztec = tisk::Roztec::Pevna;
            ocekavane.push_back(p);
        }
        std::vector<tisk::PrikazText> texty;
        for (const auto* p : cil.stranky[0].texty()) texty.push_back(*p);
        EXPECT_EQ(texty, ocekavane);
    }
    // Two passes give two complete documents, each opened once and closed once.
    EXPECT_EQ(cil.zacatku, 2);
    EXPECT_EQ(cil.koncu, 2);
    // Twelve points on paper: 4.2 mm.
    tisk::Pismo p;
    p.velikost = 12;
    p.bodyNaPalec = 254;
    // 12 points at 254 units per inch is 12*254/72 = 42.33, which comes out as 42 units.
    EXPECT_EQ(tisk::vyskaPisma(p), 42);
}

// The last line of a take-over point still lies on the page, and the widest fixed line fits
// between the margins in the real font.
TEST(ProtokolInstalace, VejdeSeNaStranu) {
    PevneMeridlo m;
    ZaznamCile cil(m);
    tisk::VXTisk t(cil, m);
    ASSERT_TRUE(SestavProtokolInstalace(t, prebiraciMisto(false)));
    const auto texty = cil.stranky.at(0).texty();
    ASSERT_FALSE(texty.empty());
    // The bottom of the last line, its top plus one line height, must stay above the page height.
    EXPECT_LT(texty.back()->y + 48, tisk::kVyskaStrany);
    const auto* nadpis = cil.stranky[0].najdi("                            Pořízení dat okrsků na přebíracím místě");
    ASSERT_NE(nadpis, nullptr);
    // The precinct heading is longer than the take-over heading, so it is the one measured against
    // the right margin. It must be absent here because this record is a take-over point.
    const auto* delsi = cil.stranky[0].najdi(
        "                            Pořízení výsledků okrskovými volebními komisemi");
    EXPECT_EQ(delsi, nullptr);
    tisk::Pismo f = nadpis->pismo;
    const int sirka = tisk::meridlo().sirka(
        f, "                            Pořízení výsledků okrskovými volebními komisemi");
    // At least 50 units (5 mm) must stay free at the right edge.
    EXPECT_LT(kLevyOkrajInstalace + sirka, tisk::kSirkaStrany - 50);
}

// ---- The print job ----

std::string spust(const QString& program, const QStringList& argumenty) {
    QProcess p;
    p.start(program, argumenty);
    // Allows 10 s to start and 60 s to finish. Any failure or non-zero exit records a test failure
    // and returns empty text.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " selhal: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// The value of a "Key: value" line of pdfinfo, trimmed; empty when missing.
std::string hodnotaInfo(const std::string& info, const std::string& klic) {
    // Finds the key only at the start of a line: after a newline, or at the very start of the
    // text. For example, "Pages:          1" gives "1".
    const std::size_t i = info.find("\n" + klic + ":");
    const std::size_t z = i == std::string::npos ? (info.rfind(klic + ":", 0) == 0 ? 0 : std::string::npos) : i + 1;
    if (z == std::string::npos) return {};
    std::size_t a = z + klic.size() + 1;
    const std::size_t k = info.find('\n', a);
    while (a < info.size() && info[a] == ' ') ++a;
    return info.substr(a, (k == std::string::npos ? info.size() : k) - a);
}

// A printer side that keeps the jobs and the text of their files.
class ZaznamTiskaren : public tisk::Tiskarny {
public:
    // Two printers, with "PDF" as the default, so an empty printer name resolves to "PDF".
    std::vector<std::string> tiskarny = {"Kancelar", "PDF"};
    std::string vychoziTiskarna = "PDF";
    bool odmitnout = false;
    std::vector<tisk::UlohaTisku> ulohy;
    std::vector<std::string> texty;
    std::vector<std::string> info;

    std::vector<std::string> seznam() override { return tiskarny; }
    std::string vychozi() override { return vychoziTiskarna; }
    // The PDF is converted to text and info here, before the refusal check. This has to happen
    // inside tiskni, because the file's temporary directory is removed once KonecTisku returns. A
    // refused job is still recorded.
    tisk::VysledekTisku tiskni(const tisk::UlohaTisku& u) override {
        ulohy.push_back(u);
        texty.push_back(spust("pdftotext", {"-layout", QString::fromStdString(u.soubor.string()), "-"}));
        info.push_back(spust("pdfinfo", {QString::fromStdString(u.soubor.string())}));
        tisk::VysledekTisku r;
        if (odmitnout) {
            r.chyba = "Tiskárna „" + u.tiskarna + "“ úlohu nepřijala.";
            return r;
        }
        r.ok = true;
        // A fixed job number that the tests expect back in idUlohy.
        r.idUlohy = 7;
        return r;
    }
};

TEST(TiskProtokoluInstalace, JednaUlohaNaVychoziTiskarne) {
    ZaznamTiskaren z;
    tisk::PouzijTiskarny pouzij(z);
    UdajeProtokoluInstalace u = okrsek();
    u.datum.clear();
    u.cas.clear();
    // With the date and time empty, the lambda's moment is used. It must give the same date and
    // time line as okrsek().
    const auto v = TiskProtokolu(u, {}, [] { return tisk::Okamzik{2023, 1, 13, 9, 5, 0, 0}; });
    ASSERT_TRUE(v.ok) << v.chyba;
    EXPECT_EQ(v.idUlohy, 7);
    ASSERT_EQ(z.ulohy.size(), 1u);
    EXPECT_EQ(z.ulohy[0].tiskarna, "PDF");
    EXPECT_EQ(z.ulohy[0].titulek, "Protokol o instalaci programu");
    EXPECT_EQ(z.ulohy[0].kopie, 1);
    EXPECT_EQ(z.ulohy[0].stran, 1);
    EXPECT_EQ(hodnotaInfo(z.info[0], "Title"), "Protokol o instalaci programu");
    EXPECT_EQ(hodnotaInfo(z.info[0], "Pages"), "1");
    // pdfinfo names the paper format in parentheses after the page size.
    EXPECT_NE(hodnotaInfo(z.info[0], "Page size").find("(A4)"), std::string::npos) << z.info[0];
    const std::string& text = z.texty[0];
    for (const char* s :
         {"Protokol o instalaci programu", "Program         : Volba prezidenta republiky -",
          "Pořízení výsledků okrskovými volebními komisemi", "Obec            : 999999 - Demoobec Lhota",
          "Okrsek          : 00015", "Adresář         : /home/komise/Davor/", "Instalováno dne : 20230113 v 09:05"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

TEST(TiskProtokoluInstalace, ZvolenaTiskarnaAChyby) {
    ZaznamTiskaren z;
    tisk::PouzijTiskarny pouzij(z);

    // A named printer takes precedence over the default.
    auto v = TiskProtokolu(prebiraciMisto(true), "Kancelar");
    ASSERT_TRUE(v.ok) << v.chyba;
    ASSERT_EQ(z.ulohy.size(), 1u);
    EXPECT_EQ(z.ulohy[0].tiskarna, "Kancelar");
    EXPECT_NE(z.texty[0].find("Typ instalace   : Částečná"), std::string::npos) << z.texty[0];
    EXPECT_NE(z.texty[0].find("Instaloval      : Novák"), std::string::npos) << z.texty[0];

    // An unlisted name fails before any job is sent.
    v = TiskProtokolu(okrsek(), "Neni");
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.chyba, "Protokol o instalaci nelze vytisknout: tiskárna „Neni“ není v systému k dispozici.");

    // The refusal text from the printer side comes back unchanged.
    z.odmitnout = true;
    v = TiskProtokolu(okrsek());
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.chyba, "Tiskárna „PDF“ úlohu nepřijala.");

    // With no printers and no default, the name stays empty and the no-printer message results.
    z.tiskarny.clear();
    z.vychoziTiskarna.clear();
    v = TiskProtokolu(okrsek());
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.chyba, ZpravaBezTiskarnyInstalace());
    EXPECT_EQ(z.ulohy.size(), 2u);  // the unknown printer and no printer sent nothing
}

// One real job through CUPS to the PDF queue; its output lands in the queue user's ~/PDF.
TEST(TiskProtokoluInstalace, FrontaPdfSystemuCups) {
    const tisk::ZamekFrontyPdf zamek;
    if (!QPrinterInfo::availablePrinterNames().contains(QStringLiteral("PDF")))
        GTEST_SKIP() << "tisková fronta PDF není nainstalována (scripts/setup.sh ji přidá)";
    // The home folder comes from the password database of the user running the test.
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const fs::path slozka = fs::path(pw->pw_dir) / "PDF";

    const auto v = TiskProtokolu(okrsek(), "PDF");
    ASSERT_TRUE(v.ok) << v.chyba;
    ASSERT_GT(v.idUlohy, 0);
    // Output files end in "-job_<id>.pdf", so the returned job number picks this job's file out of
    // others in the folder.
    const std::string konec = "-job_" + std::to_string(v.idUlohy) + ".pdf";
    fs::path vystup;
    // Polls up to 300 times at 100 ms intervals, about 30 seconds. An error reading the folder,
    // such as the folder not existing yet, counts as not found.
    for (int i = 0; i < 300 && vystup.empty(); ++i) {
        std::error_code ec;
        for (fs::directory_iterator it(slozka, ec), e; !ec && it != e; it.increment(ec)) {
            const std::string n = it->path().filename().string();
            if (n.size() > konec.size() && n.compare(n.size() - konec.size(), konec.size(), konec) == 0)
                vystup = it->path();
        }
        if (vystup.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(vystup.empty()) << "výstup úlohy " << v.idUlohy << " se v " << slozka << " neobjevil";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the file is written whole
    const std::string info = spust("pdfinfo", {QString::fromStdString(vystup.string())});
    EXPECT_NE(hodnotaInfo(info, "Title").find("Protokol o instalaci programu"), std::string::npos) << info;
    EXPECT_EQ(hodnotaInfo(info, "Pages"), "1");
    EXPECT_NE(hodnotaInfo(info, "Page size").find("(A4)"), std::string::npos) << info;
    // The output file is removed so the folder does not collect protocols from earlier runs.
    fs::remove(vystup);
}

}  // namespace
