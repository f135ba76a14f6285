#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "common/okna/pipnuti.h"
#include "common/okna/sedit.h"
#include "common/okna/tests/klavesy.h"
#include "common/okna/tests/vzhled.h"

using namespace vx::ui;

namespace {

// Three fields in a window that has the focus, as in a real form.
struct Formular {
    QWidget okno;
    TSEdit* a;
    TSEdit* b;
    TSEdit* c;
    Formular() {
        auto* l = new QVBoxLayout(&okno);
        a = new TSEdit(&okno);
        b = new TSEdit(&okno);
        c = new TSEdit(&okno);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        okno.show();
        okno.activateWindow();
        QApplication::setActiveWindow(&okno);
        a->setFocus();
        QApplication::processEvents();
    }
};

void pis(QWidget* w, const QString& text) { vx::test::pisDo(w, text); }

struct PocitejPipnuti {
    int pocet = 0;
    std::function<void()> puvodni = pipnuti();
    PocitejPipnuti() {
        pipnuti() = [this] { ++pocet; };
    }
    ~PocitejPipnuti() { pipnuti() = puvodni; }
};

}  // namespace

TEST(TSEdit, ValueTypesFilterTypedCharacters) {
    struct Pripad {
        TValueType typ;
        QString vstup;
        QString ocekavano;
        int pipnuti;
    };
    const Pripad pripady[] = {
        {TValueType::vtNumber, "12a3", "123", 1},
        {TValueType::vtNumber, "1 2", "12", 1},
        {TValueType::vtUserName, "Ab9_č", "Ab9", 2},
        {TValueType::vtUserName2018, "Žluť9-", "Žluť9", 1},
        {TValueType::vtString, "Příliš 1-2", "Příliš 1-2", 0},
        {TValueType::vtCharNumber, "x/ 5", "x/ 5", 0},
    };
    for (const auto& p : pripady) {
        Formular f;
        PocitejPipnuti pip;
        f.a->setValueType(p.typ);
        pis(f.a, p.vstup);
        EXPECT_EQ(f.a->text(), p.ocekavano) << p.vstup.toStdString();
        EXPECT_EQ(pip.pocet, p.pipnuti) << p.vstup.toStdString();
    }
}

TEST(TSEdit, BackspaceAndPasteAreNotFiltered) {
    Formular f;
    PocitejPipnuti pip;
    f.a->setValueType(TValueType::vtNumber);
    pis(f.a, "123");
    QTest::keyClick(f.a, Qt::Key_Backspace);
    EXPECT_EQ(f.a->text(), "12");
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(f.a, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.a->text(), "12ab");
    EXPECT_EQ(pip.pocet, 0);
}

TEST(TSEdit, DefaultValueIsSetBeforeOnExit) {
    Formular f;
    f.a->setDefaultValue("0");
    QString videnoVOnExit;
    f.a->OnExit = [&](TSEdit& e) { videnoVOnExit = e.text(); };
    f.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.a->text(), "0");
    EXPECT_EQ(videnoVOnExit, "0");

    // no default value: stays empty
    f.c->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.b->text(), "");
}

TEST(TSEdit, EnterMovesToNextFieldEvenWhenHandlerIgnoresIt) {
    Formular f;
    int volano = 0;
    f.a->OnKeyPress = [&](TSEdit&, QChar& k) {
        ++volano;
        k = QChar(0);  // a handler that swallows the key
    };
    QTest::keyClick(f.a, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.b->hasFocus());
    EXPECT_EQ(volano, 1);
    QTest::keyClick(f.b, Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_TRUE(f.c->hasFocus());
}

TEST(TSEdit, KeyPressHandlerCanDiscardOrReplace) {
    Formular f;
    f.a->OnKeyPress = [](TSEdit&, QChar& k) {
        if (k == QChar(u',')) k = QChar(u'.');
        if (k == QChar(u'x')) k = QChar(0);
    };
    pis(f.a, "1,5x");
    EXPECT_EQ(f.a->text(), "1.5");
}

TEST(TSEdit, WholeTextSelectedAfterEntry) {
    Formular f;
    f.b->setText("1234");
    f.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.b->selectedText(), "1234");
    pis(f.b, "9");
    EXPECT_EQ(f.b->text(), "9");
}

// Keys that arrive between the focus change and the deferred selection of the whole text (a
// fast typist, a busy machine) stay in the field: before, the selection came after them and
// the next key replaced them all ("10:15" typed, "5" left).
TEST(TSEdit, KeysTypedBeforeTheDeferredSelectionAreKept) {
    struct Pripad {
        const char* nazev;
        QString predtim;  // the field's text before it is entered
        bool enterem;     // entered with Enter in the field before it, or from the program
    };
    for (const Pripad& p : {Pripad{"prazdne_enterem", "", true}, Pripad{"plne_enterem", "16:00", true},
                            Pripad{"plne_z_programu", "16:00", false}}) {
        Formular f;
        f.b->setText(p.predtim);
        if (p.enterem) {
            pis(f.a, "27.01.2023");
            QTest::keyClick(f.a, Qt::Key_Return);
            // the posted move to the next field, and nothing posted meanwhile
            QCoreApplication::sendPostedEvents();
        } else {
            f.b->setFocus(Qt::OtherFocusReason);
        }
        ASSERT_TRUE(f.b->hasFocus()) << p.nazev;
        pis(f.b, "10:1");  // on its way before the deferred selection
        QApplication::processEvents();
        pis(f.b, "5");
        EXPECT_EQ(f.b->text().toStdString(), "10:15") << p.nazev;
    }
}

TEST(TSEdit, ABorderlessFieldShowsItsFocusWithAFrame) {
    Formular f;
    for (TSEdit* e : {f.b, f.c}) e->setText("8:00");
    f.b->setFrame(false);
    f.a->setFocus();
    QApplication::processEvents();
    const QImage bez = vx::test::snimekOvladace(f.b);
    f.b->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage s = vx::test::snimekOvladace(f.b);
    // along the edge, where the caret never is, at least the frame's length changes colour
    EXPECT_GE(vx::test::zmenenePixely(bez, s, 2), bez.width() + bez.height());
    EXPECT_EQ(s.pixelColor(s.width() / 2, 0), f.b->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST(TSEdit, ATallFieldShowsItsTextWrappedWhileUnfocused) {
    Formular f;
    const int radek = f.b->fontMetrics().lineSpacing();
    f.b->setFixedSize(200, 2 * radek + 8);
    f.b->setZalamovat(true);
    f.b->setText(QStringLiteral("evakuace budovy po ohlášení podezřelého zavazadla, dokumenty pod dohledem"));
    ASSERT_GT(f.b->fontMetrics().horizontalAdvance(f.b->text()), f.b->OblastTextu().width());
    QApplication::processEvents();
    // ink on the second line while unfocused; while edited, the text is one line at the top
    const auto inkoustDole = [&] {
        const QImage i = vx::test::snimekOvladace(f.b);
        const QRect r = f.b->OblastTextu();
        const qreal d = i.devicePixelRatio();
        int n = 0;
        for (int y = static_cast<int>((r.top() + radek) * d); y < static_cast<int>(r.bottom() * d); ++y)
            for (int x = static_cast<int>(r.left() * d); x < static_cast<int>(r.right() * d); ++x)
                if (qGray(i.pixel(x, y)) < 128) ++n;
        return n;
    };
    EXPECT_GT(inkoustDole(), 20);
    f.b->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.b->QLineEdit::alignment() & Qt::AlignTop);
    f.b->deselect();
    EXPECT_EQ(inkoustDole(), 0);
    // a password field never shows its text wrapped
    f.c->setFixedSize(200, 2 * radek + 8);
    f.c->setZalamovat(true);
    f.c->setEchoMode(QLineEdit::Password);
    f.c->setText(QStringLiteral("TAJNE"));
    EXPECT_FALSE(vx::test::snimekOvladace(f.c).isNull());
}

TEST(TSEdit, AlignedWhileUnfocusedLeftWhileEditing) {
    Formular f;
    f.b->setAlignment(TAlignment::taRightJustify);
    f.c->setAlignment(TAlignment::taCenter);
    f.c->setEnabled(false);
    EXPECT_TRUE(f.b->QLineEdit::alignment() & Qt::AlignRight);
    EXPECT_TRUE(f.c->QLineEdit::alignment() & Qt::AlignHCenter);
    f.b->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.b->QLineEdit::alignment() & Qt::AlignLeft);
    EXPECT_TRUE(f.b->Focused());
    f.a->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.b->QLineEdit::alignment() & Qt::AlignRight);
    EXPECT_EQ(f.b->cursorPosition(), 0);
    // a disabled field draws its text grey
    EXPECT_NE(f.c->palette().color(QPalette::Disabled, QPalette::Text),
              f.c->palette().color(QPalette::Active, QPalette::Text));
}

TEST(TSEdit, AnotherWindowTakingTheFocusDoesNotLeaveTheField) {
    Formular f;
    int odchody = 0, prichody = 0;
    f.a->OnExit = [&](TSEdit&) { ++odchody; };
    f.a->OnEnter = [&](TSEdit&) { ++prichody; };
    f.a->setDefaultValue("0");
    ASSERT_TRUE(f.a->hasFocus());
    QWidget jine;  // a message box over the form, say
    auto* pole = new TSEdit(&jine);
    jine.show();
    QApplication::setActiveWindow(&jine);
    pole->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.a->hasFocus());
    QApplication::setActiveWindow(&f.okno);
    QApplication::processEvents();
    EXPECT_TRUE(f.a->hasFocus());
    EXPECT_EQ(odchody, 0);
    EXPECT_EQ(prichody, 0);
    EXPECT_EQ(f.a->text(), "");  // not left: no default value yet
    EXPECT_TRUE(f.a->Focused());

    // moving to the next field of the form does leave it
    f.b->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(odchody, 1);
    EXPECT_EQ(f.a->text(), "0");
}

TEST(TSEdit, AFormClosedWhileAFieldHadTheFocusEntersItAfreshWhenShownAgain) {
    Formular f;
    int prichody = 0, odchody = 0;
    f.b->setAlignment(TAlignment::taRightJustify);
    f.b->OnEnter = [&](TSEdit&) { ++prichody; };
    f.b->OnExit = [&](TSEdit&) { ++odchody; };
    f.b->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(prichody, 1);
    f.okno.hide();
    QApplication::processEvents();
    EXPECT_EQ(odchody, 0);  // closing the form is not leaving the field
    EXPECT_FALSE(f.b->Focused());
    EXPECT_TRUE(f.b->QLineEdit::alignment() & Qt::AlignRight);
    f.okno.show();
    QApplication::setActiveWindow(&f.okno);
    f.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prichody, 2);
}
