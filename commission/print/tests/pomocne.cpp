/*
 * Runs pdfinfo and pdftotext on a PDF through spust and returns what the tests need from their
 * output.
 */
#include "pomocne.h"

namespace vx::tisk::test {

std::string pdfinfo(const std::filesystem::path& pdf, const std::string& nazev) {
    const std::string vystup = spust(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    std::size_t i = 0;
    while (i < vystup.size()) {
        std::size_t konec = vystup.find('\n', i);
        if (konec == std::string::npos) konec = vystup.size();
        const std::string radek = vystup.substr(i, konec - i);
        // Matches only a line that starts with the field name and a colon, and returns what
        // follows the padding spaces: "Pages:          2" gives "2". A missing field, or one with
        // nothing after it, gives an empty string.
        if (radek.rfind(nazev + ":", 0) == 0) {
            const auto a = radek.find_first_not_of(' ', nazev.size() + 1);
            return a == std::string::npos ? std::string() : radek.substr(a);
        }
        i = konec + 1;
    }
    return {};
}

std::string pdftext(const std::filesystem::path& pdf) {
    // -layout keeps the page layout in the text, and "-" sends the text to standard output.
    return spust(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                                QStringLiteral("-")});
}

}  // namespace vx::tisk::test
