#pragma once
// TJmenaGrid: the grid of the names of the other commission members present. Row 0 holds
// the headings, column 0 the fixed row labels ("2.", "3.", ...); the name rows are 1 to
// RowCount() - 1, and only their names (column 1) can be edited. Enter moves one row down;
// on the last row it leaves the grid for FocusPoEnter. A name takes at most 50 characters.
#include <QTableWidget>

class QAbstractButton;
#include <functional>
#include <string>
#include <vector>

namespace vx::ui {

class TJmenaGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TJmenaGrid(QWidget* rodic = nullptr);

    static constexpr int kMaxDelkaJmena = 50;

    // Rows including the heading row (at least 2).
    int RowCount() const { return rowCount() + 1; }
    void setRowCount(int n);
    // Cell text; column 0 is the row label, column 1 the name; row 0 the headings.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    // The current name row (1 .. RowCount() - 1).
    int Row() const;
    void setRow(int row);
    // The names of rows 1 .. RowCount() - 1, an editor still open included.
    std::vector<std::string> jmena() const;

    // The control that takes the focus when Enter is pressed on the last row.
    QWidget* FocusPoEnter = nullptr;

    // Events of the window's handlers.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // Enter was pressed in the grid or in its editor (after the editor was closed).
    void stiskEnter();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void barvyVyberu(bool fokus);
    QAbstractButton* roh_ = nullptr;
};

}  // namespace vx::ui
