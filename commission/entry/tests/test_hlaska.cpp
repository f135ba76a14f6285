/*
 * Checks the message dialog THlaskaF and the free function TextHlasky that builds its message
 * line. The tests cover the separator before the parameter, the heading, colour and second button
 * chosen by the info and propust flags, the result UkazHlasku returns for each button and key, and
 * one beep per showing. Each modal run is answered by a zero-delay timer that is queued before
 * UkazHlasku, so the answer runs inside the dialog's own event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "commission/checks/chyby.h"
#include "commission/entry/hlaska.h"
#include "common/okna/pipnuti.h"

using namespace vx;
using namespace vx::ui;

namespace {

// Four catalogue entries as number, kind letter and short text. Number 55, used below, is absent,
// so looking it up yields the not-found text.
TCisChyb katalog() {
    return TCisChyb({{3, "C", "Nesouhlasí kontrolní číslo"},
                     {7, "P", "Počet obálek nesouhlasí"},
                     {14, "C", "Chybí hlasy kandidáta"},
                     {96, "U", "Neobvyklá účast"}});
}

// Answers the dialog once it is shown, from the event loop of its modal run.
void odpovezPoZobrazeni(THlaskaF& d, std::function<void()> akce) {
    // The dialog is the timer's context, so the call is dropped if d is destroyed first. The
    // visibility check keeps akce from acting on a dialog that is not shown yet.
    QTimer::singleShot(0, &d, [&d, akce] {
        if (d.isVisible()) akce();
    });
}

}  // namespace

TEST(THlaskaF, TextOfTheMessageLine) {
    struct Pripad {
        std::string text;
        int chyba;
        std::string param;
        std::string ocekavano;
    };
    // At 63 characters, number 96 loses its space and number 3 loses its opening parenthesis. At
    // 64 characters the parameter follows the text directly.
    const std::string t62(62, 'x'), t63(63, 'y'), t64(64, 'z');
    const Pripad pripady[] = {
        {"Neobvyklá účast", 96, "1250", "Neobvyklá účast 1250"},
        {"Nesouhlasí", 3, "5", "Nesouhlasí (5)"},
        {"Nesouhlasí", 3, "", "Nesouhlasí"},
        {t62, 96, "1", t62 + " 1"},
        {t62, 3, "1", t62 + " (1)"},  // 62 characters always get the whole separator
        {t63, 96, "1", t63 + "1"},
        {t63, 3, "1", t63 + " 1)"},
        {t64, 3, "1", t64 + "1)"},
    };
    for (const auto& p : pripady) EXPECT_EQ(TextHlasky(p.text, p.chyba, p.param), p.ocekavano) << p.text;
}

TEST(THlaskaF, HeadingColourAndButtonByKind) {
    const TCisChyb c = katalog();
    // c is declared before d, so it is destroyed after the dialog that is handed its address.
    THlaskaF d;
    d.NastavCiselnik(&c);
    struct Pripad {
        int chyba;
        std::string param;
        bool info;
        bool propust;
        QString nadpis;
        QString hlaska;
        QColor barva;
        QString tlacitko;
    };
    const Pripad pripady[] = {
        {96, "1250", true, false, "Upozornění (č. 96)", "Neobvyklá účast 1250", QColor(0, 0, 255), "&Potvrdit"},
        {7, "", false, true, "Chyba č. 7", "Počet obálek nesouhlasí", QColor(255, 0, 0), "&Potvrdit"},
        {14, "", false, false, "Chyba č. 14", "Chybí hlasy kandidáta", QColor(255, 0, 0), "&Ignorovat"},
        {3, "5", false, false, "Chyba č. 3", "Nesouhlasí kontrolní číslo (5)", QColor(255, 0, 0), "&Ignorovat"},
        {55, "", false, false, "Chyba č. 55", "Chyba nenalezena", QColor(255, 0, 0), "&Ignorovat"},
    };
    // One dialog serves every case, so each NastavHlasku must replace the heading, colour, text
    // and button left by the previous case.
    for (const auto& p : pripady) {
        d.NastavHlasku(p.chyba, p.param, p.info, p.propust);
        EXPECT_EQ(d.ChybaL->text(), p.nadpis);
        EXPECT_EQ(d.HlaskaL->text(), p.hlaska);
        EXPECT_EQ(d.aktColor, p.barva);
        EXPECT_EQ(d.ChybaL->palette().color(QPalette::WindowText), p.barva);
        EXPECT_EQ(d.HlaskaL->palette().color(QPalette::WindowText), p.barva);
        EXPECT_EQ(d.IgnorovatBtn->text(), p.tlacitko);
    }
}

TEST(THlaskaF, AnswersAndBeeps) {
    const TCisChyb c = katalog();
    THlaskaF d;
    d.NastavCiselnik(&c);
    int pipnuti_ = 0;
    // pipnuti() returns an assignable reference. A counter replaces it for this test, and the
    // saved callable is put back at the end.
    auto puvodni = pipnuti();
    pipnuti() = [&] { ++pipnuti_; };

    // 14 is not passable, so the second button reads &Ignorovat. Clicking it gives false, while
    // every way of correcting gives true.
    d.NastavHlasku(14, "", false, false);
    odpovezPoZobrazeni(d, [&] { d.IgnorovatBtn->click(); });
    EXPECT_FALSE(d.UkazHlasku());

    odpovezPoZobrazeni(d, [&] { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_TRUE(d.UkazHlasku());  // Esc corrects

    odpovezPoZobrazeni(d, [&] { d.OpravitBtn->click(); });
    EXPECT_TRUE(d.UkazHlasku());

    odpovezPoZobrazeni(d, [&] { QTest::keyClick(d.OpravitBtn, Qt::Key_Space); });
    EXPECT_TRUE(d.UkazHlasku());  // the focus starts on "Opravit"

    EXPECT_EQ(pipnuti_, 4);
    pipnuti() = puvodni;
}

// Enter presses the focused button, as Space does: a keyboard user answers "&Opravit" with Enter
// right away, or Tab to the other button and Enter.
TEST(THlaskaF, EnterPressesTheFocusedButton) {
    const TCisChyb c = katalog();
    THlaskaF d;
    d.NastavCiselnik(&c);
    auto puvodni = pipnuti();
    pipnuti() = [] {};
    // Never hangs: a dialog that Enter left open is closed (as "&Opravit") and the case fails.
    auto enter = [&d](bool tabulatorem) {
        odpovezPoZobrazeni(d, [&d, tabulatorem] {
            // Activating the dialog makes QApplication::focusWidget() return the dialog's focused
            // button, which then receives Return.
            QApplication::setActiveWindow(&d);
            if (tabulatorem) QTest::keyClick(d.OpravitBtn, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (d.isVisible()) {
                ADD_FAILURE() << "Enter na tlačítku hlášku nezavřel";
                d.reject();
            }
        });
    };
    // Covers both captions of the second button: 14 gives &Ignorovat, and 7 with propust gives
    // &Potvrdit. Enter on either one returns false.
    for (const bool propust : {false, true}) {
        d.NastavHlasku(propust ? 7 : 14, "", false, propust);
        enter(false);
        EXPECT_TRUE(d.UkazHlasku()) << "Enter na „Opravit“";
        enter(true);
        EXPECT_FALSE(d.UkazHlasku()) << "Tab a Enter na „" << d.IgnorovatBtn->text().toStdString() << "“";
    }
    pipnuti() = puvodni;
}
