#pragma once
// Small helpers of the program's windows: fonts by pixel size and centring on the screen.
#include <QFont>
#include <QString>
#include <string>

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
// system's fonts).
void pribalenaPisma();

}  // namespace vx::ui
