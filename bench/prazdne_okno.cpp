// An empty Qt Widgets window of the main window's size: what starting any Qt program with one
// window costs on this machine, the yardstick of the commission program's start-up
// (bench_start). With --popisek the window holds one line of text instead: what the fonts
// cost that every window with a caption has to load first. With --nabidka it is a minimal
// main window: one menu in the menu bar and one label in the status bar, the least a program
// with a main window shows.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray volba = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    std::unique_ptr<QWidget> okno;
    if (volba == "--popisek") {
        okno = std::make_unique<QLabel>(QStringLiteral("Volba prezidenta republiky"));
    } else if (volba == "--nabidka") {
        auto hlavni = std::make_unique<QMainWindow>();
        hlavni->menuBar()->addMenu(QStringLiteral("&Soubor"))->addAction(QStringLiteral("&Konec"));
        hlavni->statusBar()->addWidget(new QLabel(QStringLiteral("Volba prezidenta republiky")));
        okno = std::move(hlavni);
    } else {
        okno = std::make_unique<QWidget>();
    }
    okno->resize(712, 554);
    okno->show();
    return app.exec();
}
