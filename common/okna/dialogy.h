#pragma once
// The one service through which every message and question reaches the user.
// The program shows real message boxes; tests queue the answers and read what was shown.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace vx::ui {

enum class Ikona { Zadna, Varovani, Otazka, Informace, Chyba };
enum class Tlacitka { OK, AnoNe };
enum class Odpoved { OK, Ano, Ne };

struct Zprava {
    std::string text;     // line breaks as "\r" or "\n"
    std::string titulek;  // empty: the application's title
    Ikona ikona = Ikona::Zadna;
    Tlacitka tlacitka = Tlacitka::OK;
    Odpoved vychozi = Odpoved::Ano;  // the button Enter presses in a Yes/No question
    bool operator==(const Zprava&) const = default;
};

class SluzbaDialogu {
public:
    virtual ~SluzbaDialogu() = default;
    virtual Odpoved zobraz(const Zprava& z, QWidget* rodic) = 0;
};

// Message boxes of Qt, centred over the parent (or the screen), with Czech buttons. A message
// without an icon has its text centred in the box, as the entry window's message dialog has.
class QtDialogy : public SluzbaDialogu {
public:
    Odpoved zobraz(const Zprava& z, QWidget* rodic) override;
    // The box of a message as zobraz shows it (tests look at it without showing it modally).
    static std::unique_ptr<QMessageBox> Sestav(const Zprava& z, QWidget* rodic);
};

// For tests: answers questions from a queue (Yes when the queue is empty), records everything.
class TestovaciDialogy : public SluzbaDialogu {
public:
    Odpoved zobraz(const Zprava& z, QWidget* rodic) override;
    void dalsiOdpoved(Odpoved o) { odpovedi_.push_back(o); }
    const std::vector<Zprava>& zobrazene() const { return zobrazene_; }
    void vycisti() {
        zobrazene_.clear();
        odpovedi_.clear();
    }

private:
    std::deque<Odpoved> odpovedi_;
    std::vector<Zprava> zobrazene_;
};

// The service in use; QtDialogy unless a test set another one. Returns the previous one.
SluzbaDialogu& dialogy();
SluzbaDialogu* nastavDialogy(SluzbaDialogu* s);

// Shortcuts: a message with OK, and a Yes/No question that returns true for Yes.
void zprava(const std::string& text, const std::string& titulek, Ikona ikona, QWidget* rodic = nullptr);
bool otazka(const std::string& text, const std::string& titulek, Ikona ikona = Ikona::Otazka, QWidget* rodic = nullptr);

// The error boundary of every menu command and window handler: runs the body, and an exception
// that leaves it is shown as an error message with the command's caption instead of reaching the
// event loop. The window stays as the body left it. Returns false when the body failed.
bool bezpecne(const std::string& titulek, QWidget* rodic, const std::function<void()>& telo) noexcept;

// A test installs its recorder for the scope of this object.
class PouzijDialogy {
public:
    explicit PouzijDialogy(SluzbaDialogu& s) : predchozi_(nastavDialogy(&s)) {}
    ~PouzijDialogy() { nastavDialogy(predchozi_); }
    PouzijDialogy(const PouzijDialogy&) = delete;
    PouzijDialogy& operator=(const PouzijDialogy&) = delete;

private:
    SluzbaDialogu* predchozi_;
};

}  // namespace vx::ui
