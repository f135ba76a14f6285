#include "common/okna/okna.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace vx::ui {

QString naRadky(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

QFont pismo(const char* rodina, int pixely, bool tucne) {
    // The old dialog font has no free counterpart of its own; Arial's metric twin is closest.
    static const bool nahrada = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)nahrada;
    QFont f(QString::fromLatin1(rodina));
    f.setPixelSize(pixely);
    f.setBold(tucne);
    return f;
}

void centruj(QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect o = s->availableGeometry();
    const QRect r = w->frameGeometry();
    w->move(o.x() + qRound(o.width() / 2.0 - r.width() / 2.0),
            o.y() + qRound(o.height() / 2.0 - r.height() / 2.0));
}

void barvaTextu(QWidget* w, const QColor& barva) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, barva);
    w->setPalette(p);
}

void ceskeTextyQt() {
    static QTranslator preklad;
    if (preklad.isEmpty() &&
        preklad.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&preklad);
}

void pribalenaPisma() {
    const QDir slozka(QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/fonts"));
    const QStringList soubory = slozka.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (soubory.isEmpty()) return;
    // No real font stands behind the system's default font (only fontconfig's generic names).
    const bool systemBezPisem = QFontInfo(QGuiApplication::font()).family().isEmpty();
    for (const QString& jmeno : soubory) {
        QFile f(slozka.filePath(jmeno));
        if (f.open(QIODevice::ReadOnly)) QFontDatabase::addApplicationFontFromData(f.readAll());
    }
    // With no font of its own the system names none for menus and buttons either (Qt would
    // take the first family it has, a fixed-pitch one); they get Arial's twin.
    if (systemBezPisem) {
        QFont f = QGuiApplication::font();
        f.setFamilies({QStringLiteral("Liberation Sans")});
        QGuiApplication::setFont(f);
    }
}

}  // namespace vx::ui
