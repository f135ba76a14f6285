/*
 * Chooses the program's mode, tells whether a display is reachable, and builds the list of install
 * places offered under letters. It also turns a chosen place into the install directory path. The
 * letters form a chain: position i in mista is shown as 'A'+i, and Index turns the letter back
 * into i.
 */
#include "installer/pruvodce.h"

#include "common/jednotky.h"
#include "installer/pravidla.h"

namespace vx::instalator {

Rezim ZvolRezim(std::string_view jmenoProgramu, const std::vector<std::string>& argumenty, bool displej) {
    // A window is used only when there is a display and no arguments. With any argument, even
    // while a display is present, the program runs from the command line.
    const bool okno = displej && argumenty.empty();
    if (JeOdinstalator(jmenoProgramu)) return okno ? Rezim::OknoOdinstalace : Rezim::PrikazovaOdinstalace;
    return okno ? Rezim::Pruvodce : Rezim::Nehlidana;
}

bool JeDisplej(const std::function<std::optional<std::string>(const char*)>& promenna) {
    auto nastavena = [&](const char* nazev) {
        const auto v = promenna(nazev);
        return v && !v->empty();
    };
    if (const auto qpa = promenna("QT_QPA_PLATFORM"); qpa && !qpa->empty()) {
        // "offscreen", "minimal" and the like draw nowhere; "xcb" or "wayland" need their display.
        if (qpa->starts_with("offscreen") || qpa->starts_with("minimal") || qpa->starts_with("vnc")) return false;
    }
    return nastavena("DISPLAY") || nastavena("WAYLAND_DISPLAY");
}

std::string NabidkaMist::Pismena() const {
    std::string p;
    for (std::size_t i = 0; i < mista.size(); ++i) p += static_cast<char>('A' + i);
    return p;
}

std::string NabidkaMist::TextDisku() const { return "[" + Pismena() + "]"; }

// The match ignores case, so "c" gives 2, but only when there are at least three places; anything
// other than a single letter gives nullopt.
std::optional<std::size_t> NabidkaMist::Index(std::string_view pismeno) const {
    if (pismeno.size() != 1) return std::nullopt;
    char c = pismeno[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(c - 'A');
    if (i >= mista.size()) return std::nullopt;
    return i;
}

NabidkaMist NabidniMista(std::vector<MistoInstalace> mista) {
    // The cap keeps the letters within the range that Index accepts.
    if (mista.size() > kNejviceMist) mista.resize(kNejviceMist);
    return NabidkaMist{std::move(mista)};
}

std::string VolneMisto(std::uint64_t bajtu) { return velikostProLidi(bajtu); }

std::string PopisMista(const NabidkaMist& nabidka, std::size_t index) {
    const MistoInstalace& m = nabidka.mista.at(index);
    return std::string(1, static_cast<char>('A' + index)) + "  " + m.misto.string() + "  (volných " +
           VolneMisto(m.volnychBajtu) + ")";
}

std::string AdresarNaMiste(const fs::path& misto) { return AdresarPoVyberu(misto.string()); }

std::string AdresarPoVyberu(std::string_view vybrany) {
    std::string a(vybrany);
    while (a.size() > 1 && a.back() == '/') a.pop_back();
    if (a != "/") a += '/';
    return a + std::string(kVychoziAdresar);
}

namespace {
fs::path normalni(const fs::path& p) {
    // The path is normalised only lexically; symbolic links are not resolved.
    std::string s = fs::absolute(p).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

bool LeziVMiste(const fs::path& misto, const fs::path& vybrany) {
    const fs::path m = normalni(misto);
    const fs::path v = normalni(vybrany);
    // For place "/mnt", the path "/mnt/x" gives "x" and "/mnt" gives "."; both count as inside.
    // "/home" gives "../home", which does not.
    const fs::path rel = v.lexically_relative(m);
    if (rel.empty()) return false;
    return rel == "." || *rel.begin() != "..";
}

// Only a leading slash is required; whether the folder exists is not checked here.
bool PlatnyInstalacniAdresar(std::string_view adresar) { return !adresar.empty() && adresar.front() == '/'; }

}  // namespace vx::instalator
