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
    PocitejPipnuti() { pipnuti() = [this] { ++pocet; }; }
    ~PocitejPipnuti() { pipnuti() = puvodni; }
};

}  // namespace

TEST(TSEdit, ValueTypesFilterTypedCharacters) {
    struct Pripad { TValueType typ; QString vstup; QString ocekavano; int pipnuti; };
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
