#pragma once
// The help of the program: Czech HTML pages shipped in the folder "napoveda" beside the
// program, shown in a help window at the topic of a help context.
#include <QDialog>
#include <filesystem>

class QTextBrowser;

namespace vx::ui {

// Help contexts of the windows.
inline constexpr int kNapovedaHlavniOkno = 1;
inline constexpr int kNapovedaNahled = 20;
inline constexpr int kNapovedaPorizeni = 40;
inline constexpr int kNapovedaKontroly = 60;
inline constexpr int kNapovedaExport = 80;

// The page of a help context: "<folder>/kontext-<n>.html"; the default topic ("obsah.html")
// for 0 or a context without a page.
std::filesystem::path strankaNapovedy(const std::filesystem::path& slozka, int kontext);

class TNapovedaF : public QDialog {
    Q_OBJECT
public:
    explicit TNapovedaF(std::filesystem::path slozka, QWidget* parent = nullptr);
    // Shows the topic of the context (0: the default topic). False when the help is missing.
    bool Ukaz(int kontext);
    QTextBrowser* Prohlizec;

private:
    std::filesystem::path slozka_;
};

}  // namespace vx::ui
