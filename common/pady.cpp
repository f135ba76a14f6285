#include "pady.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace vx {

namespace {

struct Rezim {
    enum { Vypnuto, Zabij, Seznam } druh = Vypnuto;
    long krok = 0;  // the step to die at (Zabij)
};

void napis(const std::string& radek) {
    std::size_t hotovo = 0;
    while (hotovo < radek.size()) {
        const ssize_t n = ::write(STDERR_FILENO, radek.data() + hotovo, radek.size() - hotovo);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        hotovo += static_cast<std::size_t>(n);
    }
}

Rezim nactiRezim() {
    const char* p = std::getenv(kPromennaPadu);
    if (!p || !*p) return {};
    const std::string_view h(p);
    if (h == "seznam") return {Rezim::Seznam, 0};
    long n = 0;
    const auto [konec, ec] = std::from_chars(h.data(), h.data() + h.size(), n);
    if (ec == std::errc() && konec == h.data() + h.size() && n > 0) return {Rezim::Zabij, n};
    napis(std::string(kPromennaPadu) + "=" + std::string(h) +
          ": neznámá hodnota (číslo kroku nebo „seznam“); režim pádů je vypnutý\n");
    return {};
}

}  // namespace

void krokZapisu(std::string_view co, const std::filesystem::path& soubor) {
    static const Rezim rezim = nactiRezim();
    if (rezim.druh == Rezim::Vypnuto) return;
    static long citac = 0;
    ++citac;
    if (rezim.druh == Rezim::Zabij && citac != rezim.krok) return;
    std::string radek = std::string(kPredponaKrokuPadu) + std::to_string(citac) + ": " + std::string(co);
    if (!soubor.empty()) radek += " " + soubor.string();
    napis(radek + (rezim.druh == Rezim::Zabij ? " – SIGKILL\n" : "\n"));
    if (rezim.druh == Rezim::Zabij) {
        ::kill(::getpid(), SIGKILL);
        ::pause();  // SIGKILL cannot be caught; nothing after it runs
    }
}

}  // namespace vx
