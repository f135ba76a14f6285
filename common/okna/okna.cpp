#include "common/okna/okna.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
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
    w->move(o.x() + qRound(o.width() / 2.0 - r.width() / 2.0), o.y() + qRound(o.height() / 2.0 - r.height() / 2.0));
}

void barvaTextu(QWidget* w, const QColor& barva) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, barva);
    w->setPalette(p);
}

namespace {

// For one drawing, an option that has the focus also says that the keyboard moved it there,
// which is when the style draws its focus frame.
class FokusKlavesnice {
public:
    explicit FokusKlavesnice(const QStyleOption* o) : o_(const_cast<QStyleOption*>(o)) {
        if (!o_) return;
        puvodni_ = o_->state;
        if (o_->state & QStyle::State_HasFocus) o_->state |= QStyle::State_KeyboardFocusChange;
    }
    ~FokusKlavesnice() {
        if (o_) o_->state = puvodni_;
    }
    FokusKlavesnice(const FokusKlavesnice&) = delete;
    FokusKlavesnice& operator=(const FokusKlavesnice&) = delete;

private:
    QStyleOption* o_;
    QStyle::State puvodni_{};
};

class StylOken : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (e == PE_FrameFocusRect && o) {
            // A plain line in the highlight colour round the focused choice, tab or list item:
            // the style's own is a faint shade that a tired eye passes over.
            p->save();
            // on a selected list item, which is in the highlight colour already, in its text colour
            const auto barva = (o->state & State_Selected) ? QPalette::HighlightedText : QPalette::Highlight;
            p->setPen(QPen(o->palette.color(QPalette::Active, barva), 1));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(o->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            p->restore();
            return;
        }
        FokusKlavesnice f(o);
        QProxyStyle::drawPrimitive(e, o, p, w);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        FokusKlavesnice f(o);
        QProxyStyle::drawControl(e, o, p, w);
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        FokusKlavesnice f(o);
        QProxyStyle::drawComplexControl(c, o, p, w);
    }
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
        if (h == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

}  // namespace

void vzhledOken() {
    if (dynamic_cast<StylOken*>(QApplication::style())) return;
    QApplication::setStyle(new StylOken(QApplication::style()->name()));
}

void bezVychozihoTlacitka(QDialog* d) {
    auto* b = new QPushButton(d);
    b->setObjectName(QStringLiteral("bezVychozihoTlacitka"));
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    b->setDefault(true);
}

void ceskeTextyQt() {
    static QTranslator preklad;
    if (preklad.isEmpty() && preklad.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&preklad);
}

void pribalenaPisma() {
    const QDir slozka(QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/fonts"));
    const QStringList soubory = slozka.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (soubory.isEmpty()) return;
    // No real font stands behind the system's default font (only fontconfig's generic names).
    const bool systemBezPisem = QFontInfo(QGuiApplication::font()).family().isEmpty();
    // A system that has the kit's families already (the desktop's own fonts-liberation) is not
    // given them a second time: reading and registering them is a tenth of the start-up.
    if (!systemBezPisem && QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")) &&
        QFontDatabase::hasFamily(QStringLiteral("Liberation Mono")))
        return;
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
