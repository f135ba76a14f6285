/*
 * Draws the ballot box and the badge with a painter in fixed coordinates. TObrazek keeps one such
 * drawing function and calls it on every paint with a painter on itself, so the picture is redrawn
 * at the screen's pixel ratio rather than scaled from a bitmap.
 */
#include "commission/shell/obrazky.h"

#include <QPainter>
#include <QPainterPath>

#include "common/okna/okna.h"

namespace vx::ui {

void kresliUrnu(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    const QColor modra(30, 70, 150), svetla(210, 225, 245), hneda(120, 90, 60);
    // the box
    g.setPen(QPen(modra, 3));
    g.setBrush(svetla);
    QPainterPath bedna;
    // Later shapes paint over earlier ones: the rounded body, then the lid bar over its top edge,
    // then the white slot inside the lid.
    bedna.addRoundedRect(QRectF(56, 96, 210, 128), 8, 8);
    g.drawPath(bedna);
    g.setBrush(modra);
    g.drawRect(QRectF(46, 82, 230, 18));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(116, 86, 90, 8));  // the slot
    // the envelope
    g.save();
    g.translate(161, 52);
    g.rotate(-8);
    g.setPen(QPen(hneda, 2));
    g.setBrush(QColor(245, 235, 205));
    // Centred on the translated origin, so the envelope's middle sits at (161, 52), tilted by 8
    // degrees.
    g.drawRect(QRectF(-48, -30, 96, 60));
    g.drawLine(QPointF(-48, -30), QPointF(0, 4));
    g.drawLine(QPointF(48, -30), QPointF(0, 4));
    g.restore();
    // a tick on the box
    g.setPen(QPen(QColor(200, 30, 30), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(128, 160), QPointF(152, 186), QPointF(198, 128)}));
}

void kresliZnacku(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 70, 150));
    g.drawRoundedRect(QRectF(0, 0, 150, 36), 6, 6);
    g.setPen(Qt::white);
    g.setFont(pismo("Arial", 18, true));
    g.drawText(QRectF(0, 0, 150, 36), Qt::AlignCenter, QStringLiteral("VOLBY 2023"));
}

TObrazek::TObrazek(QWidget* rodic, std::function<void(QPainter&)> kresli)
    : QWidget(rodic), kresli_(std::move(kresli)) {}

void TObrazek::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // With an empty drawing function nothing is drawn and the widget stays blank.
    if (kresli_) kresli_(g);
}

}  // namespace vx::ui
