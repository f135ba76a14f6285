#pragma once
// Small helpers of the program's windows: fonts by pixel size, centring on the screen, the
// keyboard focus shown at all times.
#include <QFont>
#include <QString>
#include <string>

class QDialog;
class QWidget;

namespace vx::ui {

// A font of the given family and pixel height (96 dpi design sizes).
QFont pismo(const char* rodina, int pixely, bool tucne = false);
// Centres a window on its screen: top = round(screen height / 2 - window height / 2), left likewise.
void centruj(QWidget* w);
// A text whose lines are parted by "\r" (or "\r\n"), with Qt's line breaks.
QString naRadky(const std::string& s);
// A label's text colour.
void barvaTextu(QWidget* w, const QColor& barva);
// Czech texts of Qt's own dialogs and buttons (Ano, Ne, Storno, the folder dialog), for the
// rest of the run.
void ceskeTextyQt();
// Registers the fonts a program of the installation kit brings beside itself ("fonts/" in the
// data folder its qt.conf names): on a computer without the Liberation fonts "Arial" and
// "Courier New" still resolve to them. Read into memory, so that an uninstaller deleting its
// own folder keeps its texts. Nothing for a program without them (the build tree's use the
// system's fonts), nor on a system that has both families itself.
void pribalenaPisma();
// The look both programs give their windows, for the rest of the run: the focused button,
// choice or tab is framed whenever it has the keyboard, not only once the Tab key was pressed
// in its window (in these windows Enter moves from control to control as often as Tab does);
// the buttons of message boxes carry their text alone, without a picture beside it. Both
// programs call it before their first window.
void vzhledOken();
// A dialog none of whose buttons is its default while the keyboard is elsewhere: a hidden
// button takes that role (a dialog never presses a hidden default). Enter presses the focused
// button only, and only the focused button looks chosen.
void bezVychozihoTlacitka(QDialog* d);

}  // namespace vx::ui
