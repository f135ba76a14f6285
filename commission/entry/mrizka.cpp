/*
 * Shows the member names in a one-column QTableWidget whose vertical header serves as column 0 and
 * whose horizontal header serves as row 0, so the public 1-based Cells, Row and RowCount map to
 * table row r - 1. Names are typed in the EditorJmena delegate, where Enter commits, closes the
 * editor and calls stiskEnter, just as Enter on the grid does. A handler on the application's
 * focus changes recolours the selection and fires OnEnter and OnExit when the focus crosses the
 * grid's edge within its window. The corner button is drawn as a heading.
 */
#include "commission/entry/mrizka.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "common/okna/okna.h"
#include "common/okna/sedit.h"

namespace vx::ui {

namespace {

constexpr int kSirkaPoradi = 64;
constexpr int kSirkaJmena = 492;
constexpr int kVyskaRadku = 24;
const char* const kNadpisPoradi = "Poř.";
const char* const kNadpisJmena = "Jméno a příjmení";

// The editor of a name: at most 50 characters; Enter closes it and moves on as in the grid.
// It is the program's edit field, which frames itself while it has the focus.
class EditorJmena : public QStyledItemDelegate {
public:
    explicit EditorJmena(TJmenaGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* rodic, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* e = new TSEdit(rodic);
        e->setMaxLength(TJmenaGrid::kMaxDelkaJmena);
        e->setFrame(false);
        e->setFont(grid_->font());
        // Table row 0 is the first name row, labelled "2.", hence row + 2.
        e->setAccessibleName(QStringLiteral("Jméno a příjmení člena komise č. %1").arg(index.row() + 2));
        editor_ = e;
        return e;
    }

    QLineEdit* otevreny() const { return editor_; }

protected:
    // Enter commits and closes the editor before stiskEnter, so the typed name is in the item when
    // the row moves; returning true keeps the key from the editor and the view.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int klavesa = static_cast<QKeyEvent*>(e)->key();
            if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(o);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // The focus is back on the grid before stiskEnter, which on the last row may pass
                // it to FocusPoEnter.
                grid_->setFocus(Qt::OtherFocusReason);
                grid_->stiskEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    TJmenaGrid* grid_;
    // Mutable because createEditor is const; the QPointer becomes null once the editor is
    // destroyed, so otevreny never returns a deleted editor.
    mutable QPointer<QLineEdit> editor_;
};

}  // namespace

TJmenaGrid::TJmenaGrid(QWidget* rodic) : QTableWidget(1, 1, rodic) {
    setItemDelegate(new EditorJmena(this));
    setFont(pismo("Arial", 12));
    setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromUtf8(kNadpisJmena)));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->resizeSection(0, kSirkaJmena);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setFixedWidth(kSirkaPoradi);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kVyskaRadku);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on typing, on a double click or on a click on the selected cell.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    // The corner above the row labels carries the heading of the fixed column.
    roh_ = findChild<QAbstractButton*>();
    if (roh_) roh_->installEventFilter(this);
    // This is the overridden setRowCount: 2 counts the heading row and leaves one name row.
    setRowCount(2);
    setCurrentCell(0, 0);
    barvyVyberu(false);
    // With `this` as the context, the connection ends when the grid is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* stary, QWidget* novy) {
        const auto moje = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        // A move to another window, such as a message dialog, or to no widget changes nothing, so
        // the grid still looks focused when its window returns.
        if (!novy || novy->window() != window()) return;  // another window: the grid keeps its focus
        // Moves between the grid and its own editor are internal and fire nothing.
        if (moje(novy) == moje(stary)) return;
        barvyVyberu(moje(novy));
        if (moje(novy) && OnEnter) OnEnter();
        if (!moje(novy) && OnExit) OnExit();
    });
}

void TJmenaGrid::setRowCount(int n) {
    // n includes the heading row, with at least one name row: setRowCount(4) gives 3. New rows get
    // empty label and name items so that Cells and setCells find them.
    const int radku = std::max(n, 2) - 1;
    const int puvodne = rowCount();
    QTableWidget::setRowCount(radku);
    for (int r = puvodne; r < radku; ++r) {
        setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        setItem(r, 0, new QTableWidgetItem(QString()));
    }
}

QString TJmenaGrid::Cells(int col, int row) const {
    // Row 0 gives the fixed "Poř." text for column 0 and the name heading for any other column;
    // rows out of range give an empty string.
    if (row == 0) return col == 0 ? QString::fromUtf8(kNadpisPoradi) : horizontalHeaderItem(0)->text();
    const int r = row - 1;
    if (r < 0 || r >= rowCount()) return {};
    const QTableWidgetItem* i = col == 0 ? verticalHeaderItem(r) : item(r, 0);
    return i ? i->text() : QString();
}

// Row 0 and rows out of range are ignored; missing items are created on demand.
void TJmenaGrid::setCells(int col, int row, const QString& text) {
    const int r = row - 1;
    if (r < 0 || r >= rowCount()) return;
    if (col == 0) {
        if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem);
        verticalHeaderItem(r)->setText(text);
    } else {
        if (!item(r, 0)) setItem(r, 0, new QTableWidgetItem);
        item(r, 0)->setText(text);
    }
}

int TJmenaGrid::Row() const { return currentRow() + 1; }

// Clamped to the name rows: setRow(0) selects row 1, and a row past the end selects the last row.
void TJmenaGrid::setRow(int row) { setCurrentCell(std::clamp(row, 1, RowCount() - 1) - 1, 0); }

std::vector<std::string> TJmenaGrid::jmena() const {
    // A name still being typed counts: it is what the user sees in the cell.
    auto* editor = static_cast<EditorJmena*>(itemDelegate())->otevreny();
    std::vector<std::string> v;
    for (int r = 1; r < RowCount(); ++r) {
        QString t = Cells(1, r);
        // Only the current row takes the editor's text, and only while the editor is visible.
        if (editor && editor->isVisible() && currentRow() == r - 1) t = editor->text();
        v.push_back(t.toStdString());
    }
    return v;
}

void TJmenaGrid::stiskEnter() {
    // Below the last row Enter moves down. On the last row it goes back to row 1 and passes the
    // focus to FocusPoEnter if one is set; otherwise the focus stays in the grid.
    if (Row() < RowCount() - 1) {
        setRow(Row() + 1);
        return;
    }
    setRow(1);
    if (FocusPoEnter) FocusPoEnter->setFocus(Qt::TabFocusReason);
}

void TJmenaGrid::keyPressEvent(QKeyEvent* e) {
    // Enter with Ctrl or Alt gets the table's own handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        stiskEnter();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

bool TJmenaGrid::eventFilter(QObject* o, QEvent* e) {
    // Corner paint events are drawn here and swallowed, so the disabled button's own look never
    // shows.
    if (o == roh_ && e->type() == QEvent::Paint) {
        QPainter p(roh_);
        QStyleOptionHeader opt;
        opt.initFrom(horizontalHeader());  // drawn like the other heading, not as a disabled button
        opt.rect = roh_->rect();
        opt.text = QString::fromUtf8(kNadpisPoradi);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.state |= QStyle::State_Raised;
        p.setFont(horizontalHeader()->font());
        style()->drawControl(QStyle::CE_Header, &opt, &p, roh_);
        return true;
    }
    return QTableWidget::eventFilter(o, e);
}

// Active and Inactive get the same colours, so only the grid's focus changes the selection, never
// the window's activation.
void TJmenaGrid::barvyVyberu(bool fokus) {
    QPalette p = palette();
    const QColor pozadi = fokus ? QApplication::palette().color(QPalette::Active, QPalette::Highlight)
                                : QApplication::palette().color(QPalette::Active, QPalette::Button);
    const QColor text = fokus ? QColor(Qt::white) : QColor(Qt::black);
    for (const auto skupina : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(skupina, QPalette::Highlight, pozadi);
        p.setColor(skupina, QPalette::HighlightedText, text);
    }
    setPalette(p);
}

}  // namespace vx::ui
