#include "common/okna/sedit.h"

#include "common/okna/pipnuti.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTimer>

namespace vx::ui {

namespace {
// Czech letters with diacritics accepted by vtUserName2018.
const QString& ceskaPismena() {
    static const QString p = QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
    return p;
}
}  // namespace

TSEdit::TSEdit(QWidget* AOwner) : QLineEdit(AOwner) {
    setTextMargins(FTextMargin, 0, FTextMargin, 0);
    zobrazZarovnani();
}

void TSEdit::setAlignment(TAlignment a) {
    FAlignment = a;
    zobrazZarovnani();
}

void TSEdit::setZalamovat(bool z) {
    FZalamovat = z;
    zobrazZarovnani();
    update();
}

void TSEdit::zobrazZarovnani() {
    Qt::Alignment q = Qt::AlignLeft;
    if (!FFocused) {
        if (FAlignment == TAlignment::taRightJustify) q = Qt::AlignRight;
        if (FAlignment == TAlignment::taCenter) q = Qt::AlignHCenter;
    }
    // A wrapping field is edited on its first line, where its text starts when shown wrapped.
    QLineEdit::setAlignment(q | (FZalamovat ? Qt::AlignTop : Qt::AlignVCenter));
}

QRect TSEdit::OblastTextu() const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    return r.adjusted(2, 1, -2, -1);  // the line edit keeps 2 pixels beside its text and 1 above and below
}

void TSEdit::paintEvent(QPaintEvent* e) {
    if (FZalamovat && !hasFocus() && echoMode() == QLineEdit::Normal) {
        QPainter p(this);
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
        const QRect r = OblastTextu();
        QTextLayout radky(text(), font(), this);
        QTextOption volby(Qt::AlignLeft);
        volby.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        radky.setTextOption(volby);
        radky.beginLayout();
        qreal y = 0;
        for (QTextLine l = radky.createLine(); l.isValid(); l = radky.createLine()) {
            l.setLineWidth(r.width());
            l.setPosition(QPointF(0, y));
            y += l.height();
        }
        radky.endLayout();
        p.setClipRect(r);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        radky.draw(&p, r.topLeft());
    } else {
        QLineEdit::paintEvent(e);
    }
    // Without a border the caret alone would show where the keys go.
    if (hasFocus() && !hasFrame()) {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

bool TSEdit::Propusti(TValueType typ, QChar znak) {
    const char16_t c = znak.unicode();
    const bool cislice = c >= u'0' && c <= u'9';
    const bool ascii = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    switch (typ) {
    case TValueType::vtNumber: return cislice;
    case TValueType::vtUserName: return cislice || ascii;
    case TValueType::vtUserName2018: return cislice || ascii || ceskaPismena().contains(znak);
    case TValueType::vtString:
    case TValueType::vtCharNumber: return true;
    }
    return true;
}

void TSEdit::keyPressEvent(QKeyEvent* e) {
    psanoOdVstupu_ = true;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QString t = e->text();
    if (!enter && t.size() == 1 && t[0].unicode() >= 32 &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar znak = t[0];
        if (OnKeyPress) OnKeyPress(*this, znak);
        if (znak.isNull()) return;
        if (!Propusti(FValueType, znak)) {
            pipni();
            return;
        }
        if (znak != t[0]) {
            insert(QString(znak));
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (enter) {
        QChar znak(13);
        if (OnKeyPress) OnKeyPress(*this, znak);
        // Enter moves on like Tab, once the key press is over.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) focusNextChild();
        });
        return;
    }
    QLineEdit::keyPressEvent(e);
}

namespace {
// Another window or a popup took the focus: the field stays the form's active control and
// is neither left nor entered again.
bool jinaOkna(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}
}  // namespace

void TSEdit::focusInEvent(QFocusEvent* e) {
    const bool navrat = FFocused && jinaOkna(e);
    FFocused = true;
    zobrazZarovnani();
    QLineEdit::focusInEvent(e);
    if (navrat) return;
    if (FAutoSelect) {
        // Selected at once, so that keys already on their way replace the old text, and once
        // more after the focus change (a mouse press places the caret after this); but not
        // when keys have been typed in between: the selection would swallow them, and the
        // next key would replace all of them.
        selectAll();
        psanoOdVstupu_ = false;
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && !psanoOdVstupu_) selectAll();
        });
    }
    if (OnEnter) OnEnter(*this);
}

void TSEdit::focusOutEvent(QFocusEvent* e) {
    if (jinaOkna(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    if (text().isEmpty() && !FDefaultValue.isEmpty()) setText(FDefaultValue);
    FFocused = false;
    zobrazZarovnani();
    setCursorPosition(0);
    QLineEdit::focusOutEvent(e);
    if (OnExit) OnExit(*this);
}

void TSEdit::hideEvent(QHideEvent* e) {
    // Its window closed while the field had the focus: the next show enters it afresh.
    if (FFocused && !window()->isVisible()) {
        FFocused = false;
        zobrazZarovnani();
    }
    QLineEdit::hideEvent(e);
}

}  // namespace vx::ui
