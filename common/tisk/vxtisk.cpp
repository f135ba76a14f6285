/*
 * Holds the byte-level helpers and the text layout unit used to print fixed-layout pages. The
 * helpers handle the clock and its date and time texts, character-wise slicing of UTF-8,
 * fixed-width numbers, trimming, removal of Czech diacritics, and rounding halves to even.
 * `VXTisk` measures text through a lazily created measuring canvas and uses those widths to count
 * filler dots, find break points, wrap text into lines, pad with repeated fill, and justify words
 * to a width. Printing calls first advance the shared line position `RadekY` through `Odradkuj`,
 * which can also move the page counter, then draw at the current offset `Posun`. `PripravTisk`
 * resets all layout state, so it belongs before each print run.
 */
#include "common/tisk/vxtisk.h"

#include "common/text1250.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vx::tisk {

// ---- Clock ----

HodinyTisku systemoveHodinyTisku() {
    // Each call of the returned clock reads the system clock anew and converts it to local time.
    return [] {
        const auto ted = std::chrono::system_clock::now();
        const std::time_t t = std::chrono::system_clock::to_time_t(ted);
        std::tm tm{};
        localtime_r(&t, &tm);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ted.time_since_epoch()).count() % 1000;
        // `tm_year` counts from 1900 and `tm_mon` from 0, hence the corrections; milliseconds are
        // the remainder of epoch milliseconds.
        return Okamzik{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
                       tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
    };
}

std::string datumText(const Okamzik& o) {
    char b[32];
    // Zero-padded day.month.year, e.g. 4 January 2023 gives "04.01.2023".
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", o.den, o.mesic, o.rok);
    return b;
}

std::string casText(const Okamzik& o) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d", o.hodina, o.minuta);
    return b;
}

// ---- Characters of UTF-8 texts ----

namespace {

// Length in bytes of the UTF-8 sequence that starts with byte b (1 for a stray byte).
std::size_t delkaSekvence(unsigned char b) {
    // Lead byte patterns 110xxxxx, 1110xxxx and 11110xxx give 2, 3 and 4 bytes; continuation or
    // invalid bytes count as one character each.
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

// Byte offset of character n (or the length of the text when it has fewer characters).
std::size_t posunZnaku(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k)
        i = std::min(text.size(), i + delkaSekvence(static_cast<unsigned char>(text[i])));
    return i;
}

bool jeOddelovac(std::string_view znak) {
    // The single-byte characters after which a line may be broken.
    return znak == " " || znak == "-" || znak == "." || znak == ":" || znak == ";";
}

}  // namespace

std::size_t pocetZnaku(std::string_view text) {
    std::size_t n = 0;
    // A truncated final sequence still counts as one character; `i` may pass the size, which
    // simply ends the loop.
    for (std::size_t i = 0; i < text.size(); ++n) i += delkaSekvence(static_cast<unsigned char>(text[i]));
    return n;
}

std::string prvniZnaky(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, posunZnaku(text, n)));
}

std::string zbytekPo(std::string_view text, std::size_t n) { return std::string(text.substr(posunZnaku(text, n))); }

std::string orez(std::string_view text) {
    // Only the space character is trimmed, from both ends; all spaces or empty input give an empty
    // string.
    const auto a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

// ---- Text helpers ----

std::string Opakuj(std::string_view text, int n) {
    std::string s;
    if (n <= 0) return s;
    // Reserved up front, since the final length is known exactly.
    s.reserve(text.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

std::string CisloZprava(std::int64_t cislo, int n) {
    if (n <= 0) return {};
    // Prefixing n spaces ensures the last n characters always exist, e.g. 7 in width 3 becomes "
    // 7" and yields "  7".
    const std::string s = std::string(static_cast<std::size_t>(n), ' ') + std::to_string(cislo);
    return s.substr(s.size() - static_cast<std::size_t>(n));
}

std::string OrezZprava(std::string_view text) {
    // Only trailing ' ' characters are removed, and an all-space text becomes empty.
    const auto b = text.find_last_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(0, b + 1));
}

// Maps the Czech and German accented letters listed here to plain ASCII; any other code point is
// written back as UTF-8 unchanged.
std::string ZnakBezHacku(char32_t znak) {
    switch (znak) {
    case U'Á':
    case U'Ä': return "A";
    case U'É':
    case U'Ë':
    case U'Ě': return "E";
    case U'Í': return "I";
    case U'Ó':
    case U'Ö': return "O";
    case U'Ú':
    case U'Ü':
    case U'Ů': return "U";
    case U'Ý': return "Y";
    case U'Č': return "C";
    case U'Ď': return "D";
    case U'Ň': return "N";
    case U'Ř': return "R";
    case U'Š': return "S";
    case U'Ť': return "T";
    case U'Ž': return "Z";
    case U'á':
    case U'ä': return "a";
    case U'é':
    case U'ë':
    case U'ě': return "e";
    case U'í': return "i";
    case U'ó':
    case U'ö': return "o";
    case U'ú':
    case U'ü':
    case U'ů': return "u";
    case U'ý': return "y";
    case U'č': return "c";
    case U'ď': return "d";
    case U'ň': return "n";
    case U'ř': return "r";
    case U'š': return "s";
    case U'ť': return "t";
    case U'ž': return "z";
    default: {
        std::string s;
        pridejUtf8(s, znak);
        return s;
    }
    }
}

std::string TextBezHacku(std::string_view text, bool odstranit) {
    // When disabled, or for empty input, the text is returned as a copy.
    if (text.empty() || !odstranit) return std::string(text);
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Clamped so that a sequence cut off at the end takes only the bytes that remain.
        const std::size_t d = std::min(text.size() - i, delkaSekvence(static_cast<unsigned char>(text[i])));
        const std::string_view znak = text.substr(i, d);
        // Bytes below 0xC0 are ASCII or stray continuation bytes, and invalid lead bytes also get
        // d == 1, so all of these are copied as they are.
        if (d == 1 || static_cast<unsigned char>(text[i]) < 0xC0)
            s += znak;  // ASCII, or a stray byte kept as it is
        else {
            std::size_t j = 0;
            // `j` is the start offset within the one-character view handed to `dalsiZnak`.
            s += ZnakBezHacku(dalsiZnak(znak, j));
        }
        i += d;
    }
    return s;
}

std::int64_t zaokrouhliNaSude(std::int64_t citatel, std::int64_t jmenovatel) {
    // C++ division truncates toward zero, so a negative remainder is shifted to get floor division
    // with r in [0, jmenovatel). This assumes a positive denominator.
    std::int64_t q = citatel / jmenovatel;
    std::int64_t r = citatel % jmenovatel;
    if (r < 0) {  // floor division
        --q;
        r += jmenovatel;
    }
    const std::int64_t dvakrat = 2 * r;
    // Rounds up when the remainder is over half, or exactly half with q odd; e.g. 2550/100 gives
    // q=25, r=50, so 26, and 7650/100 stays 76.
    if (dvakrat > jmenovatel || (dvakrat == jmenovatel && (q % 2 != 0))) ++q;
    return q;
}

// ---- The layout unit ----

VXTisk::VXTisk(CilTisku& cil, Meridlo& meridlo, HodinyTisku hodiny)
    : cil_(&cil), meridlo_(&meridlo), hodiny_(std::move(hodiny)) {}

void VXTisk::PripravTisk() {
    // Resets every layout field of the base state to its defaults. `Dolni` is then derived from
    // the fresh `VyskaRadku` and `Horni`.
    static_cast<TiskovyStav&>(*this) = TiskovyStav{};
    Dolni = VyskaRadku * 54 + Horni;
    // A fresh measuring canvas at 96 dots per inch replaces any earlier one.
    MericiPlatno = std::make_unique<TMericiPlatno>(*meridlo_);
    MericiPlatno->Font.bodyNaPalec = 96;
    // The clock is read once, so the date and the time come from the same instant.
    const Okamzik ted = hodiny_();
    DatumTisku = datumText(ted);
    CasTisku = casText(ted);
}

int VXTisk::SirkaTextu(std::string_view text, const Pismo& font) {
    // Creates the canvas on demand when `PripravTisk` has not run yet. The font is copied, with
    // colour and resolution forced so that measurements do not depend on them.
    if (!MericiPlatno) MericiPlatno = std::make_unique<TMericiPlatno>(*meridlo_);
    MericiPlatno->Font = font;
    MericiPlatno->Font.barva = 0;
    MericiPlatno->Font.bodyNaPalec = 96;
    return MericiPlatno->TextWidth(text);
}

namespace {
// Upper bound on the dot string; reaching it makes both dot functions give up.
constexpr int kMaxTecek = 500;
}

// Grows a dot string until it is wider than the gap, so `n` is the first count that no longer
// fits. The count is then scaled by 102/100 with half-to-even rounding, e.g. 25 becomes 26. The
// result is 0 when x1 > x2 or the cap is hit.
int VXTisk::PocetTecek(int x1, int x2) {
    if (x1 > x2) return 0;
    std::string s;
    int n = 0;
    do {
        s += '.';
        ++n;
    } while (!(SirkaTextu(s, P().Font) > x2 - x1) && n < kMaxTecek);
    if (n >= kMaxTecek) return 0;
    return static_cast<int>(zaokrouhliNaSude(102LL * n, 100));
}

std::string VXTisk::TeckyMezi(int x1, int x2) {
    if (x1 > x2) return {};
    std::string s;
    int n = 0;
    do {
        s += '.';
        ++n;
    } while (!(SirkaTextu(s, P().Font) > x2 - x1) && n < kMaxTecek);
    if (n >= kMaxTecek) return {};
    // Only fonts named with "Arial" at size 24 or below get the 113/100 scaling, e.g. 50 becomes
    // 56; other fonts keep the raw count.
    if (P().Font.velikost <= 24 && P().Font.nazev.find("Arial") != std::string::npos)
        n = static_cast<int>(zaokrouhliNaSude(113LL * n, 100));
    return std::string(static_cast<std::size_t>(n), '.');
}

// Returns the 1-based character count at which to break, or 0 when x1 > x2 or the trimmed text
// fits. The tolerance `d` is the width of a sample word: a separator breaks once the width passes
// `mista - d`, and any character forces a break once it passes `mista + d`.
int VXTisk::MistoZlomu(std::string_view text, int x1, int x2) {
    if (x1 > x2) return 0;
    const std::string t = OrezZprava(text);
    const int mista = x2 - x1;
    const Pismo& f = P().Font;
    const int d = SirkaTextu("DlouhéSlovo", f);
    if (SirkaTextu(t, f) <= mista) return 0;
    std::size_t konec = 0;
    // `i` counts characters while `konec` is the byte end of the prefix measured so far.
    for (int i = 1; konec < t.size(); ++i) {
        const std::size_t zacatek = konec;
        konec = std::min(t.size(), konec + delkaSekvence(static_cast<unsigned char>(t[konec])));
        const int w = SirkaTextu(std::string_view(t).substr(0, konec), f);
        if (w > mista - d && jeOddelovac(std::string_view(t).substr(zacatek, konec - zacatek))) return i;
        if (w > mista + d) return i;
    }
    return 0;
}

std::vector<std::string> VXTisk::RozdelDoRadku(std::string_view text, int x1, int xDalsi, int x2) {
    std::vector<std::string> radky;
    const std::string t = OrezZprava(text);
    if (t.empty()) return radky;
    const Pismo& f = P().Font;
    // Byte offsets of the character boundaries of the text.
    std::vector<std::size_t> hranice{0};
    // `hranice` holds one more entry than there are characters, and entry k is the byte offset of
    // character k.
    for (std::size_t i = 0; i < t.size();)
        hranice.push_back(i = std::min(t.size(), i + delkaSekvence(static_cast<unsigned char>(t[i]))));
    const std::size_t znaku = hranice.size() - 1;

    std::size_t od = 0;  // first character of the line being filled
    while (od < znaku) {
        const bool prvni = radky.empty();
        // The first line starts at x1 and every later one at xDalsi, both shifted by `Posun`.
        const int zacatek = (prvni ? x1 : xDalsi) + Posun;
        const int misto = x2 - zacatek;
        auto sirkaCasti = [&](std::size_t n) {
            return SirkaTextu(std::string_view(t).substr(hranice[od], hranice[od + n] - hranice[od]), f);
        };
        // The most characters that fit (widths grow with every character).
        std::size_t lo = 0, hi = znaku - od;
        // Binary search over the character count, valid because widths never shrink as characters
        // are added; `lo` may end as 0.
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            if (sirkaCasti(mid) <= misto)
                lo = mid;
            else
                hi = mid - 1;
        }
        // When every remaining character fits, the rest becomes the last line.
        if (lo == znaku - od) {  // the rest fits
            radky.emplace_back(t.substr(hranice[od]));
            break;
        }
        // Break after the last separator that fits; a space right after what fits ends the line
        // as well (a blank at the end of a line takes no room on paper).
        std::size_t zlom = t[hranice[od + lo]] == ' ' ? lo + 1 : 0;
        // If the character just past the fitting part is a space, the break takes it in, so the
        // next line does not start with it. Otherwise the search looks back for the last
        // separator, which stays on the current line.
        for (std::size_t n = lo; n > 0 && zlom == 0; --n) {
            const std::size_t z = od + n - 1;
            if (jeOddelovac(std::string_view(t).substr(hranice[z], hranice[z + 1] - hranice[z]))) zlom = n;
        }
        // When the first line starts after xDalsi and has no break point, an empty first line is
        // emitted and the text retried from xDalsi. Since `prvni` is then false, this happens at
        // most once.
        if (zlom == 0) {
            if (prvni && x1 > xDalsi) {
                // No room for the first word after the label: the value starts on the next line.
                radky.emplace_back();
                continue;
            }
            // Hard break at the fitting count, at least one character, so `od` always advances
            // even when nothing fits.
            zlom = std::max<std::size_t>(lo, 1);  // a word wider than a whole line
        }
        radky.emplace_back(t.substr(hranice[od], hranice[od + zlom] - hranice[od]));
        od += zlom;
    }
    return radky;
}

std::string VXTisk::DoplnDo(std::string_view text, std::string_view vypln, int pocet, int x, int x2) {
    std::string s(text);
    // A non-positive count or an empty fill returns the text unchanged.
    if (pocet <= 0 || vypln.empty()) return s;
    const Pismo& f = P().Font;
    // Finds the most repeats, from 0 to `pocet`, for which the text plus fill still ends by x2
    // when printed at x + Posun.
    int lo = 0, hi = pocet;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (x + Posun + SirkaTextu(s + Opakuj(vypln, mid), f) <= x2)
            lo = mid;
        else
            hi = mid - 1;
    }
    return s + Opakuj(vypln, lo);
}

std::string VXTisk::RozlozDo(std::string_view text, int x, int x2) {
    std::size_t vpredu = 0;
    while (vpredu < text.size() && text[vpredu] == ' ') ++vpredu;
    // Words are split on single spaces, and the empty pieces that runs of spaces produce are
    // skipped; leading spaces are only counted in `vpredu`.
    std::vector<std::string_view> slova;
    for (std::size_t i = vpredu; i < text.size();) {
        const std::size_t konec = std::min(text.find(' ', i), text.size());
        if (konec > i) slova.push_back(text.substr(i, konec - i));
        i = konec + 1;
    }
    const Pismo& f = P().Font;
    const int misto = x2 - x - Posun;
    // k blanks more than one in the gaps between the words, spread evenly over them
    const auto veta = [&](std::size_t uvodnich, int k) {
        // Gap j gets 1 + floor((j+1)k/m) - floor(jk/m) blanks, so the k extra blanks sum exactly
        // over m gaps. For example, k=5 over 2 gaps gives 3 and 4 blanks.
        std::string s(uvodnich, ' ');
        const int mezer = static_cast<int>(slova.size()) - 1;
        for (std::size_t i = 0; i < slova.size(); ++i) {
            if (i > 0) {
                const int j = static_cast<int>(i) - 1;
                s += std::string(1 + static_cast<std::size_t>((j + 1) * k / mezer - j * k / mezer), ' ');
            }
            s += slova[i];
        }
        return s;
    };
    while (vpredu > 0 && SirkaTextu(veta(vpredu, 0), f) > misto) --vpredu;
    // Leading blanks are dropped one at a time until the line fits. Fewer than two words, or a
    // line still too wide with single gaps, is returned without widening.
    if (slova.size() < 2 || SirkaTextu(veta(vpredu, 0), f) > misto) return veta(vpredu, 0);
    const int mezera = std::max(1, SirkaTextu(" ", f));
    // More extra blanks than the width allows for at one blank's width cannot fit, so this bounds
    // the search; the width is taken as at least 1 to avoid dividing by zero.
    int lo = 0, hi = misto / mezera + 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (SirkaTextu(veta(vpredu, mid), f) <= misto)
            lo = mid;
        else
            hi = mid - 1;
    }
    return veta(vpredu, lo);
}

void VXTisk::NastavFont(std::string_view jmeno) {
    Pismo& f = P().Font;
    f.barva = 0;
    // Takes at most 3 characters of the suffix; the resulting name is capped at 8 characters for
    // Arial and 14 for Courier New.
    const std::string pripona = prvniZnaky(PriponaFontu, 3);
    // Unknown names fall back to fixed-pitch Arial; only the exact name "Arial" switches to
    // variable pitch, and Courier stays fixed.
    f.roztec = Roztec::Pevna;
    f.bodyNaPalec = 96;
    f.nazev = prvniZnaky("Arial" + pripona, 8);
    if (jmeno == "Arial") {
        f.nazev = prvniZnaky("Arial" + pripona, 8);
        f.roztec = Roztec::Promenna;
    }
    if (jmeno == "Courier New" || jmeno == "Courier") f.nazev = prvniZnaky("Courier New" + pripona, 14);
}

void VXTisk::Hvezdicky(int x, int y, int n) {
    // Afterwards the size is set to `ZakladniVelikost`, not to the size that was in effect before.
    P().Font.velikost = VelikostHvezdicek;
    P().TextOut(x, y, Opakuj("*", n) + ")");
    P().Font.velikost = ZakladniVelikost;
}

void VXTisk::NastavStyl(std::string_view styl) {
    StylPisma s;
    if (!styl.empty()) {
        // Only the first character matters and each call replaces the whole style, so one style at
        // a time; unknown letters and empty input give plain text.
        switch (styl.front()) {
        case 'B': s.tucne = true; break;
        case 'I': s.kurziva = true; break;
        case 'U': s.podtrzene = true; break;
        case '-': s.preskrtnute = true; break;
        default: break;
        }
    }
    P().Font.styl = s;
}

void VXTisk::Odradkuj(int radky) {
    if (radky > 0) RadekY += radky * VyskaRadku;
    // While tracking is on, passing the usable page height moves to the next page. Tracking is
    // then switched off, so later line feeds do not count another page until it is switched on
    // again.
    if (SledovatKonec && Horni + Dolni - OkrajPaticky < RadekY) {
        PredchoziStrana = Strana;
        ++Strana;
        SledovatKonec = false;
    }
}

void VXTisk::TiskTextu(int radky, int x, int y, std::string_view text) {
    Odradkuj(radky);
    P().Font.barva = 0;
    // y == 0 prints on the current line, a negative y is an offset from it, and a positive y is an
    // absolute position.
    const int yy = y == 0 ? RadekY : (y < 0 ? RadekY + y : y);
    P().TextOut(x + Posun, yy, TextBezHacku(text));
}

void VXTisk::TiskStylem(int radky, int x, int dy, std::string_view text, std::string_view styl) {
    Odradkuj(radky);
    P().Font.barva = 0;
    NastavStyl(styl);
    P().TextOut(x + Posun, RadekY + dy, TextBezHacku(text));
    // The style goes back to plain after every styled print.
    NastavStyl({});
}

void VXTisk::TiskNaStred(int radky, int x1, int x2, std::string_view text, std::string_view styl, int dy) {
    Odradkuj(radky);
    P().Font.barva = 0;
    NastavStyl(styl);
    // Centres on half the width measured for the text as given.
    const int w = P().TextWidth(text);
    const int stred = x1 + (x2 - x1) / 2;
    // `dy` is used only when it is non-zero and the shifted position stays above 0; otherwise the
    // current line is used.
    const int y = (dy != 0 && RadekY + dy > 0) ? RadekY + dy : RadekY;
    P().TextOut(stred + Posun - w / 2, y, TextBezHacku(text));
    NastavStyl({});
}

}  // namespace vx::tisk
