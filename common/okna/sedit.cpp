#include "common/okna/sedit.h"

#include "common/okna/pipnuti.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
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

void TSEdit::zobrazZarovnani() {
    Qt::Alignment q = Qt::AlignLeft;
    if (!FFocused) {
        if (FAlignment == TAlignment::taRightJustify) q = Qt::AlignRight;
        if (FAlignment == TAlignment::taCenter) q = Qt::AlignHCenter;
    }
    QLineEdit::setAlignment(q | Qt::AlignVCenter);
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
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QString t = e->text();
    if (!enter && t.size() == 1 && t[0].unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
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
    if (FAutoSelect) QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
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
