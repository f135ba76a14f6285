// The message boxes of the dialog service as they are laid out, without showing them modally.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "common/okna/dialogy.h"

using namespace vx::ui;

// A message without an icon (the installer's messages): its text in the middle of the box, not
// pushed to the right by the empty place of an icon; a message with an icon keeps the icon on
// the left. Neither box has pictures on its buttons.
TEST(QtDialogy, TextZpravyBezIkonyStojiUprostred) {
    for (const char* text : {"Chybně zadané číslo obce", "Konec instalace",
                             "Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!"}) {
        const auto box = QtDialogy::Sestav(Zprava{text, "ZOdozav", Ikona::Zadna}, nullptr);
        box->show();
        QApplication::processEvents();
        const auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(l, nullptr);
        const int sirka = l->fontMetrics().horizontalAdvance(l->text());
        const QRect obsah = l->contentsRect();
        const int levy = l->mapTo(box.get(), obsah.topLeft()).x() + (obsah.width() - sirka) / 2;
        const int pravy = box->width() - levy - sirka;
        EXPECT_NEAR(levy, pravy, 3) << text;
        for (const QAbstractButton* b : box->buttons()) EXPECT_TRUE(b->icon().isNull()) << text;
        box->hide();
    }
    const auto otazka = QtDialogy::Sestav(
        Zprava{"Opravdu ukončit program?", "Ukončení programu", Ikona::Otazka, Tlacitka::AnoNe, Odpoved::Ne}, nullptr);
    otazka->show();
    QApplication::processEvents();
    const auto* ikona = otazka->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const auto* text = otazka->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(ikona, nullptr);
    EXPECT_TRUE(ikona->isVisible());
    EXPECT_LT(ikona->geometry().right(), text->geometry().left());
    EXPECT_EQ(otazka->defaultButton(), otazka->button(QMessageBox::No));
    for (const QAbstractButton* b : otazka->buttons()) EXPECT_TRUE(b->icon().isNull());
}
