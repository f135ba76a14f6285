// The removable media through UDisks2, against a made-up UDisks2 service (python-dbusmock with
// the template udisks2_sablona.py) on a private D-Bus bus started by the test: which file
// systems are listed, and how removal unmounts (again while busy), powers off or ejects, and
// reports a refusal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <fstream>

#include "common/tests/pomocne_testu.h"
#include "common/udisks/udisks.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// The template handed to python-dbusmock; VX_SOURCE_DIR makes the path absolute whatever folder
// the test runs in.
const fs::path kSablona = fs::path(VX_SOURCE_DIR) / "common" / "udisks" / "tests" / "udisks2_sablona.py";

// A private session bus and the made-up UDisks2 on it; both end with the object.
class FalesneUDisks {
public:
    // Starts a fresh dbus-daemon and reads its address from the first line it prints. It connects
    // to that bus under a name unique to this instance, then starts dbusmock with the template and
    // the JSON parameters, with DBUS_SESSION_BUS_ADDRESS set so the mock registers on the private
    // bus. A failing step leaves its reason in duvod_ and returns, and SLUZBA then fails the test
    // with that reason.
    explicit FalesneUDisks(const std::string& parametry) {
        sbernice_.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!sbernice_.waitForStarted(10000)) {
            duvod_ = "dbus-daemon nelze spustit (balík dbus-daemon); spusťte scripts/setup.sh";
            return;
        }
        QElapsedTimer t;
        t.start();
        while (!sbernice_.canReadLine() && t.elapsed() < 10000) sbernice_.waitForReadyRead(200);
        adresa_ = QString::fromUtf8(sbernice_.readLine()).trimmed();
        if (adresa_.isEmpty()) {
            duvod_ = "dbus-daemon neoznámil adresu sběrnice";
            return;
        }
        // One counter for all instances: QDBusConnection names are process-wide, so each instance
        // gets its own name (falesne-udisks-1, -2, …) and the destructor drops only its own
        // connection.
        static int cislo = 0;
        jmenoSpojeni_ = QStringLiteral("falesne-udisks-%1").arg(++cislo);
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(adresa_, jmenoSpojeni_));
        if (!bus_->isConnected()) {
            duvod_ = "k soukromé sběrnici se nelze připojit: " + bus_->lastError().message().toStdString();
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresa_);
        sluzba_.setProcessEnvironment(env);
        // The mock's Python errors go straight to the test output.
        sluzba_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sluzba_.start(
            QStringLiteral(VX_PYTHON3),
            {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
             QString::fromStdString(kSablona.string()), QStringLiteral("-p"), QString::fromStdString(parametry)});
        t.restart();
        // Polls every 50 ms for up to 20 s until the UDisks2 name is registered; a service process
        // that has already exited ends the wait at once.
        while (t.elapsed() < 20000) {
            if (bus_->interface()->isServiceRegistered(QStringLiteral("org.freedesktop.UDisks2")).value()) return;
            if (sluzba_.state() == QProcess::NotRunning) break;
            QThread::msleep(50);
        }
        duvod_ = "falešná služba UDisks2 (python3-dbusmock) se na sběrnici neobjevila; spusťte scripts/setup.sh";
    }
    // The connection is dropped before disconnectFromBus, and the service ends before the bus it
    // lives on. Each process gets 5 s after terminate before it is killed.
    ~FalesneUDisks() {
        bus_.reset();
        QDBusConnection::disconnectFromBus(jmenoSpojeni_);
        for (QProcess* p : {&sluzba_, &sbernice_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Empty when the bus and the service are up; otherwise the reason they are not.
    const std::string& chybi() const { return duvod_; }
    QDBusConnection& bus() { return *bus_; }

private:
    QProcess sbernice_;
    QProcess sluzba_;
    QString adresa_;
    QString jmenoSpojeni_;
    std::unique_ptr<QDBusConnection> bus_;
    std::string duvod_;
};

// Quotes a string for JSON by escaping only quotes and backslashes, enough for the temporary
// paths: a\b becomes "a\\b".
std::string json(const std::string& s) {
    std::string v = "\"";
    for (char c : s) v += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return v + "\"";
}

// The machine: a USB stick, a USB disk without a label (not marked removable, but on USB), a card reader with a card, a
// card reader without one, a fixed disk, a stick that is not mounted and a file system UDisks2 is told to ignore.
class UDisks : public ::testing::Test {
protected:
    void SetUp() override {
        // The mount points are real folders, because listing measures the volume at the mount
        // point (the Size > 0 checks rely on that).
        for (const char* b : {"VOLBY", "1234-ABCD", "KARTA", "data", "skryty"}) fs::create_directories(d / b);
        // The mock writes each method called on it here, one "object-path method" line per call;
        // volani reads it back.
        zaznam = d / "volani.txt";
    }

    // The JSON parameters of the template: seven drives, one partition each. upravaVolby is
    // spliced into the stick's sdb1 partition and upravaDisku into the Kingston drive, each as
    // text starting with ", ", so a case adds options such as ", \"zaneprazdneno\": 3" without
    // restating the machine.
    std::string parametry(const std::string& upravaVolby = "", const std::string& upravaDisku = "") const {
        auto bod = [&](const char* b) { return json((d / b).string()); };
        return "{\"zaznam\": " + json(zaznam.string()) +
               ", \"disky\": ["
               "{\"jmeno\": \"Kingston\", \"vyjimatelny\": true, \"sbernice\": \"usb\", \"vypnutelny\": true" +
               upravaDisku +
               ", \"oddily\": "
               "[{\"jmeno\": \"sdb1\", \"stitek\": \"VOLBY\", \"velikost\": 8000000000, \"pripojeno\": " +
               bod("VOLBY") + upravaVolby +
               "}]},"
               "{\"jmeno\": \"Noname\", \"vyjimatelny\": false, \"sbernice\": \"usb\", \"vysunutelny\": true, "
               "\"oddily\": "
               "[{\"jmeno\": \"sdc1\", \"velikost\": 4000000000, \"pripojeno\": " +
               bod("1234-ABCD") +
               "}]},"
               "{\"jmeno\": \"Ctecka\", \"medium_vyjimatelne\": true, \"oddily\": "
               "[{\"jmeno\": \"mmcblk0p1\", \"stitek\": \"KARTA\", \"velikost\": 2000000000, \"pripojeno\": " +
               bod("KARTA") +
               "}]},"
               "{\"jmeno\": \"CteckaPrazdna\", \"medium_vyjimatelne\": true, \"oddily\": "
               "[{\"jmeno\": \"mmcblk1\", \"velikost\": 0, \"bez_souboroveho_systemu\": true}]},"
               "{\"jmeno\": \"Samsung_SSD\", \"sbernice\": \"\", \"oddily\": "
               "[{\"jmeno\": \"nvme0n1p2\", \"stitek\": \"DATA\", \"velikost\": 500000000000, \"pripojeno\": " +
               bod("data") +
               "}]},"
               "{\"jmeno\": \"Odpojeny\", \"vyjimatelny\": true, \"sbernice\": \"usb\", \"oddily\": "
               "[{\"jmeno\": \"sdd1\", \"stitek\": \"JINY\", \"velikost\": 1000000}]},"
               "{\"jmeno\": \"Skryty\", \"vyjimatelny\": true, \"sbernice\": \"usb\", \"oddily\": "
               "[{\"jmeno\": \"sde1\", \"velikost\": 1000000, \"ignorovat\": true, \"pripojeno\": " +
               bod("skryty") +
               "}]}"
               "]}";
    }

    // The recorded calls in order; empty when the mock never wrote the file.
    std::vector<std::string> volani() const {
        std::vector<std::string> v;
        std::ifstream f(zaznam);
        for (std::string r; std::getline(f, r);) v.push_back(r);
        return v;
    }

    // The stick as the listing gives it, for the removal tests.
    TZarExp volby() const {
        TZarExp z;
        z.Koren = d / "VOLBY";
        z.Zarizeni = "/org/freedesktop/UDisks2/block_devices/sdb1";
        return z;
    }

    test::DocasnaSlozka d;
    fs::path zaznam;
    // Waits asked by the code under test are recorded, not slept, so the retry cases run at once
    // and can count and check the pauses.
    std::vector<int> cekani;
    std::function<void(int)> cekej = [this](int ms) { cekani.push_back(ms); };
};

// Stops the test with the reason when the private bus or the mock could not be started.
#define SLUZBA(u) ASSERT_TRUE((u).chybi().empty()) << "UDisks2 přes D-Bus nelze vyzkoušet: " << (u).chybi()

// Only three of the seven file systems come back: the fixed disk, the empty reader with no file
// system, the unmounted stick and the ignored one are all left out.
TEST_F(UDisks, SeznamJenPripojenychVymenitelnychMedii) {
    FalesneUDisks u(parametry());
    SLUZBA(u);
    EXPECT_TRUE(JednotkyUDisks::dostupne(u.bus()));
    const auto seznam = JednotkyUDisks(u.bus(), cekej).NactiZarizeni();
    ASSERT_EQ(seznam.size(), 3u);
    // by mount point: 1234-ABCD, KARTA, VOLBY
    EXPECT_EQ(seznam[0].Pozice, "1234-ABCD");  // no label: the folder's name
    EXPECT_EQ(seznam[0].Zarizeni, "/org/freedesktop/UDisks2/block_devices/sdc1");
    EXPECT_EQ(seznam[1].Pozice, "KARTA");
    EXPECT_EQ(seznam[2].Pozice, "VOLBY");
    EXPECT_EQ(seznam[2].Koren, d / "VOLBY");
    for (const TZarExp& z : seznam) {
        EXPECT_GT(z.Size, 0) << z.Pozice;
        EXPECT_GE(z.Free, 0) << z.Pozice;
        EXPECT_NE(z.IdSvazku, 0u) << z.Pozice;
    }
    EXPECT_TRUE(volani().empty());  // listing changes nothing
}

// The partition reports size 0, meaning no medium, so Size and Free come out -1 instead of the
// space of the existing folder.
TEST_F(UDisks, MediumBezVelikostiMaMinusJedna) {
    FalesneUDisks u(parametry(", \"velikost\": 0"));
    SLUZBA(u);
    const auto seznam = JednotkyUDisks(u.bus(), cekej).NactiZarizeni();
    ASSERT_EQ(seznam.size(), 3u);
    EXPECT_EQ(seznam[2].Pozice, "VOLBY");
    EXPECT_EQ(seznam[2].Size, -1);
    EXPECT_EQ(seznam[2].Free, -1);
}

// One removal case for the parametrized test; cekani is the number of pauses expected between
// unmount attempts.
struct PripadOdebrani {
    const char* nazev;
    std::string uprava;       // options of the stick's partition
    std::string upravaDisku;  // options of its drive
    bool vysledek;
    const char* chyba;                // beginning of the ChybaJednotky text; empty: none
    std::vector<std::string> volani;  // methods called, in order
    std::size_t cekani;
};

// Lets gtest print a case by its name.
void PrintTo(const PripadOdebrani& p, std::ostream* os) { *os << p.nazev; }

class OdebraniUDisks : public UDisks, public ::testing::WithParamInterface<PripadOdebrani> {};

TEST_P(OdebraniUDisks, OdpojiAVypne) {
    const PripadOdebrani& p = GetParam();
    FalesneUDisks u(parametry(p.uprava, p.upravaDisku));
    SLUZBA(u);
    JednotkyUDisks j(u.bus(), cekej);
    // A non-empty chyba means the case expects ChybaJednotky, whose text must start with chyba and
    // name the mount point.
    if (*p.chyba) {
        try {
            j.OdeberJednotku(volby());
            FAIL() << "čekána ChybaJednotky";
        } catch (const ChybaJednotky& e) {
            EXPECT_EQ(std::string(e.what()).rfind(p.chyba, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find((d / "VOLBY").string()), std::string::npos) << e.what();
        }
    } else {
        EXPECT_EQ(j.OdeberJednotku(volby()), p.vysledek);
    }
    // PowerOff is expected on the Kingston drive object, every other method on the sdb1 block
    // object.
    std::vector<std::string> ocekavana;
    for (const std::string& m : p.volani)
        ocekavana.push_back(m == "PowerOff" ? "/org/freedesktop/UDisks2/drives/Kingston PowerOff"
                                            : "/org/freedesktop/UDisks2/block_devices/sdb1 " + m);
    EXPECT_EQ(volani(), ocekavana);
    EXPECT_EQ(cekani.size(), p.cekani);
    // Every pause between unmount attempts is 500 ms.
    for (int ms : cekani) EXPECT_EQ(ms, 500);
}

std::vector<std::string> opakovane(const std::string& m, int n) { return std::vector<std::string>(n, m); }
std::vector<std::string> pak(std::vector<std::string> v, const std::string& m) {
    v.push_back(m);
    return v;
}

// Busy 3 times gives four Unmount calls, three pauses, then PowerOff. Busy 25 times stops after
// the 20th attempt, which has no pause after it (19 pauses), and returns false without PowerOff.
// Any other unmount error, or a failed PowerOff, throws at once.
INSTANTIATE_TEST_SUITE_P(
    Jednotky, OdebraniUDisks,
    ::testing::Values(
        PripadOdebrani{"VolneMediumOdpojiAVypne", "", "", true, "", {"Unmount", "PowerOff"}, 0},
        PripadOdebrani{"ZaneprazdneneZkousiZnovu", ", \"zaneprazdneno\": 3", "", true, "",
                       pak(opakovane("Unmount", 4), "PowerOff"), 3},
        PripadOdebrani{"StaleZaneprazdnenePoDvacetiPokusechNe", ", \"zaneprazdneno\": 25", "", false, "",
                       opakovane("Unmount", 20), 19},
        PripadOdebrani{"NepovoleneOdpojeniJeChyba", ", \"chyba_odpojeni\": true", "", false, "Disk „", {"Unmount"}, 0},
        PripadOdebrani{
            "NeuspesneVypnutiJeChyba", "", ", \"chyba_vypnuti\": true", false, "Disk „", {"Unmount", "PowerOff"}, 0}),
    [](const ::testing::TestParamInfo<PripadOdebrani>& i) { return std::string(i.param.nazev); });

// Noname cannot power off but is ejectable, so Eject follows Unmount; being on USB makes it
// removable although Removable is false.
TEST_F(UDisks, DiskBezVypnutiSeVysune) {
    FalesneUDisks u(parametry());
    SLUZBA(u);
    TZarExp z;
    z.Koren = d / "1234-ABCD";
    z.Zarizeni = "/org/freedesktop/UDisks2/block_devices/sdc1";
    EXPECT_TRUE(JednotkyUDisks(u.bus(), cekej).OdeberJednotku(z));
    EXPECT_EQ(volani(), (std::vector<std::string>{"/org/freedesktop/UDisks2/block_devices/sdc1 Unmount",
                                                  "/org/freedesktop/UDisks2/drives/Noname Eject"}));
}

// The fixed disk is not removable: false, and nothing is called.
TEST_F(UDisks, PevnyDiskSeNeodebere) {
    FalesneUDisks u(parametry());
    SLUZBA(u);
    TZarExp z;
    z.Koren = d / "data";
    z.Zarizeni = "/org/freedesktop/UDisks2/block_devices/nvme0n1p2";
    EXPECT_FALSE(JednotkyUDisks(u.bus(), cekej).OdeberJednotku(z));
    EXPECT_TRUE(volani().empty());
}

// After the first removal sdb1 has no mount point, so the second one skips Unmount and only powers
// off again.
TEST_F(UDisks, DruheOdebraniUzJenVypne) {
    FalesneUDisks u(parametry());
    SLUZBA(u);
    JednotkyUDisks j(u.bus(), cekej);
    EXPECT_TRUE(j.OdeberJednotku(volby()));
    EXPECT_TRUE(j.OdeberJednotku(volby()));
    EXPECT_EQ(volani(), (std::vector<std::string>{"/org/freedesktop/UDisks2/block_devices/sdb1 Unmount",
                                                  "/org/freedesktop/UDisks2/drives/Kingston PowerOff",
                                                  "/org/freedesktop/UDisks2/drives/Kingston PowerOff"}));
    // the stick is no longer listed
    const auto seznam = j.NactiZarizeni();
    EXPECT_TRUE(std::none_of(seznam.begin(), seznam.end(), [](const TZarExp& z) { return z.Pozice == "VOLBY"; }));
}

// An object path that UDisks2 does not know counts as a drive already gone: true, with no call.
TEST_F(UDisks, ZmizelyDiskLzeVytahnout) {
    FalesneUDisks u(parametry());
    SLUZBA(u);
    TZarExp z = volby();
    z.Zarizeni = "/org/freedesktop/UDisks2/block_devices/sdx9";
    EXPECT_TRUE(JednotkyUDisks(u.bus(), cekej).OdeberJednotku(z));
    EXPECT_TRUE(volani().empty());
}

TEST(UDisksBezSluzby, BezSbernicePrebiraTabulkaPripojeni) {
    // a connection that is not a bus at all
    EXPECT_FALSE(JednotkyUDisks::dostupne(QDBusConnection(QStringLiteral("nepripojeno"))));
    // no system bus on the build machines: the program falls back to the mount table and lists
    // whatever removable media this machine has, without failing
    const auto j = jednotkySystemu();
    for (const TZarExp& z : j->NactiZarizeni()) EXPECT_FALSE(z.Koren.empty());
}

}  // namespace
}  // namespace vx::test
