#pragma once
// TSEdit: the one-line edit field of both programs. It filters typed characters by a value
// type, gives an empty field its default value when it is left, treats Enter as Tab, selects
// its whole text on entry, and shows its text right-aligned or centred while unfocused. A
// field without a border draws a frame in the highlight colour while it has the keyboard
// focus; a field made taller than one line shows its text wrapped over its lines while it
// has no focus, so that a long value can be read whole.
#include <QLineEdit>
#include <functional>

namespace vx::ui {

enum class TValueType { vtString, vtUserName, vtNumber, vtUserName2018, vtCharNumber };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TSEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSEdit(QWidget* AOwner = nullptr);

    TValueType ValueType() const { return FValueType; }
    void setValueType(TValueType v) { FValueType = v; }
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment a);
    const QString& DefaultValue() const { return FDefaultValue; }
    void setDefaultValue(const QString& v) { FDefaultValue = v; }
    bool AutoSelect() const { return FAutoSelect; }
    void setAutoSelect(bool a) { FAutoSelect = a; }
    bool Focused() const { return FFocused; }
    // Whether the text is shown wrapped over the field's height while it has no focus (while
    // it is edited it is one line at the top of the field, scrolled as usual).
    bool Zalamovat() const { return FZalamovat; }
    void setZalamovat(bool z);
    // Where the text stands: the field less its border and margins.
    QRect OblastTextu() const;

    // Whether a typed character passes the value type's filter.
    static bool Propusti(TValueType typ, QChar znak);

    // Called for every typed character before the filter; setting the character to 0
    // discards it (Enter still moves on).
    std::function<void(TSEdit&, QChar&)> OnKeyPress;
    std::function<void(TSEdit&)> OnEnter;
    // Fired when the focus moves to another control of the window, after an empty text became
    // DefaultValue; not when another window or a popup takes the focus for a while.
    std::function<void(TSEdit&)> OnExit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void zobrazZarovnani();

    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FFocused = false;
    int FTextMargin = 2;
    TValueType FValueType = TValueType::vtString;
    QString FDefaultValue;
    bool FAutoSelect = true;
    bool FZalamovat = false;
    // A key was pressed since the focus came: the deferred selection of the whole text would
    // swallow what was typed.
    bool psanoOdVstupu_ = false;
};

}  // namespace vx::ui
