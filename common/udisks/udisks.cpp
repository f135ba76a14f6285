/*
 * Lists and removes removable media through the UDisks2 service over D-Bus. Each call first takes
 * one snapshot of every UDisks2 object with GetManagedObjects and works from it. Listing keeps
 * mounted file systems on removable drives. Removal unmounts the block device, retrying while it
 * is busy, then powers off or ejects its drive. JednotkySystemu checks on each call whether
 * UDisks2 is on the system bus and otherwise uses the mount table.
 */
#include "common/udisks/udisks.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace vx {

namespace {

const QString kSluzba = QStringLiteral("org.freedesktop.UDisks2");
const QString kKoren = QStringLiteral("/org/freedesktop/UDisks2");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
// The error name UDisks2 uses for a file system in use; only this error makes Unmount be tried
// again.
const QString kZaneprazdneno = QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy");

using Rozhrani = QMap<QString, QVariantMap>;
using Objekty = std::map<QString, Rozhrani>;

// GetManagedObjects: every object with its interfaces and their properties.
std::optional<Objekty> objekty(QDBusConnection& bus) {
    // Blocks up to 10 s. An error reply, or a reply without arguments, gives nullopt, so callers
    // can tell "no answer" from "no objects".
    QDBusMessage dotaz = QDBusMessage::createMethodCall(
        kSluzba, kKoren, QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    const QDBusMessage odpoved = bus.call(dotaz, QDBus::Block, 10000);
    if (odpoved.type() != QDBusMessage::ReplyMessage || odpoved.arguments().isEmpty()) return std::nullopt;
    const QDBusArgument arg = odpoved.arguments().at(0).value<QDBusArgument>();
    Objekty v;
    arg.beginMap();
    while (!arg.atEnd()) {
        QDBusObjectPath cesta;
        Rozhrani r;
        arg.beginMapEntry();
        // Each entry maps an object path to its interfaces, each with its property map.
        arg >> cesta >> r;
        arg.endMapEntry();
        v[cesta.path()] = r;
    }
    arg.endMap();
    return v;
}

// A byte string of D-Bus ("ay") without its closing zero.
std::string bajty(const QByteArray& b) {
    // Mount points come as zero-terminated byte arrays; the text is cut at the first zero, so
    // "/media/x\0" gives "/media/x".
    const qsizetype nula = b.indexOf('\0');
    return (nula < 0 ? b : b.left(nula)).toStdString();
}

// MountPoints (an array of byte arrays) is read both as an unread QDBusArgument and as a plain
// list. Empty entries are dropped, so an unmounted file system gives an empty vector.
std::vector<std::string> bodyPripojeni(const QVariantMap& fs) {
    std::vector<std::string> v;
    const QVariant hodnota = fs.value(QStringLiteral("MountPoints"));
    if (hodnota.canConvert<QDBusArgument>()) {
        const QDBusArgument a = hodnota.value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            QByteArray b;
            a >> b;
            v.push_back(bajty(b));
        }
        a.endArray();
    } else {
        for (const QVariant& b : hodnota.toList()) v.push_back(bajty(b.toByteArray()));
    }
    v.erase(std::remove(v.begin(), v.end(), std::string()), v.end());
    return v;
}

// False when the Drive property is empty, is "/", or names no Drive object in the snapshot;
// otherwise JeVymenitelneMedium decides from Removable, MediaRemovable and a USB connection.
bool vymenitelnyDisk(const Objekty& o, const QVariantMap& blok) {
    const QString disk = blok.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    const auto it = o.find(disk);
    if (disk.isEmpty() || disk == QLatin1String("/") || it == o.end() || !it->second.contains(kDrive)) return false;
    const QVariantMap& d = it->second[kDrive];
    return JeVymenitelneMedium({d.value(QStringLiteral("Removable")).toBool(),
                                d.value(QStringLiteral("MediaRemovable")).toBool(),
                                d.value(QStringLiteral("ConnectionBus")).toString() == QLatin1String("usb")});
}

QDBusMessage volej(QDBusConnection& bus, const QString& cesta, const QString& rozhrani, const QString& metoda) {
    QDBusMessage dotaz = QDBusMessage::createMethodCall(kSluzba, cesta, rozhrani, metoda);
    // UDisks2 methods take an options dictionary, sent empty here. The 60 s timeout is longer than
    // the listing's 10 s.
    dotaz << QVariantMap();
    return bus.call(dotaz, QDBus::Block, 60000);
}

std::string popis(const QDBusMessage& chyba) {
    // The error message when there is one, otherwise the error name.
    const QString text = chyba.errorMessage().isEmpty() ? chyba.errorName() : chyba.errorMessage();
    return text.toStdString();
}

void pockej(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// Without cekej the pauses really sleep; the tests pass a recorder instead.
JednotkyUDisks::JednotkyUDisks(QDBusConnection bus, std::function<void(int)> cekej)
    : bus_(std::move(bus)), cekej_(cekej ? std::move(cekej) : pockej) {}

// True when UDisks2 is registered now, or the bus can start it on demand.
bool JednotkyUDisks::dostupne(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(kSluzba).value()) return true;
    return bus.interface()->activatableServiceNames().value().contains(kSluzba);
}

std::vector<TZarExp> JednotkyUDisks::NactiZarizeni() {
    std::vector<TZarExp> v;
    const auto o = objekty(bus_);
    if (!o) return v;
    for (const auto& [cesta, rozhrani] : *o) {
        if (!rozhrani.contains(kFilesystem) || !rozhrani.contains(kBlock)) continue;
        const QVariantMap& blok = rozhrani[kBlock];
        // Blocks with HintIgnore set, and blocks whose drive is not removable, are skipped.
        if (blok.value(QStringLiteral("HintIgnore")).toBool() || !vymenitelnyDisk(*o, blok)) continue;
        const auto body = bodyPripojeni(rozhrani[kFilesystem]);
        if (body.empty()) continue;
        TZarExp z;
        z.Koren = body.front();
        z.Zarizeni = cesta.toStdString();
        z.Pozice = nazevMedia(blok.value(QStringLiteral("IdLabel")).toString().toStdString(), z.Koren);
        // A block Size of 0 means no medium; the volume figures then keep their defaults, even
        // though the mount point folder exists.
        const bool bezMedia = blok.value(QStringLiteral("Size")).toULongLong() == 0;
        if (const auto m = mistoSvazku(z.Koren); m && !bezMedia && m->celkem > 0) {
            z.Size = m->celkem;
            z.Free = m->volno;
            z.IdSvazku = m->id;
        }
        v.push_back(std::move(z));
    }
    // Sorted by mount point, so /x/1234-ABCD comes before /x/KARTA and /x/VOLBY.
    std::sort(v.begin(), v.end(), [](const TZarExp& a, const TZarExp& b) { return a.Koren < b.Koren; });
    return v;
}

// Throws when UDisks2 gives no answer or refuses. Returns true when the device is already gone or
// was released, and false when it is not removable or stays busy through every attempt.
bool JednotkyUDisks::OdeberJednotku(const TZarExp& z) {
    const auto o = objekty(bus_);
    if (!o) throw ChybaJednotky("Služba UDisks2 neodpověděla; disk „" + z.Koren.string() + "“ nelze odebrat.");
    const QString cesta = QString::fromStdString(z.Zarizeni);
    const auto it = o->find(cesta);
    if (it == o->end()) return true;  // the drive is gone already
    const Rozhrani& rozhrani = it->second;
    const QVariantMap blok = rozhrani.value(kBlock);
    if (!vymenitelnyDisk(*o, blok)) return false;

    const auto body = bodyPripojeni(rozhrani.value(kFilesystem));
    if (!body.empty()) {
        vyprazdniSvazek(body.front());
        // Counts attempts from 1 and pauses only between them: in the tests, busy 3 times costs 4
        // Unmount calls and 3 pauses.
        for (int pokus = 1;; ++pokus) {
            const QDBusMessage r = volej(bus_, cesta, kFilesystem, QStringLiteral("Unmount"));
            if (r.type() != QDBusMessage::ErrorMessage) break;
            if (r.errorName() != kZaneprazdneno)
                throw ChybaJednotky("Disk „" + body.front() + "“ nelze odpojit (" + popis(r) + ").");
            if (pokus == kPokusuOdpojeni) return false;
            cekej_(kPrestavkaOdpojeniMs);
        }
    }

    // at() finds the drive, since vymenitelnyDisk already found it in this snapshot. A file system
    // that is already unmounted still reaches this point, so a second removal powers off again.
    const QString disk = blok.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    const QVariantMap d = o->at(disk).value(kDrive);
    QString metoda;
    // PowerOff is preferred over Eject; a drive with neither gets no call, and removal still
    // returns true.
    if (d.value(QStringLiteral("CanPowerOff")).toBool())
        metoda = QStringLiteral("PowerOff");
    else if (d.value(QStringLiteral("Ejectable")).toBool())
        metoda = QStringLiteral("Eject");
    if (!metoda.isEmpty()) {
        const QDBusMessage r = volej(bus_, disk, kDrive, metoda);
        if (r.type() == QDBusMessage::ErrorMessage)
            throw ChybaJednotky("Disk „" + z.Koren.string() + "“ je odpojen, ale nelze jej vypnout (" + popis(r) +
                                "). Před vytažením počkejte, až přestane blikat.");
    }
    return true;
}

namespace {

// UDisks2 when the system bus has it, asked at every call; otherwise the mount table.
class JednotkySystemu : public Jednotky {
public:
    // vyber runs on every call, so UDisks2 appearing on the system bus, or leaving it, switches
    // the backend between calls.
    std::vector<TZarExp> NactiZarizeni() override { return vyber().NactiZarizeni(); }
    bool OdeberJednotku(const TZarExp& z) override { return vyber().OdeberJednotku(z); }

private:
    Jednotky& vyber() {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (JednotkyUDisks::dostupne(bus)) {
            // The UDisks2 backend is created on the first call that finds the service, then
            // reused.
            if (!udisks_) udisks_ = std::make_unique<JednotkyUDisks>(bus);
            return *udisks_;
        }
        return tabulka_;
    }
    std::unique_ptr<JednotkyUDisks> udisks_;
    JednotkyZTabulky tabulka_;
};

}  // namespace

std::unique_ptr<Jednotky> jednotkySystemu() { return std::make_unique<JednotkySystemu>(); }

}  // namespace vx
