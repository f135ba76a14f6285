// The main window's status line and pictures at the device pixel ratio the tests run at: 1,
// and 2 when started with QT_SCALE_FACTOR=2 (ctest runs these tests both ways).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/okna/tests/prvek.h"
#include "common/okna/dialogy.h"
#include "common/tests/pomocne_testu.h"
#include "commission/shell/hlavniokno.h"
#include "commission/shell/obrazky.h"
#include "commission/shell/tests/naplneny_okrsek.h"
#include "tests/podpora/instalace_ukazky.h"

using namespace vx;
using namespace vx::ui;

namespace {

// The ratio the test program was started at.
double ocekavanyPomer() {
    const QByteArray s = qgetenv("QT_SCALE_FACTOR");
    return s.isEmpty() ? 1.0 : s.toDouble();
}

// The main window started on a made-up installation.
struct Okno {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij{dialogy};
    TOkrsek okrsek;
    TVX_menu okno{okrsek};

    explicit Okno(const ukazka::Volby& v) {
        const std::string argument = ukazka::vytvor(d.cesta(), test::kKlice, v);
        EXPECT_TRUE(okno.FormCreate(d / "VUVidurE", {argument}));
        okno.show();
        test::prvek<QTimer>(okno, "Timer")->stop();
        QApplication::processEvents();
    }
};

struct PripadStavu {
    const char* nazev;
    ukazka::Volby volby;
};

class StavovyRadekTest : public ::testing::TestWithParam<PripadStavu> {};

// Every label shows its whole text: it is at least as wide as the text, the texts do not run
// into each other, and all stay inside the status panel.
TEST_P(StavovyRadekTest, NejdelsiNazevOkrsekAKoloCele) {
    Okno o(GetParam().volby);
    const TVX_menu& w = o.okno;
    EXPECT_DOUBLE_EQ(w.devicePixelRatioF(), ocekavanyPomer());
    const QString nazev = QString::fromStdString(GetParam().volby.nazev);
    EXPECT_TRUE(test::prvek<QLabel>(w, "StatusObec_Lbl")->text().contains(nazev) ||
                test::prvek<QLabel>(w, "StatusOkrsek_Lbl")->text().contains(nazev));
    const QLabel* stitky[] = {test::prvek<QLabel>(w, "StatusObec_Lbl"), test::prvek<QLabel>(w, "StatusOkrsek_Lbl"),
                              test::prvek<QLabel>(w, "StatusKolo_Lbl")};
    const int panel = test::prvek<QLabel>(w, "StatusObec_Lbl")->parentWidget()->contentsRect().right() + 1;
    int konecTextu = 0;
    for (const QLabel* l : stitky) {
        const int text = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_GE(l->contentsRect().width(), text) << l->text().toStdString();
        EXPECT_GE(l->x(), konecTextu) << l->text().toStdString();
        EXPECT_LE(l->geometry().right(), panel) << l->text().toStdString();
        EXPECT_GE(l->font().pointSizeF(), 6);
        konecTextu = l->x() + text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Okrsky, StavovyRadekTest,
    ::testing::Values(PripadStavu{"Obec40Znaku", {false, "1", "Brandýs nad Labem-Stará Boleslav-Popovic", 99999}},
                      PripadStavu{"Obec40SirokychZnaku", {false, "2", std::string(40, 'W'), 99999}},
                      PripadStavu{"KratkyNazev", {false, "1", "Aš", 2}},
                      PripadStavu{"Zvlastni40Znaku", {true, "2", "Generální konzulát ČR v Ho Či Minově Mě.", 96}},
                      PripadStavu{"Zvlastni40SirokychZnaku", {true, "1", std::string(40, 'W'), 83}}),
    [](const ::testing::TestParamInfo<PripadStavu>& i) { return std::string(i.param.nazev); });

// A short name keeps the layout of the form: the labels where they were designed.
TEST(StavovyRadek, KratkyNazevNechavaPuvodniRozlozeni) {
    Okno o({false, "1", "Aš", 2});
    EXPECT_EQ(test::prvek<QLabel>(o.okno, "StatusObec_Lbl")->geometry(), QRect(8, 2, 273, 16));
    EXPECT_EQ(test::prvek<QLabel>(o.okno, "StatusOkrsek_Lbl")->geometry(), QRect(284, 2, 81, 16));
    EXPECT_EQ(test::prvek<QLabel>(o.okno, "StatusKolo_Lbl")->geometry(), QRect(368, 2, 49, 16));
}

struct PripadObrazku {
    const char* jmeno;
    QSize velikost;
    void (*kresli)(QPainter&);
};

class ObrazkyTest : public ::testing::TestWithParam<PripadObrazku> {};

// A picture is drawn at the device pixel ratio of its screen: what the window shows is, pixel
// for pixel, the drawing made at that ratio, not a drawing at ratio 1 enlarged.
TEST_P(ObrazkyTest, KreslenePriPomeruObrazovky) {
    const auto& p = GetParam();
    Okno o({false, "1", "Aš", 2});
    auto* obrazek = o.okno.findChild<QWidget*>(QString::fromUtf8(p.jmeno));
    ASSERT_NE(obrazek, nullptr);
    EXPECT_EQ(obrazek->size(), p.velikost);
    const double pomer = ocekavanyPomer();
    const QImage videno = obrazek->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(videno.size(), p.velikost * pomer);

    // The same drawing at the same ratio over the window's background.
    QImage vzor(p.velikost * pomer, QImage::Format_ARGB32_Premultiplied);
    vzor.setDevicePixelRatio(pomer);
    vzor.fill(videno.pixelColor(0, 0));
    {
        QPainter g(&vzor);
        p.kresli(g);
    }
    EXPECT_EQ(videno.convertToFormat(QImage::Format_RGB32), vzor.convertToFormat(QImage::Format_RGB32));

    if (pomer > 1) {
        // A drawing at ratio 1 enlarged would be another picture.
        QImage maly(p.velikost, QImage::Format_ARGB32_Premultiplied);
        maly.fill(videno.pixelColor(0, 0));
        {
            QPainter g(&maly);
            p.kresli(g);
        }
        const QImage zvetseny = maly.scaled(videno.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_NE(videno.convertToFormat(QImage::Format_RGB32), zvetseny.convertToFormat(QImage::Format_RGB32));
    }
}

INSTANTIATE_TEST_SUITE_P(HlavniOkno, ObrazkyTest,
                         ::testing::Values(PripadObrazku{"Urna_Img", QSize(322, 240), &kresliUrnu},
                                           PripadObrazku{"Znacka_Img", QSize(150, 36), &kresliZnacku}),
                         [](const ::testing::TestParamInfo<PripadObrazku>& i) { return std::string(i.param.jmeno); });

}  // namespace
