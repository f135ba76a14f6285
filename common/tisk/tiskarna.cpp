/*
 * Lists the printer queues Qt sees, submits one PDF per job to CUPS by running `lp`, and turns
 * every failure into a Czech message naming the printer and the job. A global pointer lets a test
 * swap in its own printer side; while it is null, a lazily created `CupsTiskarny` with the default
 * time limit is used. The printer chosen in the menu is kept as a plain name, and an empty name
 * falls back to the current default queue. `tiskni` checks the name, starts `lp`, waits for it,
 * and then reads its exit state and output in that order.
 */
#include "common/tisk/tiskarna.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace vx::tisk {

namespace {

// Not owned; null means the built-in CUPS instance is in use.
Tiskarny* g_tiskarny = nullptr;
// Empty means no explicit choice, so the default printer is used.
std::string g_vybrana;

// Wraps a name in Czech low-high quotation marks for the messages.
std::string uvozovky(const std::string& s) { return "„" + s + "“"; }

}  // namespace

std::string zpravaZadnaTiskarna() {
    // The parts of every message here are separated by carriage returns.
    return "Není k dispozici žádná tiskárna.\r\rNainstalujte tiskárnu nebo ji vyberte v nabídce Výběr tiskárny.";
}

std::string zpravaNeniTiskarna(const std::string& jmeno) {
    return "Tiskárna " + uvozovky(jmeno) +
           " není v systému k dispozici.\r\rVyberte jinou tiskárnu v nabídce Výběr tiskárny.";
}

std::vector<std::string> CupsTiskarny::seznam() {
    std::vector<std::string> v;
    for (const QString& s : QPrinterInfo::availablePrinterNames()) v.push_back(s.toStdString());
    return v;
}

std::string CupsTiskarny::vychozi() { return QPrinterInfo::defaultPrinterName().toStdString(); }

// Checks run in a fixed order: empty name, unknown queue, `lp` not starting, timeout, and non-zero
// exit. Only when none applies does the job id get parsed and `ok` set.
VysledekTisku CupsTiskarny::tiskni(const UlohaTisku& u) {
    VysledekTisku r;
    if (u.tiskarna.empty()) {
        r.chyba = zpravaZadnaTiskarna();
        return r;
    }
    const auto tiskarny = seznam();
    if (std::find(tiskarny.begin(), tiskarny.end(), u.tiskarna) == tiskarny.end()) {
        r.chyba = zpravaNeniTiskarna(u.tiskarna);
        return r;
    }
    QProcess lp;
    // Standard output and error are kept apart so errors can be quoted and output parsed. The copy
    // count passed to `lp` is clamped to at least 1.
    lp.setProcessChannelMode(QProcess::SeparateChannels);
    // Arguments go to lp as they are, without a shell; "--" ends the options.
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), QString::fromStdString(u.tiskarna), QStringLiteral("-t"),
              QString::fromStdString(u.titulek), QStringLiteral("-n"), QString::number(std::max(1, u.kopie)),
              QStringLiteral("-o"), QStringLiteral("media=A4"), QStringLiteral("--"),
              QString::fromStdString(u.soubor.string())});
    // Allows 10 s for `lp` to start; a failure here is reported as CUPS or `lp` being unavailable.
    if (!lp.waitForStarted(10000)) {
        r.chyba = "Tiskovou úlohu " + uvozovky(u.titulek) + " nelze předat tiskárně " + uvozovky(u.tiskarna) +
                  ":\rtiskový systém CUPS (příkaz lp) není k dispozici.";
        return r;
    }
    // `limit_` is in seconds. On timeout the process is killed and briefly waited for (2 s) before
    // the message is returned.
    if (!lp.waitForFinished(limit_ * 1000)) {
        lp.kill();
        lp.waitForFinished(2000);
        r.chyba = "Tiskárna " + uvozovky(u.tiskarna) + " nepřevzala úlohu " + uvozovky(u.titulek) +
                  " v časovém limitu " + std::to_string(limit_) + " s.\r\rZkontrolujte tiskárnu a tisk opakujte.";
        return r;
    }
    const QString vystup = QString::fromLocal8Bit(lp.readAllStandardOutput());
    const QString chyby = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    // A crash and a non-zero exit code both count as the printer refusing the job; trimmed stderr
    // is appended only when non-empty.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        r.chyba = "Tiskárna " + uvozovky(u.tiskarna) + " úlohu " + uvozovky(u.titulek) + " nepřijala." +
                  (chyby.isEmpty() ? std::string() : "\r\rHlášení tiskového systému: " + chyby.toStdString());
        return r;
    }
    // The id is the first run of digits after a '-' and before whitespace; for example "q-42 ("
    // gives 42. Without a match, `idUlohy` stays 0 but the job still counts as accepted.
    static const QRegularExpression id(QStringLiteral("-(\\d+)\\s"));
    if (const auto m = id.match(vystup); m.hasMatch()) r.idUlohy = m.captured(1).toInt();
    r.ok = true;
    return r;
}

Tiskarny& tiskarny() {
    // Built on the first call and used whenever no other printer side is installed.
    static CupsTiskarny cups;
    return g_tiskarny ? *g_tiskarny : cups;
}

// Returns the previous pointer so the caller can restore it, as `PouzijTiskarny` does; passing
// null goes back to CUPS.
Tiskarny* nastavTiskarny(Tiskarny* t) {
    Tiskarny* p = g_tiskarny;
    g_tiskarny = t;
    return p;
}

void nastavTiskarnu(const std::string& jmeno) { g_vybrana = jmeno; }

// The default is queried again on every call when nothing is chosen.
std::string vybranaTiskarna() { return g_vybrana.empty() ? tiskarny().vychozi() : g_vybrana; }

}  // namespace vx::tisk
