// The layout of the entry window: on every page, in the ordinary and the special variants, no
// visible caption is cut off by its control, no field is too narrow for the longest value it
// takes, and no two visible controls overlap. The same test runs at scale 2 (QT_SCALE_FACTOR=2,
// a separate ctest entry), where text is measured at twice the pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "okno.h"

using namespace vx;
using namespace vx::ui;
using vx::test::OknoVstupu;

namespace {

struct Varianta {
    std::string nazev;
    bool zahranici;
    std::string cisloPM;
};

void PrintTo(const Varianta& v, std::ostream* os) { *os << v.nazev; }

// The controls laid out on a page: its children and the candidate rows.
std::vector<QWidget*> ovladace(const TR_Vstupni_Form& okno, int stranka) {
    std::vector<QWidget*> v;
    QWidget* str = okno.Stranky[static_cast<std::size_t>(stranka)];
    for (QObject* o : str->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden()) continue;
        if (w == okno.R_PanVstupT1_2) {
            for (QObject* r : w->children())
                if (auto* x = qobject_cast<QWidget*>(r); x && !x->isHidden()) v.push_back(x);
            continue;
        }
        v.push_back(w);
    }
    return v;
}

QString popis(const QWidget* w) {
    QString t = w->objectName();
    if (auto* l = qobject_cast<const QLabel*>(w)) t += QStringLiteral(" '") + l->text() + QStringLiteral("'");
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) t += QStringLiteral(" '") + b->text() + QStringLiteral("'");
    return t;
}

QRect naStrance(const QWidget* w, const QWidget* stranka) {
    return QRect(w->mapTo(stranka, QPoint(0, 0)), w->size());
}

// The width a line edit has for its text.
int sirkaTextu(TSEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    r = r.marginsRemoved(m);
    return r.width() - 2 * 2;  // the line edit keeps 2 pixels on either side of its text
}

// The longest value a short field takes.
QString nejdelsi(TSEdit* e) {
    if (e->ValueType() == TValueType::vtNumber) return QString(e->maxLength(), QLatin1Char('8'));
    if (e->maxLength() == 5) return QStringLiteral("22:00");
    return QString(e->maxLength(), QLatin1Char('W'));
}

class Rozvrzeni : public ::testing::TestWithParam<Varianta> {};

TEST_P(Rozvrzeni, NothingCutOffNothingOverlaps) {
    const auto& p = GetParam();
    OknoVstupu o({.zvlastni = p.zahranici, .kolo = "1", .nazev = "", .okrsek = 2});
    o.o.k.Stanice.CisloPM = p.cisloPM;
    o.o.k.Stanice.Nazev = p.zahranici ? "Lublaň" : "Brandýs nad Labem-Stará Boleslav Ústí";  // a long name
    o.otevri();
    auto& w = *o.okno;
    const QByteArray meritko = qgetenv("QT_SCALE_FACTOR");
    EXPECT_DOUBLE_EQ(w.devicePixelRatioF(), meritko.isEmpty() ? 1.0 : meritko.toDouble());
    for (int stranka = 0; stranka < 4; ++stranka) {
        w.R_TN_T1->setCurrentIndex(stranka);
        OknoVstupu::cekej();
        QWidget* str = w.Stranky[static_cast<std::size_t>(stranka)];
        const std::vector<QWidget*> v = ovladace(w, stranka);
        ASSERT_GT(v.size(), 10u);
        for (QWidget* c : v) {
            const std::string jmeno = popis(c).toStdString() + " (strana " + std::to_string(stranka) + ")";
            // inside the page
            EXPECT_TRUE(str->rect().contains(naStrance(c, str))) << jmeno;
            if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty()) {
                const QRect r = l->contentsRect();
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), r.width()) << jmeno;
                EXPECT_LE(l->fontMetrics().height(), r.height()) << jmeno;
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                EXPECT_LE(b->sizeHint().width(), b->width()) << jmeno;
                EXPECT_LE(b->sizeHint().height(), b->height()) << jmeno;
            } else if (auto* e = qobject_cast<TSEdit*>(c)) {
                EXPECT_LE(e->fontMetrics().height(), e->height()) << jmeno;
                if (e->maxLength() <= 8) {
                    EXPECT_LE(e->fontMetrics().horizontalAdvance(nejdelsi(e)), sirkaTextu(e)) << jmeno;
                }
            }
        }
        for (std::size_t i = 0; i < v.size(); ++i)
            for (std::size_t j = i + 1; j < v.size(); ++j)
                EXPECT_FALSE(naStrance(v[i], str).intersects(naStrance(v[j], str)))
                    << popis(v[i]).toStdString() << " x " << popis(v[j]).toStdString() << " (strana " << stranka
                    << ")";
    }
    // the election days are shown whole in their display field
    EXPECT_LE(w.R_SEdDatumVoleb->fontMetrics().horizontalAdvance(w.R_SEdDatumVoleb->text()),
              sirkaTextu(w.R_SEdDatumVoleb));
    // the longest product of votes and number fits its label
    QLabel* soucin = w.R_LabSoucin[20];
    EXPECT_LE(soucin->fontMetrics().horizontalAdvance(QStringLiteral("199980")), soucin->contentsRect().width());
}

INSTANTIATE_TEST_SUITE_P(Okno, Rozvrzeni,
                         ::testing::Values(Varianta{"ordinary", false, "000"}, Varianta{"abroad_999997", true, "000"},
                                           Varianta{"take_over_point_999", false, "999"}),
                         [](const auto& i) { return i.param.nazev; });

}  // namespace
