/*
 * Applies the T/1 window's field rules to the precinct context. Each Opust* function reads the
 * field text with prectiCislo and stores it at the field's storage width. It then refreshes
 * derived values and runs the numbered checks for that field, returning the stored text and the
 * messages. Text fields are reached through kTexty, which maps each TextT1 to a THlasovani member
 * and a maximum length. Flags are reached through kPriznaky, indexed by Priznak.
 */
#include "commission/okrsek/pravidla_poli.h"

#include <limits>
#include <stdexcept>

#include "common/text1250.h"

namespace vx {

namespace {

Hlaseni hlaseni(std::int32_t chyba, DruhHlaseni druh, CilHlaseni cil, std::string param = {}) {
    return Hlaseni{chyba, std::move(param), druh, cil};
}

constexpr auto B = DruhHlaseni::Blokujici;
constexpr auto P = DruhHlaseni::Propustitelna;
constexpr auto W = DruhHlaseni::Upozorneni;

// The totals and votes are kept as unsigned 16-bit numbers.
std::int32_t jako16(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint16_t>(v)); }
// jako32 never changes the value, since prectiCislo stays within int32. jako16 wraps modulo 65536,
// so 70000 is stored as 4464.
std::int32_t jako32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// Throws for candidate numbers outside 1..kPocetKandidatu; otherwise returns Hlasy[kand - 1] for
// writing.
std::int32_t& hlasy(TZaznamyOkrsku& k, int kand) {
    if (kand < 1 || kand > kPocetKandidatu) throw std::out_of_range("číslo kandidáta mimo 1 až 20");
    return k.Vysledek.Hlasy[static_cast<std::size_t>(kand - 1)];
}

struct PopisTextu {
    TextT1 pole;
    std::string THlasovani::*clen;
    std::size_t delka;
    bool nulaPrazdna;  // hour or minute: "0" is stored empty
};

// Entry i must carry the TextT1 whose value is i. popis checks this and throws, so reordering the
// enum without the table makes lookups fail.
constexpr PopisTextu kTexty[kPocetTextu] = {
    {TextT1::Zahajeno1, &THlasovani::Zahajeno1, 5, false},   {TextT1::Ukonceno1, &THlasovani::Ukonceno1, 5, false},
    {TextT1::Zahajeno2, &THlasovani::Zahajeno2, 5, false},   {TextT1::Ukonceno2, &THlasovani::Ukonceno2, 5, false},
    {TextT1::OdrocenoD, &THlasovani::OdrocenoD, 23, false},  {TextT1::OdrocenoH, &THlasovani::OdrocenoH, 2, true},
    {TextT1::OdrocenoM, &THlasovani::OdrocenoM, 2, true},    {TextT1::DuvodOdroc, &THlasovani::DuvodOdroc, 200, false},
    {TextT1::ProdlouzD, &THlasovani::ProdlouzD, 23, false},  {TextT1::ProdlouzH, &THlasovani::ProdlouzH, 2, true},
    {TextT1::ProdlouzM, &THlasovani::ProdlouzM, 2, true},    {TextT1::DuvodProdl, &THlasovani::DuvodProdl, 200, false},
    {TextT1::PrerusD, &THlasovani::PrerusD, 23, false},      {TextT1::PrerusOd, &THlasovani::PrerusOd, 5, false},
    {TextT1::PrerusDo, &THlasovani::PrerusDo, 5, false},     {TextT1::DuvodPrer, &THlasovani::DuvodPrer, 200, false},
    {TextT1::StizListu, &THlasovani::StizListu, 2, false},   {TextT1::ClenuOVKC, &THlasovani::ClenuOVKC, 2, false},
    {TextT1::ClenuOVKP, &THlasovani::ClenuOVKP, 2, false},   {TextT1::Zapisovat, &THlasovani::Zapisovat, 35, false},
    {TextT1::PoverPred, &THlasovani::PoverPred, 200, false}, {TextT1::Ostatni, &THlasovani::Ostatni, 200, false},
};

const PopisTextu& popis(TextT1 pole) {
    const auto i = static_cast<std::size_t>(pole);
    if (i >= kPocetTextu || kTexty[i].pole != pole) throw std::out_of_range("neznámé pole oddílu I");
    return kTexty[i];
}

// Trims spaces only; tabs and other blanks are kept.
std::string_view orizni(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Indexed by the Priznak value, so its order must follow that enum.
constexpr std::string THlasovani::*kPriznaky[kPocetPriznaku] = {
    &THlasovani::Odroceno,  &THlasovani::Prodlouzeno, &THlasovani::Preruseno,
    &THlasovani::Stiznosti, &THlasovani::Schranka,
};

}  // namespace

// " 42 " gives 42; "", "-5", "4a" and "2147483648" give 0. The limit is tested after every digit,
// so v never grows past one step beyond int32.
std::int64_t prectiCislo(std::string_view text) {
    const std::string_view t = orizni(text);
    if (t.empty()) return 0;
    std::int64_t v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return v;
}

// padl("861", 5, ' ') gives "  861".
std::string padl(std::string_view iStr, std::size_t iLen, char iChar) {
    std::string s(iStr);
    if (s.size() < iLen) s.insert(0, iLen - s.size(), iChar);
    return s;
}

// The first switch stores the value and the second runs the checks. Hlasy and PoslKand throw
// before anything is stored.
PoOpusteni OpustPoleT1(TZaznamyOkrsku& k, PoleT1 pole, std::string_view text) {
    auto& v = k.Vysledek;
    const std::int64_t cislo = prectiCislo(text);
    std::int32_t* cil = nullptr;
    switch (pole) {
    case PoleT1::Kolo:
        v.Kolo = jako32(cislo);
        cil = &v.Kolo;
        break;
    case PoleT1::ZapsOsoby:
        v.ZapsOsoby = jako32(cislo);
        cil = &v.ZapsOsoby;
        break;
    case PoleT1::VydObalky:
        v.VydObalky = jako16(cislo);
        cil = &v.VydObalky;
        break;
    case PoleT1::OdevzdObalky:
        v.OdevzdObalky = jako16(cislo);
        cil = &v.OdevzdObalky;
        break;
    case PoleT1::PlatneHlasy:
        v.PlatneHlasy = jako16(cislo);
        cil = &v.PlatneHlasy;
        break;
    case PoleT1::Hlasy:
    case PoleT1::PoslKand: throw std::invalid_argument("pole není na straně odd. II");
    }
    // The field gets the stored value back: "abc" shows as "0", and 70000 in an envelope field
    // shows as "4464".
    PoOpusteni o{std::to_string(*cil), {}};
    // Check numbers are refreshed from the new value before any check runs.
    PrepocitejKC(v);

    const CilHlaseni tento{pole, 0};
    const auto hlas = [&](std::int32_t chyba, DruhHlaseni druh, std::string param = {}) {
        o.hlaseni.push_back(hlaseni(chyba, druh, tento, std::move(param)));
    };
    switch (pole) {
    case PoleT1::Kolo:
        if (!Kontrola04(k, true)) hlas(4, B);
        break;
    // Kontrola93 is evaluated before r is tested, so it runs, and notes its code, even when a
    // nonzero r hides message 93.
    case PoleT1::ZapsOsoby: {
        std::int32_t r = 0;
        if (!Kontrola05(k, true)) {
            hlas(5, P);
        } else if (!Kontrola96(k, &r)) {
            hlas(96, W, std::to_string(r));
        } else if (!Kontrola93(k) && r == 0) {
            hlas(93, W);
        }
        break;
    }
    case PoleT1::VydObalky:
        // else-if chains report only the first failing check, and checks later in the chain are
        // then not run, so their order decides which message appears.
        if (!Kontrola06(k, true))
            hlas(6, P);
        else if (!Kontrola07(k, true))
            hlas(7, P);
        else if (!Kontrola91(k))
            hlas(91, W);
        else if (!Kontrola97(k))
            hlas(97, W);
        else if (!Kontrola94(k))
            hlas(94, W);
        break;
    case PoleT1::OdevzdObalky:
        if (!Kontrola08(k, true))
            hlas(8, P);
        else if (!Kontrola09(k, true))
            hlas(9, P);
        else if (!Kontrola92(k))
            hlas(92, W);
        break;
    case PoleT1::PlatneHlasy:
        if (!Kontrola10(k, true))
            hlas(10, P);
        else if (!Kontrola11(k, true))
            hlas(11, P);
        else if (!Kontrola95(k))
            hlas(95, W);
        break;
    default: break;
    }
    return o;
}

PoOpusteni OpustHlasy(TZaznamyOkrsku& k, int kand, std::string_view text, int minCKAND, int maxCKAND,
                      const ZdrojCasu& hodiny, const ZdrojNahody& nahoda) {
    std::int32_t& h = hlasy(k, kand);
    h = jako16(prectiCislo(text));
    PoOpusteni o{std::to_string(h), {}};
    ProcDopoctiT1(k.Vysledek, k.Stanice, hodiny, nahoda);

    const CilHlaseni tento{PoleT1::Hlasy, kand};
    // Message 14 points at the first standing candidate's field and is tested only when leaving
    // the last one. Unlike page 1, several messages can come back at once.
    if (kand == maxCKAND && !Kontrola14(k)) o.hlaseni.push_back(hlaseni(14, B, {PoleT1::Hlasy, minCKAND}));
    if (!Kontrola13(k, kand)) o.hlaseni.push_back(hlaseni(13, B, tento));
    if (!Kontrola15(k)) o.hlaseni.push_back(hlaseni(15, B, tento));
    // Warning 98 applies only in the second round.
    if (k.Stanice.Kolo == KoloVoleb::Druhe && !Kontrola98(k, kand)) o.hlaseni.push_back(hlaseni(98, W, tento));
    return o;
}

PoOpusteni OpustPoslKand(TZaznamyOkrsku& k, std::string_view text) {
    k.Vysledek.PoslKand = jako16(prectiCislo(text));
    PoOpusteni o{std::to_string(k.Vysledek.PoslKand), {}};
    const CilHlaseni tento{PoleT1::PoslKand, 0};
    // Filled by Kontrola18 and passed as message 18's parameter; 18 is tried only when 19 passes.
    std::int64_t spocteno = 0;
    if (!Kontrola19(k, true))
        o.hlaseni.push_back(hlaseni(19, B, tento));
    else if (!Kontrola18(k, true, spocteno))
        o.hlaseni.push_back(hlaseni(18, B, tento, std::to_string(spocteno)));
    return o;
}

std::string& textHlasovani(THlasovani& h, TextT1 pole) { return h.*popis(pole).clen; }

const std::string& textHlasovani(const THlasovani& h, TextT1 pole) { return h.*popis(pole).clen; }

std::size_t maxDelka(TextT1 pole) { return popis(pole).delka; }

void UlozText(THlasovani& h, TextT1 pole, std::string_view text) {
    const PopisTextu& p = popis(pole);
    // Text goes to windows-1250 and back, so unsupported characters become "?", then it is cut to
    // the field's length in characters.
    std::string ulozeny = prvnichZnaku(z1250(do1250(text)), p.delka);
    // "0" and " 0 " are cleared; "00" is not.
    if (p.nulaPrazdna && orizni(ulozeny) == "0") ulozeny.clear();
    h.*p.clen = std::move(ulozeny);
}

std::string THlasovani::*clenPriznaku(Priznak p) {
    const auto i = static_cast<std::size_t>(p);
    if (i >= kPocetPriznaku) throw std::out_of_range("neznámý příznak oddílu I");
    return kPriznaky[i];
}

std::string& priznak(THlasovani& h, Priznak p) { return h.*clenPriznaku(p); }

const std::string& priznak(const THlasovani& h, Priznak p) { return h.*clenPriznaku(p); }

void NastavPriznak(THlasovani& h, Priznak p, bool b) { priznak(h, p) = b ? "B" : "N"; }

bool jeB(const THlasovani& h, Priznak p) { return priznak(h, p) == "B"; }

// Comparison is exact, so "b" or "" becomes "N".
void NormalizujPriznaky(THlasovani& h) {
    for (std::size_t i = 0; i < kPocetPriznaku; ++i) {
        std::string& f = priznak(h, static_cast<Priznak>(i));
        if (f != "N" && f != "B") f = "N";
    }
}

int radkuMrizky(const THlasovani& h) {
    const int n = PritomnychClenu(h);
    return n >= 2 ? n : 2;
}

// poradiClena(1) gives "2.".
std::string poradiClena(int radek) { return std::to_string(radek + 1) + "."; }

}  // namespace vx
