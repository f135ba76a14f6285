// ZOdozav: the installer. On a display and without options it opens the wizard; with options,
// or without a display, it installs unattended (ZOdozav --help). Started under the name of its
// uninstaller copy ("Odebrat2023.EXE") it removes installations instead: in its window, or
// from the command line when given options.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "common/okna/dialogy.h"
#include "common/okna/okna.h"
#include "common/tisk/pisma.h"
#include "common/tisk/tiskarna.h"
#include "installer/okno/form1.h"
#include "installer/zodozav/nehlidana.h"
#include "installer/odinstalace.h"
#include "installer/pravidla.h"
#include "installer/pruvodce.h"
#include "installer/tisk/protokol_ze_instalace.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::instalator;

std::optional<std::string> promenna(const char* nazev) {
    if (const char* v = std::getenv(nazev)) return std::string(v);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) program = fs::absolute(argv[0]);
    const std::vector<std::string> argumenty(argv + 1, argv + argc);
    const bool displej = JeDisplej(promenna);
    const Rezim rezim = ZvolRezim(program.filename().string(), argumenty, displej);
    if (rezim == Rezim::PrikazovaOdinstalace) return HlavniOdinstalace(program, argumenty);

    // Fonts and printers need a GUI application; without a display it works off screen.
    if (!displej && !std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    vx::ui::pribalenaPisma();

    Prostredi p;
    p.jeTiskarna = [] { return !vx::tisk::tiskarny().seznam().empty(); };
    p.pevnaSirka = [](std::string_view rodina) {
        QFont f(vx::tisk::nahradniRodina(std::string(rodina)));
        f.setPointSize(12);
        const QFontMetrics m(f);
        return m.horizontalAdvance(QStringLiteral("iiiiiiiiii")) == m.horizontalAdvance(QStringLiteral("mmmmmmmmmm"));
    };

    if (rezim == Rezim::Nehlidana) {
        // The installation is complete when the protocol is printed; a printer failure is only reported.
        p.tiskProtokolu = [](const UdajeProtokolu& u) {
            const auto v = TiskniProtokolInstalace(u);
            if (!v.ok) std::cerr << v.chyba << "\n";
        };
        p.vstup = &std::cin;
        return HlavniInstalace(program, argumenty, std::cout, std::cerr, p);
    }

    vx::ui::ceskeTextyQt();
    vx::ui::vzhledOken();
    p.tiskProtokolu = [](const UdajeProtokolu& u) {
        const auto v = TiskniProtokolInstalace(u);
        if (!v.ok) vx::ui::zprava(v.chyba, "", vx::ui::Ikona::Chyba);
    };
    vx::ui::TForm1 okno(program, p);
    okno.Inicializace();
    if (okno.Ukonceno()) return okno.KodUkonceni();
    okno.show();
    return app.exec();
}
