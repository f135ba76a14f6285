// The removable media without UDisks2: the mount table and a made-up sysfs and /dev tree
// (a USB stick, a USB hard disk, a card reader without its card, a fixed disk, memory and
// FUSE file systems), and the safe removal with its retries, refusals and system errors; at
// the end the removal of a real FAT medium mounted through FUSE.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>

#include "common/jednotky.h"
#include "common/tests/fat.h"
#include "common/tests/pomocne_testu.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// One block device of the made-up machine.
struct Zarizeni {
    std::string jmeno;  // "sdb1"
    // The name of the sys/dev/block link and the third column of the mount table, e.g. 8:17 for
    // sdb1.
    std::string major_minor;
    std::string cesta;      // below sys/devices: the device's place in the tree
    bool oddil = false;     // a partition: `removable` is on its parent disk
    std::string removable;  // the flag of the disk
    std::string velikost;   // sectors
    std::string stitek;     // by-label link (udev escapes)
};

// Builds a made-up machine in a temporary folder: a sysfs and /dev tree, the media folders and a
// mount table in mountinfo form. zdroje() hands all of these to the drive layer, together with
// fakes that record each wait and each unmount and answer every unmount attempt from a queue.
class Stroj {
public:
    Stroj() {
        // A labelled USB stick partition, an unlabelled USB disk partition whose disk reports
        // removable 0, a card reader disk with size 0, a fixed SATA partition, and a USB partition
        // whose label contains a udev escape.
        const std::vector<Zarizeni> zarizeni = {
            {"sdb1", "8:17", "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", true, "1",
             "7864320", "VOLBY"},
            {"sdc1", "8:33", "pci0000:00/0000:00:14.0/usb2/2-3/2-3:1.0/host7/target7:0:0/7:0:0:0/block/sdc", true, "0",
             "976773168", ""},
            {"mmcblk0", "179:0", "pci0000:00/0000:00:1c.0/0000:02:00.0/mmc_host/mmc0/block", false, "1", "0", "KARTA"},
            {"sda2", "8:2", "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", true, "0", "500000000",
             "SYSTEM"},
            {"sdd1", "8:49", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host8/target8:0:0/8:0:0:0/block/sdd", true, "1",
             "1000", "Volby\\x202023"},
        };
        // For a partition, removable goes in the parent disk folder and size and partition go in
        // the partition node. For a whole disk, the node becomes the disk, so both files land in
        // one folder. sys/dev/block/<major:minor> links to the node, and the by-label link points
        // at dev/<name> through a relative target.
        for (const Zarizeni& z : zarizeni) {
            fs::path disk = sys() / "devices" / z.cesta;
            fs::path uzel = z.oddil ? disk / z.jmeno : disk / z.jmeno;
            if (!z.oddil) disk = uzel;
            fs::create_directories(uzel);
            test::zapisText(disk / "removable", z.removable + "\n");
            test::zapisText(uzel / "size", z.velikost + "\n");
            if (z.oddil) test::zapisText(uzel / "partition", "1\n");
            fs::create_directories(sys() / "dev" / "block");
            fs::create_symlink(uzel, sys() / "dev" / "block" / z.major_minor);
            fs::create_directories(dev() / "disk" / "by-label");
            test::zapisText(dev() / z.jmeno, "");
            if (!z.stitek.empty()) fs::create_symlink("../../" + z.jmeno, dev() / "disk" / "by-label" / z.stitek);
        }
        for (const char* b : {"VOLBY", "Záloha disk", "KARTA", "data", "stick2"}) fs::create_directories(media() / b);
        // proc, the root and run are not removable, and media/data is the fixed disk again. The
        // space in the USB disk's folder is written as \040, as mountinfo escapes it. The fuse
        // line has no block device, and the zmizelo folder is never created.
        tabulka =
            "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
            "25 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n"
            "26 25 0:23 / /run rw - tmpfs tmpfs rw\n"
            "40 25 8:2 / " +
            (media() / "data").string() +
            " rw - ext4 /dev/sda2 rw\n"
            "41 25 8:17 / " +
            (media() / "VOLBY").string() +
            " rw,nosuid - vfat /dev/sdb1 rw\n"
            "42 25 8:33 / " +
            oktalove(media() / "Záloha disk") +
            " rw - exfat /dev/sdc1 rw\n"
            "43 25 179:0 / " +
            (media() / "KARTA").string() +
            " rw - vfat /dev/mmcblk0 rw\n"
            "44 25 0:50 / " +
            (d / "fuse").string() +
            " rw - fuse.fusefat fusefat rw\n"
            "45 25 8:49 / " +
            (d / "zmizelo").string() + " rw - vfat /dev/sdd1 rw\n";
    }

    fs::path sys() const { return d / "sys"; }
    fs::path dev() const { return d / "dev"; }
    fs::path media() const { return d / "media"; }

    // The table is read through a lambda on this, so a test that changes tabulka after calling
    // zdroje() still changes what is read later. odpoj takes the next errno from odpovedi, or 0
    // once it is empty.
    ZdrojeJednotek zdroje() {
        ZdrojeJednotek z;
        z.tabulka = [this] { return tabulka; };
        z.sysfs = sys();
        z.dev = dev();
        z.cekej = [this](int ms) { cekani.push_back(ms); };
        z.odpoj = [this](const fs::path& bod) {
            odpojeni.push_back(bod);
            const int e = odpovedi.empty() ? 0 : odpovedi.front();
            if (!odpovedi.empty()) odpovedi.erase(odpovedi.begin());
            return e;
        };
        return z;
    }

    // Only spaces are escaped, enough for the one folder name that has them.
    static std::string oktalove(const fs::path& p) {
        std::string s;
        for (char c : p.string()) s += c == ' ' ? std::string("\\040") : std::string(1, c);
        return s;
    }

    test::DocasnaSlozka d;
    std::string tabulka;
    std::vector<int> cekani;
    std::vector<fs::path> odpojeni;
    std::vector<int> odpovedi;  // errno of each unmount attempt; 0 once they run out
};

// ---- Listing ----

struct PripadSeznamu {
    const char* nazev;
    const char* bod;  // below the machine's folder
    bool uvedeno;
    const char* pozice;
    bool sVelikosti;
};

class SeznamMedii : public ::testing::TestWithParam<PripadSeznamu> {};

// When a size is known, the test expects Size > 0, 0 <= Free <= Size and a volume id; without one,
// it expects Size <= 0 and Free < 0.
TEST_P(SeznamMedii, UvedeJenVymenitelnaSVelikostiKdyzJeMedium) {
    Stroj s;
    const auto seznam = JednotkyZTabulky(s.zdroje()).NactiZarizeni();
    const PripadSeznamu& p = GetParam();
    const fs::path bod = s.d / p.bod;
    const auto it = std::find_if(seznam.begin(), seznam.end(), [&](const TZarExp& z) { return z.Koren == bod; });
    ASSERT_EQ(it != seznam.end(), p.uvedeno) << bod;
    if (!p.uvedeno) return;
    EXPECT_EQ(it->Pozice, p.pozice);
    EXPECT_EQ(it->Size > 0, p.sVelikosti) << it->Size;
    EXPECT_EQ(it->Free >= 0, p.sVelikosti) << it->Free;
    if (p.sVelikosti) {
        EXPECT_LE(it->Free, it->Size);
        EXPECT_NE(it->IdSvazku, 0u);
    }
}

// The vanished folder takes its name from the by-label link, with the udev escape decoded to a
// space, while the USB disk without a label is named after its folder.
INSTANTIATE_TEST_SUITE_P(
    Jednotky, SeznamMedii,
    ::testing::Values(PripadSeznamu{"UsbFlashSeStitkem", "media/VOLBY", true, "VOLBY", true},
                      PripadSeznamu{"UsbDiskBezStitkuPodleSlozky", "media/Záloha disk", true, "Záloha disk", true},
                      PripadSeznamu{"CteckaBezKartyNemaVelikost", "media/KARTA", true, "KARTA", false},
                      PripadSeznamu{"ZmizelaSlozkaNemaVelikost", "zmizelo", true, "Volby 2023", false},
                      PripadSeznamu{"PevnyDiskVynechan", "media/data", false, "", false},
                      PripadSeznamu{"FuseBezBlokovehoZarizeniVynechan", "fuse", false, "", false}),
    [](const ::testing::TestParamInfo<PripadSeznamu>& i) { return std::string(i.param.nazev); });

// Four media are listed, and their paths sort as media/KARTA < media/VOLBY < media/Záloha disk <
// zmizelo, so the card reader comes first.
TEST(Jednotky, SeznamJeSerazenyPodleMistaPripojeni) {
    Stroj s;
    const auto seznam = JednotkyZTabulky(s.zdroje()).NactiZarizeni();
    ASSERT_EQ(seznam.size(), 4u);
    for (std::size_t i = 1; i < seznam.size(); ++i) EXPECT_LT(seznam[i - 1].Koren, seznam[i].Koren);
    EXPECT_EQ(seznam[0].Zarizeni, "/dev/mmcblk0");
}

// Non-removable lines and malformed lines both give an empty list without an error.
TEST(Jednotky, BezVymenitelnychMediiPrazdnySeznam) {
    Stroj s;
    s.tabulka = "25 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n";
    EXPECT_TRUE(JednotkyZTabulky(s.zdroje()).NactiZarizeni().empty());
    s.tabulka = "nesmysl\n\n1 2 3\n";
    EXPECT_TRUE(JednotkyZTabulky(s.zdroje()).NactiZarizeni().empty());
}

TEST(Jednotky, PozdejsiPripojeniZakryjePredchozi) {
    Stroj s;
    // a fixed disk mounted over the stick's folder afterwards: the folder is no stick any more
    s.tabulka += "50 25 8:2 / " + (s.media() / "VOLBY").string() + " rw - ext4 /dev/sda2 rw\n";
    const auto seznam = JednotkyZTabulky(s.zdroje()).NactiZarizeni();
    EXPECT_TRUE(
        std::none_of(seznam.begin(), seznam.end(), [&](const TZarExp& z) { return z.Koren == s.media() / "VOLBY"; }));
}

// The one definition of a removable medium, for UDisks2 and sysfs alike.
TEST(Jednotky, DefiniceVymenitelnehoMedia) {
    // All eight combinations of the three flags are tried: any single flag makes the medium
    // removable, and only all false refuses it.
    for (int i = 0; i < 8; ++i) {
        const DruhDisku d{(i & 1) != 0, (i & 2) != 0, (i & 4) != 0};
        EXPECT_EQ(JeVymenitelneMedium(d), i != 0) << d.vymenitelny << d.vymenitelneMedium << d.naUsb;
    }
}

// A FUSE mount has no block device: the definition refuses it, and a test that needs its FUSE
// stick counted gives the drive layer its own decision, which then lists and removes it as
// any stick.
TEST(Jednotky, FuseMediumJenPodleVolbyTestu) {
    // Without the test's own predicate the FUSE mount is refused. With it, the mount point is
    // accepted by its path and every other mount goes through the same sysfs definition, so the
    // count rises from 4 to 5.
    Stroj s;
    const fs::path fuse = s.d / "fuse";
    fs::create_directories(fuse);
    for (const bool vlozeno : {false, true}) {
        ZdrojeJednotek z = s.zdroje();
        if (vlozeno) {
            z.vymenitelne = [&, sysfs = z.sysfs](const Pripojeni& p) {
                return p.bod == fuse || JeVymenitelneMedium({jeVymenitelne(sysfs, p.major, p.minor), false,
                                                             jeNaUsb(sysfs, p.major, p.minor)});
            };
        }
        JednotkyZTabulky j(z);
        const auto seznam = j.NactiZarizeni();
        const auto it = std::find_if(seznam.begin(), seznam.end(), [&](const TZarExp& z) { return z.Koren == fuse; });
        EXPECT_EQ(it != seznam.end(), vlozeno);
        EXPECT_EQ(seznam.size(), vlozeno ? 5u : 4u);
        if (it == seznam.end()) continue;
        // The name comes from the folder, and the device from the source column of the table line.
        EXPECT_EQ(it->Pozice, "fuse");
        EXPECT_EQ(it->Zarizeni, "fusefat");
        // and it is removed as any stick is: unmounted
        s.odpojeni.clear();
        EXPECT_TRUE(j.OdeberJednotku(*it));
        EXPECT_EQ(s.odpojeni, std::vector<fs::path>{fuse});
    }
}

// A label wins; otherwise the last component of the mount point is used, with a trailing slash
// ignored, and the root stays "/".
TEST(Jednotky, NazevMedia) {
    EXPECT_EQ(nazevMedia("VOLBY", "/media/jan/X"), "VOLBY");
    EXPECT_EQ(nazevMedia("", "/media/jan/1234-ABCD"), "1234-ABCD");
    EXPECT_EQ(nazevMedia("", "/media/jan/1234-ABCD/"), "1234-ABCD");
    EXPECT_EQ(nazevMedia("", "/"), "/");
}

// ---- Removal ----

const TZarExp& stick(const std::vector<TZarExp>& seznam) {
    // Dereferences the search result without checking it, relying on every Stroj listing
    // media/VOLBY.
    return *std::find_if(seznam.begin(), seznam.end(), [](const TZarExp& z) { return z.Pozice == "VOLBY"; });
}

// Three EBUSY answers and then success give four unmount attempts with a 500 ms wait before each
// retry.
TEST(Jednotky, OdebraniZkousiZnovuDokudJeMediumZaneprazdnene) {
    Stroj s;
    s.odpovedi = {EBUSY, EBUSY, EBUSY};
    JednotkyZTabulky j(s.zdroje());
    const auto seznam = j.NactiZarizeni();
    EXPECT_TRUE(j.OdeberJednotku(stick(seznam)));
    EXPECT_EQ(s.odpojeni, std::vector<fs::path>(4, s.media() / "VOLBY"));
    EXPECT_EQ(s.cekani, (std::vector<int>{500, 500, 500}));
}

// Attempts stop at 20, and the 19 waits between them come to 19×500 = 9500 ms.
TEST(Jednotky, StaleZaneprazdneneMediumPoDvacetiPokusechNeodebrano) {
    Stroj s;
    s.odpovedi = std::vector<int>(25, EBUSY);
    JednotkyZTabulky j(s.zdroje());
    const auto seznam = j.NactiZarizeni();
    EXPECT_FALSE(j.OdeberJednotku(stick(seznam)));
    EXPECT_EQ(s.odpojeni.size(), 20u);
    EXPECT_EQ(s.cekani.size(), 19u);  // about ten seconds in all
}

// An error other than EBUSY is not retried: one attempt, then a ChybaJednotky naming the mount
// point and a Czech text for EPERM.
TEST(Jednotky, JinaChybaOdpojeniJeSystemovaChybaSNazvemDisku) {
    Stroj s;
    s.odpovedi = {EPERM};
    JednotkyZTabulky j(s.zdroje());
    const auto seznam = j.NactiZarizeni();
    try {
        j.OdeberJednotku(stick(seznam));
        FAIL() << "čekána ChybaJednotky";
    } catch (const ChybaJednotky& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Disk „" + stick(seznam).Koren.string() + "“ nelze odpojit (přístup byl odepřen).");
    }
    EXPECT_EQ(s.odpojeni.size(), 1u);
}

// A hand-made entry for the fixed disk's folder is refused without any unmount attempt.
TEST(Jednotky, PevnyDiskSeNeodebere) {
    Stroj s;
    TZarExp pevny;
    pevny.Koren = s.media() / "data";
    pevny.Size = 1000;
    EXPECT_FALSE(JednotkyZTabulky(s.zdroje()).OdeberJednotku(pevny));
    EXPECT_TRUE(s.odpojeni.empty());
}

// The table is changed after listing, so at removal time the stick is no longer mounted; removal
// reports success without unmounting.
TEST(Jednotky, UzOdpojeneMediumLzeVytahnout) {
    Stroj s;
    JednotkyZTabulky j(s.zdroje());
    const auto seznam = j.NactiZarizeni();
    s.tabulka = "25 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n";
    EXPECT_TRUE(j.OdeberJednotku(stick(seznam)));
    EXPECT_TRUE(s.odpojeni.empty());
}

// A real FAT medium through FUSE: a file held open keeps it busy, closed it comes off, and what
// was written is on the image.
TEST(JednotkyFat, OtevrenySouborBraniOdebraniPakMediumOdejde) {
    test::DocasnaSlozka d;
    // A 1 MiB image; when the tools are missing, the test fails with the reason instead of being
    // skipped.
    test::ObrazFat fat(d.cesta(), 1024);
    ASSERT_TRUE(fat.chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << fat.chybi();
    test::zapisText(fat.bod() / "OR529303.00002", "obsah exportu");

    // Only the predicate and the wait are set; the test expects the remaining default sources to
    // find exactly this one FUSE mount.
    ZdrojeJednotek z;
    z.vymenitelne = [&](const Pripojeni& p) { return p.bod == fat.bod(); };  // FUSE has no sysfs node
    int cekano = 0;
    z.cekej = [&](int) { ++cekano; };
    JednotkyZTabulky j(z);
    const auto seznam = j.NactiZarizeni();
    ASSERT_EQ(seznam.size(), 1u);
    EXPECT_EQ(seznam[0].Koren, fat.bod());
    // More than 900 KiB of the 1024 KiB image is expected as its size.
    EXPECT_GT(seznam[0].Size, 900 * 1024);

    // The open file keeps the mount busy, so removal gives up after 19 waits, as in the fake test,
    // and the image stays mounted.
    const int fd = ::open((fat.bod() / "OR529303.00002").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(j.OdeberJednotku(seznam[0]));
    EXPECT_EQ(cekano, 19);
    EXPECT_TRUE(fat.jePripojeno());
    ::close(fd);

    EXPECT_TRUE(j.OdeberJednotku(seznam[0]));
    // The code under test has already unmounted, so the fixture is told to skip its own unmount on
    // destruction.
    fat.zapomen();
    EXPECT_FALSE(fat.jePripojeno());
    EXPECT_TRUE(j.OdeberJednotku(seznam[0]));  // a second click: nothing left to remove

    // Remounting shows that the text written before removal reached the image.
    fat.pripoj();
    ASSERT_TRUE(fat.jePripojeno());
    std::ifstream f(fat.bod() / "OR529303.00002");
    std::string obsah;
    std::getline(f, obsah);
    EXPECT_EQ(obsah, "obsah exportu");
}

}  // namespace
}  // namespace vx::test
