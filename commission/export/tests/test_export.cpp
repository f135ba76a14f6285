// The export copy: byte for byte onto the hard-disk folder and onto a real FAT medium (an
// image mounted through FUSE), repeated exports, and every way it must fail without claiming
// success: no "O" file, a full, read-only or vanished medium, a copy that reads back wrong.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "commission/export/export.h"
#include "common/chyby_io.h"
#include "common/nastaveni.h"
#include "common/otisk.h"
#include "common/tests/fat.h"
#include "common/tests/pomocne_testu.h"
#include "common/vysledek.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bajty(std::size_t n, std::uint8_t sul = 0) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 31 + sul) & 0xff);
    return v;
}

std::vector<std::string> soubory(const fs::path& slozka) {
    std::vector<std::string> v;
    std::error_code ec;
    for (fs::directory_iterator it(slozka, ec), e; !ec && it != e; it.increment(ec)) v.push_back(it->path().filename());
    std::sort(v.begin(), v.end());
    return v;
}

std::uint64_t svazek(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_dev) : 0;
}

// A precinct installation with its "O" file.
struct Okrsek {
    test::DocasnaSlozka d;
    Adresare adr;
    TStanice st;

    explicit Okrsek(const std::string& kolo = "1") {
        adr.program = d / "Davor";
        adr.data = adr.stanice = adr.program / "data" / "529303_2";
        fs::create_directories(adr.data);
        st.Obec = "529303";
        st.Okrsek = 2;
        st.Kolo = koloZTextu(kolo);
    }
    fs::path souborO() const { return adr.data / nazevExportu(st); }
    void ulozO(const std::vector<std::uint8_t>& obsah) const { test::zapisBajty(souborO(), obsah); }
    CilExportu disk() const { return {adr.program / std::string(kSlozkaExportu), 0, true}; }
};

// Expects the export to fail with a Czech message naming the file and containing `pricina`.
template <typename F>
void ocekavejChybu(F&& export_, const std::string& soubor, const std::string& pricina) {
    try {
        export_();
        ADD_FAILURE() << "export ohlásil úspěch";
    } catch (const ChybaIO& e) {
        const std::string t = e.what();
        EXPECT_EQ(t.rfind("Chyba vstupu/výstupu u souboru „", 0), 0u) << t;
        EXPECT_NE(t.find(soubor), std::string::npos) << t;
        EXPECT_NE(t.find(pricina), std::string::npos) << t;
    }
}

// ---- Hard disk ----

TEST(Export, NaDiskDoSlozkyExportVedleProgramu) {
    Okrsek o;
    TVysledek v;
    v.ZapsOsoby = 640;
    UlozVysledek(o.adr, o.st, identOkrsku(o.st), 'O', v,
                 nactiKlic(fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI", Klic::Vysledku));
    const auto zdroj = test::ctiBajty(o.souborO());
    ASSERT_FALSE(zdroj.empty());

    const VysledekExportu r = ExportujVysledek(o.disk(), o.adr, o.st);
    EXPECT_EQ(r.soubor, o.adr.program / "Export" / "OR529303.00002");
    EXPECT_EQ(test::ctiBajty(r.soubor), zdroj);
    EXPECT_EQ(r.bajtu, zdroj.size());
    EXPECT_EQ(r.otisk, kratkyOtisk(zdroj));
    EXPECT_EQ(soubory(o.adr.program / "Export"), std::vector<std::string>{"OR529303.00002"});
    EXPECT_EQ(test::ctiBajty(o.souborO()), zdroj);  // the source stays as it was
}

struct PripadObsahu {
    const char* nazev;
    std::size_t bajtu;
};

class ObsahExportu : public ::testing::TestWithParam<PripadObsahu> {};

TEST_P(ObsahExportu, ZkopirujeSeBezeZmeny) {
    Okrsek o;
    const auto obsah = bajty(GetParam().bajtu, 7);
    o.ulozO(obsah);
    const auto r = ExportujVysledek(o.disk(), o.adr, o.st);
    EXPECT_EQ(test::ctiBajty(r.soubor), obsah);
    EXPECT_EQ(r.bajtu, obsah.size());
}

INSTANTIATE_TEST_SUITE_P(Export, ObsahExportu,
                         ::testing::Values(PripadObsahu{"Prazdny", 0}, PripadObsahu{"JedenBajt", 1},
                                           PripadObsahu{"Presne4096", 4096}, PripadObsahu{"Presne4097", 4097},
                                           PripadObsahu{"VetsiNezVyrovnavaciPamet", 200000}),
                         [](const ::testing::TestParamInfo<PripadObsahu>& i) { return std::string(i.param.nazev); });

// The export is a file like every other the programs write (not one only its owner may read),
// whatever the user's file mask.
TEST(Export, SouborMaPravaJakoOstatniSoubory) {
    Okrsek o;
    o.ulozO(bajty(520, 3));
    const mode_t maska = ::umask(077);
    const auto r = ExportujVysledek(o.disk(), o.adr, o.st);
    ::umask(maska);
    EXPECT_EQ(fs::status(r.soubor).permissions(), fs::perms(0644));
}

// What an export cut off left (the stick pulled, the power gone) goes with the next export
// into the same folder; files that are not ours stay.
TEST(Export, ZbytekPrerusenehoExportuOdstraniDalsiExport) {
    Okrsek o;
    o.ulozO(bajty(520, 3));
    fs::create_directories(o.adr.program / "Export");
    test::zapisBajty(o.adr.program / "Export" / "OR529303.00002.novy-Ab12Cd", bajty(100, 1));
    test::zapisBajty(o.adr.program / "Export" / "poznamka.txt", bajty(10, 1));
    ExportujVysledek(o.disk(), o.adr, o.st);
    EXPECT_EQ(soubory(o.adr.program / "Export"), (std::vector<std::string>{"OR529303.00002", "poznamka.txt"}));
}

TEST(Export, OpakovanyExportPrepiseISJinouVelikostiPismen) {
    Okrsek o;
    o.ulozO(bajty(900, 1));
    ExportujVysledek(o.disk(), o.adr, o.st);
    // an earlier copy written under another spelling is the same file on FAT: replace it
    fs::rename(o.adr.program / "Export" / "OR529303.00002", o.adr.program / "Export" / "or529303.00002");
    o.ulozO(bajty(300, 2));
    const auto r = ExportujVysledek(o.disk(), o.adr, o.st);
    EXPECT_EQ(test::ctiBajty(r.soubor), bajty(300, 2));
    EXPECT_EQ(soubory(o.adr.program / "Export"), std::vector<std::string>{"or529303.00002"});
}

TEST(Export, DruheKoloMaPismenoZ) {
    Okrsek o("2");
    o.ulozO(bajty(10));
    EXPECT_EQ(ExportujVysledek(o.disk(), o.adr, o.st).soubor.filename(), "OZ529303.00002");
}

TEST(Export, BezSouboruONicNevznikne) {
    Okrsek o;
    ocekavejChybu([&] { ExportujVysledek(o.disk(), o.adr, o.st); }, "OR529303.00002", "neexistuje");
    EXPECT_FALSE(fs::exists(o.adr.program / "Export"));
}

TEST(Export, ChybejiciSlozkaMediaJeChyba) {
    Okrsek o;
    o.ulozO(bajty(10));
    ocekavejChybu(
        [&] {
            ExportujVysledek({o.d / "media" / "VOLBY", 0, false}, o.adr, o.st);
        },
        "VOLBY", "složka pro export není dostupná");
    EXPECT_FALSE(fs::exists(o.d / "media"));
}

TEST(Export, JinySvazekNezVybranyJeOdpojeneMedium) {
    Okrsek o;
    o.ulozO(bajty(10));
    fs::create_directories(o.d / "VOLBY");
    // the folder is there, but it belongs to another file system than the medium chosen
    ocekavejChybu(
        [&] {
            ExportujVysledek({o.d / "VOLBY", svazek(o.d.cesta()) + 1, false}, o.adr, o.st);
        },
        "VOLBY", "médium bylo odpojeno");
    EXPECT_TRUE(soubory(o.d / "VOLBY").empty());
}

TEST(Export, KopieKteraSeZpetPreteJinakSeSmaze) {
    Okrsek o;
    o.ulozO(bajty(2000, 3));
    KrokyExportu k;
    // the medium garbles what it stored
    k.poPrejmenovani = [&] {
        std::fstream f(o.adr.program / "Export" / "OR529303.00002", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1000);
        f.put('\0');
    };
    ocekavejChybu([&] { ExportujVysledek(o.disk(), o.adr, o.st, k); }, "OR529303.00002",
                  "soubor přečtený zpět z média se liší od originálu");
    EXPECT_TRUE(soubory(o.adr.program / "Export").empty());  // neither the bad copy nor a temporary file
}

// A failure before the rename leaves no temporary file. An earlier export of the same bytes
// stays; one of an earlier result (the entry was corrected since) is gone already, so the
// medium never carries a result that is no longer the precinct's.
TEST(Export, ChybaPredPrejmenovanimNechaJenShodnyPredchoziExport) {
    Okrsek o;
    o.ulozO(bajty(500, 4));
    ExportujVysledek(o.disk(), o.adr, o.st);
    KrokyExportu k;
    k.poZapisu = [] {
        throw ChybaIO("OR529303.00002", "zápis na médium se nezdařil (chyba zařízení při čtení nebo zápisu)");
    };
    EXPECT_THROW(ExportujVysledek(o.disk(), o.adr, o.st, k), ChybaIO);
    EXPECT_EQ(soubory(o.adr.program / "Export"), std::vector<std::string>{"OR529303.00002"});
    EXPECT_EQ(test::ctiBajty(o.adr.program / "Export" / "OR529303.00002"), bajty(500, 4));

    for (const auto& jiny : {bajty(600, 5), bajty(500, 6)}) {  // another length, the same length
        o.ulozO(jiny);
        EXPECT_THROW(ExportujVysledek(o.disk(), o.adr, o.st, k), ChybaIO);
        EXPECT_TRUE(soubory(o.adr.program / "Export").empty());
        ExportujVysledek(o.disk(), o.adr, o.st);
        EXPECT_EQ(test::ctiBajty(o.adr.program / "Export" / "OR529303.00002"), jiny);
    }
}

// ---- A FAT medium through FUSE ----

// The files on the medium; fusefat shows the volume label as an entry of the root, left out here.
std::vector<std::string> naMediu(const test::ObrazFat& fat) {
    auto v = soubory(fat.bod());
    v.erase(std::remove(v.begin(), v.end(), "VOLBY"), v.end());
    return v;
}

class ExportFat : public ::testing::Test {
protected:
    void SetUp() override {
        o.ulozO(bajty(520, 9));  // about the size of a sealed result
    }
    CilExportu medium(const test::ObrazFat& fat) const { return {fat.bod(), svazek(fat.bod()), false}; }
    Okrsek o;
};

#define FAT(f) ASSERT_TRUE((f).chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << (f).chybi()

TEST_F(ExportFat, SouborNaObrazuJeShodnyAOpakovanyExportHoPrepise) {
    test::ObrazFat fat(o.d.cesta(), 1024);
    FAT(fat);
    const auto r = ExportujVysledek(medium(fat), o.adr, o.st);
    EXPECT_EQ(r.soubor, fat.bod() / "OR529303.00002");
    EXPECT_EQ(test::ctiBajty(r.soubor), bajty(520, 9));
    EXPECT_EQ(naMediu(fat), std::vector<std::string>{"OR529303.00002"});

    o.ulozO(bajty(700, 10));
    ExportujVysledek(medium(fat), o.adr, o.st);
    // unmounted and mounted again: it is on the image, not only in a cache
    fat.odpoj();
    fat.pripoj();
    ASSERT_TRUE(fat.jePripojeno());
    EXPECT_EQ(test::ctiBajty(fat.bod() / "OR529303.00002"), bajty(700, 10));
    EXPECT_EQ(naMediu(fat), std::vector<std::string>{"OR529303.00002"});
}

TEST_F(ExportFat, PlneMediumDaChybuANechaJenPuvodniObsah) {
    test::ObrazFat fat(o.d.cesta(), 64);
    FAT(fat);
    ASSERT_GT(fat.zaplnit(), 0u);
    ocekavejChybu([&] { ExportujVysledek(medium(fat), o.adr, o.st); }, "OR529303.00002",
                  "na médiu není dost volného místa");
    EXPECT_EQ(naMediu(fat), std::vector<std::string>{"VYPLN"});
}

// A small FAT stick whose root folder is full of what cut-off exports left: those go first, and
// the export fits.
TEST_F(ExportFat, PlnaKorenovaSlozkaZbytkuExportNezastavi) {
    test::ObrazFat fat(o.d.cesta(), 1024, "VOLBY", "medium", true, "-r 16");
    FAT(fat);
    int zbytku = 0;
    for (; zbytku < 32; ++zbytku) {
        const std::string jmeno = "OR529303.00002.novy-Zbyt" + std::to_string(10 + zbytku);
        const int fd = ::open((fat.bod() / jmeno).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) break;
        ::close(fd);
    }
    ASSERT_GT(zbytku, 0);
    ASSERT_LT(zbytku, 32) << "kořenová složka se nezaplnila";
    const auto r = ExportujVysledek(medium(fat), o.adr, o.st);
    EXPECT_EQ(test::ctiBajty(r.soubor), bajty(520, 9));
    EXPECT_EQ(naMediu(fat), std::vector<std::string>{"OR529303.00002"});
}

TEST_F(ExportFat, MediumJenProCteniDaChybu) {
    test::ObrazFat fat(o.d.cesta(), 1024, "VOLBY", "medium", false);
    FAT(fat);
    EXPECT_THROW(ExportujVysledek(medium(fat), o.adr, o.st), ChybaIO);
    EXPECT_TRUE(naMediu(fat).empty());
}

TEST_F(ExportFat, MediumOdpojenePredExportemNicNezapise) {
    test::ObrazFat fat(o.d.cesta(), 1024);
    FAT(fat);
    const CilExportu cil = medium(fat);  // chosen while it was there
    fat.odpoj();
    ocekavejChybu([&] { ExportujVysledek(cil, o.adr, o.st); }, "medium", "médium bylo odpojeno");
    EXPECT_TRUE(naMediu(fat).empty());  // nothing in the empty folder left behind
}

TEST_F(ExportFat, MediumOdpojeneBehemZapisuNeniUspech) {
    test::ObrazFat fat(o.d.cesta(), 1024);
    FAT(fat);
    KrokyExportu k;
    k.poZapisu = [&] { fat.odpoj(); };
    EXPECT_THROW(ExportujVysledek(medium(fat), o.adr, o.st, k), ChybaIO);
    EXPECT_TRUE(naMediu(fat).empty());
    fat.pripoj();
    ASSERT_TRUE(fat.jePripojeno());
    const auto po = naMediu(fat);
    EXPECT_TRUE(std::find(po.begin(), po.end(), "OR529303.00002") == po.end());
    // Plugged in again: the next export leaves the medium with the export alone.
    ExportujVysledek(medium(fat), o.adr, o.st);
    EXPECT_EQ(naMediu(fat), std::vector<std::string>{"OR529303.00002"});
}

TEST_F(ExportFat, MediumOdpojenePredOverenimNeniUspech) {
    test::ObrazFat fat(o.d.cesta(), 1024);
    FAT(fat);
    KrokyExportu k;
    k.poPrejmenovani = [&] { fat.odpoj(); };
    EXPECT_THROW(ExportujVysledek(medium(fat), o.adr, o.st, k), ChybaIO);
    EXPECT_TRUE(naMediu(fat).empty());
}

}  // namespace
}  // namespace vx::test
