/*
 * Tests RozbalZip, which extracts a zip archive into a folder, and ObsahZipu, which lists its
 * entries with their announced sizes. The helpers build archives with libzip, optionally with Unix
 * file types in the external attributes or stored uncompressed. Another helper lists every path
 * under a folder, so a test can show that a refused archive wrote nothing. The cases cover normal
 * extraction, entry names and file types that would leave the target, links already in the target,
 * damaged archives, and archives whose announced or real size exceeds the bound.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tests/lzivy_zip.h"
#include "common/tests/pomocne_testu.h"
#include "common/rozbalzip.h"

using namespace vx;
using namespace vx::test;
namespace fs = std::filesystem;

namespace {

// One archive entry. unixRezim holds a file type plus permission bits, such as S_IFLNK | 0777.
// slozka makes the entry a folder with no content.
struct Polozka {
    std::string jmeno;
    std::string obsah;
    zip_uint32_t unixRezim = 0;  // external attributes (mode << 16) when set
    bool slozka = false;
};

// Builds the archive with entries in the order given. zip_source_buffer with a zero free flag
// borrows the content without copying, which works because polozky outlives zip_close, where
// libzip reads it. A failed ASSERT here only returns from this helper.
void vytvorZip(const fs::path& cesta, const std::vector<Polozka>& polozky, bool ulozit = false) {
    int chyba = 0;
    zip_t* z = zip_open(cesta.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
    ASSERT_NE(z, nullptr);
    for (const auto& p : polozky) {
        zip_int64_t i;
        if (p.slozka) {
            i = zip_dir_add(z, p.jmeno.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* s = zip_source_buffer(z, p.obsah.data(), p.obsah.size(), 0);
            ASSERT_NE(s, nullptr);
            i = zip_file_add(z, p.jmeno.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        ASSERT_GE(i, 0) << p.jmeno << ": " << zip_strerror(z);
        if (p.unixRezim)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, p.unixRezim << 16);
        // Stored entries keep their bytes verbatim in the archive, which the checksum case relies
        // on to find and change them.
        if (ulozit) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::string cti(const fs::path& p) {
    const auto b = ctiBajty(p);
    return {b.begin(), b.end()};
}

// Every path under a folder, relative.
std::vector<std::string> vse(const fs::path& d) {
    std::vector<std::string> v;
    // Recurses into subfolders without following links. Sorting the relative paths makes
    // comparisons independent of directory order.
    for (const auto& e : fs::recursive_directory_iterator(d)) v.push_back(fs::relative(e.path(), d).string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(RozbalZip, RozbaliVsechnyPolozky) {
    DocasnaSlozka d;
    // The entries include a folder entry, nested paths, a name starting with ./ that lands as
    // tecka.txt, and a regular file with explicit mode bits. The file already at cil/VUVidurE is
    // overwritten.
    vytvorZip(d / "a.zip", {{"VUVidurE", "program"},
                            {"Data/", "", 0, true},
                            {"Data/CISCHYB.RCD", std::string(1000, 'x')},
                            {"napoveda/VUvidurE.chm", "chm"},
                            {"./tecka.txt", "t"},
                            {"obyc.txt", "regular", S_IFREG | 0644}});
    fs::create_directories(d / "cil");
    zapisBajty(d / "cil" / "VUVidurE", {'s', 't', 'a', 'r', 'y', '!', '!', '!', '!', '!'});
    ASSERT_TRUE(RozbalZip(d / "a.zip", d / "cil"));
    EXPECT_EQ(cti(d / "cil" / "VUVidurE"), "program");
    EXPECT_EQ(cti(d / "cil" / "Data" / "CISCHYB.RCD"), std::string(1000, 'x'));
    EXPECT_EQ(cti(d / "cil" / "napoveda" / "VUvidurE.chm"), "chm");
    EXPECT_EQ(cti(d / "cil" / "tecka.txt"), "t");
    EXPECT_EQ(cti(d / "cil" / "obyc.txt"), "regular");
    // A target folder that does not exist yet is created.
    ASSERT_TRUE(RozbalZip(d / "a.zip", d / "novy" / "hluboko"));
    EXPECT_EQ(cti(d / "novy" / "hluboko" / "VUVidurE"), "program");
}

TEST(RozbalZip, PolozkyKtereUnikajiSeOdmitnou) {
    // Each name escapes through .., an absolute path, backslashes or a drive prefix, or names the
    // parent itself. Each one gets its own archive after a harmless entry.
    const std::vector<std::string> zle = {"../unik.txt",
                                          "/tmp/unik.txt",
                                          "a/../../unik.txt",
                                          "a/b/../../../unik.txt",
                                          "..\\unik.txt",
                                          "\\unik.txt",
                                          "C:/unik.txt",
                                          "C:unik.txt",
                                          "a/..",
                                          ".."};
    for (const auto& jmeno : zle) {
        DocasnaSlozka d;
        vytvorZip(d / "a.zip", {{"dobry.txt", "ok"}, {jmeno, "zle"}});
        fs::create_directories(d / "x" / "cil");
        // The good entry comes first, so an empty target shows that every name is checked before
        // any entry is extracted.
        EXPECT_FALSE(RozbalZip(d / "a.zip", d / "x" / "cil")) << jmeno;
        // Refused whole, before anything is written; nothing outside the folder.
        EXPECT_TRUE(vse(d / "x" / "cil").empty()) << jmeno;
        // Listing the parent x shows nothing was written beside the target either, which a name
        // like ../unik.txt would reach.
        EXPECT_EQ(vse(d / "x"), std::vector<std::string>{"cil"}) << jmeno;
        EXPECT_FALSE(fs::exists("/tmp/unik.txt"));
    }
}

TEST(RozbalZip, SymbolickyOdkazSeOdmitne) {
    DocasnaSlozka d;
    // The link entry is refused even though its path stays inside, and so odkaz/passwd is never
    // written through it. The FIFO entry in b.zip is refused as well.
    vytvorZip(d / "a.zip", {{"dobry.txt", "ok"}, {"odkaz", "/etc", S_IFLNK | 0777}, {"odkaz/passwd", "zle"}});
    fs::create_directories(d / "cil");
    EXPECT_FALSE(RozbalZip(d / "a.zip", d / "cil"));
    EXPECT_TRUE(vse(d / "cil").empty());
    vytvorZip(d / "b.zip", {{"roura", "", S_IFIFO | 0644}});
    EXPECT_FALSE(RozbalZip(d / "b.zip", d / "cil"));
}

TEST(RozbalZip, OdkazyVCilovesSlozceSeNenasleduji) {
    DocasnaSlozka d;
    fs::create_directories(d / "cil");
    fs::create_directories(d / "venku");
    zapisBajty(d / "venku" / "soubor.txt", {'p', 'u', 'v', 'o', 'd', 'n', 'i'});
    // The target already holds a link to a folder outside it and a link to a file outside it.
    fs::create_directory_symlink(d / "venku", d / "cil" / "slozka");
    fs::create_symlink(d / "venku" / "soubor.txt", d / "cil" / "soubor.txt");

    // Through a linked folder: refused, nothing written outside.
    vytvorZip(d / "a.zip", {{"slozka/novy.txt", "zle"}});
    // Writing slozka/novy.txt would pass through the linked folder into venku, so the whole
    // archive is refused.
    EXPECT_FALSE(RozbalZip(d / "a.zip", d / "cil"));
    EXPECT_FALSE(fs::exists(d / "venku" / "novy.txt"));

    // Over a linked file: the link is replaced by a file, its target stays.
    vytvorZip(d / "b.zip", {{"soubor.txt", "novy obsah"}});
    // A regular entry over a linked file replaces the link itself, and the file it pointed to
    // keeps its content.
    EXPECT_TRUE(RozbalZip(d / "b.zip", d / "cil"));
    EXPECT_EQ(cti(d / "venku" / "soubor.txt"), "puvodni");
    EXPECT_FALSE(fs::is_symlink(d / "cil" / "soubor.txt"));
    EXPECT_EQ(cti(d / "cil" / "soubor.txt"), "novy obsah");
}

TEST(RozbalZip, PoskozenyNeboChybejiciArchiv) {
    DocasnaSlozka d;
    EXPECT_FALSE(RozbalZip(d / "chybi.zip", d / "cil"));
    // A zip local-header signature followed by garbage makes RozbalZip return false rather than
    // throw.
    zapisBajty(d / "smeti.zip", {'P', 'K', 3, 4, 0, 0, 1, 2, 3});
    EXPECT_FALSE(RozbalZip(d / "smeti.zip", d / "cil"));

    // A stored entry whose data no longer match its checksum.
    const std::string obsah(200, 'Q');
    // The entry is stored uncompressed so the 200 Q bytes can be found in the raw file. Changing
    // one keeps the archive readable, but the CRC check fails during extraction.
    vytvorZip(d / "crc.zip", {{"data.bin", obsah}}, true);
    auto b = ctiBajty(d / "crc.zip");
    const std::string t(b.begin(), b.end());
    const auto pos = t.find(obsah);
    ASSERT_NE(pos, std::string::npos);
    b[pos + 100] = 'R';
    zapisBajty(d / "crc.zip", b);
    EXPECT_FALSE(RozbalZip(d / "crc.zip", d / "cil2"));

    // A file where a folder is needed.
    vytvorZip(d / "ok.zip", {{"a/b.txt", "b"}});
    fs::create_directories(d / "cil3");
    // A file named a sits where the folder a must go, so extracting a/b.txt fails.
    zapisBajty(d / "cil3" / "a", {'x'});
    EXPECT_FALSE(RozbalZip(d / "ok.zip", d / "cil3"));
}

// An archive that announces more than the bound is refused before anything is written; one
// whose entry grows past what it announced stops there.
TEST(RozbalZip, NeomezeneRozbaleniSeOdmitne) {
    DocasnaSlozka d;
    // The entry announces 1 << 30 bytes but holds a short text. ObsahZipu reports the announced
    // size, and that size alone makes RozbalZip refuse before even creating cil.
    zapisZipSOhlasenim(d / "giga.zip", "VUVidurE", 1u << 30, "maly obsah");
    const auto obsah = ObsahZipu(d / "giga.zip");
    ASSERT_TRUE(obsah);
    ASSERT_EQ(obsah->size(), 1u);
    EXPECT_EQ(obsah->front().jmeno, "VUVidurE");
    EXPECT_EQ(obsah->front().velikost, 1u << 30);
    EXPECT_FALSE(RozbalZip(d / "giga.zip", d / "cil"));
    EXPECT_FALSE(fs::exists(d / "cil"));

    const std::string roste(200000, 'r');
    // This entry announces 1000 bytes but inflates to 200000. Extraction fails, and any partial
    // file left is at most the announced 1000 bytes.
    zapisZipSOhlasenim(d / "roste.zip", "roste.bin", 1000, roste);
    EXPECT_FALSE(RozbalZip(d / "roste.zip", d / "cil3"));
    EXPECT_TRUE(!fs::exists(d / "cil3" / "roste.bin") || fs::file_size(d / "cil3" / "roste.bin") <= 1000u);

    // One byte over the bound is refused before the data are looked at.
    zapisZipSOhlasenim(d / "mez.zip", "mez.bin", static_cast<std::uint32_t>(kNejvetsiRozbaleni) + 1, "x");
    EXPECT_FALSE(RozbalZip(d / "mez.zip", d / "cil4"));
    EXPECT_FALSE(fs::exists(d / "cil4"));
    // ObsahZipu on a missing archive gives an empty optional.
    EXPECT_FALSE(ObsahZipu(d / "chybi.zip"));
}
