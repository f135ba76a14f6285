// vxgalerie OKNO: shows one dialog of the commission program on its own, for screenshots.
//   hlaska-chyba | hlaska-propustitelna | hlaska-upozorneni | oprogramu | info | tiskarna
//   hlavni [NAZEV] | hlavni-zvlastni [NAZEV]: the main window on a made-up installation whose
//   municipality (precinct abroad) is NAZEV
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>
#include <iostream>

#include "commission/checks/chyby.h"
#include "common/tisk/previewf.h"
#include "hlavniokno.h"
#include "hlaska.h"
#include "info.h"
#include "oprogramu.h"
#include "ukazka.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator preklad;
    if (preklad.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&preklad);
    const std::string okno = argc > 1 ? argv[1] : "";
    const vx::TCisChyb katalog({{7, "P", "Platných hlasů je více než odevzdaných obálek"},
                                {14, "C", "Součet hlasů kandidátů nesouhlasí s platnými hlasy"},
                                {96, "U", "Počet voličů se liší od seznamu o více než 10 %"}});
    if (okno.rfind("hlaska-", 0) == 0) {
        vx::ui::THlaskaF d;
        d.NastavCiselnik(&katalog);
        if (okno == "hlaska-chyba") d.NastavHlasku(14, "", false, false);
        else if (okno == "hlaska-propustitelna") d.NastavHlasku(7, "", false, true);
        else d.NastavHlasku(96, "1250", true, false);
        d.UkazHlasku();
        return 0;
    }
    if (okno == "oprogramu") {
        vx::ui::TZ_OProgramu_F d;
        return d.exec();
    }
    if (okno == "info") {
        vx::ui::TZ_Info_F d;
        return d.exec();
    }
    if (okno == "tiskarna") {  // the printer dialog of the preview window, pages 1-3
        vx::tisk::NastaveniTiskarny n;
        n.maxStrana = n.doStrany = 3;
        return vx::tisk::dialogTiskarnyQt(n, nullptr) ? 0 : 1;
    }
    if (okno == "hlavni" || okno == "hlavni-zvlastni") {
        QTemporaryDir slozka;
        const std::filesystem::path program = slozka.path().toStdString();
        vx::ukazka::Volby v;
        v.zvlastni = okno == "hlavni-zvlastni";
        v.okrsek = v.zvlastni ? 96 : 99999;
        if (argc > 2) v.nazev = argv[2];
        const std::string argument =
            vx::ukazka::vytvor(program, std::filesystem::path(VX_SOURCE_DIR) / "data" / "KLICE.INI", v);
        vx::ui::TVX_menu w;
        if (!w.FormCreate(program / "VUVidurE", {argument})) return 1;
        w.show();
        w.Timer->stop();  // no date dialog over it
        return app.exec();
    }
    std::cerr << "použití: vxgalerie hlaska-chyba|hlaska-propustitelna|hlaska-upozorneni|oprogramu|info|tiskarna|"
                 "hlavni [NÁZEV]|hlavni-zvlastni [NÁZEV]\n";
    return 2;
}
