// VUVidurE: the commission's program.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "commission/shell/hlavniokno.h"
#include "commission/shell/jedinakopie.h"
#include "commission/shell/tisk_menu.h"
#include "commission/shell/vstup_menu.h"
#include "common/okna/okna.h"
#include "common/udisks/udisks.h"
#include "commission/shell/export_menu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vx::ui::pribalenaPisma();
    vx::ui::vzhledOken();
    QTranslator preklad;
    if (preklad.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&preklad);

    // One running copy per user. The lock names the process holding it, so a copy that
    // crashed does not block the next start.
    const auto zamek = vx::ui::zamkniJedinouKopii();
    if (!zamek) {
        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("Aplikace již spuštěna !!!"), QMessageBox::Ok);
        box.show();
        vx::ui::centruj(&box);
        box.exec();
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("VX - okrskový program"));

    std::vector<std::string> argumenty;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) argumenty.push_back(args[i].toStdString());

    const auto jednotky = vx::jednotkySystemu();
    vx::TOkrsek okrsek;
    vx::ui::TVX_menu okno(okrsek);
    // The other windows are built once the main window is on the screen; their commands are
    // enabled from then on.
    okno.PoVykresleni([&okno, &jednotky] {
        vx::ui::ZapojExport(okno, *vx::ui::ZapojTisk(okno), *jednotky);
        vx::ui::ZapojVstup(okno);
    });
    if (!okno.FormCreate(QApplication::applicationFilePath().toStdString(), argumenty)) return 0;
    okno.show();
    return app.exec();
}
