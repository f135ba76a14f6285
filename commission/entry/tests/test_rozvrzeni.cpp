// The layout of the entry window: on every page, in the ordinary and the special variants, no
// visible caption is cut off by its control, no field is too narrow for the longest value it
// takes, and no two visible controls overlap; the longest value typed into every field is
// shown whole; every control that takes the keyboard is drawn differently while it has it.
// The same tests run at scale 2 (QT_SCALE_FACTOR=2, a separate ctest entry), where text is
// measured at twice the pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QRadioButton>
#include <QTabBar>

#include "common/okna/tests/prvek.h"
#include "tests/podpora/zapis_ukazky.h"
#include "common/okna/tests/vzhled.h"
#include "commission/entry/tests/okno.h"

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
    QWidget* str = test::prvek<QWidget>(okno, QStringLiteral("Stranka%1").arg(static_cast<std::size_t>(stranka)));
    for (QObject* o : str->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden()) continue;
        if (w == test::prvek<QWidget>(okno, "R_PanVstupT1_2")) {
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

QRect naStrance(const QWidget* w, const QWidget* stranka) { return QRect(w->mapTo(stranka, QPoint(0, 0)), w->size()); }

// The width a line edit has for its text.
int sirkaTextu(TSEdit* e) { return e->OblastTextu().width(); }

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
        test::prvek<QTabWidget>(w, "R_TN_T1")->setCurrentIndex(stranka);
        OknoVstupu::cekej();
        QWidget* str = test::prvek<QWidget>(w, QStringLiteral("Stranka%1").arg(static_cast<std::size_t>(stranka)));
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
                    << popis(v[i]).toStdString() << " x " << popis(v[j]).toStdString() << " (strana " << stranka << ")";
    }
    // the election days are shown whole in their display field
    EXPECT_LE(test::prvek<TSEdit>(w, "R_SEdDatumVoleb")
                  ->fontMetrics()
                  .horizontalAdvance(test::prvek<TSEdit>(w, "R_SEdDatumVoleb")->text()),
              sirkaTextu(test::prvek<TSEdit>(w, "R_SEdDatumVoleb")));
    // the longest product of votes and number fits its label
    QLabel* soucin = test::prvek<QLabel>(w, QStringLiteral("R_LabSoucin%1").arg(20));
    EXPECT_LE(soucin->fontMetrics().horizontalAdvance(QStringLiteral("199980")), soucin->contentsRect().width());
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// The window of the variant's precinct, opened.
std::unique_ptr<OknoVstupu> otevri(const Varianta& p, std::int32_t okrsek) {
    auto o = std::make_unique<OknoVstupu>(
        ukazka::Volby{.zvlastni = p.zahranici, .kolo = "1", .nazev = "", .okrsek = okrsek});
    o->o.k.Stanice.CisloPM = p.cisloPM;
    o->otevri();
    return o;
}

// Every field gets the longest value it takes, typed key by key: the texts of section I and
// III as the record with the longest values has them (dates of 23 characters, reasons and
// names of 200, the recorder of 35, members of 50), all digits in the number fields. Then the
// focus leaves, and each field, those the program fills included, shows its value whole.
TEST_P(Rozvrzeni, TheLongestValueOfEveryFieldIsShownWhole) {
    const auto& p = GetParam();
    const auto okno = otevri(p, 99999);
    OknoVstupu& o = *okno;
    auto& w = *o.okno;
    const auto maximum = tisk::ukazkaZapisuMaximum(p.zahranici);
    const THlasovani& h = maximum->k.Hlasovani;
    struct Hodnota {
        TSEdit* pole;
        QString text;
    };
    const std::vector<std::vector<Hodnota>> stranky = {
        {{test::prvek<TSEdit>(w, "R_SEdZahajeno1"), q(h.Zahajeno1)},
         {test::prvek<TSEdit>(w, "R_SEdUkonceno1"), q(h.Ukonceno1)},
         {test::prvek<TSEdit>(w, "R_SEdZahajeno2"), q(h.Zahajeno2)},
         {test::prvek<TSEdit>(w, "R_SEdUkonceno2"), q(h.Ukonceno2)},
         {test::prvek<TSEdit>(w, "R_SEDOdrocenoD"), q(h.OdrocenoD)},
         {test::prvek<TSEdit>(w, "R_SEdOdrocenoH"), q(h.OdrocenoH)},
         {test::prvek<TSEdit>(w, "R_SEdOdrocenoM"), q(h.OdrocenoM)},
         {test::prvek<TSEdit>(w, "R_SEdDuvodOdroc"), q(h.DuvodOdroc)},
         {test::prvek<TSEdit>(w, "R_SEdProdlouzD"), q(h.ProdlouzD)},
         {test::prvek<TSEdit>(w, "R_SEdProdlouzH"), q(h.ProdlouzH)},
         {test::prvek<TSEdit>(w, "R_SEdProdlouzM"), q(h.ProdlouzM)},
         {test::prvek<TSEdit>(w, "R_SEdDuvodProdl"), q(h.DuvodProdl)},
         {test::prvek<TSEdit>(w, "R_SEdPrerusD"), q(h.PrerusD)},
         {test::prvek<TSEdit>(w, "R_SEdPrerusOd"), q(h.PrerusOd)},
         {test::prvek<TSEdit>(w, "R_SEdPrerusDo"), q(h.PrerusDo)},
         {test::prvek<TSEdit>(w, "R_SEdDuvodPrer"), q(h.DuvodPrer)},
         {test::prvek<TSEdit>(w, "R_SEdStizListu"), q(h.StizListu)}},
        {{test::prvek<TSEdit>(w, "R_EdZapsOsoby"), "99999"},
         {test::prvek<TSEdit>(w, "R_EdVydObalky"), "9999"},
         {test::prvek<TSEdit>(w, "R_EdOdevzdObalky"), "9999"},
         {test::prvek<TSEdit>(w, "R_EdPlatneHlasy"), "9999"}},
        {},
        {{test::prvek<TSEdit>(w, "R_SEdClenuOVKC"), q(h.ClenuOVKC)},
         {test::prvek<TSEdit>(w, "R_SEdClenuOVKP"), q(h.ClenuOVKP)},
         {test::prvek<TSEdit>(w, "R_SEdZapisovat"), q(h.Zapisovat)},
         {test::prvek<TSEdit>(w, "R_SEdPoverPred"), q(h.PoverPred)},
         {test::prvek<TSEdit>(w, "R_SEdOstatni"), q(h.Ostatni)}},
    };
    ASSERT_EQ(h.DuvodOdroc.size() > 200, true);  // bytes of UTF-8: 200 characters with diacritics
    std::vector<Hodnota> napsane;
    for (int stranka = 0; stranka < 4; ++stranka) {
        test::prvek<QTabWidget>(w, "R_TN_T1")->setCurrentIndex(stranka);
        OknoVstupu::cekej();
        std::vector<Hodnota> pole = stranky[static_cast<std::size_t>(stranka)];
        if (stranka == 2)
            for (int k = 1; k <= TR_Vstupni_Form::kPocetRadku; ++k)
                if (test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(static_cast<std::size_t>(k)))->isEnabled())
                    pole.push_back(
                        {test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(static_cast<std::size_t>(k))),
                         "9999"});
        for (const Hodnota& v : pole) {
            if (v.pole->isHidden()) continue;
            o.klikni(v.pole);
            o.pis(v.text);
            napsane.push_back(v);
        }
        if (stranka == 3) {  // the first names of the member grid
            auto* grid = test::prvek<TJmenaGrid>(w, "R_JmenaKomise_SG");
            ASSERT_GT(grid->RowCount(), 3);
            for (int r = 1; r <= 3; ++r) {
                grid->setFocus(Qt::TabFocusReason);
                grid->setRow(r);
                OknoVstupu::cekej();
                o.pis(q(maximum->k.Komise[static_cast<std::size_t>(r - 1)]));
                o.klavesa(Qt::Key_Return);
            }
            for (int r = 1; r <= 3; ++r) {
                const QString jmeno = grid->Cells(1, r);
                EXPECT_EQ(jmeno, q(maximum->k.Komise[static_cast<std::size_t>(r - 1)]));
                const QRect bunka = grid->visualRect(grid->model()->index(r - 1, 0));
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(jmeno) + 8, bunka.width()) << jmeno.toStdString();
            }
        }
        test::prvek<QTabWidget>(w, "R_TN_T1")->tabBar()->setFocus(Qt::TabFocusReason);  // the last field is left too
        OknoVstupu::cekej();
    }
    ASSERT_GT(napsane.size(), 25u);
    for (const Hodnota& v : napsane) EXPECT_EQ(v.pole->text(), v.text) << v.pole->objectName().toStdString();
    // what the program computed: the second check number of six digits, the third and fourth
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdT1KC_2")->text(), QString::number(o.o.k.Vysledek.T1KC_2));
    EXPECT_GE(o.o.k.Vysledek.T1KC_2, 100000);
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdT1KC_4")->text(), QString::number(o.o.k.Vysledek.T1KC_4));
    for (int stranka = 0; stranka < 4; ++stranka) {
        test::prvek<QTabWidget>(w, "R_TN_T1")->setCurrentIndex(stranka);
        OknoVstupu::cekej();
        for (TSEdit* e : test::prvek<QWidget>(w, QStringLiteral("Stranka%1").arg(static_cast<std::size_t>(stranka)))
                             ->findChildren<TSEdit*>()) {
            if (!e->isVisible() || e->parentWidget() == test::prvek<TJmenaGrid>(w, "R_JmenaKomise_SG")->viewport())
                continue;
            EXPECT_TRUE(test::celyText(e)) << "strana " << stranka;
        }
    }
}

// Each control that the keyboard reaches, field by field on every page: drawn while it has the
// focus differently from how it is drawn without it.
TEST_P(Rozvrzeni, EveryFocusableControlShowsWhereTheKeysGo) {
    const auto okno = otevri(GetParam(), 2);
    auto& w = *okno->okno;
    QWidget* lista = test::prvek<QTabWidget>(w, "R_TN_T1")->tabBar();
    int ovladacu = 0;
    for (int stranka = 0; stranka < 4; ++stranka) {
        test::prvek<QTabWidget>(w, "R_TN_T1")->setCurrentIndex(stranka);
        OknoVstupu::cekej();
        std::vector<QWidget*> v{lista};
        for (QWidget* c : test::prvek<QWidget>(w, QStringLiteral("Stranka%1").arg(static_cast<std::size_t>(stranka)))
                              ->findChildren<QWidget*>())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy() &&
                !qobject_cast<QAbstractButton*>(c->parentWidget()))
                v.push_back(c);
        for (QWidget* c : v) {
            QWidget* jinam = c == lista ? static_cast<QWidget*>(v.back()) : lista;
            EXPECT_TRUE(test::fokusJeVidet(c, jinam, &OknoVstupu::cekej)) << "strana " << stranka;
            ++ovladacu;
        }
    }
    EXPECT_GT(ovladacu, 40);
}

INSTANTIATE_TEST_SUITE_P(Okno, Rozvrzeni,
                         ::testing::Values(Varianta{"ordinary", false, "000"}, Varianta{"abroad_999997", true, "000"},
                                           Varianta{"take_over_point_999", false, "999"}),
                         [](const auto& i) { return i.param.nazev; });

}  // namespace
