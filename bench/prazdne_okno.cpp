// An empty Qt Widgets window of the main window's size: what starting any Qt program with one
// window costs on this machine, the yardstick of the commission program's start-up
// (bench_start). With --popisek the window holds one line of text instead: what the fonts
// cost that every window with a caption has to load first.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool popisek = argc > 1 && QByteArray(argv[1]) == "--popisek";
    const auto okno = popisek ? std::make_unique<QLabel>(QStringLiteral("Volba prezidenta republiky"))
                              : std::make_unique<QWidget>();
    okno->resize(712, 554);
    okno->show();
    return app.exec();
}
