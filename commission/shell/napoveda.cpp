/*
 * Turns a help context into an HTML page in the help folder, falling back to the default topic.
 * The dialog then shows that page in a text browser that follows links but does not open external
 * ones.
 */
#include "commission/shell/napoveda.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/soubory.h"

namespace vx::ui {

std::filesystem::path strankaNapovedy(const std::filesystem::path& slozka, int kontext) {
    // A context of 0 or below goes straight to the default topic; for 40 the page
    // "kontext-40.html" is used only when it is a regular file.
    if (kontext > 0) {
        const auto p = najdi(slozka, "kontext-" + std::to_string(kontext) + ".html");
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return najdi(slozka, "obsah.html");
}

TNapovedaF::TNapovedaF(std::filesystem::path slozka, QWidget* parent) : QDialog(parent), slozka_(std::move(slozka)) {
    setWindowTitle(QStringLiteral("Nápověda"));
    resize(640, 520);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Prohlizec = new QTextBrowser(this);
    Prohlizec->setOpenLinks(true);
    Prohlizec->setOpenExternalLinks(false);
    // Lets relative links and images inside the pages load from the help folder.
    Prohlizec->setSearchPaths({QString::fromStdString(slozka_.string())});
    l->addWidget(Prohlizec);
}

bool TNapovedaF::Ukaz(int kontext) {
    const auto p = strankaNapovedy(slozka_, kontext);
    std::error_code ec;
    // The default topic can be absent too; then false is returned and the window stays hidden.
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    Prohlizec->setSource(QUrl::fromLocalFile(QString::fromStdString(p.string())));
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace vx::ui
