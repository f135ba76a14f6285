// VUVidurE: the commission's program.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>

#include "hlavniokno.h"
#include "sdilene/okna.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator preklad;
    if (preklad.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&preklad);

    // One running copy per user. The lock names the process holding it, so a copy that
    // crashed does not block the next start.
    QString slozka = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (slozka.isEmpty()) slozka = QDir::tempPath();
    QDir().mkpath(slozka);
    QLockFile zamek(slozka + QStringLiteral("/vx-okrskovy-program.lock"));
    zamek.setStaleLockTime(0);
    if (!zamek.tryLock(0)) {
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

    vx::ui::TVX_menu okno;
    if (!okno.FormCreate(QApplication::applicationFilePath().toStdString(), argumenty)) return 0;
    okno.show();
    return app.exec();
}
