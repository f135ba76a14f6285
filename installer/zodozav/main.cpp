// ZOdozav: the installer. Started under the name of its uninstaller copy ("Odebrat2023.EXE")
// it removes installations instead. The wizard window is not part of this program yet; the
// installation runs unattended from the command line (ZOdozav --help).
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "common/tisk/pisma.h"
#include "common/tisk/tiskarna.h"
#include "nehlidana.h"
#include "odinstalace.h"
#include "pravidla.h"
#include "tisk/protokol_instalace.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::instalator;

void tiskni(const UdajeProtokolu& p) {
    UdajeProtokoluInstalace u;
    u.titulekOkna = p.titulekOkna;
    u.nazevPisma = p.pismo;
    u.prebiraciMisto = p.prebiraciMisto;
    u.instalacniAdresar = p.instalacniAdresar;
    u.datum = p.datum;
    u.cas = p.cas;
    u.cisloObce = p.obec;
    u.nazevObce = p.nazevObce;
    u.cisloOkrsku = p.okrsek;
    u.okres = p.okres;
    u.cisloPM = p.cisloPM;
    u.nazevPM = p.nazevPM;
    u.stanice = p.stanice;
    u.castecna = p.castecna;
    u.instaluje = p.instaluje;
    const auto v = TiskProtokolu(u);
    // The installation is complete at this point; a printer failure is only reported.
    if (!v.ok) std::cerr << v.chyba << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) program = fs::absolute(argv[0]);
    const std::vector<std::string> argumenty(argv + 1, argv + argc);
    if (JeOdinstalator(program.filename().string())) return HlavniOdinstalace(program, argumenty);

    // Fonts and printers need a GUI application; without a display it works off screen.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    Prostredi p;
    p.jeTiskarna = [] { return !vx::tisk::tiskarny().seznam().empty(); };
    p.pevnaSirka = [](std::string_view rodina) {
        QFont f(vx::tisk::nahradniRodina(std::string(rodina)));
        f.setPointSize(12);
        const QFontMetrics m(f);
        return m.horizontalAdvance(QStringLiteral("iiiiiiiiii")) == m.horizontalAdvance(QStringLiteral("mmmmmmmmmm"));
    };
    p.tiskProtokolu = tiskni;
    p.vstup = &std::cin;
    return HlavniInstalace(program, argumenty, std::cout, std::cerr, p);
}
